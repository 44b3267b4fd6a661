// tarvtool create: makes any type through the game's own factory at a point of
// an empty level on the headless backend, and prints the built entity's fields.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "creatures/EntityMonster.h"
#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/HeadlessGame.h"

namespace devtool {

namespace {

// Prints the fields every entity has first, then uses e.kind to choose which derived type to cast
// to. The casts are static and unchecked, so kind has to match the object's real type; a mismatch
// would read memory that isn't that type's.
void PrintEntity(const Game& game, const Entity& e) {
    std::printf("type %d (%s) kind %d at (%g, %g)\n", e.type,
                FindCatalogueEntry(e.type) ? FindCatalogueEntry(e.type)->name : "-", e.kind, double(e.x),
                double(e.y));
    // A missing texture prints as id -1 followed by "(none)", so the pointer is never followed
    // when null.
    std::printf("  texture %d%s frame %d size %g x %g hitbox %g/%g/%g depth %.5f seed %d alpha %g angle %g\n",
                e.texture ? e.texture->id : -1, e.texture ? "" : " (none)", e.frame, double(e.width),
                double(e.height), double(e.hitboxUp), double(e.hitboxDown), double(e.hitboxHalfWidth),
                double(e.depth), e.seed, double(e.alpha), double(e.angle));
    std::printf(
        "  solid %d platform %d pickable %d shadow %d reflective %d additive %d hidden %d fragile %d "
        "indestructible %d terrain %d keepPlain %d keepSprite %d facingLeft %d",
        e.isSolid, e.isPlatform, e.isPickable, e.castsShadow, e.reflective, e.isAdditive, e.hidden,
        e.isFragile, e.indestructible, e.isTerrain, e.keepPlain, e.keepSprite, e.facingLeft);
    // Continues the flags line above, which ends without a newline; the bare newline after this
    // block closes it whether or not there is a light.
    if (e.castsLight)
        std::printf(" light (%g, %g, %g) r%g", double(e.lightColor[0]), double(e.lightColor[1]),
                    double(e.lightColor[2]), double(e.lightRadius));
    std::printf("\n");
    // The const is cast away only to call ToNarrow on the game; an empty label prints no line.
    if (e.label[0]) std::printf("  label \"%s\"\n", const_cast<Game&>(game).ToNarrow(e.label));
    if (e.kind == KIND_FLOOR) {
        const auto& f = static_cast<const EntityFloor&>(e);
        std::printf("  liquid %d jiggly %d hangsFromAbove %d timer %d spawnTimer %d\n", f.isLiquid,
                    f.isJiggly, f.hangsFromAbove, f.timer, f.spawnTimer);
        return;
    }
    // Floors and backgrounds must both have returned by here, because everything below treats the
    // entity as an EntityActive. A new kind that isn't one needs its own return above the cast.
    if (e.kind == KIND_BACKGROUND) return;
    const auto& a = static_cast<const EntityActive&>(e);
    // Recovers the group number from the distance between the entity's animation pointer and the
    // start of group 0: a pointer 2 * kAnimationsPerGroup entries in gives 2. It stays -1 when the
    // entity has no animations or the table isn't loaded.
    int group = -1;
    if (a.animations && game.animationTable)
        group = static_cast<int>((a.animations - game.animationTable->Group(0)) / kAnimationsPerGroup);
    std::printf(
        "  anim group %d animation %d hp %d damage %d value %d sacrifice %d impulse %g friction %g "
        "walk %g hold (%g, %g) aiState %d counters %d %d %d %d\n",
        group, a.animation, a.hitPoints, a.contactDamage, a.value, a.sacrificeValue, double(a.impulseScale),
        double(a.friction), double(a.walkSpeed), double(a.holdOffsetX), double(a.holdOffsetY), a.aiState,
        a.counterA, a.counterB, a.counterC, a.counterD);
    std::printf(
        "  noGravity %d physics %d touches %d levelCollision %d snared %d stunned %d metal %d treasure %d "
        "breakable %d crushable %d tileLike %d body %d stateFlag %d\n",
        a.noGravity, a.physicsEnabled, a.touchesOthers, a.collidesWithLevel, a.canBeSnared, a.stunned,
        a.isMetal, a.isTreasure, a.breakable, a.crushable, a.isTileLike, a.isBody, a.stateFlag);
    if (e.kind == KIND_ITEM) {
        const auto& i = static_cast<const EntityItem&>(e);
        std::printf("  openable %d animated %d wornOnBack %d sways %d pickupGood %d collected %d\n",
                    i.openable, i.animated, i.wornOnBack, i.sways, i.isPickupGood, i.collectedOnPickup);
    }
    if (e.kind == KIND_MONSTER)
        std::printf("  stompable %d\n", static_cast<const EntityMonster&>(e).stompable);
}

}  // namespace

// Returns 0 once an entity is printed, 1 when the data folder is missing or the factory gives
// null, and 2 for a missing or unknown type.
int RunCreate(const Args& args) {
    const std::string typeText = Option(args, "--type", "");
    if (typeText.empty()) {
        std::fprintf(stderr, "create: give --type N\n");
        return 2;
    }
    if (!InScratchRoot()) {
        std::fprintf(stderr, "create: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    // Must come before gGame is dereferenced. It lives until the function returns, so the entity
    // is printed, and deleted where needed, while the session still exists.
    HeadlessGame session;
    Game& game = *gGame;
    // The state, level number and level flags are set before CreateEntity so that they are in
    // place when the factory runs.
    game.state = STATE_PLAYING;
    game.levelNumber = std::atoi(Option(args, "--level", "1").c_str());
    game.wormLevel = Flag(args, "--worm");
    game.mothership = Flag(args, "--mothership");
    game.cityOfGold = Flag(args, "--gold");
    game.hauntedCastle = Flag(args, "--castle");
    game.darkLevel = Flag(args, "--dark");
    // Text that isn't a number becomes 0 through atof, not the default; 10 and 90 apply only when
    // the option is absent.
    const float x = static_cast<float>(std::atof(Option(args, "--x", "10").c_str()));
    const float y = static_cast<float>(std::atof(Option(args, "--y", "90").c_str()));
    const int32_t type = TypeFromText(typeText);
    if (type < 0) {
        std::fprintf(stderr, "create: no type is called %s\n", typeText.c_str());
        return 2;
    }

    // Null is an expected answer here, so it is reported on stdout as a result, though the exit
    // code is still 1.
    Entity* e = game.CreateEntity(x, y, type, true);
    int rc = 0;
    if (!e) {
        std::printf("%d: the factory makes nothing\n", type);
        rc = 1;
    } else {
        PrintEntity(game, *e);
        // Floors and backgrounds belong to this function and are freed here after printing. Other
        // kinds are left alone, since deleting a listed entity would leave the game's list with a
        // dangling pointer.
        if (e->kind == KIND_FLOOR || e->kind == KIND_BACKGROUND) delete e;  // never listed
    }

    return rc;
}

}  // namespace devtool
