// Stand-in until the entity factory lands: every requested type becomes a plain
// item of that type at the point, without its birth values. The factory issue
// replaces this file.
#include "game/EntityList.h"
#include "game/Game.h"
#include "items/EntityItem.h"

Entity* Game::CreateEntity(float x, float y, int32_t type, bool addToWorld) {
    auto* entity = new EntityItem(x, y);
    entity->type = type;
    if (addToWorld && entityList) entityList->Add(entity);
    return entity;
}
