// The HUD over a level in play: a panel per player (hearts, bombs, ropes and
// the equipment owned), the money counter counting toward the run's money, in
// the pro style a status bar with the level and run times and the level
// number, the compass arrow toward the exit, the markers of players who left
// the view (with their countdown), and the price bubbles over goods for sale.
// Run by the HUD blocks of the overlay once per step; every counter here
// counts steps.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityDraw.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/EntityBackground.h"
#include "level/Level.h"

using namespace ui_draw;

namespace {

constexpr int32_t kHudSheet = 421;
constexpr int32_t kMarkerSheet = 401;
constexpr int32_t kProBarSheet = 466;
constexpr int32_t kProIconSheet = 467;
constexpr int32_t kProWideSheet = 468;
constexpr int32_t kWhiteCharacterHeartSheet = 34;
constexpr int32_t kExitArrowFrame = 14;
constexpr int32_t kFirstDigitFrame = 4;
constexpr int32_t kHeartFrame = 35;
constexpr int32_t kFaceFrame = 132;
constexpr int32_t kAlarmedFaceFrame = 133;
constexpr int32_t kPointerFrame = 134;
constexpr int32_t kMoneyHoldSteps = 60;
constexpr int32_t kDamselWaitingState = 5;
constexpr int kOffscreenSeconds = 15;

// Pro panel colours by character, 0..255.
constexpr uint8_t kCharacterColours[20][3] = {
    {255, 147, 8},   {255, 17, 17},  {86, 234, 31},  {31, 101, 236}, {255, 255, 255},
    {255, 118, 115}, {239, 244, 57}, {131, 80, 35},  {181, 59, 230}, {51, 51, 51},
    {120, 225, 255}, {185, 225, 1},  {234, 41, 101}, {69, 15, 110},  {59, 98, 1},
    {171, 171, 171}, {62, 211, 157}, {255, 74, 13},  {70, 70, 70},   {212, 182, 50},
};

// The equipment icons of the pro panel's row: the record byte and the frame on
// the pro icon sheet, in drawing order.
struct EquipmentIcon {
    uint8_t PlayerRecord::*owned;
    int32_t frame;
};
constexpr EquipmentIcon kProEquipment[] = {
    {&PlayerRecord::climbingGloves, 25}, {&PlayerRecord::pitchersMitt, 26}, {&PlayerRecord::springShoes, 29},
    {&PlayerRecord::compass, 24},        {&PlayerRecord::parachute, 27},    {&PlayerRecord::spikeShoes, 28},
    {&PlayerRecord::spectacles, 21},     {&PlayerRecord::paste, 22},        {&PlayerRecord::crysknife, 31},
    {&PlayerRecord::vladsAmulet, 30},    {&PlayerRecord::hedjet, 23},
};

// The standard panel's row after the back item, on the items sheet (the kapala
// frame grows with its blood).
constexpr EquipmentIcon kEquipment[] = {
    {&PlayerRecord::climbingGloves, 27}, {&PlayerRecord::pitchersMitt, 28}, {&PlayerRecord::springShoes, 35},
    {&PlayerRecord::compass, 34},        {&PlayerRecord::parachute, 30},    {&PlayerRecord::spikeShoes, 36},
    {&PlayerRecord::spectacles, 45},     {&PlayerRecord::paste, 37},        {&PlayerRecord::crysknife, 56},
    {&PlayerRecord::vladsAmulet, 58},    {&PlayerRecord::kapala, 83},       {&PlayerRecord::hedjet, 16},
    {&PlayerRecord::ankh, 32},
};

// What the standard panel counts to size its icons (the eye and the book are not counted).
constexpr uint8_t PlayerRecord::*kCountedEquipment[] = {
    &PlayerRecord::cape,           &PlayerRecord::vladsWings,   &PlayerRecord::jetpack,
    &PlayerRecord::climbingGloves, &PlayerRecord::pitchersMitt, &PlayerRecord::springShoes,
    &PlayerRecord::compass,        &PlayerRecord::parachute,    &PlayerRecord::spikeShoes,
    &PlayerRecord::spectacles,     &PlayerRecord::paste,        &PlayerRecord::kapala,
    &PlayerRecord::hedjet,         &PlayerRecord::ankh,         &PlayerRecord::crysknife,
    &PlayerRecord::vladsAmulet,
};

TextureRecord* Sheet(int32_t id) {
    return gGame && gGame->textureManager ? gGame->textureManager->FindById(id) : nullptr;
}

// Re-frames a sprite and puts it at a screen point.
void Stamp(Entity& sprite, int32_t frame, float width, float height, float sx, float sy) {
    sprite.SetFrame(frame);
    sprite.width = width;
    sprite.height = height;
    PlaceOnScreen(sprite, sx, sy);
}

// One count step toward the money: big steps while far, then exact.
int32_t CountUp(int32_t shown, int32_t money) {
    const int32_t d = money - shown;
    if (d > 5000) return shown + 2500;
    if (d > 1000) return shown + 1000;
    if (d > 100) return shown + 100;
    if (d > 10) return shown + 10;
    return money;
}

int32_t CountDown(int32_t shown, int32_t money) {
    const int32_t d = shown - money;
    if (d <= 10) return money;
    if (d <= 100) return shown - 10;
    if (d <= 1000) return shown - 100;
    if (d <= 5000) return shown - 1000;
    return shown - 2500;
}

bool InTutorial() {
    return CurrentState() == STATE_TUTORIAL || (gGame && gGame->subState == SUB_TO_TUTORIAL);
}

// The book of the dead's page animation, driven by the player's update through
// the stamp's counters: a tick toward the frame delay, then the next of four frames.
int32_t BookFrame(EntityActive& stamp) {
    if (stamp.counterB > 0 || stamp.counterC > 0) {
        ++stamp.counterA;
        if (stamp.counterA >= stamp.counterB) {
            stamp.counterA = 0;
            ++stamp.counterC;
        }
    }
    if (stamp.counterC > 3) stamp.counterC = 0;
    return 230 + stamp.counterC;
}

int32_t EyeFrame(EntityActive& stamp) {
    if (stamp.blinkTimer > 0) {
        --stamp.blinkTimer;
        return 69;
    }
    return 53;
}

}  // namespace

