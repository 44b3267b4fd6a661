#include "interface/Menu.h"

Menu::~Menu() {
    while (firstItem) {
        MenuItem* next = firstItem->next;
        delete firstItem;
        firstItem = next;
    }
}

void Menu::AppendItem(MenuItem* item) {
    item->next = nullptr;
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
