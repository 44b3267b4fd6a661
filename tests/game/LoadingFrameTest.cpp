// The loading frame goes through the device: the scene target cleared white,
// then scaled onto the back buffer, point-sampled exactly when the screen is
// 1280 wide (pixel for pixel) and filtered otherwise.
#include <gtest/gtest.h>

#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

class LoadingFrameTest : public testing_support::RenderTest {};

TEST_F(LoadingFrameTest, FinalBlitIsPointSampledOnlyAt1280Wide) {
    struct Case {
        int width, height;
        platform::TextureFilter filter;
        float frameHeight;  // tiles
    };
    const Case cases[] = {
        {1280, 720, platform::TextureFilter::Point, 11.25f},
        {1920, 1080, platform::TextureFilter::Linear, 11.25f},
        {1280, 1024, platform::TextureFilter::Point, 1280.0f / 1024 * 0.5625f * 11.25f},
    };
    // The logo as it stands once it has faded in: faded out, it is not drawn.
    ASSERT_NE(gGame->userInterface, nullptr);
    UserInterface& ui = *gGame->userInterface;
    for (int i = 0; i < ui.propCount && i < kMaxProps; ++i)
        if (auto* prop = static_cast<EntityBackground*>(ui.props[i]); prop && prop->layer == LAYER_LOGO)
            prop->alpha = 1;
    for (const Case& c : cases) {
        Config::screenWidth = c.width;
        Config::screenHeight = c.height;
        device().ClearLog();
        RenderLoadingFrame(0);
        ASSERT_EQ(device().draws.size(), 2u) << "the start-up logo, then the blit; " << c.width;
        const auto& d = device().draws.back();
        EXPECT_EQ(d.target, 0u) << "drawn into the back buffer";
        EXPECT_EQ(d.diffuse, RenderState::sceneTarget);
        EXPECT_EQ(d.pass, 6);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(d.filter[s], c.filter) << c.width << " sampler " << s;
        EXPECT_EQ(device().SamplerFilter(0), platform::TextureFilter::Linear) << "restored";
        EXPECT_FLOAT_EQ(d.matObj.m[1][1], c.frameHeight) << c.width << "x" << c.height;
        EXPECT_EQ(device().Count(platform::CallType::Present), 1);
        bool clearedWhite = false;
        for (const auto& call : device().calls)
            clearedWhite |= call.type == platform::CallType::Clear &&
                            call.value == static_cast<int>(RenderState::sceneTarget) &&
                            call.object == 0xffffffffu;
        EXPECT_TRUE(clearedWhite);
    }
}

}  // namespace
