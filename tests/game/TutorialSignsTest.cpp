// The signs of the first tutorial level in a whole game loaded by the real
// loader: a sign near the camera brightens to full and then flickers just
// below it while a far one dims, and a keyboard player whose pad map was
// remapped sees his own keys on the button prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/KeyNames.h"
#include "engine/TextRenderer.h"
#include "game/GameState.h"
#include "level/EntityBackground.h"
#include "tests/game/RunFixture.h"

namespace {

constexpr int32_t kTutorialSignTypes[] = {69, 70, 445};
constexpr int32_t kButtonPromptType = 445;
constexpr float kBrightenReach2 = 25.0f;  // squared distance of a sign that brightens

class TutorialSigns : public RunFixture {
protected:
    // The first tutorial level playing, its picture pages already seen.
    void EnterTheTutorial() {
        StartRun(1, SUB_TO_TUTORIAL);
        game().levelNumber = 0;
        game().tutorialPictureCounter = 100;
        ASSERT_TRUE(
            StepUntil([&] { return game().state == STATE_TUTORIAL && game().irisRadius >= kIrisOpen; }, 600))
            << "state " << game().state;
        ASSERT_EQ(game().levelNumber, 1);
    }
    std::vector<EntityBackground*> Signs(int32_t onlyType = -1) {
        std::vector<EntityBackground*> signs;
        Level& level = *game().level;
        for (int32_t i = 0; i < level.decorationCount && i < kMaxDecorations; ++i) {
            auto* d = dynamic_cast<EntityBackground*>(level.decorations[i]);
            if (!d || std::find(std::begin(kTutorialSignTypes), std::end(kTutorialSignTypes), d->type) ==
                          std::end(kTutorialSignTypes))
                continue;
            if (onlyType < 0 || d->type == onlyType) signs.push_back(d);
        }
        return signs;
    }
    static float Distance2(const EntityBackground& s) {
        const float dx = s.baseX - gCamera->x, dy = s.baseY - gCamera->y;
        return dx * dx + dy * dy;
    }
};

}  // namespace

TEST_F(TutorialSigns, ANearSignBrightensToFullAndFlickersJustBelowItAFarOneDims) {
    EnterTheTutorial();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Signs().empty());
    // The player walks right, up to the first signs; the camera follows him.
    const auto anyNear = [&] {
        for (const EntityBackground* s : Signs())
            if (Distance2(*s) <= kBrightenReach2 - 4.0f) return true;
        return false;
    };
    platform::PadState& pad = backend.input.Pad(0);
    pad.thumbX = 32000;
    int steps = 0;
    // Jumping now and then, over the first lesson's wall.
    ASSERT_TRUE(StepUntil(
        [&] {
            pad.a = (++steps % 30) < 15;
            return anyNear();
        },
        600))
        << "the player never came near a sign: he is at " << game().players[0]->x << ", the camera at "
        << gCamera->x << " " << gCamera->y;
    pad = platform::PadState{};
    for (int i = 0; i < 30; ++i) {
        game().Step();
        ui().EaseFadeOverlay();
    }
    std::vector<float> lowest(Signs().size(), 2.0f), highest(Signs().size(), -1.0f);
    std::vector<bool> reachedFull(Signs().size(), false), dippedAfterFull(Signs().size(), false);
    for (int step = 0; step < 120; ++step) {
        game().Step();
        ui().EaseFadeOverlay();
        const std::vector<EntityBackground*> signs = Signs();
        for (size_t i = 0; i < signs.size(); ++i) {
            const float red = signs[i]->tint[0];
            if (step >= 30) lowest[i] = std::min(lowest[i], red), highest[i] = std::max(highest[i], red);
            if (red >= 0.999f) reachedFull[i] = true;
            if (reachedFull[i] && red < 0.99f) dippedAfterFull[i] = true;
        }
    }
    int nearSigns = 0, farSigns = 0;
    const std::vector<EntityBackground*> signs = Signs();
    for (size_t i = 0; i < signs.size(); ++i) {
        SCOPED_TRACE("sign " + std::to_string(i) + " of type " + std::to_string(signs[i]->type));
        if (Distance2(*signs[i]) <= kBrightenReach2) {
            ++nearSigns;
            EXPECT_TRUE(reachedFull[i]) << "brightens to full";
            EXPECT_TRUE(dippedAfterFull[i]) << "and flickers below it";
            EXPECT_NEAR(lowest[i], 0.95f, 0.011f);
            EXPECT_GE(highest[i], 0.999f);
        } else {
            ++farSigns;
            EXPECT_NEAR(highest[i], 0.5f, 0.051f) << "a far sign dims to a half";
        }
    }
    EXPECT_GT(nearSigns, 0) << "a sign stands by the entrance";
    EXPECT_GT(farSigns, 0);
}

// The whip prompt names the key of the action on the player's own pad
// button. With whip and jump swapped on the pad map, the whip sign still
// shows the whip's key and the jump sign the jump's.
TEST_F(TutorialSigns, AKeyboardPlayerWithARemappedPadSeesHisOwnKeysOnThePrompts) {
    EnterTheTutorial();
    ASSERT_FALSE(HasFatalFailure());
    // The pad goes: player 0 plays on the keyboard.
    backend.input.UnplugPad(0);
    for (int i = 0; i < 3; ++i) {
        game().Step();
        ui().EaseFadeOverlay();
    }
    PlayerInput& keyboard = input().players[0];
    ASSERT_EQ(keyboard.deviceKind, DEVICE_KEYBOARD);
    std::swap(keyboard.padMap[0], keyboard.padMap[1]);  // whip on A, jump on X
    const std::wstring whipKey = GetKeyName(keyboard.keyBindings[BUTTON_WHIP]);
    const std::wstring jumpKey = GetKeyName(keyboard.keyBindings[BUTTON_JUMP]);
    ASSERT_NE(whipKey, jumpKey);
    struct Case {
        int32_t action;
        std::wstring key;
    } const cases[] = {{BUTTON_WHIP, whipKey}, {BUTTON_JUMP, jumpKey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        EntityBackground* prompt = nullptr;
        for (EntityBackground* s : Signs(kButtonPromptType))
            if (s->slot == c.action) prompt = s;
        ASSERT_NE(prompt, nullptr) << "the first tutorial level asks for the action";
        // The camera by the prompt, as when the player walks up to it.
        gCamera->x = prompt->baseX;
        gCamera->y = prompt->baseY;
        TextRenderer& texts = *game().textRenderer;
        texts.DeleteAll();
        ui().DrawWorldButtonPrompts();
        // The key name drawn on the prompt's cap: the key-name item nearest to
        // the prompt's place on the screen (other prompts in reach get theirs).
        const float sx = prompt->x - (gCamera->x - 10.0f);
        const TextItem* name = nullptr;
        for (int32_t i = 0; i < texts.itemCount; ++i) {
            const TextItem* item = texts.items[i];
            if (!item || item->font != kFontKid) continue;
            if (!name || std::fabs(item->x - sx) < std::fabs(name->x - sx)) name = item;
        }
        ASSERT_NE(name, nullptr) << "no key cap named";
        EXPECT_LT(std::fabs(name->x - sx), 1.0f);
        EXPECT_EQ(std::wstring(name->text), c.key);
    }
}
