// The props of the menu scenes: the sprites every screen is drawn over
// (backdrops, frames, doors, rings, bars, book covers, scrolls, portraits).
// The builders run once, the loading props from the Game's constructor and
// the rest from Game::InitScene, and append to the interface's prop list,
// which owns them until shutdown. Each builder is a table, one row per prop in
// creation order; the prop behaviour (EntityBackground::Update) moves them.
// Also the start-up logo release and the camp door's decorations, which live
// in the Level.
#include "interface/SceneProps.h"

#include <cmath>
#include <span>

#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "level/PropTypes.h"

namespace {

// These two values go to SetTextureMode through PropDef::textureMode, whose default is the
// frame-indexed one. A row therefore shows a whole picture only when it is wrapped in Whole.
constexpr int kWholeTexture = 0;
constexpr int kFrameIndexed = 2;
constexpr float kDefaultDepth = 29.0f;
constexpr float kStartupDepth = 30.0f;
// The character-select doors use slots 0 to 3, so 99 keeps the scenery around them from being
// taken for a door.
constexpr int32_t kFixedPart = 99;  // the slot of a group's fixed parts

// Layers of the start-up logos, whose textures go once the title is reached.
constexpr int32_t kStartupLogoLayers[] = {28, 29, LAYER_LOGO};

// The camp door's decorations.

PropDef Row(int32_t type, float x, float y, float w, float h, int32_t texture, int32_t frame, int32_t layer) {
    // What Row does not set keeps the PropDef defaults: frame-indexed mode, depth 29, parallax 1,
    // slot and param 0, alpha 1. With, Whole or a direct assignment changes them afterwards.
    PropDef d;
    d.type = type;
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    d.textureId = texture;
    d.frame = frame;
    d.layer = layer;
    return d;
}

}  // namespace

// The new prop is in no list yet, so the caller owns it until AppendProp or the level's decoration
// list receives it.
EntityBackground* MakeProp(Game& game, const PropDef& d) {
    auto* prop = new EntityBackground(d.x, d.y, d.width, d.height);
    prop->type = d.type;
    // This finds the texture's record, which can exist before its image has been loaded. Code that
    // needs the image has to look at texture->texture as well.
    prop->texture = game.textureManager ? game.textureManager->FindById(d.textureId) : nullptr;
    prop->frame = d.frame;
    prop->SetTextureMode(d.textureMode);
    prop->depth = d.depth;
    prop->layer = d.layer;
    prop->slot = d.slot;
    prop->phase = d.phase;
    prop->param = d.param;
    prop->parallaxDepth = d.parallax;
    prop->alpha = d.alpha;
    return prop;
}

// Takes over the prop whatever the result. After false the caller's pointer is dead and must not
// be used, which is why AddProp swaps it for null.
bool AppendProp(UserInterface& ui, EntityBackground* prop) {
    if (!prop) return false;
    // The negative test matters as much as the upper one, since the count is used directly as the
    // index of the write below.
    if (ui.propCount >= kMaxProps || ui.propCount < 0) {
        delete prop;
        return false;
    }
    // The index is stored before the count goes up, so listIndex equals the prop's own place in
    // the array.
    prop->listIndex = ui.propCount;
    ui.props[ui.propCount++] = prop;
    return true;
}

// The interface is checked before the prop is made, so a missing interface leaks nothing. The
// returned pointer still belongs to the list; builders use it only to adjust the prop after it was
// added.
EntityBackground* AddProp(Game& game, const PropDef& d) {
    if (!game.userInterface) return nullptr;
    EntityBackground* prop = MakeProp(game, d);
    return AppendProp(*game.userInterface, prop) ? prop : nullptr;
}

