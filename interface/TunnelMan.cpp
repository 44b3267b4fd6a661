// The shortcut builder's dialogue in the room between levels: his box, his
// portrait and, while he asks for a payment, a panel with what the lead
// player has. The tally calls it while he talks (SUB_TUNNEL_TALK) or is paid
// (SUB_TUNNEL_PAY); the stages and the payments themselves are the tunnel
// state's (Game::UpdateTunnel), this only draws them.
#include <algorithm>
#include <cwchar>

#include "engine/TextItem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"

using namespace ui_draw;

namespace {

constexpr int32_t kHudElements = 402;
// With the box centred at 6.5 and 10 wide, its inner space runs from 1.5 to 11.5, so text starting
// at 1.9 and wrapped at 8.8 ends by 10.7. Moving or resizing the box means changing these too.
constexpr float kTextX = 1.9f, kTextY = 4.6f, kTextWrap = 8.8f, kTextSize = 0.65f;

// Values of tunnelDialogStage. They overlap with the request values below, so each set may only be
// compared with its own field.
enum : int32_t { kAsking = 1, kRefused = 2, kPartPaid = 3, kAdvanced = 4, kCannotPay = 5 };
enum : int32_t { kFinal = 1, kRopes = 2, kBombs = 3, kItemMissing = 4 };

// One of the three stage keys by shortcut progress (1, 3, otherwise).
const wchar_t* ByProgress(int32_t progress, const wchar_t* first, const wchar_t* second,
                          const wchar_t* third) {
    // The third key is also the fallback: progress 5 gets it, but so does any value other than 1
    // and 3.
    return progress == 1 ? first : progress == 3 ? second : third;
}

TextItem* SpeechLine(const wchar_t* text, float alpha) {
    TextItem* item = AddWrapped(text, kTextX, kTextY, true, kTextWrap, kTextSize, kFontKid);
    SetColour(item, 0.0f, 0.0f, 0.0f);
    SetTextAlpha(item, alpha);
    return item;
}

// The item already exists when its alignment is set, so Relayout has to follow for x to count as
// the right edge.
void RightAligned(const wchar_t* text, float x, float alpha) {
    TextItem* item = AddText(text, x, 6.4f, false, 0.6f, kFontKid);
    if (!item) return;
    SetColour(item, 0.0f, 0.0f, 0.0f);
    item->alpha = alpha;
    item->rightAligned = 1;
    Relayout(item);
}

}  // namespace