void UserInterface::DrawMoneyCounter() {
    Game& game = *gGame;
    const float slide = hudSlide;
    if (moneyBoxSprite) {
        moneyBoxSprite->width = 5.0f;
        moneyBoxSprite->height = 1.25f;
        PlaceOnScreen(*moneyBoxSprite, 2.5f - 1.5f * slide, 2.75f);
        DrawSprite(*moneyBoxSprite);
    }
    const float x = 1.7f - 1.5f * slide;
    const int32_t money = game.money;
    const int32_t shown = hudMoneyShown;
    if (money == shown) {
        if (TextRenderer* texts = Texts()) texts->AddInteger(shown, x, 2.68f, true, 0.6f, kFontHud);
        return;
    }
    const bool gain = money > shown;
    if (TextRenderer* texts = Texts()) {
        texts->AddInteger(shown, x, 2.68f, true, hudMoneyHold > 0 ? 0.6f : 0.9f, kFontHud);
        wchar_t delta[32];
        std::swprintf(delta, 32, gain ? L"+$%d" : L"-$%d", gain ? money - shown : shown - money);
        SetColour(texts->AddText(delta, x, 3.25f, true, 0.5f, 0), 1.0f, 0.82f, 0.0f);
    }
    if (gain) {
        // The ankh revival holds the count upward.
        if (hudMoneyHold > 0 || game.subState == SUB_ANKH_REVIVAL) {
            --hudMoneyHold;
            return;
        }
        const float b = static_cast<float>(NextRandom() % 11);
        const float a = static_cast<float>(NextRandom() % 31);
        const float cx = gCamera ? gCamera->x : 0.0f;
        const float cy = gCamera ? gCamera->y : 0.0f;
        SpawnMoneySparkle(cx + 0.1f * a - (1.5f * slide + 8.35f), cy + 0.1f * b + 2.5f);
        hudMoneyShown = CountUp(shown, money);
    } else {
        if (hudMoneyHold > 0) {
            --hudMoneyHold;
            return;
        }
        hudMoneyShown = CountDown(shown, money);
    }
}

