// Checks of the arena layouts, shared by the tests and `tarvtool arena
// --check`: the form (20 x 12, the 'B' border, one of each start, only the
// builder's codes), safe start points (standing on something, not in a
// liquid, nothing that crushes above), a reachability search that joins the
// four starts on foot, and how much two layouts repeat each other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arena_check {

// How far a player gets: up by a jump (a hop and a grab of the ledge), and up
// from a spring.
constexpr int kJumpCells = 2;
constexpr int kSpringCells = 7;
// The ten layouts the arena set began with may ask for the bombs a player
// starts a round with; every other layout is joined without one.
constexpr int kFirstLayoutBombs = 4;

// The problems of one layout (empty when it passes). The layout is the whole
// 240-code text; theme decides what its liquid is; bombs is how many a
// player may spend to join the starts.
std::vector<std::string> CheckLayout(const std::string& layout, int32_t theme, int bombs);

// The most bombs one start needs to reach another (0 when they are joined on
// foot, with ladders, springs and a rope; -1 when some start cannot be
// reached), over the field as one build may lay it: randomCells picks what
// the random codes become (0 all empty, 1 all solid, else a seed for a draw
// per cell).
int BombsToJoin(const std::string& layout, int32_t theme, uint32_t randomCells, std::string* why);

// The share (0..1) of the playing-field cells that two layouts hold alike,
// counted over the cells where at least one of them is not empty, and taken
// for the second layout as it stands and mirrored left to right.
double Likeness(const std::string& a, const std::string& b);

// Every problem of the whole catalogue: each layout's own, and each pair of
// layouts that repeat each other by more than half their cells.
std::vector<std::string> CheckCatalogue();

}  // namespace arena_check
