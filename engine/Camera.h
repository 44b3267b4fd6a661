// The one view of the world: its centre in tiles (the renderer shows 20 x 11.25
// tiles around it), the zoom of the interface's scene layers, the followed
// entity and the screen shake. Created by the shell before the Game and freed
// after it. The state handlers run Update once per step; everything else only
// writes its fields. Its position is also the listener of positional sound and
// the centre against which particle emitters are culled.
#pragma once

#include <cstdint>

class Entity;

// What one update needs to know of the game: the state and sub-state, the camp's
// progress counters and the level.
struct CameraContext {
    int32_t state = 0;
    int32_t subState = 0;
    int32_t plays = 0;             // SaveData::plays
    int32_t shortcutProgress = 0;  // SaveData::shortcutProgress
    int32_t levelNumber = 0;
    bool wormLevel = false;
    bool lakeLevel = false;
};

class Camera {
public:
    Camera() = default;

    // One step with the global Game's state (the defaults of CameraContext when
    // there is no Game); the game fills it in (game/GameCamera.cpp).
    void Update();
    void Update(const CameraContext& context);

    // The lowest view centre of a play step: by level and special level.
    static float PlayingMinY(const CameraContext& context);

    float x = 0.0f;  // view centre in tiles, y up; also the listener position
    float y = 0.0f;
    float zoom = 0.0f;  // the interface eases it during screen transitions
    // Position and zoom kept while a target exists and restored when there is
    // none; the state handlers write them to place a target-less camera.
    float savedX = 0.0f, savedY = 0.0f, savedZoom = 0.0f;
    float keepInWindow = 6.0f;   // the target stays within 10 - this of the centre horizontally
    float verticalSlack = 4.0f;  // ... and within 5.625 - this vertically
    float minX = 9.5f, maxX = 35.5f;
    float minY = 14.125f, maxY = 96.875f;
    Entity* target = nullptr;   // cleared by whoever removes the followed entity
    float followSpeed = 1.0f;   // factor on each follow step
    float maxStep = 1.0f;       // largest follow move per step and axis
    int32_t lookHoldSteps = 0;  // counted by the player code
    uint8_t lookUp = 0;         // look request of this step
    uint8_t lookDown = 0;
    int32_t shakeSteps = 0;        // to shake, add a duration here...
    int32_t shakeMagnitude = 100;  // ...and raise this to the amplitude, in hundredths of a tile
    float shakeX = 0.0f;           // offset added in this step, taken off at the next
    float shakeY = 0.0f;
};

extern Camera* gCamera;