void UserInterface::DrawProHudFrame() {
    Game& game = *gGame;
    if (!hudSprite) return;
    const float slide = hudSlide;
    const bool bottom = game.joinedPlayers > 2;
    Entity& bar = *hudSprite;
    bar.texture = Sheet(kProBarSheet);
    Stamp(bar, 1, 4.0f, 0.5f, 16.5f, bottom ? 10.25f + slide : 1.05f - slide);
    DrawEntity(bar);
    bar.texture = Sheet(kHudSheet);

    auto tenths = [](double ms) { return static_cast<int32_t>(std::floor(ms * 0.01)); };
    wchar_t times[64];
    std::swprintf(times, 64, L"%02d:%02d.%d / %02d:%02d.%d", game.levelMinutes, game.levelSeconds,
                  tenths(game.levelMilliseconds), game.runMinutes, game.runSeconds,
                  tenths(game.runMilliseconds));
    AddText(times, 15.0f, bottom ? 10.26f + slide : 1.06f - slide, true, 0.4f, kFontHud);

    bar.texture = Sheet(kProWideSheet);
    Stamp(bar, 5, 2.5f, 0.5f, 18.11f, bottom ? 9.75f + slide : 1.55f - slide);
    DrawEntity(bar);
    bar.texture = Sheet(kHudSheet);

    const int32_t area = InTutorial() ? 0 : static_cast<int32_t>(std::ceil(game.levelNumber * 0.25f));
    const int32_t level = game.levelNumber % 4 == 0 ? 4 : game.levelNumber % 4;
    wchar_t label[32];
    std::swprintf(label, 32, L"%d-%d", area, level);
    AddText(label, 17.55f, bottom ? 9.76f + slide : 1.56f - slide, true, 0.4f, kFontHud);
}

void UserInterface::DrawProHudMoney() {
    Game& game = *gGame;
    DrawProHudFrame();
    const float slide = hudSlide;
    const bool bottom = game.joinedPlayers > 2;
    if (hudSprite) {
        Entity& bar = *hudSprite;
        bar.texture = Sheet(kProWideSheet);
        Stamp(bar, 2, 2.5f, 0.5f, 13.25f, bottom ? 10.25f + slide : 1.05f - slide);
        DrawEntity(bar);
        bar.texture = Sheet(kHudSheet);
    }
    if (game.subState != SUB_ANKH_REVIVAL) {
        if (game.money > hudMoneyShown)
            hudMoneyShown = CountUp(hudMoneyShown, game.money);
        else if (game.money < hudMoneyShown)
            hudMoneyShown = CountDown(hudMoneyShown, game.money);
    }
    if (TextRenderer* texts = Texts())
        texts->AddInteger(hudMoneyShown, 12.5f, bottom ? 10.26f + slide : 1.06f - slide, true, 0.4f,
                          kFontHud);
}

