// tarvtool journal: the journal's sections and entries in page order, as the
// game builds them, with each entry's known flag from a save file. The entry
// index is where the save keeps the flag.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/SaveData.h"
#include "game/SaveFile.h"
#include "interface/JournalEntries.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Walks the journal's tables section by section and pairs each entry with the flag at the same
// section and index in the save block. The block holds defaults until a save is read over it, and
// a refused save ends the command before anything is listed. Without a save the known marks are
// left out. Wide text passes through Narrow, which puts a question mark for characters outside
// ASCII.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

int RunJournal(const Args& args) {
    const std::string savePath = Option(args, "--save", "");
    const int onlySection = std::atoi(Option(args, "--section", "-1").c_str());
    SaveData block;
    block.SetDefaults();
    bool haveSave = false;
    if (!savePath.empty()) {
        std::string reason;
        haveSave = ReadSaveFile(savePath, block, &reason);
        if (!haveSave) {
            std::fprintf(stderr, "tarvtool journal: %s refused (%s)\n", savePath.c_str(), reason.c_str());
            return 1;
        }
    }
    for (int s = 0; s < kJournalSections; ++s) {
        // A negative --section, the default, lists them all.
        if (onlySection >= 0 && s != onlySection) continue;
        const auto table = JournalEntryTable(s);
        const wchar_t* titleKey = JournalTitleKey(s);
        // A section without a title key shows its literal title, in quotes to tell it from a key.
        const std::string title = titleKey ? Narrow(titleKey) : "\"" + Narrow(JournalLiteralTitle(s)) + "\"";
        int known = 0;
        for (size_t i = 0; i < table.size(); ++i) known += block.journalKnown[s][i] == 1;
        // This section's one entry is printed from constants, not from its table, so it skips the
        // general listing below.
        if (s == SECTION_EMPTY) {
            std::printf("section %d %s: 1 entry\n  0 id %d \"%s\"%s\n", s, title.c_str(),
                        kEmptyJournalEntryId, Narrow(kEmptyJournalName).c_str(),
                        haveSave ? (block.journalKnown[s][0] == 1 ? " known" : " unknown") : "");
            continue;
        }
        std::printf("section %d %s: %zu entries", s, title.c_str(), table.size());
        if (haveSave) std::printf(", %d known", known);
        std::printf("\n");
        for (size_t i = 0; i < table.size(); ++i) {
            const JournalEntryDef& def = table[i];
            // Without a key tail there is no name key to build, but the description key is still
            // printed.
            const std::string name = def.keyTail ? Narrow(JournalNameKey(def)) : "(no name)";
            std::printf("  %2zu id %4d %-28s desc %-28s picture %d group %d", i, def.id, name.c_str(),
                        Narrow(JournalDescriptionKey(def)).c_str(), def.pictureFrame, def.pictureGroup);
            if (haveSave) std::printf(" %s", block.journalKnown[s][i] == 1 ? "known" : "-");
            std::printf("\n");
        }
    }
    return 0;
}

}  // namespace devtool