namespace {

// A row that does not fit is dropped without a word and the rest are still tried, so a full list
// shows up only as missing props.
void AddProps(Game& game, std::span<const PropDef> rows) {
    for (const PropDef& d : rows) AddProp(game, d);
}

// The record's file, loaded at once (the props shown before any group loads).
void LoadPropTexture(Game& game, const EntityBackground* prop) {
    if (!prop || !prop->texture || !game.textureManager) return;
    // An image that is already there is left alone, so props sharing a record do not load the file
    // twice.
    if (!prop->texture->texture) game.textureManager->LoadFile(prop->texture->file);
}

// Takes and returns the row by value, so the helpers can be nested around Row. The arguments after
// the row are all plain numbers: a slot and an alpha given in the wrong order still compile, and a
// fraction passed as the slot loses its decimals.
PropDef With(PropDef d, float depth, float parallax, int32_t slot, float alpha) {
    d.depth = depth;
    d.parallax = parallax;
    d.slot = slot;
    d.alpha = alpha;
    return d;
}

PropDef Whole(PropDef d) {
    d.textureMode = kWholeTexture;
    return d;
}

// A character-select door: its rest height is where it stands.
PropDef Door(float x, float y, float parallax, int32_t slot) {
    PropDef d = With(Row(PROP_CHARSELECT_DOOR, x, y, 4, 4, 218, 1, LAYER_CHARSELECT), kStartupDepth, parallax,
                     slot, 1);
    // The same y goes into both the position and param, so a door moved through this helper keeps
    // the two in step.
    d.param = y;
    return d;
}

}  // namespace

// Both props start at alpha 0, so they stay invisible until something raises it.
void Game::BuildLoadingProps() {
    PropDef ring = With(Row(PROP_LOADING_RING, 0, 0, 2, 2, 266, 0, LAYER_LOADING), kStartupDepth, 1, 0, 0);
    PropDef logo = With(Row(PROP_STARTUP_LOGO, 0, 0, 16, 4, 215, 0, LAYER_LOGO), kStartupDepth, 1, 0, 0);
    // These are drawn while the countdown runs, before the pack is read, so
    // each picture is loaded from its own file beside the pack.
    for (const PropDef& d : {ring, logo}) {
        EntityBackground* prop = AddProp(*this, d);
        // A prop that could not be added, has no record or already has its image is skipped; the
        // other one is still handled.
        if (!prop || !prop->texture || prop->texture->texture || !textureManager) continue;
        // The second argument depends on the record's id. Both pictures here, 266 and 215, pass
        // false.
        prop->texture->texture = textureManager->LoadTexture(prop->texture->file, prop->texture->id >= 2000);
        // LoadTexture hands back the image and the record is filled in by hand, so the loaded mark
        // has to be set along with it.
        prop->texture->loaded = 1;
    }
}

void Game::BuildDialogProps() {
    const PropDef rows[] = {
        With(Row(PROP_STILL_SPRITE, 10, 2.75f, 12, 3.9999f, 273, 0, LAYER_DIALOG), kDefaultDepth, 2, 0, 1),
        With(Row(PROP_STILL_SPRITE, 10, 9, 12, 1.3333f, 274, 3, LAYER_DIALOG), kDefaultDepth, 2, 0, 1),
    };
    AddProps(*this, rows);
}

// All rows share depth 30, so depth does not tell them apart. They run from parallax 2.0 down to
// 1.0, and each pair of doors sits just above the wall piece listed after it: 1.52 before 1.5,
// then 1.12 before 1.1.
void Game::BuildCharacterSelectProps() {
    const float d = kStartupDepth;
    // The three hidden pieces repeat the coordinates of doors 1, 2 and 3, with a parallax slightly
    // below that of the doors. Moving one of those doors means moving its hidden piece too.
    const PropDef rows[] = {
        With(Row(PROP_SCENE_PIECE, 10, 5.7f, 20, 12, 217, 3, LAYER_CHARSELECT), d, 2.0f, kFixedPart, 1),
        Door(4.77f, 7.275f, 1.52f, 0),
        Door(14.45f, 7.025f, 1.52f, 1),
        With(Row(PROP_SCENE_PIECE, 10, 5.7f, 20, 12, 217, 2, LAYER_CHARSELECT), d, 1.5f, kFixedPart, 1),
        With(Row(PROP_CHARSELECT_HIDDEN, 14.45f, 7.025f, 5, 2.5f, 461, 6, LAYER_CHARSELECT), d, 1.49f,
             kFixedPart, 1),
        Door(4.87f, 3.605f, 1.12f, 2),
        Door(14.56f, 3.605f, 1.12f, 3),
        With(Row(PROP_SCENE_PIECE, 10, 5.7f, 23.5f, 14.1f, 217, 1, LAYER_CHARSELECT), d, 1.1f, kFixedPart, 1),
        With(Row(PROP_CHARSELECT_HIDDEN, 4.87f, 3.605f, 5, 2.5f, 461, 6, LAYER_CHARSELECT), d, 1.09f,
             kFixedPart, 1),
        With(Row(PROP_CHARSELECT_HIDDEN, 14.56f, 3.605f, 5, 2.5f, 461, 6, LAYER_CHARSELECT), d, 1.09f,
             kFixedPart, 1),
        With(Row(PROP_SCENE_PIECE, 10, 5.7f, 0.75f, 18, 436, 0, LAYER_CHARSELECT), d, 1.0f, kFixedPart, 1),
        With(Row(PROP_HELP_PIECE, 10, 1.375f, 16, 2, 219, 1, LAYER_MENU_BG), d, 1, 0, 1),
        With(Row(PROP_HELP_PIECE, 10, 10.725f, 17.6f, 2, 219, 0, LAYER_MENU_BG), d, 1, 1, 1),
        With(Row(PROP_BUBBLE, 10, 6, 2, 2, 600, 0, LAYER_MENU_BG), d, 1, 0, 0),
        With(Row(PROP_BUBBLE_TAIL, 10, 6, 0.75f, 0.75f, 402, 3, LAYER_MENU_BG), d, 1, 0, 0),
    };
    AddProps(*this, rows);
}

