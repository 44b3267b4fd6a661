// The game's key codes: the numbers the key bindings, the save file and the
// key-name table use for keyboard keys. Every backend reports its keys by these.
// Only the codes the game's own rules name get a constant here.
#pragma once

#include <cstdint>

namespace keycode {

constexpr int32_t kNone = -1;
constexpr int32_t kEscape = 1;
constexpr int32_t kTab = 15;
constexpr int32_t kR = 19;
constexpr int32_t kEnter = 28;
constexpr int32_t kA = 30;
constexpr int32_t kS = 31;
constexpr int32_t kLeftShift = 42;
constexpr int32_t kZ = 44;
constexpr int32_t kX = 45;
constexpr int32_t kC = 46;
constexpr int32_t kSpace = 57;
constexpr int32_t kUp = 200;
constexpr int32_t kLeft = 203;
constexpr int32_t kRight = 205;
constexpr int32_t kDown = 208;

}  // namespace keycode
