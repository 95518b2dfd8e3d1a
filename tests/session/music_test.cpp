// The music policy: which piece plays when, the loop check, the music commands, and the effects
// the game asks for.
#include <gtest/gtest.h>