// Every piece starts unseen. Three of them start below zero, at -5 and -1.25, so a steady rise in
// alpha would bring them in later than the pieces that start at 0.
void Game::BuildLobbyIntroProps() {
    const float d = kStartupDepth;
    const int32_t l = LAYER_LOBBY_INTRO;
    PropDef rows[] = {
        With(Row(PROP_CAMP_BACKDROP, 10, 6, 20, 16, 402, 63, l), d, 2.0f, 0, 0),
        With(Row(PROP_CAMP_SPINNER, 10, 6, 21.001f, 21.001f, 414, 0, l), d, 1.85f, 0, -5),
        With(Row(PROP_CAMP_SPINNER, 10, 6, 26.001f, 26.001f, 414, 0, l), d, 1.75f, 0, -5),
        With(Row(PROP_CAMP_GLOW, 10, 6, 20.001f, 20.001f, 248, 0, l), d, 1.5f, 0, -1.25f),
        With(Row(PROP_CAMP_CENTREPIECE, 10.45f, 4.35f, 5.001f, 5.001f, 224, 0, l), d, 1.0f, 0, 0),
        With(Row(PROP_CAMP_HALF_LEFT, 7.18f, 3.99f, 5.001f, 5.001f, 224, 1, l), d, 1.0f, 0, 0),
        With(Row(PROP_CAMP_HALF_RIGHT, 13.97f, 4.05f, 5.001f, 5.001f, 224, 2, l), d, 1.0f, 0, 0),
    };
    // The two spinning rings turn opposite ways by whom they are credited to.
    const int32_t credited[] = {kNoPlayer, 1, 0, kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer};
    // Row and credit are matched by position: rows 1 and 2, the spinners, get players 1 and 0. A
    // row added above needs an entry at the same place in credited, or this loop reads past its
    // end.
    for (size_t i = 0; i < std::size(rows); ++i)
        if (EntityBackground* prop = AddProp(*this, rows[i])) prop->creditedPlayer = credited[i];
}

namespace {

// Three centred pictures of growing size and falling parallax: 20 wide at 2.0, 27 at 1.5 and 33 at
// 1.0, all in the ratio 16 to 9. Only the first picture and the layer vary between callers; 226
// and 227 are shared, so unloading them would affect both backdrops.
void BuildBackdrop(Game& game, int32_t picture, int32_t layer) {
    const PropDef rows[] = {
        Whole(With(Row(PROP_STILL_SPRITE, 10, 6, 20, 11.25f, picture, 0, layer), kDefaultDepth, 2.0f, 0, 1)),
        Whole(With(Row(PROP_STILL_SPRITE, 10, 6, 27, 15.1875f, 226, 0, layer), kDefaultDepth, 1.5f, 0, 1)),
        Whole(With(Row(PROP_STILL_SPRITE, 10, 6, 33, 18.5625f, 227, 0, layer), kDefaultDepth, 1.0f, 0, 1)),
    };
    AddProps(game, rows);
}

}  // namespace

void Game::BuildMenuBackdrop() {
    BuildBackdrop(*this, 225, LAYER_MENU_BACKDROP);
}

