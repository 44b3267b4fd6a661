/*
 * Turns a string file into a fixed array of key/value pairs and finds texts in it by a linear
 * scan. ReadStringFile clears the table, loads the bytes and passes them to ParseStringTable,
 * which takes two lines per pair through ReadLine. Parsing clears nothing itself, so entries
 * beyond the last pair keep their old content unless ClearStringTable ran before it.
 */
#include "engine/StringTable.h"

#include <cstring>
#include <cwchar>
#include <vector>

#include "engine/Files.h"

namespace {

constexpr const char* kStringFiles[kStringFileCount] = {
    "Data/Localization/strings.pct", "Data/Localization/french.pct",  "Data/Localization/italian.pct",
    "Data/Localization/german.pct",  "Data/Localization/spanish.pct",
};

// Copies one line (without its newline) into field, at most capacity - 1
// characters. A carriage return before the newline is part of the line break.
// Returns false at the end of the input; cut is set when the line did not fit.
bool ReadLine(const uint8_t* bytes, size_t size, size_t& pos, wchar_t* field, int capacity, bool& cut) {
    if (pos >= size) return false;
    size_t end = pos;
    while (end < size && bytes[end] != '\n') ++end;
    size_t length = end - pos;
    if (length > 0 && bytes[pos + length - 1] == '\r') --length;
    // Leaves room for the terminator: a 70-character line in the 64-character key field keeps 63
    // and sets cut.
    const size_t keep =
        length < static_cast<size_t>(capacity - 1) ? length : static_cast<size_t>(capacity - 1);
    for (size_t i = 0; i < keep; ++i) field[i] = static_cast<wchar_t>(bytes[pos + i]);
    field[keep] = 0;
    cut = keep < length;
    // Moves past the whole line, dropped rest included, so the next read starts on a line
    // boundary.
    pos = end < size ? end + 1 : end;
    return true;
}

}  // namespace

const char* StringFileOfLanguage(int language) {
    if (language < 0 || language >= kStringFileCount) return nullptr;
    return kStringFiles[language];
}

void ClearStringTable(StringEntry* table) {
    std::memset(table, 0, sizeof(StringEntry) * kStringTableSize);
}

int ParseStringTable(StringEntry* table, const uint8_t* bytes, size_t size, std::string* warnings) {
    size_t pos = 0;
    int pairs = 0;
    int line = 1;
    auto warn = [&](const char* what, int at) {
        if (warnings) *warnings += "line " + std::to_string(at) + ": " + what + " too long, cut\n";
    };
    while (pairs < kStringTableSize) {
        StringEntry& entry = table[pairs];
        bool cut = false;
        // Fails only at the end of the bytes, so a final newline adds no extra pair, while a blank
        // line in the middle counts as a line.
        if (!ReadLine(bytes, size, pos, entry.key, kStringKeyLength, cut)) break;
        if (cut) warn("key", line);
        ++line;
        // A missing value line (an odd number of lines) leaves the value empty.
        if (ReadLine(bytes, size, pos, entry.value, kStringValueLength, cut) && cut) warn("value", line);
        ++line;
        ++pairs;
    }
    return pairs;
}

bool ReadStringFile(StringEntry* table, const std::string& path, std::string* warnings) {
    ClearStringTable(table);
    std::vector<uint8_t> bytes;
    size_t size = 0;
    if (LoadFile(path, bytes, &size) < 0) return false;
    ParseStringTable(table, bytes.data(), size, warnings);
    return true;
}

const wchar_t* LookUpString(const StringEntry* table, const wchar_t* key) {
    if (!key || !key[0]) return kStringNotFound;
    // Unused entries cannot match, because an empty search key was turned away above.
    for (int i = 0; i < kStringTableSize; ++i) {
        const StringEntry& entry = table[i];
        if (std::wcscmp(entry.key, key) != 0) continue;
        return entry.value[0] ? entry.value : kStringEmpty;
    }
    return kStringNotFound;
}

char* NarrowText(const wchar_t* text, char (&buffer)[kNarrowBufferSize]) {
    size_t n = 0;
    for (; text && text[n] && n + 1 < kNarrowBufferSize; ++n) {
        // wchar_t may be signed, hence the lower bound.
        const wchar_t c = text[n];
        buffer[n] = c >= 0 && c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '?';
    }
    buffer[n] = 0;
    return buffer;
}
