// The level-complete tally over the room between levels: a framed panel with
// the name of the level just completed, the level and run times and the
// level's money against the run's, then on a scroll first the treasure each
// player collected and then the monsters each player killed, one icon at a
// time with a chime and a running count. It runs once per step in the tunnel
// and in the fade-out that leaves it; with drawing off only its clock and
// counts move. While the shortcut builder talks the lower half is his.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/TextItem.h"
#include "engine/TextRenderer.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"

using namespace ui_draw;

namespace {

constexpr int32_t kTallyLoot = 0;
constexpr int32_t kTallyKills = 1;
constexpr int32_t kTallyRollUp = 3;
constexpr int32_t kTallyReopened = 5;
constexpr int32_t kTallyWaitSteps = 100;
constexpr int32_t kMaxTallySpeed = 16;
constexpr int32_t kIconsPerSpeedUp = 5;
constexpr float kClockBase = 0.04f;
constexpr float kClockPerSpeed = 0.0025f;
constexpr float kClockEnd = 9999.0f;
constexpr int32_t kFaceFrame = 132;
constexpr int32_t kMarkerRestFrame = 14;
constexpr int32_t kFirstMonsterIcon = 1001;  // the journal sheet's frames follow the monster types

// The treasure icons: the frame of the items sheet, the base value and how far
// the icon sits lower.
struct LootIcon {
    int32_t type;
    int32_t frame;
    int32_t value;
    float lowered;
    bool halfSize;
};
constexpr LootIcon kLootIcons[] = {
    {TYPE_GOLD_BAR, 8, 500, 0.08f, false},         {TYPE_GOLD_BARS, 9, 1500, 0.08f, false},
    {TYPE_GEM_800, 4, 800, 0.04f, false},          {TYPE_GEM_1200, 5, 1200, 0.05f, false},
    {TYPE_GEM_1600, 6, 1600, 0.05f, false},        {TYPE_GOLD_NUGGET, 11, 500, 0.1f, false},
    {TYPE_GOLD_NUGGET_SMALL, 11, 100, 0.1f, true}, {TYPE_TREASURE_200, 4, 200, 0.0f, true},
    {TYPE_TREASURE_300, 5, 300, 0.0f, true},       {TYPE_TREASURE_400, 6, 400, 0.0f, true},
    {TYPE_BIG_TREASURE, 7, 5000, 0.05f, false},    {TYPE_GILDED_SKULL, 238, 5000, 0.0f, false},
    {TYPE_SCARAB, 249, 5000, 0.0f, false},
};

const LootIcon* FindLootIcon(int32_t type) {
    for (const LootIcon& icon : kLootIcons)
        if (icon.type == type) return &icon;
    return nullptr;
}

// The idol is worth its area's price, not a scaled one.
int32_t IdolValue(const Game& game) {
    if (game.restlessDead) return 15000;
    if (game.IsJungle()) return 10000;
    if (game.IsIceCaves()) return 15000;
    if (game.IsTemple()) return 20000;
    if (game.IsHell()) return 25000;
    return 5000;
}

// The title key of the level just completed; empty for a level without one.
void TitleKey(const Game& game, wchar_t (&key)[32]) {
    key[0] = 0;
    const wchar_t* special = game.blackMarketEntered     ? L"IDS_COMPLETED_MARKET"
                             : game.hauntedCastleEntered ? L"IDS_COMPLETED_CASTLE"
                             : game.mothershipEntered    ? L"IDS_COMPLETED_MOTHERSHIP"
                             : game.wormEntered          ? L"IDS_COMPLETED_WORM"
                             : game.cityOfGoldEntered    ? L"IDS_COMPLETED_COG"
                                                         : nullptr;
    const int32_t n = game.levelNumber;
    if (special) {
        std::swprintf(key, 32, L"%ls", special);
    } else if (n == 16) {
        std::swprintf(key, 32, L"IDS_COMPLETED_OLMEC");
    } else if ((n >= 1 && n <= 15) || (n >= 17 && n <= 19)) {
        std::swprintf(key, 32, L"IDS_COMPLETED_%d_%d", (n - 1) / 4 + 1, (n - 1) % 4 + 1);
    }
}

// The players listed in the tally: ready and alive, in slot order.
int32_t RowPlayers(const UserInterface& ui, const Game& game, int32_t (&slots)[kMaxPlayers]) {
    int32_t rows = 0;
    for (int32_t i = 0; i < kMaxPlayers; ++i)
        if (ui.charSlots[i].ready && game.playerRecords[i].health > 0) slots[rows++] = i;
    return rows;
}

float ClockStep(const UserInterface& ui) {
    return static_cast<float>(ui.tallySpeed) * kClockPerSpeed + kClockBase;
}

void TimeText(wchar_t* out, size_t size, int32_t levelMinutes, int32_t levelSeconds, int32_t runMinutes,
              int32_t runSeconds) {
    std::swprintf(out, size, L"%d:%02d / %d:%02d", levelMinutes, levelSeconds, runMinutes, runSeconds);
}

void WhiteTop(TextItem* item) {
    SetColour(item, 1.0f, 1.0f, 1.0f);
}

}  // namespace

