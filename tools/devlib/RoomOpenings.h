// The openings a room of the plan must keep joined inside its template: the
// sides by which the path of the plan may enter and leave it, and its door.
// A template passes when, for every outcome of its chunk markers and with
// every code that may make a block (a random block, liquid-or-block, a push
// block, a tree trunk ...) taken as a block, one open region of the room
// touches every promised opening. Open means not stopping a player who could
// move to any side; the on-foot search of tools/devlib/LevelReach.h asks more.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "level/RoomTemplates.h"

namespace levelgen {

struct RoomOpenings {
    bool left = false, right = false, top = false, bottom = false;
    bool door = false;  // the room's '9'
    // The walk only comes in by the sides (a drop room, the exit): it leaves
    // by the bottom or ends at the door.
    bool sidesEnteredOnly = false;
    // The columns of the bottom row the way down must take (a hive's top
    // under a drop opens only over its middle two).
    int bottomFirst = 0, bottomLast = kRoomTemplateColumns - 1;
    bool Any() const { return left || right || top || bottom || door; }
};

// What the plan promises for a room of kind K under a room of kind U with door
// flag D. The path enters a drop room from above when one lies above it, else
// from a side; it leaves a landing room by a side, and the walk may take
// either side. pathRunsUp: the entrance lies where the path ends (the
// mothership), so the doors swap their ends. Kinds with plans of their own
// (snake pit, castle, lake ...) promise nothing here.
RoomOpenings PromisedOpenings(int32_t kind, int32_t kindAbove, int32_t doorFlag, bool pathRunsUp);

// Whether a code may make a cell that stops the player, in the worst of its
// random outcomes, in the rooms of that selector (the mothership's 'm' is a
// shuttle platform that carries him up and down, elsewhere a block).
bool CodeMayStop(char code, RoomSelector selector);

// Whether the openings are joined in an expanded room of 80 codes.
bool OpeningsJoined(const char* room, const RoomOpenings& openings, RoomSelector selector);

// Every outcome of the template's markers (each marker any piece of any of
// the selector's sets for it, in the order the scan meets them): the first
// expanded room whose openings are not joined, or an empty text when none.
// halfBlocksStop false: the half blocks '2' (a block half the time) are taken
// as open instead.
std::string FirstSealedOutcome(const char* roomTemplate, RoomSelector selector, const RoomOpenings& openings,
                               bool halfBlocksStop = true);

// A side of a room meets the facing side of any neighbour that keeps this
// rule: its edge column is open from row 4 down to a row s of 4, 5 or 6 and
// solid just below s, whatever the half blocks and other random codes of that
// column turn into. A player then stands at either edge at most two rows
// below row 4, which is open on both: from the lower edge he jumps up to it
// and across, from the higher one he walks off. enteredOnly: the player only
// comes in by this side, for which row 4 being open is enough.
bool SideMeetsNeighbours(const char* room, bool rightSide, RoomSelector selector, bool enteredOnly = false);

// Every outcome of the template's markers: the first expanded room whose
// promised left or right side does not keep that rule, or an empty text.
std::string FirstUnmetSide(const char* roomTemplate, RoomSelector selector, const RoomOpenings& openings);

// Whether a player walks between the promised openings of an expanded room on
// foot (the search of tools/devlib/LevelReach.h, inside the room alone): he comes in
// by a side at the row 4 of the side rule above (or the first open row below
// it), at the door, or (a room under a drop) falling in through any open cell
// of the top row, and must get out by each other side, at its first open
// row from row 4 down, by the bottom (any open cell of the bottom row) or to
// the door. The half blocks (and the temple's tomb blocks, there half the
// time) are taken all as blocks, all as open, and as blocks but for those of
// the bottom row; the other codes that may stop him as blocks. A room whose
// way does not go on down loses a player who falls through its floor.
bool OpeningsWalked(const char* room, const RoomOpenings& openings, RoomSelector selector);

// Every outcome of the template's markers: the first expanded room whose
// openings are not walked, or an empty text.
std::string FirstUnwalkedOutcome(const char* roomTemplate, RoomSelector selector,
                                 const RoomOpenings& openings);

// Every outcome of the template's markers, each expanded room once.
std::vector<std::string> RoomOutcomes(const char* roomTemplate, RoomSelector selector);

// Whether a player walks from a room that keeps the side rule above into the
// drop room beside it and out of the drop's bottom: two expanded rooms side
// by side, the drop on the right when dropOnRight; he starts where he stands
// at the neighbour's edge facing the drop (its first open row from row 4
// down, on the block under it). The half blocks are taken all as blocks and,
// again, all as open. For a drop room the side rule is not asked of.
bool DropEnteredFromBeside(const char* neighbour, const char* drop, bool dropOnRight, RoomSelector selector);

// Whether a player steps between two expanded rooms side by side on foot, both
// ways: some foothold (an open cell over a block) within `edge` columns of the
// side they share, in the left room, joins one in the right room, and one of
// those joins one of the left. Only those columns are kept, so a way he might
// take from further in is never counted; above them a solid row, and under
// them a pit: a player who falls through a floorless room is lost to the
// pair. The half blocks are taken as gone, which takes a stepping stone away.
// A pair without a foothold in one of those strips is not judged (true).
bool FootholdsJoinAcross(const char* left, const char* right, RoomSelector selector, int edge);

// How many of the template's marker outcomes seal it, of how many.
struct SealedOutcomes {
    long sealed = 0, total = 0;
};
SealedOutcomes CountSealedOutcomes(const char* roomTemplate, RoomSelector selector,
                                   const RoomOpenings& openings, bool halfBlocksStop = true);

}  // namespace levelgen
