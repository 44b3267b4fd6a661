/*
 * Answers questions about an entity type number from the sorted catalogue table: its row, its
 * class and whether the factory takes it. Those lookups share the binary search of
 * FindCatalogueEntry, the name lookup scans two tables instead, and the two TypeClass switches
 * read no table at all.
 */
#include "game/EntityType.h"

#include <algorithm>
#include <cstring>

const CatalogueEntry* FindCatalogueEntry(int32_t type) {
    const CatalogueEntry* end = kEntityCatalogue + kCatalogueSize;
    // lower_bound needs kEntityCatalogue in ascending type order; a row out of place could make
    // types unfindable. It stops at the first row not below the type, so with rows 102 and 104 a
    // request for 103 lands on 104.
    const CatalogueEntry* it = std::lower_bound(
        kEntityCatalogue, end, type, [](const CatalogueEntry& e, int32_t t) { return e.type < t; });
    return (it != end && it->type == type) ? it : nullptr;
}

int32_t FindTypeByName(const char* name) {
    // The match is exact and case-sensitive, and a catalogue name wins over the same name in
    // kNumberedNames.
    for (const CatalogueEntry& entry : kEntityCatalogue)
        if (!std::strcmp(name, entry.name)) return entry.type;
    for (const NumberedName& entry : kNumberedNames)
        if (!std::strcmp(name, entry.name)) return entry.type;
    return -1;
}

TypeClass ClassOfType(int32_t type) {
    const CatalogueEntry* entry = FindCatalogueEntry(type);
    return entry ? entry->typeClass : TypeClass::None;
}

bool IsFactoryRequest(int32_t type) {
    switch (type) {
        case TYPE_WORM_BLOCK:
        case TYPE_BLOCK_MINES:
        case TYPE_BLOCK_HELL:
        case TYPE_ROPE:
        case TYPE_EXPLOSION:
        case TYPE_ANUBISII:
            // Refused even when the catalogue has a row for the type.
            return false;
        default:
            return FindCatalogueEntry(type) != nullptr;
    }
}

int32_t KindOfClass(TypeClass typeClass) {
    switch (typeClass) {
        case TypeClass::Floor:
            return 0;
        case TypeClass::Player:
            return 2;
        case TypeClass::Monster:
            return 3;
        case TypeClass::Item:
            return 4;
        case TypeClass::Background:
            return 5;
        case TypeClass::Explosion:
            return 6;
        case TypeClass::None:
            break;
    }
    // None, or a value outside the enum, ends here. No class maps to 1.
    return -1;
}

const char* TypeClassName(TypeClass typeClass) {
    switch (typeClass) {
        case TypeClass::Floor:
            return "EntityFloor";
        case TypeClass::Background:
            return "EntityBackground";
        case TypeClass::Item:
            return "EntityItem";
        case TypeClass::Monster:
            return "EntityMonster";
        case TypeClass::Player:
            return "EntityPlayer";
        case TypeClass::Explosion:
            return "EntityExplosion";
        case TypeClass::None:
            break;
    }
    return "none";
}
