// The real executable in a real X server: the built game is started under a
// private Xvfb display, driven with key presses sent through the server
// (xdotool), followed by the state changes and step counts it prints on
// request, and closed as a window manager's close button closes a window: from
// the language choice through the intro, the title, the main menu, character
// selection and the camp into level 1. It runs in a folder of its own (a hard
// link of the executable and a Data folder of links to the built data), so its
// configuration file and save are its own. Every wait is counted in the game's
// own steps, so a machine that draws slowly (a software rasterizer on two busy
// cores) only makes the run longer; the clock only tells a game that has hung.
#include <gtest/gtest.h>

// Xlib defines None and Bool as macros: it comes after the test framework.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/SaveData.h"
#include "game/SaveFile.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Starts argv with the given extra environment; stdout and stderr of the
// child go to outFd when it is not -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd,
            int keepFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, 2);
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    }
    (void)keepFd;
    // The test program's own environment, less what it set for itself (the
    // offscreen video driver of the other tests) and what env replaces.
    std::vector<std::string> all;
    auto key = [](const std::string& e) { return e.substr(0, e.find('=')); };
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = key(entry) == "SDL_VIDEODRIVER";
        for (const std::string& mine : env) replaced = replaced || key(mine) == key(entry);
        if (!replaced) all.push_back(entry);
    }
    for (const std::string& e : env) all.push_back(e);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : all) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

int RunAndWait(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    const int devnull = open("/dev/null", O_WRONLY);
    const pid_t pid = Spawn(argv, env, devnull);
    close(devnull);
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The private X server, on the first free display number it finds.
class XServer {
public:
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24",
                      "-nolisten", "tcp", "-noreset"},
                     {}, -1);
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return false;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 60000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        display_ = ":" + number;
        return true;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The game's own window on the display: the top-level window whose name is
