#pragma once
// The song tag rendered by TagLib.

#include "songtagrenderer.h"

namespace plovet {

const SongTagRenderer &TagLibSongTags();

} // namespace plovet
