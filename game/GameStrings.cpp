// The Game's string table: loaded for Game::language, looked up by key, and the
// narrow conversion into Game::narrowBuffer.
#include "engine/StringTable.h"
#include "game/Game.h"

void Game::LoadStrings() {
    // With no language (or one outside 0..4) no file is opened: the table stays empty.
    const char* path = StringFileOfLanguage(language);
    if (!path) {
        ClearStringTable(stringTable.data());
        return;
    }
    ReadStringFile(stringTable.data(), path);
}

const wchar_t* Game::GetString(const wchar_t* key) {
    return LookUpString(stringTable.data(), key);
}

const char* Game::ToNarrow(const wchar_t* text) {
    return NarrowText(text, narrowBuffer);
}