// the game's title.
Window FindGameWindow(Display* display) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strstr(name, "Tarvoxen")) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// What a window manager sends when its close button is pressed.
bool SendCloseRequest(const std::string& displayName) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return false;
    const Window window = FindGameWindow(display);
    bool sent = false;
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
        XFlush(display);
    }
    XCloseDisplay(display);
    return sent;
}

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"Xvfb", "xdotool"})
            ASSERT_TRUE(OnPath(program)) << program << " is missing: scripts/deps.sh installs it";
        folder = fs::absolute("system-run-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "Data");
        fs::create_directories(folder / "save");
        const fs::path exe = TARVOXEN_EXE;
        std::error_code ec;
        fs::create_hard_link(exe, folder / "tarvoxen", ec);
        if (ec) fs::copy_file(exe, folder / "tarvoxen");
        for (const fs::directory_entry& entry : fs::directory_iterator(TARVOXEN_DATA_DIR)) {
            if (entry.path().filename() == "config.txt") continue;
            fs::create_symlink(entry.path(), folder / "Data" / entry.path().filename());
        }
    }
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        if (out >= 0) close(out);
        if (!HasFailure()) fs::remove_all(folder);
    }

    // Reads what the game printed within timeoutMs; false once it has closed
    // its output.
    bool ReadOutput(int timeoutMs) {
        pollfd p{out, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return true;
        char buffer[4096];
        const ssize_t n = read(out, buffer, sizeof buffer);
        if (n <= 0) return false;
        lastOutput = Clock::now();
        printed.append(buffer, size_t(n));
        size_t end;
        while ((end = printed.find('\n', scanned)) != std::string::npos) {
            const std::string line = printed.substr(scanned, end - scanned);
            scanned = end + 1;
            if (line.rfind("state ", 0) == 0) states.push_back(line.substr(6));
            if (line.rfind("steps ", 0) == 0) stepsRun = std::atoll(line.c_str() + 6);
        }
        return true;
    }
    // Follows the game until done() holds, running between reads; false once
    // the game has played `steps` more steps without it, closed its output or
    // printed nothing for kSilence (it prints its step count every 5 steps).
    bool Until(const std::function<bool()>& done, int64_t steps, const std::function<void()>& between = {}) {
        const int64_t limit = stepsRun + steps;
        while (!done()) {
            if (stepsRun > limit || Clock::now() - lastOutput > kSilence) return false;
            if (between) between();
            if (!ReadOutput(50)) return done();
        }
        return true;
    }
    // The game plays `count` more steps.
    bool Steps(int64_t count) {
        const int64_t target = stepsRun + count;
        return Until([&] { return stepsRun >= target; }, count + 10);
    }
    // A state printed after the last one waited for: the states up to it are
    // then passed, so a state entered twice (the camp opens with a fade-in
    // that hands back to it) is waited for twice.
    bool WaitFor(const std::string& state, int64_t steps) {
        size_t at = 0;
        const bool found = Until(
            [&] {
                for (at = seen; at < states.size(); ++at)
                    if (states[at] == state) return true;
                return false;
            },
            steps);
        if (found) seen = at + 1;
        return found;
    }
    bool NewState() const { return states.size() > seen; }

    // A key held for a few steps and let go for a few, so that the game
    // reads both edges however long its frames take.
    bool Press(const char* key) { return KeyDown(key, true) && Steps(5) && KeyDown(key, false) && Steps(5); }
    bool KeyDown(const char* key, bool down) {
        return RunAndWait({"xdotool", down ? "keydown" : "keyup", key}, env) == 0;
    }
    // Presses key (none: only waits) every periodSteps steps until the game
    // prints a state after the last one waited for.
    bool PressUntilNewState(const char* key, int64_t steps, int64_t periodSteps) {
        int64_t next = stepsRun;
        return Until([&] { return NewState(); }, steps,
                     [&] {
                         if (!key || stepsRun < next) return;
                         next = stepsRun + periodSteps;
                         Press(key);
                     });
    }
    // The game plays `count` steps in the state it is in, key pressed every
    // periodSteps steps.
    bool StaysFor(int64_t count, const char* key = nullptr, int64_t periodSteps = 30) {
        const int64_t target = stepsRun + count;
        int64_t next = stepsRun;
        Until([&] { return NewState() || stepsRun >= target; }, count + 10,
              [&] {
                  if (!key || stepsRun < next) return;
                  next = stepsRun + periodSteps;
                  Press(key);
              });
        return !NewState() && stepsRun >= target;
    }
    std::string Trace() const {
        std::string all;
        for (const std::string& s : states) all += s + " ";
        return all + "\n--- printed ---\n" + printed;
    }

    fs::path folder;
    std::vector<std::string> env;
    pid_t game = -1;
    int out = -1;
    std::string printed;
    size_t scanned = 0;
    std::vector<std::string> states;
    size_t seen = 0;       // states before this one have been waited past
    int64_t stepsRun = 0;  // as the game last printed it
    Clock::time_point lastOutput = Clock::now();
    // Loading the data before the first step prints nothing for a while; a
    // game silent for this long has hung.
    static constexpr std::chrono::minutes kSilence{5};
};