void UserInterface::DrawTunnelMan() {
    Game& game = *gGame;
    // The fourth power makes the text appear late in the slide: at hudSlide 2 the base is 0.5 and
    // the alpha 0.0625, at 0 it is 1. The even power also keeps the alpha positive when hudSlide
    // is above 4 and the base is negative.
    const float fade = 1.0f - hudSlide / 4.0f;
    const float a = fade * fade * fade * fade;
    const float m = 1.5f * hudSlide;
    const int32_t progress = game.saveData.shortcutProgress;
    const int32_t stage = tunnelDialogStage;
    const int32_t kind = tunnelRequest;

    // Borrows the shared widget sprite for one icon. Texture and depth are put back, while size
    // and alpha are reset to 1 and the frame is left changed, so every user of the sprite must set
    // its own frame.
    auto element = [&](int32_t frame, float sx, float sy, float w, float h, float alpha, float depth) {
        if (!widgetSprite) return;
        Entity& icon = *widgetSprite;
        TextureRecord* sheet = icon.texture;
        const float oldDepth = icon.depth;
        if (game.textureManager) icon.texture = game.textureManager->FindById(kHudElements);
        icon.SetFrame(frame);
        icon.width = w, icon.height = h, icon.alpha = alpha;
        // A negative depth means the sprite keeps the depth it has.
        if (depth >= 0.0f) icon.depth = depth;
        PlaceOnScreen(icon, sx, sy);
        DrawSprite(icon);
        icon.texture = sheet;
        icon.width = icon.height = icon.alpha = 1.0f;
        icon.depth = oldDepth;
    };
    auto portrait = [&](float sy) {
        if (tunnelGuy) {
            PlaceOnScreen(*tunnelGuy, 15.25f, sy);
            DrawEntity(*tunnelGuy);
        }
        AddText(Text(L"IDS_TUNNELMAN"), 15.25f, 5.7f - m, false, 0.5f, kFontMain);
    };

    // 1. The speech box.
    DrawFrameBox(1, 6.5f, 5.5f, 10.0f, 3.0f, 1.0f, a);
    element(48, 7.0f, 7.4f, 1.25f, 1.25f, a, -1.0f);

    // 2. He speaks.
    if (game.subState == SUB_TUNNEL_TALK) {
        portrait(3.5f - m);
        // This greeting stays for every stage but kAsking. When he asks, requests other than bombs
        // and ropes go by progress, so kFinal at progress 3 names the shotgun.
        const wchar_t* key = L"IDS_TUNNELMAN1";
        if (stage == kAsking)
            key = kind == kBombs   ? L"IDS_SHORTCUT_BOMBS"
                  : kind == kRopes ? L"IDS_SHORTCUT_ROPES"
                                   : ByProgress(progress, L"IDS_SHORTCUT_MONEY1", L"IDS_SHORTCUT_SHOTGUN",
                                                L"IDS_SHORTCUT_KEY");
        SpeechLine(Text(key), a);
        RightAligned(L"@A", 11.2f, a);
        return;
    }
    // In any other sub-state the speech box stands alone, without text or panel.
    if (game.subState != SUB_TUNNEL_PAY) return;

    // 3. The payment.
    DrawFrameBox(0, 15.25f, 3.5f + m, 6.0f, 3.0f, 1.0f, 1.0f);
    if (stage == kAsking) {
        const wchar_t* key = nullptr;
        switch (kind) {
            case kBombs:
                key =
                    ByProgress(progress, L"IDS_SHORTCUT_BOMB1", L"IDS_SHORTCUT_BOMB2", L"IDS_SHORTCUT_BOMB3");
                break;
            case kRopes:
                key =
                    ByProgress(progress, L"IDS_SHORTCUT_ROPE1", L"IDS_SHORTCUT_ROPE2", L"IDS_SHORTCUT_ROPE3");
                break;
            case kFinal:
                key = ByProgress(progress, L"IDS_SHORTCUT_MONEY2", L"IDS_SHORTCUT_SHOTGUN_HAVE",
                                 L"IDS_SHORTCUT_KEY_HAVE");
                break;
            default:
                // Reached by kItemMissing and by any unlisted request. Only progress 3 speaks of
                // the shotgun; every other progress gets the key's line.
                key = progress == 3 ? L"IDS_SHORTCUT_SHOTGUN_NEXT1" : L"IDS_SHORTCUT_KEY_NEXT1";
                break;
        }
        SpeechLine(Text(key), a);
        // Requests 1 to 3 can be answered with a payment, so they offer donate and cancel. The
        // rest can only be acknowledged.
        if (kind >= kFinal && kind <= kBombs) {
            wchar_t guide[256];
            std::swprintf(guide, 256, L"%ls   %ls", Text(L"IDS_GUIDE_DONATE"), Text(L"IDS_GUIDE_CANCEL"));
            RightAligned(guide, 11.0f, a);
        } else {
            RightAligned(L"@A", 11.2f, a);
        }
    } else {
        // An unlisted stage, such as 0, leaves the key null: no speech is drawn, but the button
        // prompt still is.
        const wchar_t* key = stage == kRefused     ? L"IDS_TUNNELMAN4"
                             : stage == kPartPaid  ? L"IDS_TUNNELMAN5"
                             : stage == kAdvanced  ? L"IDS_TUNNELMAN6"
                             : stage == kCannotPay ? L"IDS_SHORTCUT_FAIL"
                                                   : nullptr;
        if (key) SpeechLine(Text(key), a);
        RightAligned(L"@A", 11.2f, a);
    }

    // He stands in the panel's place where there is nothing to count.
    const bool itemPayment =
        stage == kAsking && (kind == kFinal || kind == kItemMissing) && (progress == 3 || progress == 5);
    // Asking for ropes at progress 5 is no item payment, so it still falls through to the count
    // below, as kPartPaid does at any progress.
    if (stage == kRefused || stage == kCannotPay ||
        (stage == kAdvanced && (progress == 4 || progress == 6)) || itemPayment) {
        if (tunnelGuy) {
            // The figure stands still here and only his name moves with m, whereas portrait is
            // given a y that moves as well.
            PlaceOnScreen(*tunnelGuy, 15.25f, 3.5f);
            DrawEntity(*tunnelGuy);
        }
        AddText(Text(L"IDS_TUNNELMAN"), 15.25f, 5.7f - m, false, 0.5f, kFontMain);
        return;
    }

    // What the lead player has of what he asks.
    DrawTitleBar(15.25f, 2.0f);
    DrawFrameBox(2, 15.25f, 3.75f, 4.0f, 1.0f, 1.0f, 1.0f);
    // The clamp keeps an out-of-range lead index inside the array: -1 reads slot 0.
    const PlayerRecord& lead = game.playerRecords[std::clamp(game.leadPlayer, 0, kMaxPlayers - 1)];
    const wchar_t* header = kind == kBombs   ? L"IDS_HEADER_BOMBS"
                            : kind == kRopes ? L"IDS_HEADER_ROPES"
                                             : L"IDS_HEADER_MONEY";
    if (TextRenderer* texts = Texts()) {
        texts->AddTextShadowed(Text(header), kFontMain, 15.25f, 2.0f - m, 0.8f);
        // Bombs and ropes come from the lead player's record, but money is one sum held by the
        // game.
        const int32_t amount = kind == kBombs ? lead.bombs : kind == kRopes ? lead.ropes : game.money;
        texts->AddInteger(amount, 15.25f, 3.75f - m, false, 1.0f, kFontMain);
    }
    element(kind == kBombs ? 49 : kind == kRopes ? 50 : 22, 13.25f, 3.75f - m, 1.0f, 1.0f, 1.0f, 10.0f);
}
