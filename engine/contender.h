// The name the score panel gives the one playing.
#pragma once

namespace engine {

// The player of the game, whose score the rival bars set against the king's of the records:
// written under the right pillar and said after the king's name. UTF-8.
inline constexpr const char* kContenderName = "Претендент";

}  // namespace engine