TEST_F(RealWindowTest, StartsARunWithKeysPlaysLevelOneAndClosesCleanlyFromTheWindowManager) {
    XServer server;
    ASSERT_TRUE(server.Start()) << "Xvfb did not start";
    env = {"DISPLAY=" + server.Display(), "XDG_DATA_HOME=" + (folder / "save").string(),
           "TARVOXEN_TRACE_STATES=1", "SDL_AUDIODRIVER=dummy"};
    // A player's save from earlier runs: it must come through the session whole.
    const fs::path saveFolder = folder / "save" / "tarvoxen";
    fs::create_directories(saveFolder);
    SetSaveFolder(saveFolder.string());
    SaveData earlier;
    earlier.SetDefaults();
    earlier.plays = 7;
    earlier.wins = 2;
    earlier.campProgress = 2;  // the camp's main door stands open
    ASSERT_TRUE(WriteSaveBlock(earlier));
    SetSaveFolder("");

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    game = Spawn({(folder / "tarvoxen").string()}, env, fds[1]);
    close(fds[1]);
    out = fds[0];
    ASSERT_GT(game, 0);

    // Limits in steps (60 a second of play), far above what each screen takes.
    ASSERT_TRUE(WaitFor("LANGUAGE_SELECT", 3600)) << Trace();
    // The window takes the keyboard: there is no window manager to give it.
    ASSERT_EQ(RunAndWait({"xdotool", "search", "--sync", "--name", "Tarvoxen", "windowfocus", "--sync"}, env),
              0);
    ASSERT_TRUE(PressUntilNewState("Return", 3600, 40)) << Trace();  // English is the first choice
    ASSERT_TRUE(WaitFor("INTRO", 3600)) << Trace();
    ASSERT_TRUE(PressUntilNewState("Return", 7200, 40)) << Trace();
    ASSERT_TRUE(WaitFor("TITLE", 1200)) << Trace();
    ASSERT_TRUE(PressUntilNewState("Escape", 7200, 60)) << Trace();  // start
    ASSERT_TRUE(WaitFor("MAINMENU", 2400)) << Trace();
    // The main menu stands a few seconds, taking no key.
    ASSERT_TRUE(StaysFor(180)) << Trace();
    // Play, then adventure, once the menu has faded in behind its door.
    ASSERT_TRUE(PressUntilNewState("Return", 10800, 90)) << Trace();
    ASSERT_TRUE(WaitFor("CHARSELECT", 2400)) << Trace();
    // The keyboard player joins, picks the character at the door and starts.
    ASSERT_TRUE(PressUntilNewState("z", 7200, 90)) << Trace();
    // The camp is handed over with its iris closed; its fade-in opens it and
    // hands back to the camp.
    ASSERT_TRUE(WaitFor("LOBBY", 7200)) << Trace();
    ASSERT_TRUE(WaitFor("LEVEL_FADE_IN", 7200)) << Trace();
    ASSERT_TRUE(WaitFor("LOBBY", 7200)) << Trace();
    // Once the arrival is over, the player walks left to the main door and
    // presses the door button on it.
    ASSERT_TRUE(KeyDown("Left", true));
    const bool left = PressUntilNewState("space", 10800, 0);
    KeyDown("Left", false);
    ASSERT_TRUE(left) << Trace();
    // The loader builds the level, the iris opens on it, and play goes on.
    ASSERT_TRUE(WaitFor("LEVEL_FADE_IN", 7200)) << Trace();
    ASSERT_TRUE(WaitFor("PLAYING", 7200)) << Trace();
    // Level 1 is played: the player runs about.
    ASSERT_TRUE(KeyDown("Right", true));
    EXPECT_TRUE(StaysFor(120, "z", 30)) << Trace();
    KeyDown("Right", false);

    ASSERT_TRUE(SendCloseRequest(server.Display()));
    int status = -1;
    // Closing prints nothing more: only the clock can tell a game that never closes.
    const auto end = Clock::now() + std::chrono::minutes(2);
    pid_t done = 0;
    while (Clock::now() < end && (done = waitpid(game, &status, WNOHANG)) == 0) ReadOutput(50);
    ASSERT_EQ(done, game) << "the game did not close" << Trace();
    game = -1;
    ASSERT_TRUE(WIFEXITED(status)) << Trace();
    EXPECT_EQ(WEXITSTATUS(status), 0) << Trace();

    std::ifstream config(folder / "Data" / "config.txt");
    ASSERT_TRUE(config.good()) << "the language choice wrote the configuration";
    std::stringstream text;
    text << config.rdbuf();
    EXPECT_NE(text.str().find("Language:\n0\n"), std::string::npos) << text.str();
    // The save is whole: the game's own reader takes it, with the earlier runs.
    SaveData block;
    std::string reason;
    ASSERT_TRUE(ReadSaveFile((saveFolder / "tarvoxen_save.sav").string(), block, &reason)) << reason;
    EXPECT_EQ(block.plays, 7);
    EXPECT_EQ(block.wins, 2);
}

}  // namespace