void UserInterface::DrawPlayerPanelPro(int32_t i) {
    if (i < 0 || i >= kMaxPlayers || !charSlots[i].ready || !hudSprite) return;
    Game& game = *gGame;
    PlayerRecord& record = game.playerRecords[i];
    const float slide = hudSlide;
    const float X = 4.35f * static_cast<float>(i);
    Entity& bar = *hudSprite;
    bar.texture = Sheet(kProBarSheet);
    Stamp(bar, 0, 4.0f, 0.5f, X + 3.5f, 1.05f - slide);
    if (!InTutorial()) {
        const uint8_t* colour = kCharacterColours[std::clamp(charSlots[i].character, 0, 19)];
        for (int c = 0; c < 3; ++c) bar.tint[c] = static_cast<float>(colour[c]) / 255.0f;
        bar.tint[3] = 1.0f;
    }
    DrawEntity(bar);
    for (float& c : bar.tint) c = 1.0f;
    bar.SetFrame(4);
    DrawEntity(bar);
    bar.texture = Sheet(kHudSheet);

    record.shownHealth = record.health;
    if (record.health < 1) return;
    if (TextRenderer* texts = Texts()) {
        texts->AddInteger(record.health, X + 2.17f, 1.05f - slide, false, 0.47f, kFontHud);
        texts->AddInteger(record.bombs, X + 3.195f, 1.05f - slide, false, 0.47f, kFontHud);
        texts->AddInteger(record.ropes, X + 4.39f, 1.05f - slide, false, 0.47f, kFontHud);
    }
    if (!game.players[i] || !itemIconSprite) return;
    auto& stamp = static_cast<EntityActive&>(*itemIconSprite);
    TextureRecord* itemsSheet = stamp.texture;
    const bool bottom = game.joinedPlayers > 2;
    auto drawIcon = [&](int32_t frame, float size, float sx, float sy, bool sprite) {
        Stamp(stamp, frame, size, size, sx, sy);
        if (sprite)
            DrawSprite(stamp);
        else
            DrawEntity(stamp);
        stamp.width = stamp.height = 1.0f;
    };
    if (record.kapala) drawIcon(83 + record.kapalaBlood, 0.65f, X + 5.125f, 1.0f - slide, false);
    if (record.ankh) drawIcon(32, 0.48f, X + 1.725f, 1.05f - slide, false);
    const float fixedY = bottom ? 10.25f + slide : 1.05f - slide;
    if (record.udjatEye) drawIcon(EyeFrame(stamp), 0.65f, 11.65f, fixedY, true);
    if (record.bookOfDead) drawIcon(BookFrame(stamp), 0.65f, 11.0f, fixedY, true);
    stamp.texture = Sheet(kProIconSheet);
    int k = 0;
    for (const EquipmentIcon& icon : kProEquipment) {
        if (!(record.*icon.owned)) continue;
        drawIcon(icon.frame, 0.5f, X + 1.95f + 0.32f * static_cast<float>(k), 1.45f - slide, false);
        ++k;
    }
    stamp.texture = itemsSheet;
    stamp.width = stamp.height = 1.0f;
}

