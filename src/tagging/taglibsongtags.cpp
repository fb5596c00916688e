/*
 * Builds an ID3v2 tag in memory from a SongTagFields with TagLib and returns its bytes.
 * TagLibSongTags() hands out one shared renderer, made on the first call, which both the tags
 * module and directly linked programs return.
 */
#include "taglibsongtags.h"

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
    // A blank or whitespace-only field adds no frame, so an empty artist leaves TPE1 out rather
    // than writing an empty one.
    if (text.trimmed().isEmpty())
        return;
    auto *frame = new TagLib::ID3v2::TextIdentificationFrame(TagLib::ByteVector(id), TagLib::String::UTF8);
    frame->setText(toTagLib(text));
    tag.addFrame(frame);
}

class TagLibRenderer final : public SongTagRenderer {
public:
    QByteArray render(const SongTagFields &fields) const override
    {
        TagLib::ID3v2::Tag tag;
        addText(tag, "TPE1", fields.artist);
        addText(tag, "TIT2", fields.title);
        addText(tag, "TALB", fields.album);
        addText(tag, "TCON", fields.genre);
        // An invalid time writes no TDRC frame; a valid one is written as date and time to the
        // second, with no zone suffix.
        if (fields.recorded.isValid())
            addText(tag, "TDRC", fields.recorded.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        if (!fields.stationUrl.isEmpty()) {
            auto *frame = new TagLib::ID3v2::UrlLinkFrame(TagLib::ByteVector("WOAS"));
            frame->setUrl(TagLib::String(fields.stationUrl.toLatin1().toStdString(), TagLib::String::Latin1));
            tag.addFrame(frame);
        }
        // The bytes are copied into the QByteArray, because the TagLib vector ends with this call.
        const TagLib::ByteVector bytes = tag.render();
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
};

} // namespace

const SongTagRenderer &TagLibSongTags()
{
    static const TagLibRenderer renderer;
    return renderer;
}

} // namespace plovet
