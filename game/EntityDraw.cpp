/*
 * Flattens a world entity into a QuadSource and hands it to the overload of the same name that
 * takes one. Each call builds a fresh snapshot, so later changes to the entity show only at its
 * next draw. DrawShadowCaster takes two, one for the caster and one for the light.
 */
#include "game/EntityDraw.h"

#include <algorithm>
#include <cstring>

#include "game/Entity.h"
#include "items/EntityItem.h"

QuadSource QuadSourceOf(const Entity& e) {
    QuadSource q;
    q.x = e.x;
    q.y = e.y;
    q.width = e.width;
    q.height = e.height;
    q.depth = e.depth;
    q.alpha = e.alpha;
    q.angle = e.angle;
    q.uvScroll = e.uvScroll;
    q.pivotX = e.pivotX;
    q.pivotY = e.pivotY;
    std::memcpy(q.uvRect, e.uvRect, sizeof q.uvRect);
    std::memcpy(q.tint, e.tint, sizeof q.tint);
    q.facingLeft = e.facingLeft;
    q.reflective = e.reflective;
    q.reflectiveLayer = e.reflectiveLayer;
    q.texture = e.texture;
    q.kind = e.kind;
    q.type = e.type;
    std::memcpy(q.lightColor, e.lightColor, sizeof q.lightColor);
    q.lightRadius = e.lightRadius;
    if (e.kind == KIND_ITEM) {
        // The kind field alone vouches for this downcast, so whatever carries KIND_ITEM must
        // really be an EntityItem.
        const auto& item = static_cast<const EntityItem&>(e);
        q.sways = item.sways;
        // Taking the smaller constant keeps the copy within both row counts if either is changed.
        constexpr int rows = std::min(kSwayRows, kSwayNodes);
        std::copy(item.swayCurrent, item.swayCurrent + rows, q.swayCurrent);
    }
    // Liquid wave heights join here once the floor tiles keep them.
    return q;
}

void DrawEntity(const Entity& entity) {
    DrawEntity(QuadSourceOf(entity));
}
void DrawEntityPlain(const Entity& entity) {
    DrawEntityPlain(QuadSourceOf(entity));
}
void DrawSprite(const Entity& entity) {
    DrawSprite(QuadSourceOf(entity));
}
void DrawShadowCaster(const Entity& entity, const Entity& light) {
    DrawShadowCaster(QuadSourceOf(entity), QuadSourceOf(light));
}
