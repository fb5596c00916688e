#include "songtags.h"

#include "outsidetext.h"

#include <QUrl>

#include <id3v2tag.h>
#include <textidentificationframe.h>
#include <urllinkframe.h>

namespace plovet {

namespace {

TagLib::String toTagLib(const QString &text)
{
    return TagLib::String(text.toUtf8().toStdString(), TagLib::String::UTF8);
}

void addText(TagLib::ID3v2::Tag &tag, const char *id, const QString &text)
{
    // Players show frames as they are: what came from the station holds no
    // terminal or bidirectional controls here either.
    const QString clean = CleanOutsideText(text);
    if (clean.trimmed().isEmpty())
        return;
    auto *frame = new TagLib::ID3v2::TextIdentificationFrame(TagLib::ByteVector(id), TagLib::String::UTF8);
    frame->setText(toTagLib(clean));
    tag.addFrame(frame);
}

} // namespace

void SplitStreamTitle(const QString &streamTitle, QString &artist, QString &title)
{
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
    TagLib::ID3v2::Tag tag;
    addText(tag, "TPE1", fields.artist);
    addText(tag, "TIT2", fields.title);
    addText(tag, "TALB", fields.album);
    addText(tag, "TCON", fields.genre);
    if (fields.recorded.isValid())
        addText(tag, "TDRC", fields.recorded.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    if (!fields.stationUrl.isEmpty()) {
        auto *frame = new TagLib::ID3v2::UrlLinkFrame(TagLib::ByteVector("WOAS"));
        frame->setUrl(TagLib::String(fields.stationUrl.toLatin1().toStdString(), TagLib::String::Latin1));
        tag.addFrame(frame);
    }
    const TagLib::ByteVector bytes = tag.render();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace plovet