void Game::BuildDeathmatchBackdrop() {
    BuildBackdrop(*this, 228, LAYER_DM_BACKDROP);
}

// The scroll is laid out around y = 100, far from the other menu props, which stand roughly
// between 0 and 12.
void Game::BuildLevelScrollProps() {
    const int32_t l = LAYER_LEVEL_SCROLL;
    AddProp(*this, Whole(With(Row(PROP_STILL_SPRITE, 8, 100, 10, 2, 230, 0, l), kDefaultDepth, 2.0f, 0, 1)));
    // The paper and the roll are built in place, then wait rolled up to the right.
    if (EntityBackground* paper = AddProp(
            *this,
            Whole(With(Row(PROP_TALLY_PAPER, 16.75f, 99.93f, 8, 8, 231, 0, l), kDefaultDepth, 2.0f, 0, 1)))) {
        // The constructor has already received the open place and size, x 16.75 and height 8. Only
        // the live values change here, to x 28.75 and height 0.1. The roll below moves by the same
        // 12, so the two stay lined up.
        paper->x += 12;
        paper->height = 0.1f;
    }
    if (EntityBackground* roll = AddProp(
            *this,
            Whole(With(Row(PROP_TALLY_ROLL, 16.75f, 100.1f, 8, 2, 232, 0, l), kDefaultDepth, 2.0f, 0, 1))))
        roll->x += 12;
}

void Game::BuildDeathmatchResultsProps() {
    const int32_t l = LAYER_DM_RESULTS;
    AddProp(*this,
            Whole(With(Row(PROP_STILL_SPRITE, 10, 6, 21, 11.8125f, 249, 0, l), kDefaultDepth, 2.0f, 0, 1)));
    // The columns are 4.5 apart. The table is sized by kMaxPlayers but lists four places, so a
    // larger maximum would put the extra columns at x = 0.
    constexpr float kColumnX[kMaxPlayers] = {3, 7.5f, 12, 16.5f};
    for (int32_t c = 0; c < kMaxPlayers; ++c) {
        // Each player gets a bar and two digits, tied together by using the column number as the
        // slot. The digits are not wrapped in Whole, because each shows a single frame of sheet
        // 448.
        const float x = kColumnX[c];
        AddProp(*this,
                Whole(With(Row(PROP_RESULT_BAR, x, 0.5f, 4, 9, 250, 0, l), kDefaultDepth, 1.5f, c, 1)));
        AddProp(*this,
                With(Row(PROP_RESULT_DIGIT, x + 0.4f, 2.75f, 1.25f, 1.25f, 448, 0, l), 28.5f, 1.5f, c, 1));
        PropDef second =
            With(Row(PROP_RESULT_DIGIT, x - 0.4f, 2.75f, 1.25f, 1.25f, 448, 0, l), 28.5f, 1.5f, c, 1);
        // Both digits of a column have the same type and slot, so param is what tells them apart:
        // 0 for the right one at x + 0.4, 1 for the left one at x - 0.4.
        second.param = 1;
        AddProp(*this, second);
    }
}

void Game::BuildDeathmatchSplashProps() {
    const int32_t l = LAYER_DM_SPLASH;
    const PropDef rows[] = {
        Whole(With(Row(PROP_DEATHMATCH_BANNER, 10, 6, 6, 3, 455, 0, l), kDefaultDepth, 2.0f, 0, 1)),
        Whole(With(Row(PROP_SPLASH_RING, 10, 6, 8, 8, 248, 0, l), kDefaultDepth, 2.0f, 0, 0)),
        Whole(With(Row(PROP_WINNER_MARKER, 10, 2, 5, 5, 457, 0, l), kDefaultDepth, 2.0f, 0, 1)),
    };
    AddProps(*this, rows);
}

// The first two rows have the same type and layer and differ by slot, 1 for the cover and 0 for
// the pages. They sit in LAYER_BOOK, which the player profile draws as well, so a change here
// shows on that screen too.
void Game::BuildJournalProps() {
    const PropDef rows[] = {
        Whole(With(Row(PROP_JOURNAL_COVER, 10, 6, 20, 12, 251, 0, LAYER_BOOK), 26.0f, 2.0f, 1, 1)),
        With(Row(PROP_JOURNAL_COVER, 10, 6, 17.6f, 8.8f, 431, 0, LAYER_BOOK), kDefaultDepth, 2.0f, 0, 1),
        With(Row(PROP_SCREEN_PIECE, 6.5f, 3.55f, 5.604f, 3.2f, 252, 0, LAYER_JOURNAL_MENU), kDefaultDepth,
             2.0f, 0, 1),
        With(Row(PROP_SCREEN_PIECE, 10, 5.25f, 6.75f, 6.75f, 264, 0, LAYER_JOURNAL_HINT), kDefaultDepth, 2.0f,
             0, 1),
    };
    AddProps(*this, rows);
}