void UserInterface::DrawLevelComplete() {
    Game& game = *gGame;
    const float s = hudSlide;
    const bool builderTalks = game.subState == SUB_TUNNEL_TALK || game.subState == SUB_TUNNEL_PAY;
    TextRenderer* texts = Texts();

    // 1-2. The panel and the title of the level just completed.
    DrawFrameBox(0, 10.0f, 3.5f - 1.5f * s, 18.0f, 6.0f, 1.0f, 1.0f);
    if (!builderTalks) DrawFrameBox(2, 6.5f, 5.0f - 1.5f * s, 10.0f, 2.0f, 1.0f, 1.0f);
    wchar_t key[32];
    TitleKey(game, key);
    if (texts && key[0]) WhiteTop(texts->AddTextShadowed(Text(key), kFontMain, 6.5f - 3.0f * s, 1.1f, 0.8f));

    // 3. The scroll.
    DrawLayer(LAYER_LEVEL_SCROLL, false);

    // 4. The clock and money icons.
    if (markerSprite) {
        Entity& marker = *markerSprite;
        const float x = marker.x, y = marker.y, w = marker.width, h = marker.height;
        marker.width = marker.height = 0.8f;
        marker.SetFrame(15);
        PlaceOnScreen(marker, 2.5f, 2.5f - 1.5f * s);
        DrawEntity(marker);
        marker.SetFrame(3);
        PlaceOnScreen(marker, 2.5f, 3.3f - 1.5f * s);
        DrawEntity(marker);
        marker.SetFrame(kMarkerRestFrame);
        marker.width = w, marker.height = h, marker.x = x, marker.y = y;
    }

    // 5-6. Times and money.
    int32_t slots[kMaxPlayers];
    const int32_t rows = RowPlayers(*this, game, slots);
    if (texts) {
        wchar_t line[64];
        TimeText(line, 64, game.levelMinutes, game.levelSeconds, game.runMinutes, game.runSeconds);
        texts->AddText(line, 3.0f, 2.5f - 1.5f * s, true, 0.8f, kFontMain);
        int64_t levelMoney = 0;
        for (int32_t j = 0; j < rows; ++j) levelMoney += game.playerRecords[slots[j]].levelMoney;
        std::swprintf(line, 64, L"%lld / %d", static_cast<long long>(levelMoney), game.money);
        texts->AddText(line, 3.0f, 3.27f - 1.5f * s, true, 0.8f, kFontMain);
    }

    // 7. The builder's dialogue takes the lower half, and the clock waits.
    if (builderTalks) {
        DrawTunnelMan();
        return;
    }

    // 8-10. The list's label, the way on, and one row per player.
    if (texts && (tallyStage == kTallyLoot || tallyStage == kTallyKills))
        WhiteTop(
            texts->AddTextShadowed(Text(tallyStage == kTallyLoot ? L"IDS_LABEL_LOOT" : L"IDS_LABEL_KILLS"),
                                   kFontMain, 15.28f + 3.0f * s, 2.05f, 0.6f));
    if (tallyStage != -1)
        AddText(Text(L"IDS_LEVELEND_CONTINUE"), 6.5f, 5.0f - 1.5f * s, false, 0.6f, kFontMain);
    if (tallyStage == kTallyLoot || tallyStage == kTallyKills) {
        for (int32_t j = 0; j < rows; ++j) {
            const int32_t i = slots[j];
            const float rowY = 1.1f * static_cast<float>(j);
            if (markerSprite && game.players[i]) {
                Entity& face = *markerSprite;
                const float x = face.x, y = face.y, w = face.width, h = face.height;
                TextureRecord* sheet = face.texture;
                face.texture = game.players[i]->texture;
                face.width = face.height = 1.25f;
                face.SetFrame(kFaceFrame);
                PlaceOnScreen(face, 13.0f + 3.0f * s, 2.9f + rowY);
                DrawEntity(face);
                face.texture = sheet;
                face.SetFrame(kMarkerRestFrame);
                face.width = w, face.height = h, face.x = x, face.y = y;
            }
            if (tallyStage == kTallyLoot)
                DrawLootIcons(i, 14.1f + 3.0f * s, 2.9f + rowY);
            else
                DrawKillIcons(i, 14.1f + 3.0f * s, 3.0f + rowY);
            if (texts)
                texts->AddInteger(tallyCounts[i], 16.4f + 3.0f * s, 3.0f + 1.08f * static_cast<float>(j),
                                  false, 0.9f, kFontMain);
        }
    }

    // 11-15. The clock: one icon per unit, faster every five icons.
    const int32_t before = static_cast<int32_t>(std::floor(tallyTime));
    if (tallyTime < kClockEnd) tallyTime += ClockStep(*this);
    const int32_t now = static_cast<int32_t>(std::floor(tallyTime));
    bool more = false;
    for (const PlayerRecord& record : game.playerRecords) {
        if (tallyStage == kTallyLoot && record.levelLootCount >= now) more = true;
        if (tallyStage == kTallyKills && record.levelKillCount >= now) more = true;
    }
    if (now > before && more) {
        if (tallySpeed < kMaxTallySpeed && ++tallySpeedTicks >= kIconsPerSpeedUp) {
            ++tallySpeed;
            tallySpeedTicks = 0;
        }
        PlayAtCamera("chime.wav");
    }
    if (tallyStage == kTallyLoot && now == before && !more) {
        tallyHoldTicks = std::min(tallyHoldTicks + 1, kTallyWaitSteps);
        if (tallyHoldTicks >= kTallyWaitSteps) tallyStage = kTallyRollUp;
    }
    if (tallyStage == kTallyReopened && now == before && !more) {
        tallyHoldTicks = 0;
        tallyTime = 0.0f;
        tallySpeed = tallySpeedTicks = 0;
        std::fill(std::begin(tallyCounts), std::end(tallyCounts), 0);
        tallyStage = kTallyKills;
    }
}

