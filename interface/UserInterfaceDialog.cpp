// The modal dialog: a yes/no or continue question over the dimmed screen while
// Game::pendingDialog holds a code. Only the drawing lives here; the game step
// answers it (A yes or continue, B no).
#include "game/EntityDraw.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"

using namespace ui_draw;

namespace {

// The texts of a dialog code: the question and one or two answer guides.
struct DialogTexts {
    int32_t code;
    const wchar_t* message;
    const wchar_t* firstGuide;
    const wchar_t* secondGuide;  // null: one guide only
};

constexpr DialogTexts kDialogs[] = {
    {DIALOG_UNSAVED, L"IDS_WARNING_UNSAVED", L"IDS_GUIDE_YES", L"IDS_GUIDE_NO"},
    {DIALOG_NOTSAVED, L"IDS_WARNING_NOTSAVED", L"IDS_GUIDE_YES", L"IDS_GUIDE_NO"},
    {DIALOG_DEATHMATCH_BOTS, L"IDS_WARNING_DEATHMATCHBOTS", L"IDS_GUIDE_CONTINUE", nullptr},
    {DIALOG_RESET_SAVE, L"IDS_ERROR_RESET_SAVE", L"IDS_GUIDE_YES", L"IDS_GUIDE_NO"},
    {DIALOG_RESET_SAVE_CONFIRM, L"IDS_VERIFY_AREYOUSURE", L"IDS_GUIDE_YES", L"IDS_GUIDE_NO"},
    {DIALOG_RESET_SAVE_FINAL, L"IDS_ERROR_RESET_SAVE_2", L"IDS_GUIDE_YES", L"IDS_GUIDE_NO"},
};

constexpr float kDimAlpha = 0.66f;

}  // namespace

void UserInterface::DrawDialog(int32_t code) {
    if (fadeOverlay) {
        const float kept = fadeOverlay->alpha;
        fadeOverlay->SetFrame(63);
        fadeOverlay->alpha = kDimAlpha;
        DrawEntity(*fadeOverlay);
        fadeOverlay->alpha = kept;
    }
    DrawFrameBox(0, 10.0f, 6.0f, 10.0f, 6.0f, 1.0f, 1.0f);
    DrawFrameBox(2, 10.2f, 7.8f, 6.0f, 1.0f, 1.4f, 1.0f);
    DrawLayer(LAYER_DIALOG, false);

    const DialogTexts* dialog = nullptr;
    for (const DialogTexts& d : kDialogs)
        if (d.code == code) dialog = &d;
    if (!dialog) return;  // an unknown code shows the empty boxes
    // Leaving a deathmatch round loses the round, not an adventure.
    const wchar_t* messageKey = dialog->message;
    if (code == DIALOG_UNSAVED && gGame && gGame->subState == SUB_TO_DEATHMATCH)
        messageKey = L"IDS_WARNING_NOTSAVED";
    wchar_t message[kHintLength];
    CopyText(message, Text(messageKey));
    AddWrapped(message, 10.0f, 5.25f, false, 8.0f, 0.6f, 0);
    wchar_t guide[kMessageLength];
    CopyText(guide, Text(dialog->firstGuide));
    if (dialog->secondGuide) {
        AddText(guide, 10.0f, 7.3f, false, 0.6f, 0);
        CopyText(guide, Text(dialog->secondGuide));
        AddText(guide, 10.0f, 7.9f, false, 0.6f, 0);
    } else {
        AddText(guide, 10.0f, 7.6f, false, 0.6f, 0);
    }
}
