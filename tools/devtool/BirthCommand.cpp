// tarvtool birth: the birth record of any type (or of every type) as the
// factory works it out for a level and a few special settings.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Random.h"
#include "game/BirthValues.h"
#include "game/Game.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Without a default case the compiler can warn when a new maker has no name here. A value outside
// the enum falls through to the question mark.
const char* MakerName(BirthMaker m) {
    switch (m) {
        case BirthMaker::None:
            return "none";
        case BirthMaker::Floor:
            return "floor";
        case BirthMaker::Background:
            return "background";
        case BirthMaker::Item:
            return "item";
        case BirthMaker::PlainItem:
            return "plain item";
        case BirthMaker::ShopItem:
            return "shop item";
        case BirthMaker::Treasure:
            return "treasure";
        case BirthMaker::Monster:
            return "monster row";
        case BirthMaker::MonsterByHand:
            return "monster";
        case BirthMaker::Player:
            return "player";
        case BirthMaker::Explosion:
            return "explosion";
    }
    return "?";
}

// An unset value prints nothing, while a set zero is printed, so a name missing from the line
// means the factory left that field alone. Floating-point fields keep their fraction and the rest
// print as integers.
template <typename T>
void PrintField(const char* name, const std::optional<T>& value) {
    if (!value) return;
    if constexpr (std::is_floating_point_v<T>)
        std::printf(" %s=%g", name, static_cast<double>(*value));
    else
        std::printf(" %s=%d", name, static_cast<int>(*value));
}

// Bit i stands for flag name i: bits 5 (binary 101) prints the names of flags 0 and 2. The shift
// is done in 64 bits because an int could not reach the upper flags.
void PrintFlags(const char* prefix, uint64_t bits) {
    for (int i = 0; i < kBirthFlagCount; ++i)
        if (bits & (1ull << i)) std::printf(" %s%s", prefix, BirthFlagName(i));
}

void PrintBirth(int32_t request, const BirthValues& v) {
    const CatalogueEntry* entry = FindCatalogueEntry(request);
    // The class is looked up from the requested type, while the type after the arrow is the one in
    // the result, and the two can differ.
    std::printf("%d %s -> type %d, %s, %s", request, entry ? entry->name : "?", v.type,
                TypeClassName(ClassOfType(request)), MakerName(v.maker));
    PrintField("texture", v.texture);
    PrintField("frame", v.frame);
    PrintField("width", v.width);
    PrintField("height", v.height);
    PrintField("hitboxUp", v.hitboxUp);
    PrintField("hitboxDown", v.hitboxDown);
    PrintField("hitboxHalfWidth", v.hitboxHalfWidth);
    PrintField("depth", v.depth);
    PrintField("animGroup", v.animGroup);
    PrintField("animation", v.animation);
    PrintField("hitPoints", v.hitPoints);
    PrintField("contactDamage", v.contactDamage);
    PrintField("impulseScale", v.impulseScale);
    PrintField("sacrificeValue", v.sacrificeValue);
    PrintField("value", v.value);
    PrintField("alpha", v.alpha);
    PrintField("walkSpeed", v.walkSpeed);
    PrintField("counterA", v.counterA);
    PrintField("counterC", v.counterC);
    PrintField("aiState", v.aiState);
    PrintField("timer", v.floorTimer);
    if (v.light)
        std::printf(" light=(%g,%g,%g r%g)", double(v.light->r), double(v.light->g), double(v.light->b),
                    double(v.light->radius));
    // Plus marks flags the birth switches on and minus those it switches off; a flag in neither
    // set is not printed.
    PrintFlags("+", v.on);
    PrintFlags("-", v.off);
    // Both keys print under the same name, and the buy label wins when both are set.
    if (v.buyLabelKey)
        std::printf(" label=%s", v.buyLabelKey);
    else if (v.labelKey)
        std::printf(" label=%s", v.labelKey);
    std::printf("\n");
}

}  // namespace

int RunBirth(const Args& args) {
    // This game only carries the level number and special settings to the factory; no level is
    // built in it.
    Game game;
    game.levelNumber = std::atoi(Option(args, "--level", "1").c_str());
    game.wormLevel = Flag(args, "--worm");
    game.mothership = Flag(args, "--mothership");
    game.cityOfGold = Flag(args, "--gold");
    game.hauntedCastle = Flag(args, "--castle");
    game.darkLevel = Flag(args, "--dark");
    if (Flag(args, "--tutorial")) game.subState = SUB_TO_TUTORIAL;
    // Seeded once for the whole run. With --all the types share one random sequence, so a type
    // that draws from it can come out differently than when asked for alone.
    SeedRandom(static_cast<uint32_t>(std::strtoul(Option(args, "--seed", "1").c_str(), nullptr, 10)));
    const bool all = Flag(args, "--all");
    const std::string typeText = Option(args, "--type", "");
    if (!all && typeText.empty()) {
        std::fprintf(stderr, "birth: give --type N or --all\n");
        return 2;
    }
    // With --all the loop starts at 0 and --type is ignored. A negative answer means the text
    // names no type.
    const int32_t type = all ? 0 : TypeFromText(typeText);
    if (type < 0) {
        std::fprintf(stderr, "birth: no type is called %s\n", typeText.c_str());
        return 2;
    }
    int made = 0;
    // Covers 0 to 9999 with --all, and otherwise runs exactly once.
    for (int32_t request = type; request <= (all ? 9999 : type); ++request) {
        // A fresh record each time, so no optional field set for one type carries over to the
        // next.
        BirthValues v;
        if (!ComputeBirthValues(game, request, BirthContext{}, v)) {
            // Said only for a single type; with --all the gaps are skipped silently. Neither case
            // changes the exit code, which stays 0.
            if (!all) std::printf("%d: the factory makes nothing\n", request);
            continue;
        }
        PrintBirth(request, v);
        ++made;
    }
    if (all) std::printf("%d types made\n", made);
    return 0;
}

}  // namespace devtool
