// Without the tags module song files go without a tag and nothing else
// changes; a program that links its own renderer tags without the module.

#include "songtags.h"
#include "songtagsmodule.h"
#include "taglibsongtags.h"

#include <gtest/gtest.h>

namespace plovet::test {
namespace {

TEST(SongTagsModuleTest, WithoutTheModuleNoTagAndTheReasonThenALinkedRendererTags)
{
    SongTagFields fields;
    fields.artist = QStringLiteral("Artist");
    fields.title = QStringLiteral("Song \u001b[31m");

    EXPECT_EQ(SongTagsModule::renderer(), nullptr);
    EXPECT_TRUE(SongTagsModule::unavailableReason().contains("plovet-tags.so"));
    EXPECT_TRUE(SongTagsModule::unavailableReason().contains("not installed"));
    EXPECT_TRUE(RenderSongTag(fields).isEmpty());

    // As plovet-record does at its start.
    SongTagsModule::useLinkedRenderer(TagLibSongTags());
    EXPECT_TRUE(SongTagsModule::unavailableReason().isEmpty());
    const QByteArray tag = RenderSongTag(fields);
    EXPECT_TRUE(tag.startsWith("ID3\x04"));
    EXPECT_TRUE(tag.contains("Artist"));
    // The texts are cleaned on the way, whoever renders them.
    EXPECT_TRUE(tag.contains("Song"));
    EXPECT_FALSE(tag.contains('\x1b'));
}

} // namespace
} // namespace plovet::test
