#include "game/EntityList.h"

#include <algorithm>

#include "engine/Files.h"
#include "game/Entity.h"

EntityList::~EntityList() {
    Clear();
}

void EntityList::Add(Entity* entity) {
    if (count >= kEntityListCapacity) FatalError("Error entity overflow.");
    entity->listIndex = count;
    entities[count++] = entity;
    AddLight(entity);
}

bool EntityList::AddLight(Entity* entity) {
    if (!entity || !entity->castsLight || lightCount >= kEntityListCapacity) return false;
    lights[lightCount++] = entity;
    return true;
}

void EntityList::RemoveMarkedAndSort() {
    ++removalPasses;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (entities[i]->pendingRemoval) {
            delete entities[i];
        } else {
            entities[kept++] = entities[i];
        }
    }
    std::fill(entities + kept, entities + count, nullptr);
    count = kept;
    std::stable_sort(entities, entities + count,
                     [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
    for (int i = 0; i < count; ++i) entities[i]->listIndex = i;
}

void EntityList::Clear() {
    for (int i = 0; i < count; ++i) {
        delete entities[i];
        entities[i] = nullptr;
    }
    count = 0;
}
