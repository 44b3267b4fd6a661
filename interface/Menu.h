// One list of choices on screen: a titled, singly linked list of items with a
// layout. The interface builds every menu once and makes one of them current;
// the state handlers reset its selection, and the dialog answers act on the
// action of the selected item.
#pragma once

#include <cstdint>

// The actions a menu item can carry; the menu engine runs them on A (the three
// that leave a game ask the modal dialog first, which the game step answers).
enum MenuAction : int32_t {
    MENU_RESUME = 0,
    MENU_END_ADVENTURE = 1,
    MENU_PLAY_GAME = 2,
    MENU_ADVENTURE = 3,
    MENU_DEATHMATCH = 4,
    MENU_RETURN = 5,
    MENU_HELP_AND_OPTIONS = 6,
    MENU_PLAYER_PROFILE = 7,
    MENU_JOURNAL_PLACES = 8,
    MENU_EXIT = 9,
    MENU_JOURNAL_MONSTERS = 10,
    MENU_JOURNAL_ITEMS = 11,
    MENU_JOURNAL_TRAPS = 12,
    MENU_HOW_TO_PLAY = 13,
    MENU_CONTROLS = 14,
    MENU_SETTINGS = 15,
    MENU_GRAPHICS = 16,
    MENU_CREDITS = 17,
    MENU_REMAP_ACTION = 18,  // MenuItem::value is the game action's key slot 10..15
    MENU_INVERT_RUN = 19,
    MENU_SFX = 20,
    MENU_MUSIC = 21,
    MENU_BRIGHTNESS = 22,
    MENU_DAMSEL = 23,
    MENU_LANGUAGE = 24,
    MENU_RESOLUTION = 25,
    MENU_FULLSCREEN = 26,
    MENU_APPLY_SCREEN = 27,
    MENU_HUD_STYLE = 28,
    MENU_FULLSCREEN_FX = 29,
    MENU_ARENA = 30,  // an arena of an arena menu; MenuItem::value is 100 + arena index
    MENU_DYNAMIC_SHADOWS = 31,
};

// A horizontal slider of the settings page (SFX, music, brightness).
struct MenuSlider {
    float x = 0.0f, y = 0.0f;  // screen units
    int32_t value = 0;
    int32_t min = 0, max = 100;
    uint8_t dragging = 0;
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

    // Back to the defaults of a new menu; the items stay.
    void Init();
    // Appends at the end of the list; the menu owns the item.
    void AppendItem(MenuItem* item);
    // Appends a new enabled item with that text and action; returns it.
    MenuItem* AddItem(const wchar_t* text, int32_t action, int32_t value = -99);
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
