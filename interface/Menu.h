// One list of choices on screen: a titled, singly linked list of items with a
// layout. The interface builds every menu once and makes one of them current;
// the state handlers reset its selection, and the dialog answers act on the
// action of the selected item.
#pragma once

#include <cstdint>

// The actions a menu item can carry. Only those the game core answers are
// listed here; the interface adds its own.
enum MenuAction : int32_t {
    MENU_END_ADVENTURE = 1,
    MENU_RETURN = 5,
    MENU_EXIT = 9,
    MENU_ARENA = 30,  // an arena of an arena menu; MenuItem::value is 100 + arena index
};

struct MenuItem {
    wchar_t text[128] = {};
    int32_t action = 0;   // MenuAction
    int32_t value = -99;  // the remap action 10..15 or the arena number + 100
    MenuItem* next = nullptr;
    uint8_t enabled = 1;
};

struct Menu {
    Menu() = default;
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Appends at the end of the list; the menu owns the item.
    void AppendItem(MenuItem* item);
    // The n-th item, or null past the end.
    MenuItem* ItemAt(int n) const;
    // The action of the selected item, or -1 when nothing is selected.
    int32_t SelectedAction() const;

    wchar_t title[128] = {};
    int32_t itemCount = 0;
    MenuItem* firstItem = nullptr;
    int32_t selected = 0;
    int32_t boxWidth = 0;
    float x = 0.0f, y = 0.0f;
    float itemScale = 0.55f;
    float spacing = 0.75f;
    uint8_t drawFrame = 1;
    uint8_t drawTitle = 1;
    uint8_t centred = 0;
    float alpha = 1.0f;  // input is accepted only at 1 or more
    int32_t itemFont = 0, selectedFont = 0, titleFont = 0;
    float titleGap = 0.25f;
    float titleColour[3] = {1.0f, 1.0f, 1.0f};
    float itemColour[3] = {1.0f, 1.0f, 1.0f};
    float selectedColour[3] = {1.0f, 0.82f, 0.0f};
};
