// tarvtool props: runs one decoration's or screen prop's script on the
// headless backend and prints its fields step by step, so a slide, fade,
// frame cycle or door sequence can be read off as numbers.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/HeadlessGame.h"

namespace devtool {

// Steps a single prop built from the command-line options and prints its fields as a table. The
// prop is a local object whose Update is called directly; the entity list is not stepped, so
// nothing else in the world advances between rows. Returns 2 when --type is missing, 1 when the
// data folder can't be found and 0 after a run.
int RunProps(const Args& args) {
    const std::string typeText = Option(args, "--type", "");
    if (typeText.empty()) {
        std::fprintf(stderr, "props: give --type N\n");
        return 2;
    }
    if (!InScratchRoot()) {
        std::fprintf(stderr, "props: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    // The scene set-up may write the config; leave the folder as it was.
    HeadlessGame session;
    // The session has to exist before gGame is dereferenced, and being declared ahead of the prop
    // it is also destroyed after it.
    Game& game = *gGame;
    game.state = std::atoi(Option(args, "--state", std::to_string(STATE_PLAYING)).c_str());
    // --row is read only together with --main-menu, and both are ignored when there is no user
    // interface.
    if (UserInterface* ui = game.userInterface; ui && Flag(args, "--main-menu")) {
        ui->currentMenu = ui->mainMenu;
        if (ui->mainMenu) ui->mainMenu->selected = std::atoi(Option(args, "--row", "0").c_str());
    }

    // Text that isn't a number becomes 0 through atof, with no error.
    const auto number = [&](const char* name, const char* fallback) {
        return static_cast<float>(std::atof(Option(args, name, fallback).c_str()));
    };
    EntityBackground prop(number("--x", "0"), number("--y", "0"), number("--w", "1"), number("--h", "1"));
    prop.type = std::atoi(typeText.c_str());
    prop.layer = std::atoi(Option(args, "--layer", "0").c_str());
    prop.phase = std::atoi(Option(args, "--phase", "0").c_str());
    prop.slot = std::atoi(Option(args, "--slot", "0").c_str());
    prop.param = number("--param", "0");
    prop.alpha = number("--alpha", "1");
    const std::string textureText = Option(args, "--texture", "");
    // Testing the text rather than the number keeps id 0 usable as a texture.
    if (!textureText.empty()) {
        prop.texture = game.textureManager->FindById(std::atoi(textureText.c_str()));
        prop.SetTextureMode(2);
    }
    const int steps = std::atoi(Option(args, "--steps", "60").c_str());
    // At least 1, since the loop takes the remainder by it and 0 would divide by zero.
    const int every = std::max(1, std::atoi(Option(args, "--every", "1").c_str()));

    std::printf("step      x        y      width   height  alpha  angle  frame phase slot  param  counter\n");
    for (int step = 1; step <= steps; ++step) {
        prop.Update();
        // The last step is printed even off the interval: --steps 10 --every 4 gives rows 4, 8 and
        // 10.
        if (step % every != 0 && step != steps) continue;
        std::printf("%4d %8.3f %8.3f %7.3f %7.3f %6.3f %6.3f %5d %5d %5d %7.4f %4d\n", step, double(prop.x),
                    double(prop.y), double(prop.width), double(prop.height), double(prop.alpha),
                    double(prop.angle), prop.frame, prop.phase, prop.slot, double(prop.param),
                    prop.stepCounter);
    }
    // Counts the whole list, including entities present before the first step.
    std::printf("entities in the world after the run: %d\n", game.entityList ? game.entityList->count : 0);

    return 0;
}

}  // namespace devtool
