// The interface of the ending: the dialogue in the treasure chamber after a
// hell ending, the score scroll of the desert outside (the money counted up,
// the run time shown, then on to the closing tableau), the end credits over
// that tableau with their music and pages, and the credits page of the help
// screen. Each runs once per step from the overlay (the help screen calls the
// last one); they read and advance the ending's counters of the interface.
#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "engine/InputManager.h"
#include "engine/SoundSystem.h"
#include "engine/TextItem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/PropTypes.h"

using namespace ui_draw;

namespace {

constexpr int32_t kInterfaceSheet = 402;
constexpr int32_t kPortraitFrame = 48;
constexpr int32_t kMoneyFrame = 22;
constexpr int32_t kClockFrame = 55;
constexpr int32_t kInterludeLine = 7;
constexpr int32_t kClosingLine = 8;
constexpr int32_t kLastLine = 9;
constexpr int32_t kLastCreditsPage = 19;
constexpr int32_t kEndPageFrames = 451;   // an end-credits page lasts 452 frames
constexpr int32_t kHelpPageFrames = 400;  // a help-screen page lasts 400
constexpr uint32_t kTrackFadeMs = 31400;  // the closing fade waits for this point of the track

constexpr const wchar_t* kYangLines[kLastLine] = {
    L"IDS_ENDING_YANG1", L"IDS_ENDING_YANG2",        L"IDS_ENDING_YANG3", L"IDS_ENDING_YANG4",
    L"IDS_ENDING_YANG5", L"IDS_ENDING_YANG_NOWORDS", L"IDS_ENDING_YANG6", nullptr,
    L"IDS_ENDING_YANG7"};

bool HellLevel() {
    return gGame && gGame->levelNumber >= 17 && gGame->levelNumber <= 20;
}

// The press of A by that player, consumed when it happened.
bool TakeA(int32_t player) {
    if (!gGame || !gGame->inputManager || player < 0 || player >= kMaxPlayers) return false;
    InputManager& input = *gGame->inputManager;
    if (!input.WasPressed(BUTTON_A, input.players[player])) return false;
    input.ConsumeFor(BUTTON_A, player);
    return true;
}

void StartFadeOut() {
    UserInterface* ui = gGame ? gGame->userInterface : nullptr;
    if (!ui) return;
    ui->fadeTarget = 1.0f;
    ui->fadeStep = 0.025f;
}

void FadeOutMusic() {
    if (gGame && gGame->soundSystem) gGame->soundSystem->FadeOutAllMusic();
}

// The y of the last glyph laid out in an item (its own y when it has none).
float LastGlyphY(const TextItem* item) {
    if (!item) return 0.0f;
    const size_t length = std::min<size_t>(std::wcslen(item->text), kTextItemCapacity);
    for (size_t i = length; i-- > 0;)
        if (item->glyphs[i].character != 0) return item->glyphs[i].y;
    return item->y;
}

// A sprite of the interface sheet at a screen point.
void DrawSheetFrame(UserInterface& ui, int32_t frame, float sx, float sy, float size, float alpha) {
    Entity* sprite = ui.widgetSprite;
    if (!sprite || !gGame || !gGame->textureManager) return;
    // The widget sprite is shared with the frame boxes: its sheet and frame
    // come back afterwards.
    TextureRecord* const sheet = sprite->texture;
    const int32_t keptFrame = sprite->frame;
    sprite->texture = gGame->textureManager->FindById(kInterfaceSheet);
    sprite->SetFrame(frame);
    sprite->width = sprite->height = size;
    sprite->alpha = alpha;
    const float depth = sprite->depth;
    sprite->depth = 10.0f;
    PlaceOnScreen(*sprite, sx, sy);
    DrawSprite(*sprite);
    sprite->width = sprite->height = 1.0f;
    sprite->alpha = 1.0f;
    sprite->depth = depth;
    sprite->texture = sheet;
    sprite->SetFrame(keptFrame);
}

// The rows of one credits page as text items: a yellow role, then its names
// one per line. place adds a row's two items at y; the next row's y is the
// y of the last line of this one (the names, or the role when it has none)
// plus the offset named for that case.
template <typename Place>
void AddCreditsPage(const UserInterface& ui, int32_t page, int32_t lifetime, float y, float afterNames,
                    float afterRole, Place place) {
    const int32_t rows = std::clamp(ui.creditsRowCount, 0, kCreditsRowCapacity);
    for (int32_t i = 0; i < rows; ++i) {
        const CreditsRow& row = ui.credits[i];
        if (row.page != page) continue;
        TextItem* role = nullptr;
        TextItem* names = nullptr;
        place(row, y, role, names);
        SetColour(role, 1.0f, 1.0f, 0.0f);
        for (TextItem* item : {role, names}) {
            if (!item) continue;
            item->lifetime = lifetime;
            if (TextRenderer* texts = Texts()) texts->StartSlideIn(item, 1.0f, 1.0f);
        }
        y = names ? LastGlyphY(names) + afterNames : LastGlyphY(role) + afterRole;
    }
}

}  // namespace

