// The tags module (plovet-tags.so): TagLib's song tag, for the window.

#include "taglibsongtags.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const plovet::SongTagRenderer *plovetSongTags(int version)
{
    return version == plovet::SongTagRendererVersion ? &plovet::TagLibSongTags() : nullptr;
}
