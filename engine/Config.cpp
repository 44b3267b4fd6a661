/*
 * Loads, checks and stores the settings as key and value lines, in which the position of a pair,
 * not its key, decides what it sets. ReadConfig parses the file into the static fields and then,
 * for full screen, looks for a size the display offers, ending in a window when none fits. Parsing
 * only overwrites fields, so a value that is missing or out of range keeps what Config held
 * before. Both writers build the whole text first and share one routine that replaces the file.
 */
#include "engine/Config.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/Files.h"
#include "platform/Platform.h"

uint8_t Config::windowed = 0;
int32_t Config::screenWidth = 1280;
int32_t Config::screenHeight = 720;
int32_t Config::language = -1;
int32_t Config::fullscreenEffects = 2;
uint8_t Config::dynamicShadows = 1;
uint8_t Config::proHud = 0;
int32_t Config::preferredRefreshRate = 0;

void Config::ResetToBuiltIn() {
    windowed = 0;
    screenWidth = 1280;
    screenHeight = 720;
    language = -1;
    fullscreenEffects = 2;
    dynamicShadows = 1;
    proHud = 0;
    preferredRefreshRate = 0;
}

namespace {

// Sizes outside these bounds would break the renderer's scaling (a 0 divides by
// zero); such a value keeps the built-in one.
constexpr int32_t kMinWidth = 320, kMaxWidth = 16384;
constexpr int32_t kMinHeight = 200, kMaxHeight = 16384;
constexpr int32_t kLanguageCount = 5;
constexpr int32_t kMaxRefreshRate = 1000;

// Reads one pair: a key word (ignored) and an integer. False at the end of the
// text; a value that is no integer counts as missing.
bool ReadPair(std::istringstream& in, long long& value) {
    std::string key;
    if (!(in >> key)) return false;
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(word.c_str(), &end, 10);
    // Both words are already consumed here, so a bad value such as 12x loses only its own setting
    // and the next pair still lines up. A key with a space in it would shift the pairs after it.
    if (end == word.c_str() || *end != '\0' || errno == ERANGE) return false;
    value = parsed;
    return true;
}

bool InRange(long long v, long long lo, long long hi) {
    return v >= lo && v <= hi;
}

bool WriteText(const std::string& path, const std::string& text) {
    // Write a temporary file and rename it over the old one, so a failed write
    // never leaves a half-written config behind.
    const std::string temp = path + ".new";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    // fwrite may only fill the buffer, so a full disk can show up first in fflush or fclose. All
    // three run before the test, so the file is closed before it is removed.
    const bool wrote = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool flushed = std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!(wrote && flushed && closed)) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

void AppendPair(std::string& out, const char* key, long long value) {
    out += key;
    out += '\n';
    out += std::to_string(value);
    out += '\n';
}

}  // namespace

// The order of these reads is the file format and must match TryWriteConfig. Ranges are tested on
// the 64-bit value, before the cast, so a height of 4294968016 is refused instead of wrapping to
// 720.
void ParseConfigText(const std::string& text) {
    std::istringstream in(text);
    long long v = 0;
    if (ReadPair(in, v)) Config::windowed = v != 0;
    if (ReadPair(in, v) && InRange(v, kMinWidth, kMaxWidth)) Config::screenWidth = static_cast<int32_t>(v);
    if (ReadPair(in, v) && InRange(v, kMinHeight, kMaxHeight)) Config::screenHeight = static_cast<int32_t>(v);
    if (ReadPair(in, v) && InRange(v, -1, kLanguageCount - 1)) Config::language = static_cast<int32_t>(v);
    if (ReadPair(in, v) && InRange(v, 0, 2)) Config::fullscreenEffects = static_cast<int32_t>(v);
    if (ReadPair(in, v)) Config::dynamicShadows = v != 0;
    // Only 1 turns this on: a 2 reads as off here, but as on for the other two flags.
    if (ReadPair(in, v)) Config::proHud = v == 1;
    if (ReadPair(in, v) && InRange(v, 0, kMaxRefreshRate))
        Config::preferredRefreshRate = static_cast<int32_t>(v);
}

// Compares sizes only, not refresh rates. Without an installed platform it is false, which sends
// ReadConfig to the 1280 x 720 window unless the file already asks for a window.
bool IsDisplayModeAvailable() {
    if (!platform::IsInstalled()) return false;
    for (const platform::DisplayMode& mode : platform::Current().GetWindow().DisplayModes()) {
        if (mode.width == Config::screenWidth && mode.height == Config::screenHeight) return true;
    }
    return false;
}

// Four pairs are enough: parsing sets nothing past the end of the text, so the other settings keep
// their built-in values.
void WriteDefaultConfig() {
    std::string text;
    AppendPair(text, "Windowed:", 1);
    AppendPair(text, "Screen_Width:", Config::screenWidth);
    AppendPair(text, "Screen_Height:", Config::screenHeight);
    AppendPair(text, "Language:", -1);
    if (!WriteText(kConfigPath, text)) FatalError("Error generating config data.");
}

void ReadConfig() {
    std::vector<uint8_t> bytes;
    const bool present = LoadFile(kConfigPath, bytes) == kResultOk;
    if (!present) {
        WriteDefaultConfig();
    } else {
        ParseConfigText(std::string(bytes.begin(), bytes.end()));
        if (Config::windowed) return;  // any size is accepted for a window
        if (IsDisplayModeAvailable()) return;
        // Full screen at 2560 x 1440 on a display without it tries 1280 x 720 here, then 1920 x
        // 1080, and ends as a 1280 x 720 window.
        Config::screenWidth = 1280;
        Config::screenHeight = 720;
        if (IsDisplayModeAvailable()) return;
    }
    // A missing file checks the built-in 1280 x 720 only (the first check above
    // is the same test), then continues with 1920 x 1080.
    if (!present && IsDisplayModeAvailable()) return;
    Config::screenWidth = 1920;
    Config::screenHeight = 1080;
    if (IsDisplayModeAvailable()) return;
    Config::screenWidth = 1280;
    Config::screenHeight = 720;
    Config::windowed = 1;
}

bool TryWriteConfig(const ConfigSnapshot& game) {
    std::string text;
    AppendPair(text, "Windowed:", Config::windowed ? 1 : 0);
    AppendPair(text, "Screen_Width:", Config::screenWidth);
    AppendPair(text, "Screen_Height:", Config::screenHeight);
    AppendPair(text, "Language:", game.language);
    AppendPair(text, "Fullscreen_Effects:", game.fullscreenEffects);
    AppendPair(text, "Dynamic_Shadows:", game.dynamicShadows ? 1 : 0);
    AppendPair(text, "Pro_HUD:", game.proHud ? 1 : 0);
    AppendPair(text, "Preferred_Refresh_Rate:", Config::preferredRefreshRate);
    return WriteText(kConfigPath, text);
}

void WriteConfig(const ConfigSnapshot& game) {
    if (!TryWriteConfig(game)) FatalError("Error saving config data.");
}
