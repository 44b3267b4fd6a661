// Builds the five string files from the text tables (see Texts.h).
//
// Each key family has its own table, written by its own author: journal.tsv
// holds the journal, shop.tsv the shopkeepers' lines, general.tsv the rest.
// A key with no row is an error when its family's table exists, unless that
// table is listed in unfinished.txt: so one family can be written, checked and
// shipped before the others are done. Once all three tables exist and none is
// listed as unfinished, every key of keys.txt needs a text in every language.
#include "tools/datagen/Texts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace datagen {
namespace {

// Compared whole with a table's first line, so it also fixes the column order: field 1 is en and
// field 5 is es, and BuildStringFiles takes the texts by that position. A carriage return at the
// end of the line makes the comparison fail.
constexpr const char* kHeader = "key\ten\tfr\tit\tde\tes";

// A text table and the literal key beginnings routed to it. No separator is implied after a
// prefix: IDS_BUY would claim IDS_BUYER too.
struct Family {
    const char* fileName;
    std::vector<const char*> prefixes;  // empty: every key no other family claims
};

// The entry without prefixes must stay last, because FamilyFileOf falls back to the last entry
// when nothing matches. If two families' prefixes overlapped, the earlier family would get the
// key.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"journal.tsv", {"IDS_JOURNAL"}},
        {"shop.tsv", {"IDS_SHOPWELCOME", "IDS_SHOPMSG", "IDS_BUY", "IDS_PURCHASE"}},
        {"general.tsv", {}},
    };
    return families;
}

// compare() stops at the end of the text, so a text shorter than the prefix is simply unequal and
// needs no length check first.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// IDS_SHOPMSG_2 goes to shop.tsv, while IDS_SHOP_2 matches no prefix and goes to general.tsv. The
// result points at a string literal, so callers may keep it.
const char* FamilyFileOf(const std::string& key) {
    for (const Family& family : Families())
        for (const char* prefix : family.prefixes)
            if (StartsWith(key, prefix)) return family.fileName;
    return Families().back().fileName;
}

bool IsFamilyFile(const std::string& name) {
    for (const Family& family : Families())
        if (name == family.fileName) return true;
    return false;
}

// A newline ends a line instead of separating two: "a\nb\n" gives two lines, "a\n\nb" three with
// an empty one in the middle, and empty content none. A last line without a newline is kept.
// Carriage returns stay in the line, and blank lines are kept so that index + 1 is the line number
// in error messages.
std::vector<std::string> SplitLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Unlike SplitLines, n tabs give n + 1 fields, so "K\ta\t" yields K, a and an empty field. Keeping
// that empty last field lets a missing final text be reported for its language instead of as a
// malformed row.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = line.find('\t', start);
        if (end == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

// 0xE9 becomes U+00E9. The width pads but does not cut: a four-byte sequence carries at most 21
// bits, so six digits, and with the prefix and terminator that takes 9 of the 16 bytes.
std::string CodePointName(unsigned codePoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", codePoint);
    return buffer;
}

// Decodes strict UTF-8 into Latin-1. The game's fonts hold printable Latin-1
// only, so control characters (C0 and C1) are refused as well.
bool Utf8ToLatin1(const std::string& text, std::string& out, std::string& error) {
    // Example: the bytes C3 A9 give 0x03 from the lead, then (0x03 << 6) | 0x29 = 0xE9, stored as
    // one byte. On failure the output keeps what was decoded before the bad byte, so use it only
    // after a true result.
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        // Where char is signed, a byte such as 0xC3 would be negative and pass the ASCII test
        // below; the cast prevents that.
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        unsigned codePoint = 0;
        size_t length = 0;
        // The lead byte's high bits give the sequence length and its low bits the top of the code
        // point. A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above fits no case
        // and is refused.
        if (lead < 0x80) {
            codePoint = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            codePoint = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            codePoint = lead & 0x0F;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            codePoint = lead & 0x07;
            length = 4;
        } else {
            error = "invalid UTF-8 at byte " + std::to_string(i);
            return false;
        }
        // Must come before the loop below, which reads up to length - 1 bytes past the lead
        // without checking the end again.
        if (i + length > text.size()) {
            error = "truncated UTF-8 sequence at byte " + std::to_string(i);
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                error = "invalid UTF-8 at byte " + std::to_string(i);
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. C1 81 decodes to
        // 0x41, which fits in one byte, so it is refused as overlong; without this a character
        // could be spelled in several ways.
        static constexpr unsigned kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kMinForLength[length]) {
            error = "overlong UTF-8 sequence at byte " + std::to_string(i);
            return false;
        }
        // The message quotes the character's original UTF-8 bytes, so it reads as the author typed
        // it in the table.
        if (codePoint > 0xFF) {
            error = "character " + CodePointName(codePoint) + " '" + text.substr(i, length) +
                    "' is outside Latin-1";
            return false;
        }
        if (codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0)) {
            error = "control character " + CodePointName(codePoint) + " at byte " + std::to_string(i);
            return false;
        }
        out.push_back(static_cast<char>(codePoint));
        i += length;
    }
    return true;
}