void UserInterface::DrawPlayerPanel(int32_t i) {
    if (i < 0 || i >= kMaxPlayers || !charSlots[i].ready || !hudSprite) return;
    Game& game = *gGame;
    PlayerRecord& record = game.playerRecords[i];
    const float slide = hudSlide;
    const float X = 4.4f * static_cast<float>(i);
    Entity& panel = *hudSprite;
    panel.texture = Sheet(kHudSheet);
    Stamp(panel, record.health > 0 ? 0 : 1, 5.0f, 1.25f, X + 3.75f, 1.25f - slide);
    DrawSprite(panel);

    // A change of health swells the heart; the number changes at the peak.
    if (record.health != record.shownHealth) {
        if (record.heartScale >= 1.25f)
            record.shownHealth = record.health;
        else
            record.heartScale = std::fmin(record.heartScale + 0.05f, 1.25f);
    } else if (record.heartScale > 1.0f) {
        record.heartScale -= 0.05f;
    }
    if (record.health < 1) return;

    const bool whiteHeart = CurrentState() == STATE_TUTORIAL ||
                            (CurrentState() == STATE_LEVEL_FADE_OUT && game.subState == SUB_TO_TUTORIAL);
    int32_t heartSheet = kWhiteCharacterHeartSheet;
    if (game.textureManager) {
        // The tutorial's heart is its own explorer's, whose sheet the tutorial loads.
        const int32_t character =
            whiteHeart ? kTutorialCharacter : std::clamp(charSlots[i].character, 0, kCharacterCount - 1);
        heartSheet = game.textureManager->skinIds[character] - 20;
    }
    panel.texture = Sheet(heartSheet);
    const float heart = 1.6411499f * record.heartScale;
    Stamp(panel, kHeartFrame, heart, heart, X + 1.87f, 1.25f - slide);
    DrawSprite(panel);
    panel.texture = Sheet(kHudSheet);
    panel.SetFrame(0);

    if (TextRenderer* texts = Texts()) {
        SetColour(texts->AddInteger(record.shownHealth, X + 1.86f, 1.2f - slide, false, 0.8f, kFontHud), 1.0f,
                  0.6f, 0.6f);
        texts->AddInteger(record.bombs, X + 2.9f, 1.1f - slide, true, 0.7f, kFontHud);
        texts->AddInteger(record.ropes, X + 4.3f, 1.1f - slide, true, 0.7f, kFontHud);
    }
    EntityPlayer* player = game.players[i];
    if (!player || !itemIconSprite) return;
    auto& stamp = static_cast<EntityActive&>(*itemIconSprite);
    int n = 0;
    for (uint8_t PlayerRecord::*owned : kCountedEquipment) n += record.*owned ? 1 : 0;
    auto drawIcon = [&](int32_t frame, float size, float sx, float sy) {
        Stamp(stamp, frame, size, size, sx, sy);
        DrawSprite(stamp);
        stamp.width = stamp.height = 1.0f;
    };
    if (record.udjatEye) drawIcon(EyeFrame(stamp), 1.2f, 5.75f - 2.0f * slide, 2.75f);
    if (record.bookOfDead) drawIcon(BookFrame(stamp), 1.2f, 7.0f - 2.0f * slide, 2.75f);

    float s = 0.9f, L = 0.715f;
    if (n > 5) {
        const float m = static_cast<float>(std::min(n, 10) - 5);
        s = 0.9f * (1.0f - 0.054f * m);
        L = 0.65f * (1.1f - 0.12f * m);
    }
    const float y = 1.7f - slide;
    const float x0 = X + 2.3f;
    int g = 0;
    if (EntityActive* back = player->backItem) {
        if (back->type == TYPE_JETPACK) {
            drawIcon(38, s, x0, y);
            ++g;
        } else if (back->type == TYPE_CAPE) {
            drawIcon(193, s, x0 + L * static_cast<float>(g), y);
            ++g;
        } else if (back->type == TYPE_VLADSWINGS) {
            drawIcon(194, s, x0 + L * static_cast<float>(g), y);
            ++g;
        }
    }
    for (const EquipmentIcon& icon : kEquipment) {
        if (!(record.*icon.owned)) continue;
        const int32_t frame =
            icon.owned == &PlayerRecord::kapala ? icon.frame + record.kapalaBlood : icon.frame;
        drawIcon(frame, s, x0 + 0.8f * L * static_cast<float>(g), y);
        ++g;
    }
}

void UserInterface::DrawExitMarker() {
    Game& game = *gGame;
    if (game.state != STATE_PLAYING || !game.level || !markerSprite || !gCamera) return;
    bool compass = false;
    for (const PlayerRecord& record : game.playerRecords) compass = compass || record.compass;
    if (!compass) return;
    const float exitX = game.level->exitX, exitY = game.level->exitY;
    const float cx = gCamera->x, cy = gCamera->y - 0.375f;
    const float dx = cx - exitX, dy = cy - exitY;
    if (std::fabs(dx) < 10.0f && std::fabs(dy) < 6.0f)
        exitMarkerBlend = std::fmin(exitMarkerBlend + 0.04f, 1.0f);
    else
        exitMarkerBlend = std::fmax(exitMarkerBlend - 0.04f, 0.0f);
    const float ex = dx * 100.0f, ey = dy * 100.0f;
    const float r = std::max(std::hypot(ex, ey), 0.0001f);
    const float px = cx - 8.0f * ex / r, py = cy - 4.0f * ey / r;
    const float a = std::atan2(py - exitY, px - exitX) - 1.57f;
    const float blend = exitMarkerBlend;
    Entity& arrow = *markerSprite;
    const float keptX = arrow.x, keptY = arrow.y, keptAngle = arrow.angle;
    arrow.texture = Sheet(kMarkerSheet);
    arrow.SetFrame(kExitArrowFrame);
    arrow.width = arrow.height = 1.0f;
    arrow.angle = (1.0f - blend) * a;
    arrow.x = (1.0f - blend) * px + blend * exitX;
    arrow.y = (1.0f - blend) * py + blend * (exitY + 1.0f);
    DrawEntity(arrow);
    arrow.x = keptX;
    arrow.y = keptY;
    arrow.angle = keptAngle;
}

