#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace terminus {

class Game;

// What must hold between any two engine events of a sound game. The script driver checks it after every
// command with --validate (every scenario test does), and the explorer after every action; the game
// itself never pays for it.
//
// - the held items stand on slots 0, 1, 2 ... with no gap, one icon a slot, at most 26 of them, and they
//   are exactly the items the record says were picked up and not used up (unless `recordHandMade`: a
//   test that sets save fields by hand makes holdings the game never would);
// - at most one item is selected;
// - the chrome is all shown or all hidden.
//
// Returns one line per broken rule, naming what is wrong; empty when all hold.
std::vector<std::string> checkInvariants(Game& game, bool recordHandMade = false);

// A save text must load without a warning and write back to exactly the same text. Returns what is wrong,
// or "" when it does.
std::string checkSaveText(std::string_view text);

} // namespace terminus