// '@' is always followed by the character of the icon it draws; any other
// character would draw an empty icon where the author meant a button.
bool CheckButtonMarkup(const std::string& latin1, std::string& error) {
    // These are all ASCII, so they have the same byte in Latin-1 as in the source. '@' itself is
    // not among them, so "@@" is refused and a text has no way to show a plain '@'.
    static const std::string kGlyphs = "ABXY{}[]=-LQ$K<>SUDR";
    for (size_t i = 0; i < latin1.size(); ++i) {
        if (latin1[i] != '@') continue;
        if (i + 1 >= latin1.size()) {
            error = "'@' at the end of the text names no button";
            return false;
        }
        if (kGlyphs.find(latin1[i + 1]) == std::string::npos) {
            error = std::string("'@") + latin1[i + 1] + "' is not a button icon";
            return false;
        }
        ++i;
    }
    return true;
}

// Keeping '*', tabs and line breaks out of keys means a '*' in limits.txt can only be a wildcard,
// and a key fits on one line of the output.
bool IsKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Blank lines and '#' comments are not skipped here, unlike in limits.txt and unfinished.txt:
// either one is an error.
bool ParseKeys(const std::string& content, std::vector<std::string>& keys, std::string& error) {
    const std::vector<std::string> lines = SplitLines(content);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& key = lines[n];
        const std::string where = "keys.txt:" + std::to_string(n + 1) + ": ";
        if (key.empty() || !std::all_of(key.begin(), key.end(), IsKeyCharacter)) {
            error = where + "'" + key + "' is not a key";
            return false;
        }
        if (key.size() > kMaxKeyBytes) {
            error = where + "key " + key + " is longer than " + std::to_string(kMaxKeyBytes) + " bytes";
            return false;
        }
        // One comparison refuses both disorder and repeats. The order is by byte, so digits come
        // before capitals, capitals before '_', and '_' before small letters: IDS_A1, IDS_AB,
        // IDS_A_B.
        if (!keys.empty() && key <= keys.back()) {
            error = where + "key " + key + " is out of order or repeated";
            return false;
        }
        keys.push_back(key);
    }
    if (keys.size() > kMaxPairs) {
        error = "keys.txt holds " + std::to_string(keys.size()) + " keys, the game reads at most " +
                std::to_string(kMaxPairs);
        return false;
    }
    return true;
}

// A limit names one key, or a pattern with one '*' standing for any run of
// characters ("IDS_INTRO1_*", "IDS_JOURNAL_*_DESC"). An exact key wins, then
// the pattern with the most fixed characters; no limit exceeds what the game reads.
struct Limits {
    struct Pattern {
        std::string head, tail;
        size_t limit;
    };
    std::map<std::string, size_t> exact;
    std::vector<Pattern> patterns;

    // An exact limit wins even when it is looser than a matching pattern's. For
    // IDS_JOURNAL_BAT_DESC, "IDS_JOURNAL_*_DESC" has 12 + 5 = 17 fixed characters and beats
    // "IDS_JOURNAL_*" with 12. A key that nothing matches gets kMaxValueBytes.
    size_t For(const std::string& key) const {
        auto found = exact.find(key);
        if (found != exact.end()) return std::min(found->second, kMaxValueBytes);
        size_t best = kMaxValueBytes;
        size_t bestFixed = 0;
        bool any = false;
        for (const Pattern& p : patterns) {
            // The length test keeps head and tail from sharing characters: "AB*BC" needs four, so
            // it does not fit "ABC". It also keeps the subtraction below from wrapping round. The
            // '*' may stand for nothing at all.
            const bool fits = key.size() >= p.head.size() + p.tail.size() && StartsWith(key, p.head) &&
                              key.compare(key.size() - p.tail.size(), p.tail.size(), p.tail) == 0;
            const size_t fixed = p.head.size() + p.tail.size();
            // The strict comparison leaves a tie with the pattern listed first in limits.txt.
            if (fits && (!any || fixed > bestFixed)) {
                best = p.limit;
                bestFixed = fixed;
                any = true;
            }
        }
        return std::min(best, kMaxValueBytes);
    }
};

