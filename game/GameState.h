// The game's states, sub-states and dialog codes, as the game floor's code
// includes them: they are declared with the engine (engine/GameStates.h), which
// reads them.
#pragma once

#include "engine/GameStates.h"