// All three parts start at alpha 0. The left and right strips use the same picture, 255, and the
// right one is mirrored through facingLeft.
void Game::BuildHudNoticeProps() {
    const float d = kStartupDepth;
    AddProp(*this, With(Row(PROP_NOTICE_LEFT, 4.4f, 3.8f, 9, 1, 255, 0, LAYER_HUD), d, 1, 0, 0));
    AddProp(*this, With(Row(PROP_NOTICE_PICTURE, 1.5f, 3.8f, 1, 1, 7, 71, LAYER_HUD), d, 1, 0, 0));
    if (EntityBackground* right =
            AddProp(*this, With(Row(PROP_NOTICE_RIGHT, 16, 2.5f, 9.6f, 1.2f, 255, 0, LAYER_HUD), d, 1, 0, 0)))
        right->facingLeft = 1;
}

void Game::BuildNameScrollProp() {
    PropDef d =
        With(Row(PROP_NAME_SCROLL, 3.25f, 10.25f, 8, 2, 454, 0, LAYER_NAME_SCROLL), kStartupDepth, 1, 0, 0);
    // Neither Row nor With covers phase and param, so they are set directly, and before AddProp,
    // which copies them into the prop.
    d.phase = 1;
    d.param = 8;
    AddProp(*this, d);
}

void Game::BuildYangPortraitProp() {
    AddProp(*this, With(Row(504, 7, 2, 2.75f, 2.75f, 456, 0, LAYER_YANG), kStartupDepth, 1, 0, 1));
}

void Game::BuildPauseProps() {
    AddProp(*this, Whole(With(Row(PROP_STILL_SPRITE, 10, 3.6f, 8, 4, 432, 0, LAYER_PAUSE), kDefaultDepth,
                              2.0f, 0, 1)));
}

void Game::BuildTitleLogoProps() {
    AddProp(*this,
            With(Row(PROP_SCREEN_PIECE, 10, 2.25f, 16, 4, 601, 0, LAYER_TITLE), kDefaultDepth, 1, 0, 1));
    constexpr int kBats = 15;
    for (int k = 0; k < kBats; ++k) {
        // The size factor runs from 0.5 for the first bat to about 0.97 for the last, giving bats
        // 2 to 3.87 wide. Bats 0 to 7 stay below 0.75 and go to the first layer, 8 to 14 to the
        // second.
        const float s = 0.5f + static_cast<float>(k) / 30.0f;
        const int32_t layer = s < 0.75f ? LAYER_TITLE_LOGO_A : LAYER_TITLE_LOGO_B;
        // One number is drawn for each bat even when its prop is then refused, so the random
        // sequence moves on by fifteen whatever the state of the list.
        const auto frame = static_cast<int32_t>(NextRandom() % 6);
        if (EntityBackground* bat = AddProp(
                *this,
                With(Row(PROP_TITLE_BAT, 10, 3, 4 * s, 4 * s, 265, frame, layer), 26.0f, 2.0f, 0, 1))) {
            // The cube darkens small bats much more than large ones: 0.125 at factor 0.5 against
            // about 0.9 at 0.97.
            const float shade = s * s * s;
            bat->tint[0] = bat->tint[1] = bat->tint[2] = shade;
            bat->tint[3] = 1;
        }
    }
}

void Game::BuildSavingIndicatorProp() {
    // LoadPropTexture accepts null, so a refused prop needs no check here.
    LoadPropTexture(*this, AddProp(*this, With(Row(PROP_SAVING_ICON, 0, 0, 1.5f, 1.5f, 451, 49, LAYER_SAVING),
                                               kStartupDepth, 1, 0, 0)));
}

void Game::BuildLeaderboardProps() {
    // Nothing specifies the leaderboard's pieces or their art: the leaderboard
    // screen is its rows of placeholders, drawn without props.
}