void UserInterface::DrawLootIcons(int32_t slot, float x, float y) {
    if (slot < 0 || slot >= kMaxPlayers || !itemIconSprite) return;
    Game& game = *gGame;
    const PlayerRecord& record = game.playerRecords[slot];
    const int32_t k = static_cast<int32_t>(std::floor(tallyTime)) - 1;
    const int32_t count = std::min(record.levelLootCount, kLevelLootCapacity);
    if (k < 0 || k > count - 1) return;
    const int32_t type = record.levelLoot[k];
    const float fraction = tallyTime - std::floor(tallyTime);
    float size = std::min(1.0f, 2.0f * (1.0f - fraction));
    const bool fresh = fraction < ClockStep(*this);
    Entity& stamp = *itemIconSprite;
    int32_t value = 0;
    float lowered = 0.0f;
    if (type == TYPE_IDOL) {
        stamp.SetFrame(game.restlessDead ? 13 : 12);
        value = IdolValue(game);
    } else if (const LootIcon* icon = FindLootIcon(type)) {
        stamp.SetFrame(icon->frame);
        value = game.ScalePrice(icon->value);
        lowered = icon->lowered;
        if (icon->halfSize) size = 0.5f;
    }
    if (fresh) tallyCounts[slot] += value;
    stamp.width = stamp.height = size * 1.25f;
    PlaceOnScreen(stamp, x, y + lowered);
    DrawSprite(stamp);
    stamp.width = stamp.height = 1.0f;
}

void UserInterface::DrawKillIcons(int32_t slot, float x, float y) {
    if (slot < 0 || slot >= kMaxPlayers || !monsterIconSprite) return;
    Game& game = *gGame;
    const PlayerRecord& record = game.playerRecords[slot];
    const int32_t k = static_cast<int32_t>(std::floor(tallyTime)) - 1;
    const int32_t count = std::min(record.levelKillCount, kLevelKillCapacity);
    if (k < 0 || k > count - 1) return;
    const int32_t type = record.levelKills[k];
    const float fraction = tallyTime - std::floor(tallyTime);
    const float size = std::min(1.0f, 2.0f * (1.0f - fraction));
    auto& stamp = static_cast<EntityMonster&>(*monsterIconSprite);
    int32_t frame = type - kFirstMonsterIcon;
    if (type == TYPE_DAMSEL) {
        if (game.damselKind == 1) frame = 62;
        if (game.damselKind == 2) frame = game.slothDamsel ? 60 : 63;
    }
    stamp.animFrame = std::max(frame, 0);
    stamp.SetFrame(stamp.animFrame);
    if (fraction < ClockStep(*this)) ++tallyCounts[slot];
    stamp.width = stamp.height = size;
    PlaceOnScreen(stamp, x, y);
    DrawSprite(stamp);
    stamp.width = stamp.height = 1.0f;
}
