/*
 * Turns a stream title into artist and title, makes a station address fit for a URL frame, and
 * renders the song tag with whatever renderer SongTagsModule supplies. The texts from the station
 * are cleaned on a copy of the fields, so the caller's fields stay as they were.
 */
#include "songtags.h"

#include "outsidetext.h"
#include "songtagsmodule.h"

#include <QUrl>

#include <atomic>

namespace plovet {

void SplitStreamTitle(const QString &streamTitle, QString &artist, QString &title)
{
    // Only the first " - " counts: "A - B - C" gives artist "A" and title "B - C".
    const qsizetype dash = streamTitle.indexOf(QLatin1String(" - "));
    if (dash < 0) {
        artist.clear();
        title = streamTitle.trimmed();
        return;
    }
    artist = streamTitle.left(dash).trimmed();
    title = streamTitle.mid(dash + 3).trimmed();
}

QString AddressForTag(const QString &address)
{
    const QUrl url(address.trimmed());
    if (!url.isValid() || url.scheme().isEmpty())
        return QString();
    return QString::fromLatin1(url.toEncoded(QUrl::RemoveUserInfo | QUrl::FullyEncoded));
}

QByteArray RenderSongTag(const SongTagFields &fields)
{
    const SongTagRenderer *renderer = SongTagsModule::renderer();
    if (!renderer) {
        // Printed once per process even when several threads tag at the same time: test_and_set
        // sets the flag and answers whether it was set already.
        static std::atomic_flag told;
        if (!told.test_and_set())
            qWarning("%s", qUtf8Printable(SongTagsModule::unavailableReason()));
        return QByteArray();
    }
    // Players show frames as they are: what came from the station holds no
    // terminal or bidirectional controls here either.
    SongTagFields clean = fields;
    for (QString *text : {&clean.artist, &clean.title, &clean.album, &clean.genre})
        *text = CleanOutsideText(*text);
    return renderer->render(clean);
}

} // namespace plovet