bool ParseLimits(const std::string& content, Limits& limits, std::string& error) {
    const std::vector<std::string> lines = SplitLines(content);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string pattern;
        long long limit = -1;
        std::string rest;
        // The second extraction is meant to fail: if it finds another word, the line has too much
        // on it. A number too large for long long fails the first extraction and is refused the
        // same way.
        if (!(in >> pattern >> limit) || (in >> rest) || limit <= 0 ||
            std::count(pattern.begin(), pattern.end(), '*') > 1) {
            error =
                "limits.txt:" + std::to_string(n + 1) + ": expected 'KEY maxBytes' or 'PATTERN* maxBytes'";
            return false;
        }
        const size_t at = pattern.find('*');
        if (at == std::string::npos)
            limits.exact[pattern] = static_cast<size_t>(limit);
        else
            limits.patterns.push_back(
                {pattern.substr(0, at), pattern.substr(at + 1), static_cast<size_t>(limit)});
    }
    return true;
}

// A key's accepted texts, indexed by language as in kLanguageCodes. The file and 1-based line are
// kept only to say where the first row was when a key turns up twice.
struct Row {
    std::string file;
    size_t line = 0;
    std::array<std::string, kLanguageCount> latin1;
};

}  // namespace

// Checks everything before it writes: the output files are touched only by the last loop, so a
// false result leaves them as they were, with the first problem found in the error. Notes report
// gaps that do not stop the build.
bool BuildStringFiles(const TextSources& sources, StringFiles& files, std::vector<std::string>& notes,
                      std::string& error) {
    notes.clear();
    std::vector<std::string> keys;
    if (!ParseKeys(sources.keys, keys, error)) return false;
    const std::set<std::string> known(keys.begin(), keys.end());
    Limits limits;
    if (!ParseLimits(sources.limits, limits, error)) return false;

    std::set<std::string> unfinished;
    {
        const std::vector<std::string> lines = SplitLines(sources.unfinished);
        for (size_t n = 0; n < lines.size(); ++n) {
            if (lines[n].empty() || lines[n][0] == '#') continue;
            if (!IsFamilyFile(lines[n])) {
                error =
                    "unfinished.txt:" + std::to_string(n + 1) + ": '" + lines[n] + "' is not a text table";
                return false;
            }
            unfinished.insert(lines[n]);
        }
    }

    std::map<std::string, Row> rows;
    std::set<std::string> presentFiles;
    for (const TextTable& table : sources.tables) {
        if (!IsFamilyFile(table.fileName)) {
            error = table.fileName + ": not a text table (general.tsv, journal.tsv or shop.tsv)";
            return false;
        }
        if (!presentFiles.insert(table.fileName).second) {
            error = table.fileName + ": given twice";
            return false;
        }
        const std::vector<std::string> lines = SplitLines(table.content);
        if (lines.empty() || lines[0] != kHeader) {
            error = table.fileName +
                    ":1: the first line must be the header 'key<TAB>en<TAB>fr<TAB>it<TAB>de<TAB>es'";
            return false;
        }
        // Starts afresh for each table, as rows are sorted within a table and not across them.
        std::string previous;
        for (size_t n = 1; n < lines.size(); ++n) {
            const std::string where = table.fileName + ":" + std::to_string(n + 1) + ": ";
            const std::vector<std::string> fields = SplitTabs(lines[n]);
            if (fields.size() != kLanguageCount + 1 || fields[0].empty()) {
                error = where + "malformed row: expected a key and " + std::to_string(kLanguageCount) +
                        " tab-separated texts, found " + std::to_string(fields.size()) + " fields";
                return false;
            }
            const std::string& key = fields[0];
            if (!known.count(key)) {
                error = where + "key " + key + " is not in keys.txt";
                return false;
            }
            if (table.fileName != FamilyFileOf(key)) {
                error = where + "key " + key + " belongs in " + FamilyFileOf(key);
                return false;
            }
            // Searching the rows of all tables catches repeats before the order test, which
            // therefore needs only a strict comparison.
            auto earlier = rows.find(key);
            if (earlier != rows.end()) {
                error = where + "key " + key + " already has a row at " + earlier->second.file + ":" +
                        std::to_string(earlier->second.line);
                return false;
            }
            if (!previous.empty() && key < previous) {
                error = where + "key " + key + " is out of order (rows are sorted by key)";
                return false;
            }
            previous = key;
            Row row;
            row.file = table.fileName;
            row.line = n + 1;
            const size_t limit = limits.For(key);
            for (int lang = 0; lang < kLanguageCount; ++lang) {
                const std::string& text = fields[lang + 1];
                const std::string what = where + "key " + key + ": " + kLanguageCodes[lang] + ": ";
                if (text.empty()) {
                    error = what + "no text";
                    return false;
                }
                std::string problem;
                // The markup check reads the converted text, so it must run second; the short
                // circuit skips it when the conversion has failed.
                if (!Utf8ToLatin1(text, row.latin1[lang], problem) ||
                    !CheckButtonMarkup(row.latin1[lang], problem)) {
                    error = what + problem;
                    return false;
                }
                // Counted after conversion, so an accented letter that takes two bytes in the
                // table counts as one here.
                if (row.latin1[lang].size() > limit) {
                    error = what + "text is " + std::to_string(row.latin1[lang].size()) +
                            " bytes, the limit is " + std::to_string(limit);
                    return false;
                }
            }
            rows.emplace(key, std::move(row));
        }
    }

    // Counts the keys without a row by the table they belong to. A table that is neither given nor
    // finished only adds to the count, while a given table not listed as unfinished stops the
    // build at its first gap.
    std::map<std::string, size_t> absentByFile;
    for (const std::string& key : keys) {
        if (rows.count(key)) continue;
        const std::string file = FamilyFileOf(key);
        if (presentFiles.count(file) && !unfinished.count(file)) {
            error = file + ": key " + key + " has no row (every language needs a text)";
            return false;
        }
        ++absentByFile[file];
    }
    for (const auto& [file, count] : absentByFile) {
        if (presentFiles.count(file))
            notes.push_back(file + " is unfinished: " + std::to_string(count) +
                            " of its keys have no text yet");
        else
            notes.push_back(file + " is not written yet: its " + std::to_string(count) +
                            " keys are left out");
    }
    for (const std::string& file : unfinished)
        if (presentFiles.count(file) && !absentByFile.count(file))
            notes.push_back(file + " has every key now: take it off unfinished.txt");

    // Walking the keys, not the rows, gives every language the same pairs in the order of
    // keys.txt, each as a key line followed by a text line. A key without a row is left out of all
    // of them, so no key line stands without its text.
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        std::string& out = files[lang];
        out.clear();
        for (const std::string& key : keys) {
            auto row = rows.find(key);
            if (row == rows.end()) continue;
            out += key;
            out += '\n';
            out += row->second.latin1[lang];
            out += '\n';
        }
    }
    return true;
}

