// Stand-in: the selectors of the areas whose templates are still being
// written build their rooms from the mines' templates until then.
#include "level/Level.h"
#include "level/RoomTemplateData.h"

namespace room_templates {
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

void Level::SelectTempleRoom(int32_t i, int32_t d, char* b) {
    SelectMinesRoom(i, d, b);
}
void Level::SelectOlmecRoom(int32_t i, int32_t d, char* b) {
    SelectMinesRoom(i, d, b);
}
void Level::SelectHellRoom(int32_t i, int32_t d, char* b) {
    SelectMinesRoom(i, d, b);
}
