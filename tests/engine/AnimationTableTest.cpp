/*
 * Checks how AnimationTable reads its text format, in which a line starting with "!" opens a group
 * and each line of six integers defines one entry of it. Some tests go through Load, which reads
 * the file from disk and throws a fatal error when it is missing or bad; the others hand text to
 * Parse, which returns false with a reason. Results are read back through Entry and Group, where
 * an id of -1 marks an undefined entry. The last test damages a good table at random and checks
 * that whatever still parses keeps to the table's bounds.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/AnimationTable.h"
#include "tests/support/TestSupport.h"

namespace {

// The length is passed along with the bytes, so the text's end comes from its size and not from a
// terminator.
bool Parse(AnimationTable& table, const std::string& text, std::string& error) {
    return table.Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

class AnimationTableTest : public testing_support::HeadlessTest {
protected:
    // A new fixture object is made for each test, so each one gets its own scratch folder.
    testing_support::ScratchFolder folder;
};

TEST_F(AnimationTableTest, MissingFileIsFatal) {
    AnimationTable table;
    try {
        table.Load();
        // Reached only if Load returns normally. The try block is used instead of EXPECT_THROW so
        // that the message can be compared too.
        FAIL() << "no fatal error";
    } catch (const FatalErrorException& e) {
        EXPECT_EQ(e.message, "Error initializing animation data.");
    }
}

TEST_F(AnimationTableTest, ReadsGroupsAndEntriesWithGaps) {
    std::filesystem::create_directories("Data/Animations");
    // The first number is the entry's index in its group, so entries may come in any order and
    // leave gaps: here 3 comes before 0, and 1 is never defined. The next four are first frame,
    // last frame, ticks per frame and loop frame.
    testing_support::WriteText("Data/Animations/allanimations.wad",
                               "!A\n3 10 13 4 10 0\n0 1 1 8 1 0\n!B\n39 -5 7 2 7 99\n");
    AnimationTable table;
    table.Load();
    EXPECT_EQ(table.GroupCount(), 2);
    const AnimEntry& e = table.Entry(0, 3);
    EXPECT_EQ(e.id, 3);
    EXPECT_EQ(e.firstFrame, 10);
    EXPECT_EQ(e.lastFrame, 13);
    EXPECT_EQ(e.ticksPerFrame, 4);
    EXPECT_EQ(e.loopFrame, 10);
    EXPECT_EQ(table.Entry(0, 0).firstFrame, 1);
    EXPECT_EQ(table.Entry(0, 1).id, -1) << "a gap stays undefined";
    EXPECT_EQ(table.Entry(0, 1).firstFrame, 0);
    EXPECT_EQ(table.Entry(1, 39).firstFrame, -5);
    // Two groups were read, so index 2 is past the count but within the capacity of 80: Group
    // still returns entries there, all undefined ones like this, and not null.
    EXPECT_EQ(table.Group(2)[0].id, -1);
}

TEST_F(AnimationTableTest, FormatEdgeCases) {
    struct Case {
        const char* what;
        std::string text;
        int group, index, first;  // expected firstFrame of that entry (-1 id: undefined)
        // When false, the entry must have id -1, and first is then the 0 of an untouched entry.
        bool defined;
    } cases[] = {
        {"two headers in a row", "!A\n!B\n0 5 6 1 5 0\n", 1, 0, 5, true},
        {"first of two headers stays empty", "!A\n!B\n0 5 6 1 5 0\n", 0, 0, 0, false},
        {"later definition wins", "!A\n2 1 1 1 1 0\n2 9 9 1 9 0\n", 0, 2, 9, true},
        {"CR LF line ends", "!A\r\n4 7 8 2 7 0\r\n!B\r\n1 3 3 1 3 0\r\n", 1, 1, 3, true},
        {"no newline at the end", "!A\n5 2 4 3 2 0", 0, 5, 2, true},
        {"trailing blank lines", "!A\n6 1 2 3 1 0\n\n\n", 0, 6, 1, true},
    };
    for (const Case& c : cases) {
        AnimationTable table;
        std::string error;
        ASSERT_TRUE(Parse(table, c.text, error)) << c.what << ": " << error;
        EXPECT_EQ(table.Entry(c.group, c.index).id, c.defined ? c.index : -1) << c.what;
        EXPECT_EQ(table.Entry(c.group, c.index).firstFrame, c.first) << c.what;
    }
}

TEST_F(AnimationTableTest, InvalidDataIsRefused) {
    std::string many;
    // This makes 81 groups, one over the capacity.
    for (int i = 0; i < 81; ++i) many += "!x\n0 0 0 1 0 0\n";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"entry before the first group", "\n0 1 1 1 1 0\n!A\n", "before the first group"},
        {"id past the group", "!A\n40 1 1 1 1 0\n", "outside 0..39"},
        {"negative id", "!A\n-1 1 1 1 1 0\n", "outside 0..39"},
        {"more than 80 groups", many, "more than 80"},
        {"short line", "!A\n1 2 3\n", "not six integers"},
        {"words", "!A\nwalk 1 2 3 4 5\n", "not six integers"},
        {"number too large", "!A\n1 99999999999 1 1 1 0\n", "not six integers"},
    };
    for (const Case& c : cases) {
        AnimationTable table;
        std::string error;
        EXPECT_FALSE(Parse(table, c.text, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // Entry 0 of group 0 is valid in the "more than 80 groups" text, so this shows that
        // entries read before the fault are dropped too.
        EXPECT_EQ(table.Entry(0, 0).id, -1) << "a refused file leaves the table empty";
    }
    std::filesystem::create_directories("Data/Animations");
    // Id 77 is outside 0..39. Load must turn Parse's refusal into the fatal error instead of going
    // on with an empty table.
    testing_support::WriteText("Data/Animations/allanimations.wad", "!A\n77 1 1 1 1 0\n");
    AnimationTable table;
    EXPECT_THROW(table.Load(), FatalErrorException);
}

TEST_F(AnimationTableTest, EntryIndexWrapsIntoTheGroup) {
    AnimationTable table;
    std::string error;
    ASSERT_TRUE(Parse(table, "!A\n1 11 12 3 11 0\n39 5 5 1 5 0\n", error));
    // The index wraps modulo 40 in both directions: 41 gives 1, -1 gives 39 and -39 gives 1. The
    // C++ remainder of a negative number is negative or zero, so a plain % would not be enough.
    EXPECT_EQ(table.Entry(0, 41).firstFrame, 11);
    EXPECT_EQ(table.Entry(0, -1).firstFrame, 5);
    EXPECT_EQ(table.Entry(0, -39).firstFrame, 11);
    EXPECT_EQ(table.Group(80), nullptr);
    EXPECT_EQ(table.Group(-1), nullptr);
    // Group numbers do not wrap: 85 would otherwise land on group 5. An undefined entry comes back
    // instead, so callers need no null check here.
    EXPECT_EQ(table.Entry(85, 1).id, -1);
}

// Random damage to a good table never writes outside it nor crashes; a file
// that parses defines only ids 0..39 of at most 80 groups.
TEST_F(AnimationTableTest, DamagedFileFuzz) {
    std::string good;
    for (int g = 0; g < 6; ++g) {
        good += "!";
        good += char('A' + g);
        good += "\n";
        for (int i = 0; i < 40; i += 3)
            good += std::to_string(i) + " " + std::to_string(i * 2) + " " + std::to_string(i * 2 + 3) +
                    " 4 " + std::to_string(i * 2) + " 0\n";
    }
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(99);
    // These characters are ones the format gives meaning to, plus a few it does not, so edits hit
    // line ends, signs and group marks often. The sizeof below is reduced by one to leave out the
    // terminator.
    const char alphabet[] = "0123456789 !\n\r-+x";
    int accepted = 0;
    for (int round = 0; round < 600; ++round) {
        std::string text = good;
        const int edits = 1 + int(rng() % 8);
        // Erasing could empty the text, and the remainder by a size of zero is undefined.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    text[at] = alphabet[rng() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    text.erase(at, 1 + rng() % 5);
                    break;
                default:
                    // Inserts a run of 1 to 12 copies of one character; a run of digits can push a
                    // number past the range of int.
                    text.insert(at, std::string(1 + rng() % 12, alphabet[rng() % (sizeof alphabet - 1)]));
                    break;
            }
        }
        AnimationTable table;
        std::string error;
        if (!Parse(table, text, error)) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++accepted;
        EXPECT_LE(table.GroupCount(), kAnimationGroupCapacity);
        // Goes over the full capacity instead of GroupCount, so a write into a group beyond the
        // count would show up as well.
        for (int g = 0; g < kAnimationGroupCapacity; ++g)
            for (int i = 0; i < kAnimationsPerGroup; ++i) {
                const int id = table.Entry(g, i).id;
                EXPECT_TRUE(id == -1 || id == i);
            }
    }
    // Without an accepted round, the bounds checks above would never have run.
    EXPECT_GT(accepted, 0) << "some damage is harmless (a changed digit)";
}

}  // namespace
