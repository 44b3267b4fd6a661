// The small screens: the title picture with its logo layers, the four
// illustrated how-to-play pages of the help screen, the journal hint shown in
// place of the camp's pause menu, and the autosave notice at start-up.
#include <cwchar>
#include <vector>

#include "engine/TextRenderer.h"
#include "game/EntityDraw.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/EntityBackground.h"
#include "level/PropTypes.h"

using namespace ui_draw;

namespace {

// Steps of introTicks. The text appears at 4 and lives 180 steps, to about 184; the icon is
// switched off at 194, some ten steps after it.
constexpr int32_t kAutosaveTextTick = 4;
constexpr int32_t kAutosaveIconOffTick = 194;
constexpr int32_t kAutosaveTextLifetime = 180;
constexpr int kHowToPlayPages = 4;

constexpr const wchar_t* kHowToPlayTitles[kHowToPlayPages] = {L"IDS_HOW_TO_PLAY_1", L"IDS_HOW_TO_PLAY_2",
                                                              L"IDS_HOW_TO_PLAY_3", L"IDS_HOW_TO_PLAY_4"};
// Indexed by page, then by paragraph. The paragraph index also picks the height in kParagraphY, so
// the two must keep the same count.
constexpr const wchar_t* kHowToPlayTexts[kHowToPlayPages][4] = {
    {L"IDS_HOWTOPLAY1_1", L"IDS_HOWTOPLAY1_2", L"IDS_HOWTOPLAY1_3", L"IDS_HOWTOPLAY1_4"},
    {L"IDS_HOWTOPLAY2_1", L"IDS_HOWTOPLAY2_2", L"IDS_HOWTOPLAY2_3", L"IDS_HOWTOPLAY2_4"},
    {L"IDS_HOWTOPLAY3_1", L"IDS_HOWTOPLAY3_2", L"IDS_HOWTOPLAY3_3", L"IDS_HOWTOPLAY3_4"},
    {L"IDS_HOWTOPLAY4_1", L"IDS_HOWTOPLAY4_2", L"IDS_HOWTOPLAY4_3", L"IDS_HOWTOPLAY4_4"},
};
constexpr float kParagraphY[4] = {3.3f, 4.9f, 6.6f, 8.1f};

}  // namespace

void UserInterface::DrawTitleLogo() {
    // Static only to reuse its storage between frames. It is cleared on each call, so no quads
    // carry over.
    static std::vector<KeptQuad> under;
    under.clear();
    if (splashPicture) {
        PlaceOnScreen(*splashPicture, 9.9f, 5.653f);
        splashPicture->width = 22.6f;
        splashPicture->height = 11.3f;
        splashPicture->depth = 30.0f;
        // Pushed before the layer's quads, which puts the picture underneath the logo.
        under.push_back({QuadSourceOf(*splashPicture), false});
    }
    PrepareLayer(LAYER_TITLE);
    // The picture and the logo over it stand still: they are kept lit, and
    // the bats fly over them.
    if (LayerQuads(LAYER_TITLE, under)) {
        titleUnder.Draw(under);
    } else {
        // When the layer cannot be given as quads, the kept set is dropped and the same things are
        // drawn directly in the same order: picture first, then the props.
        titleUnder.Forget();
        if (splashPicture) DrawEntity(*splashPicture);
        DrawLayerProps(LAYER_TITLE, false);
    }
    DrawLayer(LAYER_TITLE_LOGO_A, false);
    DrawLayer(LAYER_TITLE_LOGO_B, false);
}

// Draws one help page: title, picture, four paragraphs, page-turn glyphs and the back prompt. Only
// the title, the glyphs and the prompt slide with helpPageAlpha; the picture and the paragraphs
// stay in place.
void UserInterface::DrawHowToPlay() {
    TextRenderer* texts = Texts();
    if (!texts) return;
    // A page outside 0..3 shows the first one rather than reading past the tables.
    const int p = howToPlayPage >= 0 && howToPlayPage < kHowToPlayPages ? howToPlayPage : 0;
    // Slide distance, growing with the square: 0 when helpPageAlpha is 0, 12.5 at 0.5 and 50 at 1.
    // The title and glyphs subtract it and the back prompt adds it, so they leave in opposite
    // directions.
    const float s = 50.0f * helpPageAlpha * helpPageAlpha;
    texts->AddTextShadowed(Text(kHowToPlayTitles[p]), 0, 10.0f, 1.1f - s, 1.0f);
    if (howToPlayPicture) {
        howToPlayPicture->SetFrame(p);
        howToPlayPicture->width = howToPlayPicture->height = 6.5f;
        howToPlayPicture->depth = 10.0f;
        PlaceOnScreen(*howToPlayPicture, 6.5f, 6.0f);
        DrawEntity(*howToPlayPicture);
    }
    const uint8_t clickable = clickableGlyphs;
    clickableGlyphs = 0;  // the page-turn glyphs are shown, not clicked
    for (int i = 0; i < 4; ++i)
        texts->DrawNow(AddWrapped(Text(kHowToPlayTexts[p][i]), 5.0f, kParagraphY[i], true, 11.0f, 0.5f, 0));
    AddText(L"@{", 4.2f, 1.0f - s, false, 1.25f, 0);
    AddText(L"@}", 15.667f, 1.0f - s, false, 1.25f, 0);
    // Restored before the back prompt is added, so that the prompt gets the caller's setting and
    // not the temporary 0.
    clickableGlyphs = clickable;
    if (TextItem* back = AddText(Text(L"IDS_GUIDE_BACK"), 16.5f, 10.2f + s, false, 0.6f, 0)) {
        // The item was laid out when it was added, so changing its alignment takes effect only
        // after a new layout.
        back->rightAligned = 1;
        Relayout(back);
    }
}

void UserInterface::DrawJournalPickupHint() {
    DrawLayer(LAYER_JOURNAL_HINT, false);
    // The text waits for the fade to clear. During a pause this works because DrawOverlay restores
    // the overlay's alpha right after drawing the dimming.
    if (!fadeOverlay || fadeOverlay->alpha <= 0.0f)
        AddText(Text(L"IDS_JOURNALPICKUP"), 10.0f, 9.0f, false, 0.6f, 0);
}

void UserInterface::DrawAutosaveWarning() {
    // Keeps the fade overlay clear on every step, so the notice is not covered.
    if (fadeOverlay) fadeOverlay->alpha = 0.0f;
    if (introTicks == kAutosaveTextTick) {
        if (TextItem* item =
                AddWrapped(Text(L"IDS_WARNING_AUTOSAVING"), 10.0f, 6.625f, false, 12.0f, 0.6f, kFontKid)) {
            SetColour(item, 0.0f, 0.0f, 0.0f);
            item->lifetime = kAutosaveTextLifetime;
            Texts()->StartSlideIn(item, 3.0f, 1.0f);
        }
        SetPropPhaseByType(PROP_SAVING_ICON, 1, 0);
        // The prop's phase is changed first and the layer updated after it, so the update works
        // with the new phase; switching the icon off follows the same order.
        UpdateLayer(LAYER_SAVING);
    }
    if (introTicks == kAutosaveIconOffTick) {
        SetPropPhaseByType(PROP_SAVING_ICON, 0, 0);
        UpdateLayer(LAYER_SAVING);
    }
    // Counted after the tests, so a tick value is compared before it moves on. IntroLines uses the
    // same counter but advances it first.
    ++introTicks;
}
