// The main menu's carved doorway: the door with its rocks, the arch, statues,
// cave walls, curtains of dust, rings of dust light, the chained sign and the
// seven menu spears, 42 props of LAYER_SCENE. The intro's enter block builds
// it, so the scene stands before the intro hands over to the title and the
// main menu; the main menu draws it with parallax and the props' behaviour
// runs the door sequence. The dust and the spear tips draw from the game's
// random generator, so the scene differs a little from run to run.
#include "engine/Random.h"
#include "game/Game.h"
#include "interface/SceneProps.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "level/PropTypes.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kMenuRows = 7;
constexpr float kSignDrop = 6.0f;  // the sign and chains start this far above their rest

PropDef ScenePiece(int32_t type, float w, float h, int32_t texture, int32_t frame, float parallax) {
    PropDef d;
    d.type = type;
    d.width = w;
    d.height = h;
    d.textureId = texture;
    d.frame = frame;
    d.layer = LAYER_SCENE;
    d.parallax = parallax;
    return d;
}

PropDef WholePiece(int32_t type, float w, float h, int32_t texture, float parallax) {
    PropDef d = ScenePiece(type, w, h, texture, 0, parallax);
    d.textureMode = 0;
    return d;
}

// Built at (0, 0) and moved: its rest position stays at the origin.
EntityBackground* Place(Game& game, PropDef d, float x, float y) {
    EntityBackground* prop = AddProp(game, d);
    if (!prop) return nullptr;
    prop->x = x;
    prop->y = y;
    return prop;
}

// Placed where it rests: its base is its place.
EntityBackground* PlaceAtRest(Game& game, PropDef d, float x, float y) {
    d.x = x;
    d.y = y;
    return AddProp(game, d);
}

}  // namespace

void Game::BuildIntroScene() {
    Game& game = *this;
    Place(game, WholePiece(PROP_SCENE_PIECE, 8.2f, 8, 506, 1.75f), 10, 5.85f);
    {
        PropDef ring = WholePiece(PROP_DUST_RING, 17, 17, 414, 1.0f);
        ring.slot = 1;
        ring.alpha = 0.75f;
        Place(game, ring, 10, 8);
    }

    struct RockPiece {
        int32_t type;
        float x, y;
        int32_t frame;
    };
    constexpr RockPiece kRocks[] = {{405, 10.05f, 4.4f, 2}, {400, 8.5f, 8.5f, 0},    {401, 12.05f, 7.65f, 1},
                                    {402, 8.1f, 4.45f, 3},  {403, 11.65f, 4.45f, 4}, {404, 10, 6, 5}};
    for (const RockPiece& r : kRocks) {
        EntityBackground* rock = Place(game, ScenePiece(r.type, 5, 5, 501, r.frame, 1.5f), r.x, r.y);
        if (rock && r.type == 404) rock->angle = kPi;  // the door leaf starts turned over
    }

    for (int s = 0; s < kMenuRows; ++s) {
        const bool right = s % 2 == 1;
        const float w = 7.4f - 0.95f * static_cast<float>(s);
        PropDef tip = ScenePiece(PROP_SPEAR_TIP, 1, 1, 508, right ? 9 : 8, 1.5f);
        tip.slot = s;
        tip.phase = right ? 1 : 0;
        if (NextRandom() % 100 > 94) tip.frame = 10 + static_cast<int32_t>(NextRandom() % 6);
        if (EntityBackground* prop = PlaceAtRest(game, tip, right ? 15.0f : 5.0f, w - 0.5f)) {
            prop->pivotY = 0.4f;
            prop->facingLeft = right ? 1 : 0;
        }
        PropDef spear = ScenePiece(PROP_SPEAR, 8, 1, 507, 0, 1.5f);
        spear.slot = s;
        spear.phase = tip.phase;
        if (EntityBackground* prop = PlaceAtRest(game, spear, right ? 18.0f : 2.0f, w))
            prop->facingLeft = right ? 1 : 0;
    }

    struct Hanging {
        int32_t type;
        float x, restY, w, h;
        int32_t texture, frame, slot;
    };
    constexpr Hanging kHanging[] = {{PROP_CHAIN, 8, 7.75f, 2, 4, 510, 3, 0},
                                    {PROP_CHAIN, 12, 7.75f, 2, 4, 510, 3, 0},
                                    {PROP_SIGN, 10, 7.75f, 6, 2, 509, 0, 0},
                                    {PROP_SIGN, 10, 6, 6, 2, 509, 2, 1}};
    for (const Hanging& h : kHanging) {
        PropDef d = ScenePiece(h.type, h.w, h.h, h.texture, h.frame, 1.5f);
        d.slot = h.slot;
        if (EntityBackground* prop = PlaceAtRest(game, d, h.x, h.restY)) prop->y += kSignDrop;
    }

    Place(game, WholePiece(PROP_SCENE_PIECE, 16, 8, 500, 1.5f), 10, 8.25f);
    Place(game, ScenePiece(PROP_SCENE_PIECE, 16, 4, 504, 3, 1.5f), 10, 1);

    constexpr float kCurtainX[] = {8, 10, 12, 14};
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 4; ++i) {
            // One curtain's draws come in this order: width, alpha, frame, param.
            const float width = 3.0f + static_cast<float>(NextRandom() % 201) * 0.01f;
            const float alpha = static_cast<float>(NextRandom() % 400) * 0.001f;
            const auto frame = 6 + static_cast<int32_t>(NextRandom() % 3);
            const float param = 0.0008f + static_cast<float>(NextRandom() % 8) * 0.0001f;
            PropDef d = ScenePiece(PROP_DUST_CURTAIN, width, 7.5f, 501, frame, 1.35f);
            d.slot = i % 2 == 0 ? 1 : 0;
            d.alpha = alpha;
            d.param = param;
            if (EntityBackground* curtain = Place(game, d, kCurtainX[i], 10)) curtain->angle = -kPi / 10;
        }
    }

    Place(game, ScenePiece(PROP_SCENE_PIECE, 7, 10.5f, 502, 0, 1.25f), 3.8f, 6);
    Place(game, ScenePiece(PROP_SCENE_PIECE, 7, 10.5f, 502, 1, 1.25f), 16.2f, 6);
    {
        PropDef ring = WholePiece(PROP_DUST_RING, 27, 27, 414, 1.0f);
        ring.alpha = 0.88f;
        Place(game, ring, 10, 12);
    }
    Place(game, ScenePiece(PROP_SCENE_PIECE, 6, 12, 505, 0, 0.5f), 2.9f, 6);
    Place(game, ScenePiece(PROP_SCENE_PIECE, 6, 12, 505, 1, 0.5f), 17.1f, 6);
    {
        PropDef ring = WholePiece(PROP_DUST_RING, 38, 38, 414, 1.0f);
        ring.slot = 1;
        Place(game, ring, 10, 13);
    }
}