// Uses the same sheet, 252, as the journal menu's sketch, but on LAYER_PROFILE, so
// DrawPlayerProfile can show it without the journal's own piece.
void Game::BuildProfileSketchProp() {
    AddProp(*this, With(Row(PROP_SCREEN_PIECE, 13.35f, 3.35f, 5.58f, 3.08f, 252, 0, LAYER_PROFILE),
                        kDefaultDepth, 2.0f, 1, 1));
}

// The same picture, frame and size as the camp backdrop of the lobby intro, except that it is
// visible from the start.
void Game::BuildEndCreditsProp() {
    AddProp(*this, With(Row(PROP_CREDITS_BACKDROP, 10, 6, 20, 16, 402, 63, LAYER_END_CREDITS), kStartupDepth,
                        2.0f, 0, 1));
}

// Frees only the images. The props stay in the list with their indexes, so nothing that refers to
// them by place is upset.
void Game::UnloadIntroPropTextures() {
    UserInterface* ui = userInterface;
    if (!ui || !textureManager) return;
    for (int i = 0; i < ui->propCount && i < kMaxProps; ++i) {
        // The cast relies on the list holding nothing but EntityBackground objects, which is the
        // only type AppendProp accepts.
        auto* prop = static_cast<EntityBackground*>(ui->props[i]);
        if (!prop || !prop->texture || !prop->texture->texture) continue;
        bool startupLayer = false;
        for (int32_t layer : kStartupLogoLayers) startupLayer = startupLayer || prop->layer == layer;
        // Unloading goes by file name, not by prop, so these layers should not share a picture
        // with a prop that is still needed.
        if (startupLayer) textureManager->UnloadFile(prop->texture->file);
    }
}

// These pieces go into the level's decorations, so they take no room in the interface's prop list.
// The given point is the door's centre; the first two pieces stand one unit off it.
void Game::AddCampDecorations(float x, float y) {
    if (!level) return;
    struct Piece {
        float dy, w, h;
        int32_t texture, frame, mode;
        float depth;
        int32_t layer;
        float param, alpha;
    };
    // Depth falls by 0.1 from row to row, from 25.9 to 25.2, which keeps the overlapping pieces
    // apart. Two pieces start with height 0 and three with alpha 0, so they are not seen until
    // those values change. The first two share a picture and differ in param, 1 against -0.8.
    constexpr Piece kPieces[] = {
        {-1, 2, 2, 305, 0, kWholeTexture, 25.9f, 26, 1, 1},
        {-1, 2, 2, 305, 0, kWholeTexture, 25.8f, 26, -0.8f, 1},
        {0, 4, 4, 221, 1, kFrameIndexed, 25.7f, 20, 0, 1},
        {0, 4, 0, 221, 2, kFrameIndexed, 25.6f, 21, 0, 1},
        {0, 4, 4, 221, 3, kFrameIndexed, 25.5f, 22, 0, 0},
        {0, 4, 0, 221, 6, kFrameIndexed, 25.4f, 23, 0, 1},
        {0, 4, 4, 221, 4, kFrameIndexed, 25.3f, 24, 0, 0},
        {0, 4, 4, 221, 5, kFrameIndexed, 25.2f, 25, 0, 0},
    };
    for (const Piece& p : kPieces) {
        PropDef d = Row(PROP_CAMP_DOOR, x, y + p.dy, p.w, p.h, p.texture, p.frame, p.layer);
        d.textureMode = p.mode;
        d.depth = p.depth;
        d.param = p.param;
        d.alpha = p.alpha;
        // Stops at the first refusal. Pieces added before it stay, so a nearly full level can end
        // up with part of the door.
        if (!level->AppendDecoration(MakeProp(*this, d))) return;
    }
}

// Moves each decoration still in slot 0 to slot 1. The camp pieces start in slot 0 because
// AddCampDecorations leaves the PropDef default, but any other decoration in slot 0 is marked as
// well. A second call changes nothing.
void Game::MarkCampDecorations() {
    if (!level) return;
    for (int i = 0; i < kMaxDecorations; ++i) {
        Entity* entry = level->decorations[i];
        // The list is taken to be filled from the front, so the first empty entry ends it;
        // anything after a gap would be missed.
        if (!entry) break;
        auto* decoration = static_cast<EntityBackground*>(entry);
        if (decoration->slot == 0) decoration->slot = 1;
    }
}
