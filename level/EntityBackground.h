// Everything drawn like an entity that never moves by physics nor touches
// anything: backdrops, back-wall pieces, door frames, shop and camp
// decorations, and the interface's screen props. Never in the EntityList: the
// Level owns its decorations and back tiles, the UserInterface its props.
// Update runs a fixed order of small scripts chosen by type and, for screen
// props, by layer; the interface updates its props layer by layer and the camp
// hub updates the level's decorations every step.
#pragma once

#include <cstdint>

#include "game/Entity.h"

class EntityBackground : public Entity {
public:
    EntityBackground(float x, float y, float width, float height);
    ~EntityBackground() override;

    void Update() override;
    // Projects position and size by the camera zoom for drawing; the caller
    // puts the position back from unprojectedX and unprojectedY afterwards.
    void ApplyParallax();
    // Back at rest: base position and size, phase 0 and the per-type extras.
    void ResetToBase();
    // 0 the whole texture, 1 tiled once per cell-size / 64 tiles, 2 one frame
    // of the sheet's cell grid.
    void SetTextureMode(int32_t mode);
    // Takes the frame only in texture mode 2 (one frame of the cell grid).
    void SetFrameIfIndexed(int32_t newFrame);

    int32_t textureMode = 0;
    int32_t layer = 0;        // PropLayer of an interface prop
    int32_t slot = 0;         // per-type index or script state
    int32_t phase = 0;        // per-type script phase or step count
    int32_t stepCounter = 0;  // 0..99
    float baseX = 0.0f;       // rest position; for screen props the offset from the screen's top-left
    float baseY = 0.0f;
    float unprojectedX = 0.0f, unprojectedY = 0.0f;
    float baseWidth = 0.0f, baseHeight = 0.0f;
    float param = 0.0f;  // per-type speed, offset, rest height or bob
    float parallaxDepth = 1.0f;

private:
    void PlaceAtAnchor();
    void FadeIn(float step, float to);
    void FadeOut(float step, float to);

    // The scripts, in the order Update runs them.
    void TitleLogoPiece();
    void TitleBat();
    void IntroDriftingPiece();
    void EndingPortrait();
    void LeaderboardProp();
    void NameScroll();
    void DeathmatchSplashRing();
    void DeathmatchWinnerMarker();
    void DeathmatchBanner();
    void NoticeProp();
    void JournalCover();
    void JournalPanel();
    void JournalPageProp();
    void GenericScreenPiece();
    void DeathmatchResultColumn();
    void MessageBox();
    void LoadingRing();
    void SavingIcon();
    void StartupLogo();
    void EndCreditsBackdrop();
    bool CampStartSequence();  // false ends Update
    void CampCentrepiece();
    void TitleScroll();
    void HelpPiece();
    void LevelCompleteScroll();
    void SpinningProps();
    void PlayMenuPanel();
    void MainMenuSpike();
    bool CampDoor();  // false ends Update
    void Flicker();
    void MainMenuDoor();
    bool CharSelectBubble();  // false ends Update
    void ShowButtonPrompt(int32_t player, float size, float alpha);
};
