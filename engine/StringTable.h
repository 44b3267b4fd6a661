// The localised string table: the texts players read, fetched by an IDS_ key
// from the key/value pairs of the current language's string file. The Game
// keeps one table (Game::stringTable) and loads it at start-up and whenever the
// players choose another language; the interface and the game fetch texts with
// LookUpString when they build a screen or a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kStringTableSize = 2048;  // pairs
constexpr int kStringKeyLength = 64;    // characters with the terminator
constexpr int kStringValueLength = 1024;
constexpr int kStringFileCount = 5;  // English, French, Italian, German, Spanish
constexpr size_t kNarrowBufferSize = 1024;

constexpr const wchar_t* kStringNotFound = L"ERROR: STRING_NOT_FOUND";
constexpr const wchar_t* kStringEmpty = L"ERROR: FOUND_STRING_IS_EMPTY";

struct StringEntry {
    wchar_t key[kStringKeyLength];  // an empty key marks an unused entry
    wchar_t value[kStringValueLength];
};

// "Data/Localization/strings.pct" and the others by Game::language; null for
// an index outside 0..4.
const char* StringFileOfLanguage(int language);

void ClearStringTable(StringEntry* table);

// Fills the table from the bytes of a string file: key line, value line, each
// byte one character (Latin-1), newline cut off, in file order from entry 0,
// at most kStringTableSize pairs. A line longer than its field is cut to fit and
// its rest dropped, so that one over-long line cannot shift every later pair;
// each such line adds a remark to warnings (when given). Returns the pairs read.
int ParseStringTable(StringEntry* table, const uint8_t* bytes, size_t size, std::string* warnings = nullptr);

// Empties the table and reads the file into it. A file that cannot be read
// leaves the table empty (every lookup then yields kStringNotFound): false.
bool ReadStringFile(StringEntry* table, const std::string& path, std::string* warnings = nullptr);

// The value of the first entry whose key equals key exactly; kStringEmpty for a
// matching entry without a value, kStringNotFound when no entry matches. The
// text lives in the table (or is a constant) until the next load.
const wchar_t* LookUpString(const StringEntry* table, const wchar_t* key);

// The text in the game's 8-bit code page (Latin-1; other characters become
// '?'), cut to fit the buffer with its terminator. Returns buffer.
char* NarrowText(const wchar_t* text, char (&buffer)[kNarrowBufferSize]);
