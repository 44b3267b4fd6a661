// Stand-in: the selectors of the areas whose templates are still being
// written build their rooms from the mines' templates until then.
#include "level/Level.h"
#include "level/RoomTemplateData.h"

namespace room_templates {
AreaCatalogue IceCavesCatalogue() {
    return MinesCatalogue();
}
AreaCatalogue MothershipCatalogue() {
    return MinesCatalogue();
}
AreaCatalogue YetiCaveCatalogue() {
    return MinesCatalogue();
}
AreaCatalogue TempleCatalogue() {
    return MinesCatalogue();
}
AreaCatalogue OlmecCatalogue() {
    return MinesCatalogue();
}
AreaCatalogue HellCatalogue() {
    return MinesCatalogue();
}
}  // namespace room_templates

void Level::SelectIceCavesRoom(int32_t i, int32_t d, char* b) {
    SelectMinesRoom(i, d, b);
}
void Level::SelectMothershipRoom(int32_t i, int32_t d, char* b) {
    SelectMinesRoom(i, d, b);
}
void Level::SelectYetiCaveRoom(int32_t i, int32_t d, char* b) {
    SelectMinesRoom(i, d, b);
}
void Level::SelectTempleRoom(int32_t i, int32_t d, char* b) {
    SelectMinesRoom(i, d, b);
}
void Level::SelectOlmecRoom(int32_t i, int32_t d, char* b) {
    SelectMinesRoom(i, d, b);
}
void Level::SelectHellRoom(int32_t i, int32_t d, char* b) {
    SelectMinesRoom(i, d, b);
}
