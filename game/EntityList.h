// Stand-in until the entity list lands: the owner of every active entity, with
// the per-step calls the Game's step makes around the state handlers. Marked
// entities really are removed, so the order of the step can be observed. The
// entity issue replaces it with the buckets, the touch pass and the layers.
#pragma once

#include <cstdint>

class Entity;

constexpr int kEntityListCapacity = 1280;

class EntityList {
public:
    EntityList() = default;
    ~EntityList();
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;

    // Takes ownership; an overflow is fatal ("Error entity overflow.").
    void Add(Entity* entity);
    // Appends to lights only when castsLight is set; a full list takes nothing.
    bool AddLight(Entity* entity);
    void PrepareCollisionPass() { ++collisionPasses; }
    void UpdateAll() { ++updatePasses; }
    // Deletes every entity marked pendingRemoval, then keeps the rest in depth
    // order (furthest first).
    void RemoveMarkedAndSort();
    void Clear();

    Entity* entities[kEntityListCapacity] = {};
    int32_t count = 0;
    Entity* lights[kEntityListCapacity] = {};
    int32_t lightCount = 0;
    int32_t angryShopkeepers = 0;
    int collisionPasses = 0;  // stand-in bookkeeping
    int updatePasses = 0;
    int removalPasses = 0;
};
