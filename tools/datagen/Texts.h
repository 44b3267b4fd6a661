// The text module of the data generator: turns our written texts (UTF-8 tables
// in tools/datagen/texts/*.tsv, one row per key, one column per language) into
// the five Latin-1 string files the game loads from Data/Localization/.
// WriteTexts is run by datagen's main.cpp; BuildStringFiles is the same work on
// in-memory sources, so the tests can feed it damaged tables.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/datagen/Generator.h"

namespace datagen {

// Column order of the tables and of the output files.
constexpr int kLanguageCount = 5;
constexpr const char* kLanguageCodes[kLanguageCount] = {"en", "fr", "it", "de", "es"};
constexpr const char* kStringFileNames[kLanguageCount] = {"strings.pct", "french.pct", "italian.pct",
                                                          "german.pct", "spanish.pct"};

// The game's reader keeps 63 characters of a key line, 1,023 of a value line
// and 2,048 pairs; anything longer would shift every later pair.
constexpr size_t kMaxKeyBytes = 63;
constexpr size_t kMaxValueBytes = 1023;
constexpr size_t kMaxPairs = 2048;

struct TextTable {
    std::string fileName;  // e.g. "general.tsv"; decides which key family the rows may hold
    std::string content;   // UTF-8 text of the whole file
};

struct TextSources {
    std::string keys;        // keys.txt: every key the game looks up, one per line, sorted
    std::string limits;      // limits.txt: "KEY maxBytes" or "PATTERN* maxBytes" lines, '#' comments
    std::string unfinished;  // unfinished.txt: tables still being written, one file name a line, '#' comments
    std::vector<TextTable> tables;
};

// One Latin-1 .pct image per language, in kLanguageCodes order.
using StringFiles = std::array<std::string, kLanguageCount>;

// Checks every table against the key list and the limits and builds the five
// string files. Fails with a message naming file, line, key and language.
// notes collects harmless remarks (a family whose table is absent or unfinished).
bool BuildStringFiles(const TextSources& sources, StringFiles& files, std::vector<std::string>& notes,
                      std::string& error);

// Reads keys.txt, limits.txt, unfinished.txt (may be missing) and every *.tsv
// of <sourceDir>/texts/, the tables in file-name order.
bool ReadTextSources(const std::string& sourceDir, TextSources& sources, std::string& error);

// Reads <sourceDir>/texts/ and writes <outDir>/Localization/*.pct.
bool WriteTexts(const Options& options, std::string& error);

}  // namespace datagen
