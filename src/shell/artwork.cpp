#include "artwork.h"

#include "svgpicture.h"

namespace plovet::artwork {

namespace {

QString fileFor(Picture which)
{
    switch (which) {
    case Picture::GetStream:
    case Picture::StreamAddress:
        return QStringLiteral(":/artwork/getstream.svg");
    case Picture::Stations:
        return QStringLiteral(":/artwork/stations.svg");
    case Picture::Scheduler:
    case Picture::AdditionalSettings:
        return QStringLiteral(":/artwork/scheduler.svg");
    case Picture::Settings:
    case Picture::Preferences:
        return QStringLiteral(":/artwork/settings.svg");
    case Picture::Help:
        return QStringLiteral(":/artwork/help.svg");
    case Picture::Tips:
        return QStringLiteral(":/artwork/tips.svg");
    case Picture::About:
        return QStringLiteral(":/artwork/about.svg");
    case Picture::Exit:
        return QStringLiteral(":/artwork/exit.svg");
    case Picture::OutputLocation:
        return QStringLiteral(":/artwork/folder.svg");
    case Picture::StreamInformation:
        return QStringLiteral(":/artwork/note.svg");
    case Picture::FileInformation:
        return QStringLiteral(":/artwork/document.svg");
    }
    return QString();
}

} // namespace

QPixmap picture(Picture which, int size)
{
    return svgPicture(fileFor(which), QSize(size, size));
}

QIcon icon(Picture which)
{
    // Qt's SVG icon engine draws a size when it is first shown (a menu's
    // icon when the menu first opens), not every size at the start.
    return QIcon(fileFor(which));
}

QIcon programIcon()
{
    return icon(Picture::GetStream);
}

QPixmap qualityPicture(int level)
{
    return svgPicture(QStringLiteral(":/artwork/quality%1.svg").arg(qBound(0, level, 3)), QSize(26, 16));
}

} // namespace plovet::artwork
