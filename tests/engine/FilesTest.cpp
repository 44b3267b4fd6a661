/*
 * Checks that LoadFile reads a whole file into a byte buffer, that SaveFile writes one block of
 * fixed size, which result codes failures give, and that FatalError shows its message and ends the
 * process. Tests with relative paths create a ScratchFolder first, then place input with
 * WriteText, make the call and compare the bytes. The last test installs a recording window inside
 * a child process, because the call it checks ends the process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "engine/Files.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadText;
using testing_support::ScratchFolder;
using testing_support::WriteText;

TEST(Files, LoadsWholeFileAndSize) {
    ScratchFolder folder;
    // The explicit length of 5 keeps the zero byte in the middle; built from the bare literal, the
    // string would stop after "ab".
    WriteText("Data/a.bin", std::string("ab\0cd", 5));
    std::vector<uint8_t> buffer;
    size_t size = 99;
    ASSERT_EQ(LoadFile("Data/a.bin", buffer, &size), kResultOk);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string("ab\0cd", 5));
}

TEST(Files, EmptyFileLoadsWithSizeZero) {
    ScratchFolder folder;
    WriteText("Data/empty", "");
    // The three old bytes and the size of 7 must both be gone after the load, so a reader that
    // returns early on an empty file fails here.
    std::vector<uint8_t> buffer{1, 2, 3};
    size_t size = 7;
    ASSERT_EQ(LoadFile("Data/empty", buffer, &size), kResultOk);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(buffer.empty());
}

TEST(Files, BackslashesAreFolderSeparators) {
    ScratchFolder folder;
    WriteText("Data/b.txt", "x");
    std::vector<uint8_t> buffer;
    EXPECT_EQ(LoadFile("Data\\b.txt", buffer), kResultOk);
}

TEST(Files, MissingFileResults) {
    ScratchFolder folder;
    std::filesystem::create_directories("game");
    WriteText("game/found.txt", "retried");
    struct Case {
        const char* path;
        int32_t result;
        const char* content;
    } cases[] = {
        {"Data/missing.txt", kResultHandle, nullptr},    // no retry for other names
        {"user00/found.txt", kResultOk, "retried"},      // 'u' + five characters + '/' -> game/...
        {"user00/nothere.txt", kResultHandle, nullptr},  // the retried name starts with 'g': no loop
        {"u", kResultHandle, nullptr},                   // too short to retry
        {"Data", kResultHandle, nullptr},                // a folder is no file
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> buffer;
        // The preset 5 shows that a failed load resets the size to 0 instead of leaving the
        // caller's value.
        size_t size = 5;
        EXPECT_EQ(LoadFile(c.path, buffer, &size), c.result) << c.path;
        if (c.content) {
            EXPECT_EQ(std::string(buffer.begin(), buffer.end()), c.content);
        } else {
            EXPECT_EQ(size, 0u) << c.path;
        }
    }
}

TEST(Files, SaveWritesExactlyTheBlock) {
    ScratchFolder folder;
    std::vector<uint8_t> block(kSaveDataSize);
    // The product is cut to one byte, so i = 37 gives 259 - 256 = 3. The pattern repeats after 256
    // bytes, which exposes shifted or missing data.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7);
    WriteText("Data/save.sav", std::string(10000, 'z'));  // replaced, not appended
    ASSERT_EQ(SaveFile("Data/save.sav", block.data()), kResultOk);
    const std::string written = ReadText("Data/save.sav");
    // This has to stop the test on a short file, or memcmp would read past the end of the string.
    ASSERT_EQ(written.size(), kSaveDataSize);
    EXPECT_EQ(0, std::memcmp(written.data(), block.data(), kSaveDataSize));
}

TEST(Files, SaveIntoMissingFolderFailsAndWritesNothing) {
    ScratchFolder folder;
    std::vector<uint8_t> block(kSaveDataSize);
    EXPECT_EQ(SaveFile("Nowhere/save.sav", block.data()), kResultHandle);
    EXPECT_FALSE(std::filesystem::exists("Nowhere"));
}

TEST(Files, SaveToAFullDiskIsAFailure) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::vector<uint8_t> block(kSaveDataSize);
    // /dev/full can be opened but refuses written data, so the result differs from the
    // kResultHandle of a file that cannot be opened.
    EXPECT_EQ(SaveFile("/dev/full", block.data()), kResultFail);
}

class FatalErrorTest : public testing_support::HeadlessTest {};

TEST_F(FatalErrorTest, MessageBoxHasTheCaptionAndCursorIsShown) {
    SetFatalErrorHandler(nullptr);
    // Run in a child: record what the window saw, then end as FatalError does.
    EXPECT_EXIT(
        {
            struct Probe : platform::HeadlessWindow {
                void ShowMessageBox(const char* caption, const char* text) override {
                    // EXPECT_EXIT matches the child's stderr. The counter starts at -3 and must
                    // already be 0 when the box opens.
                    std::fprintf(stderr, "box[%s|%s] cursor=%d\n", caption, text, cursorCounter);
                }
            };
            static Probe probe;
            probe.cursorCounter = -3;
            struct ProbeBackend : platform::HeadlessBackend {
                // A local class cannot use automatic variables of the block around it, so probe is
                // static.
                platform::Window& GetWindow() override { return probe; }
            };
            static ProbeBackend probeBackend;
            platform::Install(&probeBackend);
            FatalError("Error loading texture pack.");
        },
        ::testing::ExitedWithCode(1),
        "FATAL ERROR: Error loading texture pack.(.|\n)*box\\[FATAL ERROR\\|Error loading texture pack.\\] "
        "cursor=0");
}