void UserInterface::DrawYangEnding() {
    DrawFrameBox(1, 10.0f, 2.0f, 9.0f, 3.0f, 1.0f, yangBoxAlpha);
    DrawSheetFrame(*this, kPortraitFrame, 12.0f, 3.9f, 1.25f, yangBoxAlpha);
    if (yangBoxAlpha >= 1.0f) {
        AddText(L"@A", 13.75f, 2.8f, false, 0.8f, kFontMain);
        DrawLayer(LAYER_YANG, false);
    }
    if (yangLine < kLastLine && yangLine != kInterludeLine) {
        yangBoxAlpha = std::min(1.0f, yangBoxAlpha + 0.1f);
    } else {
        yangBoxAlpha = std::max(0.0f, yangBoxAlpha - 0.1f);
        if (yangBoxAlpha <= 0.0f && yangLine >= kLastLine && gGame) {
            gGame->subState = SUB_NORMAL;
            yangLine = 0;
            return;
        }
    }
    if (yangBoxAlpha >= 1.0f && yangLine >= 0 && yangLine < kLastLine && kYangLines[yangLine]) {
        if (TextItem* line = AddWrapped(Text(kYangLines[yangLine]), 8.5f, 1.0f, true, 5.5f, 0.5f, kFontKid))
            SetColour(line, 0.0f, 0.0f, 0.0f);
    }
    // The interlude (line 7) waits for the treasure to settle; past the last
    // line A does nothing.
    const bool answers = yangLine >= 0 && yangLine <= kClosingLine && yangLine != kInterludeLine;
    if (answers && gGame && TakeA(gGame->primaryPlayer)) {
        PlayAtListener("talkbutton.wav");
        ++yangLine;
    }
}

void UserInterface::DrawEndingScroll() {
    if (!gGame) return;
    Game& game = *gGame;
    if (endingScrollOffset > 0.0f) {
        endingScrollOffset = std::max(0.0f, endingScrollOffset - 0.1f);
        if (endingScrollOffset > 0.1f && endingScrollOffset <= 0.2f) PlayAtListener("scrollhit.wav");
    }
    const float o = endingScrollOffset;
    DrawFrameBox(0, 10.0f, 3.5f - o, 10.0f, 5.0f, 1.0f, 1.0f);
    DrawFrameBox(2, 10.0f, 3.25f - o, 6.0f, 1.0f, 1.0f, 1.0f);
    DrawFrameBox(2, 10.0f, 4.75f - o, 6.0f, 1.0f, 1.0f, 1.0f);
    AddText(Text(L"IDS_ENDING_SCORE"), 7.0f, 2.5f - o, true, 0.5f, kFontMain);
    AddText(Text(L"IDS_ENDING_TIME"), 7.0f, 4.0f - o, true, 0.5f, kFontMain);
    DrawSheetFrame(*this, kMoneyFrame, 7.0f, 3.25f - o, 1.0f, 1.0f);
    DrawSheetFrame(*this, kClockFrame, 7.0f, 4.75f - o, 1.0f, 1.0f);
    DrawTitleBar(10.0f, 1.25f - o);
    if (o > 0.0f) return;

    const int32_t bonus = HellLevel() ? 100000 : 50000;
    const int32_t t = ++endingTallyTicks;
    if (t == 100) {
        // The bonus is held back while the money counts up and paid at 300.
        PlayAtListener("idol_get6.wav");
        endingTallyStep = 0;
        game.money -= bonus;
    }
    TextRenderer* texts = Texts();
    if (t >= 100 && texts) texts->AddTextShadowed(Text(L"IDS_ENDING_MADEIT"), kFontMain, 10.0f, 1.25f, 0.8f);
    if (t == 200) PlayAtListener("menu_swipe.wav");
    if (t > 200) {
        if (endingMoneyShown < game.money) {
            ++endingTallyStep;
            --endingTallyTicks;  // the timeline waits until the count is done
            if (endingTallyStep > 9) {
                const int64_t gap = static_cast<int64_t>(game.money) - endingMoneyShown;
                int32_t next = game.money;
                if (gap >= 1000000)
                    next = endingMoneyShown + 50000;
                else if (gap >= 100000)
                    next = endingMoneyShown + 20000;
                else if (gap >= 10000)
                    next = endingMoneyShown + 5000;
                else if (gap >= 500)
                    next = endingMoneyShown + 500;
                endingMoneyShown = next;
                endingTallyStep = 0;
                PlayAtListener("chime.wav");
            }
        }
        if (endingTallyTicks == 300) {
            game.money += bonus;
            endingMoneyShown = game.money;
            PlayAtListener("chaching.wav");
        }
        wchar_t shown[24];
        std::swprintf(shown, 24, L"$%d", endingMoneyShown);
        AddText(shown, 10.0f, 3.25f, false, 0.8f, kFontMain);
    }
    if (t == 400) PlayAtListener("menu_swipe.wav");
    if (t >= 400) {
        wchar_t time[32];
        const int32_t ms = std::clamp(static_cast<int32_t>(game.runMilliseconds), 0, 999);
        std::swprintf(time, 32, L"%d:%02d.%03d", game.runMinutes, game.runSeconds, ms);
        AddText(time, 10.0f, 4.75f, false, 0.8f, kFontMain);
    }
    if (t == 600) StartFadeOut();
    if (t > 600 && fadeOverlay && fadeOverlay->alpha >= 1.0f) {
        game.state = STATE_ENDING_TREASURE;
        game.subState = SUB_ENTER;
        if (texts) texts->DeleteAll();
    }
}