void UserInterface::DrawOffscreenMarkers() {
    Game& game = *gGame;
    if (!gCamera || !markerSprite) return;
    float placed[kMaxPlayers][2];
    for (auto& p : placed) p[0] = p[1] = -99.0f;
    int crowding = 0;
    const float qx = gCamera->x, qy = gCamera->y - 0.375f;
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        EntityPlayer* player = game.players[i];
        if (!player || game.subState == SUB_OLMEC_SCENE || game.subState == SUB_YAMA_SCENE) continue;
        if (player->scripted) return;
        if (std::fabs(player->x - qx) < 9.5f && std::fabs(player->y - qy - 0.5f) < 5.5f) {
            player->offscreenTicks = 0;
            continue;
        }
        const float ex = (qx - player->x) * 100.0f, ey = (qy - player->y) * 100.0f;
        const float r = std::max(std::hypot(ex, ey), 0.0001f);
        const float ux = ex / r, uy = ey / r;
        float mx = qx - 8.0f * ux, my = qy - 4.0f * uy;
        for (int32_t k = i - 1; k >= 0; --k) {
            if (placed[k][0] == -99.0f && placed[k][1] == -99.0f) continue;
            const float ddx = placed[k][0] - mx, ddy = placed[k][1] - my;
            if (ddx * ddx + ddy * ddy > 2.0f) continue;
            ++crowding;
            const float pull = static_cast<float>(crowding);
            mx = qx - (8.0f - pull) * ux;
            my = qy - (4.0f - pull) * uy;
        }
        // Within the view, half a unit in from its edges.
        const float left = gCamera->x - 10.0f, top = gCamera->y + 5.625f;
        mx = std::clamp(mx, left + 0.5f, left + 19.5f);
        my = std::clamp(my, top - 11.5f, top - 0.5f);
        placed[i][0] = mx;
        placed[i][1] = my;
        const float a = std::atan2(my - player->y, mx - player->x) - 1.57f;
        if (game.state == STATE_PLAYING) ++player->offscreenTicks;
        const int32_t t = kOffscreenSeconds - player->offscreenTicks / 60;
        if (t < 0) {
            // Left outside the view for too long: the player's own update lets it die.
            if (player->hitPoints > 0) player->hitPoints = 0;
            continue;
        }
        if (player->hitPoints <= 0) continue;
        const float k = 5.0f - hudSlide;
        Entity& marker = *markerSprite;
        marker.texture = player->texture;
        marker.SetFrame(kPointerFrame);
        marker.pivotY = 0.15f;
        marker.angle = a;
        marker.width = marker.height = k * 0.23f;
        marker.x = mx;
        marker.y = my;
        DrawEntity(marker);
        const int32_t face = t < 10 ? kAlarmedFaceFrame : kFaceFrame;
        marker.SetFrame(face);
        marker.angle = 0.0f;
        marker.pivotY = 0.0f;
        marker.y = my + 0.15f;
        marker.width = marker.height = k * (face == kFaceFrame ? 0.22f : 0.25f);
        DrawEntity(marker);
        marker.texture = Sheet(kMarkerSheet);
        marker.width = marker.height = k * 0.12f;
        if (t <= 9) {
            marker.SetFrame(t + kFirstDigitFrame);
            marker.x = mx - 0.03f;
            DrawEntity(marker);
        }
        marker.width = marker.height = 1.0f;
        marker.SetFrame(kExitArrowFrame);
    }
}