namespace {

// Binary mode hands over the bytes unchanged, so carriage returns reach the checks on every
// platform. An empty file reads as empty content, not as an error.
bool ReadFile(const std::filesystem::path& path, std::string& content, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    content = buffer.str();
    return true;
}

}  // namespace

bool ReadTextSources(const std::string& sourceDir, TextSources& sources, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(sourceDir) / "texts";
    sources = TextSources();
    if (!ReadFile(dir / "keys.txt", sources.keys, error)) return false;
    if (!ReadFile(dir / "limits.txt", sources.limits, error)) return false;
    std::error_code ec;
    // This file is optional: when it is absent the list stays empty, and every table given must
    // then be complete.
    if (fs::exists(dir / "unfinished.txt", ec) &&
        !ReadFile(dir / "unfinished.txt", sources.unfinished, error))
        return false;
    std::vector<fs::path> tables;
    // If the directory cannot be opened, the iterator equals the end, the loop does nothing and
    // the test below reports it. Any .tsv is collected whatever its name; BuildStringFiles refuses
    // those that are no family's table.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".tsv") tables.push_back(entry.path());
    if (ec) {
        error = "cannot list " + dir.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified. Sorting makes the first error reported, and which of two
    // repeated rows counts as the earlier, the same on every machine.
    std::sort(tables.begin(), tables.end());
    for (const fs::path& path : tables) {
        TextTable table;
        table.fileName = path.filename().string();
        if (!ReadFile(path, table.content, error)) return false;
        sources.tables.push_back(std::move(table));
    }
    return true;
}

// All languages are built in memory before the output directory is touched, so a mistake in the
// texts leaves the files of the last run in place.
bool WriteTexts(const Options& options, std::string& error) {
    namespace fs = std::filesystem;
    TextSources sources;
    if (!ReadTextSources(options.sourceDir, sources, error)) return false;
    std::error_code ec;

    StringFiles files;
    std::vector<std::string> notes;
    if (!BuildStringFiles(sources, files, notes, error)) return false;
    for (const std::string& note : notes) std::fprintf(stderr, "datagen: texts: %s\n", note.c_str());

    const fs::path outDir = fs::path(options.outDir) / "Localization";
    // An existing directory is no error: the call then returns false with the code clear, which is
    // why the code is tested and not the result.
    fs::create_directories(outDir, ec);
    if (ec) {
        error = "cannot create " + outDir.string() + ": " + ec.message();
        return false;
    }
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const fs::path path = outDir / kStringFileNames[lang];
        // Binary mode keeps each line break a single byte on Windows too, so the output is the
        // same wherever the tool runs.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(files[lang].data(), static_cast<std::streamsize>(files[lang].size()));
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace datagen