void UserInterface::DrawEndCredits() {
    if (!gGame) return;
    Game& game = *gGame;
    SoundSystem* sound = game.soundSystem;
    int32_t& t = endCreditsTicks;
    if (t == 50) {
        if (TextItem* hero = AddText(Text(L"IDS_ENDING_HERO"), 10.0f, 5.0f, false, 0.8f, kFontMain)) {
            hero->lifetime = 150;
            Texts()->StartSlideIn(hero, 3.0f, 1.0f);
        }
    }
    if (t < 300) {
        ++t;
    } else if (t == 300) {
        SetPropPhaseByType(PROP_CREDITS_BACKDROP, 1, 0);
        if (sound) sound->PlayMusic(0, "Credits.ogg", false, false, false);
        t = 301;
    }
    if (t == 301 && sound) {
        MusicSlot& slot = sound->musicSlots[0];
        // The first track ended: the second follows (the hell ending has its own).
        if (!slot.channel.IsPlaying() && !slot.pendingStart)
            sound->PlayMusic(0, HellLevel() ? "Credits_2.ogg" : "Credits_2b.ogg", false, false, false);
    }
    if (t > 300 && TakeA(game.menuPlayer)) {
        StartFadeOut();
        FadeOutMusic();
        SetPropPhaseByType(PROP_CREDITS_BACKDROP, 3, 0);
        t = 800;
        game.subState = SUB_CREDITS_DONE;
    }
    if (game.subState == SUB_CREDITS_DONE && t > 499) {
        // The cues read the tick the frame found: the walker sets 500 in the
        // step, and counting past it first would miss the backdrop's cue.
        const int32_t now = t++;
        if (now == 500) SetPropPhaseByType(PROP_CREDITS_BACKDROP, 2, 0);
        if (now == 600) {
            if (TextItem* thanks = AddText(Text(L"IDS_ENDING_THANKS"), 10.0f, 5.0f, false, 0.8f, kFontMain)) {
                thanks->lifetime = 150;
                Texts()->StartSlideIn(thanks, 3.0f, 1.0f);
            }
        }
        // A track that is not playing at all (no music device or file) ends
        // the credits at once instead of holding them for ever.
        const MusicSlot* slot = sound ? &sound->musicSlots[0] : nullptr;
        const bool trackDone = !slot || !sound->system ||
                               (!slot->channel.IsPlaying() && !slot->pendingStart) ||
                               sound->system->GetPositionMs(slot->channel) >= kTrackFadeMs;
        if (now > 799 && trackDone) {
            StartFadeOut();
            FadeOutMusic();
        }
    }
    DrawLayer(LAYER_END_CREDITS, false);
    if (game.subState != SUB_NORMAL) return;
    // The pages start at 0, the title line, and run to 19.
    if (creditsTimer == 0) {
        AddCreditsPage(*this, creditsPage, 360, 0.0f, -0.5f, -0.5f,
                       [](const CreditsRow& row, float y, TextItem*& role, TextItem*& names) {
                           role = AddText(row.role, 1.5f, y + 1.5f, true, 0.8f, kFontMain);
                           if (row.names[0])
                               names = AddText(row.names, 1.75f, y + 2.2f, true, 0.6f, kFontMain);
                       });
    }
    if (++creditsTimer > kEndPageFrames) {
        creditsTimer = 0;
        if (++creditsPage > kLastCreditsPage) game.subState = SUB_CREDITS_DONE;  // the walkers walk off
    }
}

void UserInterface::DrawCreditsPage() {
    const float s = 50.0f * helpPageAlpha * helpPageAlpha;
    if (TextRenderer* texts = Texts())
        texts->AddTextShadowed(Text(L"IDS_CREDITS"), kFontMain, 10.0f, 1.1f - s, 1.0f);
    if (creditsPage < 1 || creditsPage > kLastCreditsPage) creditsPage = 1;
    if (creditsTimer == 0) {
        AddCreditsPage(*this, creditsPage, 300, 3.0f, 0.8f, 0.6f,
                       [](const CreditsRow& row, float y, TextItem*& role, TextItem*& names) {
                           role = AddText(row.role, 10.0f, y, false, 0.65f, kFontMain);
                           if (row.names[0])
                               names = AddText(row.names, 10.0f, y + 0.6f, false, 0.45f, kFontMain);
                       });
    }
    if (++creditsTimer >= kHelpPageFrames) {
        creditsTimer = 0;
        if (++creditsPage > kLastCreditsPage) creditsPage = 1;
    }
    if (TextItem* back = AddText(Text(L"IDS_GUIDE_BACK"), 16.5f, 10.2f + s, false, 0.6f, kFontMain)) {
        back->rightAligned = 1;
        Relayout(back);
    }
}