void UserInterface::UpdateShopPrompts() {
    Game& game = *gGame;
    bool shown[kMaxPlayers] = {};
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        EntityPlayer* player = game.players[i];
        if (!player || !game.playerRecords[i].isLeader || !player->heldItem) continue;
        EntityActive& item = *player->heldItem;
        if (item.forSale) {
            item.priceBubble = std::min(item.priceBubble + 1, 10);
            shown[i] = true;
        } else if (item.priceBubble > 0) {
            --item.priceBubble;
        }
        item.toucherPlayer = i;
    }
    if (!game.entityList) return;
    EntityList& list = *game.entityList;
    const bool drawn = StateIn({STATE_PLAYING, STATE_TUTORIAL});
    for (int32_t n = list.count - 1; n >= 0; --n) {
        auto* active = dynamic_cast<EntityActive*>(list.entities[n]);
        if (!active) continue;
        EntityActive& goods = *active;
        const int32_t p = goods.toucherPlayer;
        if (goods.forSale && p >= 0 && p < kMaxPlayers && game.playerRecords[p].isLeader && !shown[p] &&
            !goods.holder) {
            if (goods.priceBubble == 1 && game.soundSystem) PlayAtCamera("up.wav");
            goods.priceBubble = std::min(goods.priceBubble + 1, 10);
            shown[p] = true;
        } else if (goods.priceBubble > 0 && !(goods.holder && goods.forSale)) {
            --goods.priceBubble;
        }
        if (drawn && !(goods.type == TYPE_DAMSEL && goods.aiState == kDamselWaitingState))
            DrawShopPrompt(&goods);
    }
}

void UserInterface::DrawShopPrompt(EntityActive* e) {
    if (!e || !shopBoxSprite) return;
    const int32_t n = e->priceBubble;
    if (n <= 0) return;
    Game& game = *gGame;
    auto* bubble = static_cast<EntityBackground*>(shopBoxSprite);
    const float baseWidth = 4.0f, baseHeight = 2.0f;
    bubble->x = e->x;
    bubble->y = e->y + 1.5f;
    bubble->width = static_cast<float>(n) * 0.1f * baseWidth;
    bubble->height = static_cast<float>(n) * 0.1f * baseHeight;
    bubble->alpha = static_cast<float>(n) * 0.1f;
    DrawEntity(*bubble);
    if (n < 9) return;
    TextRenderer* texts = Texts();
    if (!texts || !game.inputManager) return;
    const float bx = bubble->x - ScreenLeft();
    const float by = ScreenTop() - bubble->y;
    int32_t p = e->toucherPlayer;
    if (p > 3) p -= 4;
    p = std::clamp(p, 0, kInputPlayers - 1);
    const PlayerInput& buyer = game.inputManager->players[p];
    const wchar_t glyph[3] = {L'@',
                              static_cast<wchar_t>(game.inputManager->GlyphChar(BUTTON_PURCHASE, buyer)), 0};
    TextItem* purchase =
        texts->AddText(glyph, bx - 1.0f, by - 1.0f, false, buyer.deviceKind == DEVICE_PAD ? 0.8f : 0.7f, 0);
    purchase->playerIndex = p;
    texts->LayoutItem(purchase);
    texts->DrawNow(purchase);
    if (game.money < e->value) texts->DrawNow(texts->AddText(L"@Q", bx - 1.0f, by - 1.0f, false, 0.8f, 0));
    const wchar_t* name = e->type == TYPE_PRIZE_WHEEL ? Text(L"IDS_SPIN_WHEEL") : e->label;
    TextItem* label = texts->AddText(name, bx, by - 0.5f, false, 0.4f, kFontKid);
    SetColour(label, 0.0f, 0.0f, 0.0f);
    texts->DrawNow(label);
    wchar_t price[32];
    std::swprintf(price, 32, L"@$%d", e->value);
    texts->DrawNow(texts->AddText(price, bx - 0.15f, by + 0.13f, false, 0.63f, kFontHud));
}
