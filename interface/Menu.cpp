/*
 * Keeps a menu's items as a singly linked chain that the menu owns: appending walks to the tail,
 * lookups walk from the head, and the destructor deletes each node after reading its successor.
 */
#include "interface/Menu.h"

#include <cwchar>

Menu::~Menu() {
    while (firstItem) {
        MenuItem* next = firstItem->next;
        delete firstItem;
        firstItem = next;
    }
}

void Menu::Init() {
    title[0] = 0;
    selected = 0;
    boxWidth = 0;
    x = y = 0.0f;
    itemScale = 0.55f;
    spacing = 0.75f;
    drawFrame = drawTitle = 1;
    centred = 0;
    alpha = 1.0f;
    itemFont = selectedFont = titleFont = 0;
    titleGap = 0.25f;
    for (int c = 0; c < 3; ++c) titleColour[c] = itemColour[c] = 1.0f;
    selectedColour[0] = 1.0f;
    selectedColour[1] = 0.82f;
    selectedColour[2] = 0.0f;
}

MenuItem* Menu::AddItem(const wchar_t* text, int32_t action, int32_t value) {
    auto* item = new MenuItem();
    // Longer text is cut at 127 characters; wcsncpy writes no terminator then, so the next line
    // does.
    std::wcsncpy(item->text, text ? text : L"", 127);
    item->text[127] = 0;
    item->action = action;
    item->value = value;
    AppendItem(item);
    return item;
}

void Menu::AppendItem(MenuItem* item) {
    item->next = nullptr;
    // Walking the links rather than the items lets an empty list need no special case.
    MenuItem** link = &firstItem;
    while (*link) link = &(*link)->next;
    *link = item;
    ++itemCount;
}

MenuItem* Menu::ItemAt(int n) const {
    if (n < 0) return nullptr;
    MenuItem* item = firstItem;
    for (int i = 0; item && i < n; ++i) item = item->next;
    return item;
}

int32_t Menu::SelectedAction() const {
    const MenuItem* item = ItemAt(selected);
    return item ? item->action : -1;
}
