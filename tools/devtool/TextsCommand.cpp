// texts: builds the five string files from the text tables the way the data
// generator does, without writing them, and shows what the game will read:
// with no key, a summary per language and the longest texts; with --key or
// --prefix, every language's text of the matching keys.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tools/datagen/Texts.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// The string files are Latin-1; the terminal wants UTF-8.
std::string Latin1ToUtf8(const std::string& latin1) {
    std::string out;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Splits a .pct image back into key/value pairs, in file order.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& file) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t at = 0;
    while (at < file.size()) {
        const size_t keyEnd = file.find('\n', at);
        if (keyEnd == std::string::npos) break;
        const size_t valueEnd = file.find('\n', keyEnd + 1);
        if (valueEnd == std::string::npos) break;
        pairs.emplace_back(file.substr(at, keyEnd - at), file.substr(keyEnd + 1, valueEnd - keyEnd - 1));
        at = valueEnd + 1;
    }
    return pairs;
}

}  // namespace

int RunTexts(const Args& args) {
    const std::string source = UserPath(Option(args, "--source", "tools/datagen"));
    const std::string key = Option(args, "--key", "");
    const std::string prefix = Option(args, "--prefix", key);
    const int longest = std::atoi(Option(args, "--longest", "5").c_str());

    datagen::TextSources sources;
    std::string error;
    if (!datagen::ReadTextSources(source, sources, error)) {
        std::fprintf(stderr, "texts: %s\n", error.c_str());
        return 1;
    }
    datagen::StringFiles files;
    std::vector<std::string> notes;
    if (!datagen::BuildStringFiles(sources, files, notes, error)) {
        std::fprintf(stderr, "texts: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& note : notes) std::printf("note: %s\n", note.c_str());

    if (!prefix.empty()) {
        std::map<std::string, std::vector<std::string>> byKey;
        for (int lang = 0; lang < datagen::kLanguageCount; ++lang)
            for (const auto& [k, value] : Pairs(files[lang]))
                if (key.empty() ? k.compare(0, prefix.size(), prefix) == 0 : k == key)
                    byKey[k].push_back(value);
        if (byKey.empty()) {
            std::fprintf(stderr, "texts: no key matches '%s'\n", prefix.c_str());
            return 1;
        }
        for (const auto& [k, values] : byKey) {
            std::printf("%s\n", k.c_str());
            for (size_t lang = 0; lang < values.size(); ++lang)
                std::printf("  %s %4zu  %s\n", datagen::kLanguageCodes[lang], values[lang].size(),
                            Latin1ToUtf8(values[lang]).c_str());
        }
        return 0;
    }

    for (int lang = 0; lang < datagen::kLanguageCount; ++lang) {
        auto pairs = Pairs(files[lang]);
        std::printf("%s  %-12s %4zu keys %7zu bytes\n", datagen::kLanguageCodes[lang],
                    datagen::kStringFileNames[lang], pairs.size(), files[lang].size());
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
        for (int i = 0; i < longest && i < static_cast<int>(pairs.size()); ++i)
            std::printf("      %4zu  %s\n", pairs[i].second.size(), pairs[i].first.c_str());
    }
    return 0;
}

}  // namespace devtool
