// What the prop builders of the menu scenes share: one prop row as the
// builders' tables give it, and appending a made prop to the interface's list
// of 160 (a prop met with a full list is deleted, never stored).
#pragma once

#include <cstdint>

class EntityBackground;
class Game;
class UserInterface;

struct PropDef {
    int32_t type = 0;
    float x = 0.0f, y = 0.0f;  // centre
    float width = 0.0f, height = 0.0f;
    int32_t textureId = -1;
    int32_t frame = 0;
    int32_t layer = 0;    // PropLayer
    int textureMode = 2;  // 0 the whole texture, 2 one frame of the sheet
    float depth = 29.0f;
    float parallax = 1.0f;
    int32_t slot = 0;
    int32_t phase = 0;
    float param = 0.0f;
    float alpha = 1.0f;
};

// A prop made from its row (its texture record found by id, null when none).
EntityBackground* MakeProp(Game& game, const PropDef& def);
// Stores the prop at the end of the list with its index; false (and the prop
// deleted) when the list is full.
bool AppendProp(UserInterface& ui, EntityBackground* prop);
// Both: the appended prop, or null when the list was full.
EntityBackground* AddProp(Game& game, const PropDef& def);
