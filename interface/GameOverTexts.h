// The string keys the game over screen shows for the run that just ended: the
// verdict line and the paragraph under it, chosen from the level reached, the
// cause of death, the number of players and the plays counted in the save.
#pragma once

class Game;

namespace game_over {

const wchar_t* VerdictKey(const Game& game);
const wchar_t* DescriptionKey(const Game& game);

}  // namespace game_over
