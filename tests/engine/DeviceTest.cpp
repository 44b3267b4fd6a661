// Device creation with its fallbacks, the resources it makes, the fatal paths,
// release and reset, on the recording device.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Batches.h"
#include "engine/TextureManager.h"
#include "tests/engine/RenderTestSupport.h"

using platform::CallType;
using platform::TargetFormat;

namespace {

// SetUp creates no device. Tests first set Config, the mode list or the faults to inject, and then
// call InitDirect3D and, where they need buffers and the effect, InitScene. The results are read
// from the static RenderState and from the recording device.
class DeviceStartTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Config::ResetToBuiltIn();
        Config::windowed = 1;
        Config::preferredRefreshRate = 0;
        RenderState::deviceLost = 0;
        RenderState::drawEnabled = 1;
    }
    void TearDown() override {
        // The same order as a real shutdown: targets and buffers go first, while the device still
        // exists, and then the effect and the device. This also runs after tests that have already
        // released everything or never got a device, so both calls must cope with having nothing
        // to release.
        ReleaseRenderTargets();
        ReleaseSceneResources(true);
        HeadlessTest::TearDown();
    }
    // Turns a fatal error into its message; an empty string means the step did not fail fatally.
    // The step's return value is dropped.
    std::string FatalMessage(int32_t (*step)()) {
        try {
            step();
        } catch (const FatalErrorException& e) {
            return e.message;
        }
        return "";
    }
    platform::RecordingDevice& device() { return backend.device; }
};

TEST_F(DeviceStartTest, CreatesTheElevenTargetsInOrder) {
    ASSERT_EQ(InitDirect3D(), 0);
    struct Expected {
        platform::TextureId target;
        int width, height;
        TargetFormat format;
    };
    const Expected expected[] = {
        {RenderState::sceneTarget, 1280, 720, TargetFormat::Opaque},
        {RenderState::altSceneTarget, 1280, 720, TargetFormat::Opaque},
        {RenderState::pageTarget, 1280, 720, TargetFormat::WithAlpha},
        {RenderState::normalTarget, 512, 256, TargetFormat::Rgb565},
        {RenderState::lightSpriteTarget, 512, 256, TargetFormat::Opaque},
        {RenderState::lightMapTarget, 512, 256, TargetFormat::WithAlpha},
        {RenderState::lightAccumTarget, 512, 256, TargetFormat::Opaque},
        {RenderState::backLayerTarget, 1280, 720, TargetFormat::Opaque},
        {RenderState::keptWorldTarget, 1280, 720, TargetFormat::Opaque},
        {RenderState::keptUnderTarget, 1280, 720, TargetFormat::Opaque},
        {RenderState::keptOverTarget, 1280, 720, TargetFormat::WithAlpha},
    };
    // The recording device gives later objects higher ids, so rising ids prove the order of
    // creation. Swapping two targets in InitDirect3D would fail here even if their sizes and
    // formats were right.
    platform::TextureId previous = 0;
    for (const Expected& e : expected) {
        ASSERT_NE(e.target, 0u);
        EXPECT_GT(e.target, previous) << "created out of order";
        previous = e.target;
        const auto& info = device().textures.at(e.target);
        EXPECT_TRUE(info.renderTarget);
        EXPECT_EQ(info.width, e.width);
        EXPECT_EQ(info.height, e.height);
        EXPECT_EQ(info.format, e.format);
    }
}

TEST_F(DeviceStartTest, SceneMakesTheBuffersAndTheUnitQuad) {
    ASSERT_EQ(InitDirect3D(), 0);
    ASSERT_EQ(InitScene(), 0);
    struct Expected {
        platform::BufferId buffer;
        size_t bytes;
    };
    // The unit quad's size follows from its layout: 6 vertices of 5 floats of 4 bytes are 120
    // bytes. The list is in creation order, with the index buffer made third, between the vertex
    // buffers.
    const Expected expected[] = {
        {RenderState::unitQuad, 120},           {RenderState::tileBatch, 921600},
        {RenderState::indexBuffer, 207360},     {RenderState::backgroundBatch, 153600},
        {RenderState::liquidBatch, 30000},      {RenderState::deformBatch, 360000},
        {RenderState::lightSpriteBatch, 92160},
    };
    platform::BufferId previous = 0;
    for (const Expected& e : expected) {
        ASSERT_NE(e.buffer, 0u);
        EXPECT_GT(e.buffer, previous);
        previous = e.buffer;
        EXPECT_EQ(device().buffers.at(e.buffer).size(), e.bytes);
    }
    EXPECT_TRUE(device().indexBuffers.count(RenderState::indexBuffer));
    // Position x, y, z, then texture u, v. Two triangles form a square 64 units wide around the
    // origin and share the corners (32, -32) and (-32, 32). The smaller y goes with v = 0, so
    // changing the sign of one without the other would flip every texture drawn with it.
    const float expectedQuad[6][5] = {{-32, -32, 0, 0, 0}, {-32, 32, 0, 0, 1}, {32, -32, 0, 1, 0},
                                      {32, -32, 0, 1, 0},  {-32, 32, 0, 0, 1}, {32, 32, 0, 1, 1}};
    EXPECT_EQ(
        std::memcmp(device().buffers.at(RenderState::unitQuad).data(), expectedQuad, sizeof expectedQuad), 0);
    EXPECT_EQ(RenderState::declPosUv, platform::VertexLayout::PosUv);
    EXPECT_EQ(RenderState::declLight, platform::VertexLayout::Light);
    EXPECT_EQ(RenderState::declParticle, platform::VertexLayout::Particle);
    ASSERT_NE(RenderState::effect, nullptr);
    // The projection: the frame's corners land on the clip rectangle, z -800..800 on 0..1.
    float out[3];
    // Worked through: 640 / 640 = 1, -360 / 360 = -1 and (-800 + 800) / 1600 = 0. The opposite
    // corner below gives -1, 1 and 1.
    RenderState::projection.TransformPoint(640, -360, -800, out);
    EXPECT_FLOAT_EQ(out[0], 1);
    EXPECT_FLOAT_EQ(out[1], -1);
    EXPECT_FLOAT_EQ(out[2], 0);
    RenderState::projection.TransformPoint(-640, 360, 800, out);
    EXPECT_FLOAT_EQ(out[0], -1);
    EXPECT_FLOAT_EQ(out[1], 1);
    EXPECT_FLOAT_EQ(out[2], 1);
}

// refused and refuseHardware are the faults given to the device; the remaining numbers say how
// many creation attempts that costs and which settings win.
struct FallbackCase {
    const char* name;
    int width, height;
    std::vector<std::pair<int, int>> refused;
    bool refuseHardware;
    int expectedTries;
    int finalWidth, finalHeight;
    bool finalHardware;
};

class DeviceFallbackTest : public DeviceStartTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(DeviceFallbackTest, TriesTheSizesInOrderAndKeepsTheOneThatWorked) {
    const FallbackCase& c = GetParam();
    Config::screenWidth = c.width;
    Config::screenHeight = c.height;
    // The refusals must be in place before InitDirect3D, which makes all its attempts within one
    // call.
    for (const auto& size : c.refused) device().refusedSizes.insert(size);
    device().refuseHardwareProcessing = c.refuseHardware;
    ASSERT_EQ(InitDirect3D(), 0);
    EXPECT_EQ(static_cast<int>(device().createAttempts.size()), c.expectedTries);
    // The size that worked is written back to Config, so later code that reads it agrees with the
    // real device.
    EXPECT_EQ(Config::screenWidth, c.finalWidth);
    EXPECT_EQ(Config::screenHeight, c.finalHeight);
    EXPECT_EQ(device().Params().width, c.finalWidth);
    EXPECT_EQ(device().Params().hardwareVertexProcessing, c.finalHardware);
}

// The order of sizes is the configured one, 1280x720, 1280x800 and 1280x1024, first with hardware
// and then with software vertex processing. In "softwareTo720" four hardware tries fail, the fifth
// try is software at the refused 1600x900, and the sixth succeeds at 1280x720.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DeviceFallbackTest,
    ::testing::Values(
        FallbackCase{"configured", 1920, 1080, {}, false, 1, 1920, 1080, true},
        FallbackCase{"to720", 1600, 900, {{1600, 900}}, false, 2, 1280, 720, true},
        FallbackCase{"to800", 1600, 900, {{1600, 900}, {1280, 720}}, false, 3, 1280, 800, true},
        FallbackCase{
            "to1024", 1600, 900, {{1600, 900}, {1280, 720}, {1280, 800}}, false, 4, 1280, 1024, true},
        // Every hardware try refused: software processing at the configured size.
        FallbackCase{"software", 1600, 900, {}, true, 5, 1600, 900, false},
        FallbackCase{"softwareTo720", 1600, 900, {{1600, 900}}, true, 6, 1280, 720, false}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(DeviceStartTest, ASceneBeginsWithTheRippleAtItsStartAndNothingBound) {
    ASSERT_EQ(InitDirect3D(), 0);
    // What an earlier scene left behind: water drawn for a while, a texture
    // and a stream still remembered as bound.
    SetLiquidScroll(0.3f);
    // The ids are made up; they only have to differ from 0, which stands for nothing bound.
    RenderState::boundTexture = 7;
    RenderState::boundStream = 9;
    ASSERT_EQ(InitScene(), 0);
    EXPECT_FLOAT_EQ(LiquidScroll(), 0.0f);
    EXPECT_EQ(RenderState::boundTexture, 0u);
    EXPECT_EQ(RenderState::boundStream, 0u);
}

TEST_F(DeviceStartTest, AllEightTriesFailingIsFatal) {
    device().refuseAll = true;
    EXPECT_EQ(FatalMessage(InitDirect3D), "Error creating Direct3D9 device.");
    // Four sizes times two kinds of vertex processing make eight attempts, and the count below
    // checks that half of them asked for hardware.
    EXPECT_EQ(device().createAttempts.size(), 8u);
    const int hardware =
        static_cast<int>(std::count_if(device().createAttempts.begin(), device().createAttempts.end(),
                                       [](const auto& p) { return p.hardwareVertexProcessing; }));
    EXPECT_EQ(hardware, 4);
}

TEST_F(DeviceStartTest, FullScreenRefreshRateFollowsThePreferredRate) {
    // 144 Hz is listed for 1280x720 only, so asking for it at 1920x1080 shows that rates are
    // matched within one size and not across the whole list.
    backend.window.modes = {{1920, 1080, 60}, {1920, 1080, 75}, {1280, 720, 60}, {1280, 720, 144}};
    struct Case {
        bool windowed;
        int preferred;
        int width, height;
        int expected;
    };
    const Case cases[] = {
        {false, 0, 1920, 1080, 0},     // no preference: the default rate even in full screen
        {false, 75, 1920, 1080, 75},   // the preferred rate is among the size's modes
        {false, 144, 1920, 1080, 60},  // not among them: the size's first listed rate
        {true, 75, 1920, 1080, 0},     // windowed: always the default
        {false, 75, 1600, 900, 0},     // a size the display does not list
    };
    for (const Case& c : cases) {
        Config::windowed = c.windowed;
        Config::preferredRefreshRate = c.preferred;
        Config::screenWidth = c.width;
        Config::screenHeight = c.height;
        // The modes are listed again for each case, after Config is set and before the parameters
        // are filled in, because the chosen rate depends on both the settings and the list.
        EnumDisplayModes();
        FillPresentParams();
        EXPECT_EQ(RenderState::presentParams.refreshRate, c.expected)
            << c.windowed << " " << c.preferred << " " << c.width;
        EXPECT_EQ(RenderState::presentParams.windowed, c.windowed);
        EXPECT_TRUE(RenderState::presentParams.vsync);
    }
}

TEST_F(DeviceStartTest, ModeListKeepsTheFirstSixtyFourDistinctSizes) {
    backend.window.modes.clear();
    // 140 modes with 70 different sizes, each size at 60 and then 50 Hz. The second entry of a
    // size adds nothing to the list, and the sizes from 864 wide upward do not fit.
    for (int i = 0; i < 70; ++i) {
        backend.window.modes.push_back({800 + i, 600, 60});
        backend.window.modes.push_back({800 + i, 600, 50});
    }
    Config::preferredRefreshRate = 0;
    EnumDisplayModes();
    ASSERT_EQ(RenderState::modeCount, 64);
    EXPECT_EQ(RenderState::modes[0].width, 800);
    // Entry 63 is 800 + 63 = 863 wide, which shows that the repeated sizes took no places. Entry 5
    // below keeps 60, the first rate listed for its size.
    EXPECT_EQ(RenderState::modes[63].width, 863);
    EXPECT_EQ(RenderState::modes[5].refreshRate, 60);
}

TEST_F(DeviceStartTest, ModesOfNoSizeAreLeftOut) {
    // One zero side is enough to drop a mode. The only usable entry is third here but must end up
    // at index 0, so skipped modes may not leave gaps.
    backend.window.modes = {{0, 0, 60}, {1280, 0, 60}, {1280, 720, 60}, {0, 720, 60}};
    EnumDisplayModes();
    ASSERT_EQ(RenderState::modeCount, 1);
    EXPECT_EQ(RenderState::modes[0].width, 1280);
    EXPECT_EQ(RenderState::modes[0].height, 720);
}

// inject sets one fault on the device. It is a plain function pointer, so the lambdas passed for
// it cannot capture anything.
struct FailureCase {
    const char* name;
    void (*inject)(platform::RecordingDevice&);
    const char* message;
};

class DeviceFailureTest : public DeviceStartTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DeviceFailureTest, IsFatalWithItsMessage) {
    GetParam().inject(device());
    std::string message = FatalMessage(InitDirect3D);
    // The fault may strike in either step: render targets are made by InitDirect3D, buffers by
    // InitScene. The second step runs only if the first raised no fatal error, since it needs the
    // device.
    if (message.empty()) message = FatalMessage(InitScene);
    EXPECT_EQ(message, GetParam().message);
}

// The positions count from 0. Of the seven buffers six are vertex buffers, so 0 is the unit quad
// and 5 the light sprite batch; the index buffer has a switch of its own. Failing locks are
// noticed at the unit quad because InitScene fills it.
INSTANTIATE_TEST_SUITE_P(
    Paths, DeviceFailureTest,
    ::testing::Values(
        FailureCase{"firstVertexBuffer", [](platform::RecordingDevice& d) { d.failVertexBufferAt = 0; },
                    "Error creating vertex buffer."},
        FailureCase{"lastVertexBuffer", [](platform::RecordingDevice& d) { d.failVertexBufferAt = 5; },
                    "Error creating vertex buffer."},
        FailureCase{"indexBuffer", [](platform::RecordingDevice& d) { d.failIndexBuffer = true; },
                    "Error creating index buffer."},
        FailureCase{"unitQuadLock", [](platform::RecordingDevice& d) { d.failLocks = true; },
                    "Unable to lock vertex buffer."},
        FailureCase{"renderTarget", [](platform::RecordingDevice& d) { d.failRenderTargetAt = 3; },
                    "Error creating render target."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(DeviceStartTest, MissingOrDamagedEffectIsFatal) {
    ASSERT_EQ(InitDirect3D(), 0);
    testing_support::ScratchFolder folder;
    // Points the loader at a folder with no effect.txt for the missing case; the file written
    // further down is the damaged case.
    RenderState::effectFolder = (folder.path() / "Data").string();
    EXPECT_EQ(FatalMessage(InitScene), "Error initializing shader.");
    testing_support::WriteText(folder.path() / "Data" / "effect.txt", "pass 1 a.vert\n");
    // This call frees the scene's buffers as well as the targets, so the second InitScene does not
    // start on top of what the first one made before it failed.
    ReleaseRenderTargets();
    EXPECT_EQ(FatalMessage(InitScene), "Error initializing shader.");
    EXPECT_EQ(RenderState::effect, nullptr);
}

TEST_F(DeviceStartTest, ShutdownReleasesEverything) {
    ASSERT_EQ(InitDirect3D(), 0);
    ASSERT_EQ(InitScene(), 0);
    EXPECT_EQ(device().LiveObjects(), 21);
    // Despite its name this releases the vertex and index buffers too, which is why the live count
    // falls to 0 here. The handles must also become 0, or a later release would act on objects
    // that are gone.
    ReleaseRenderTargets();
    EXPECT_EQ(device().LiveObjects(), 0);
    EXPECT_EQ(RenderState::sceneTarget, 0u);
    EXPECT_EQ(RenderState::tileBatch, 0u);
    ReleaseSceneResources(true);
    EXPECT_EQ(RenderState::effect, nullptr);
    EXPECT_EQ(RenderState::declPosUv, platform::VertexLayout::None);
    EXPECT_FALSE(device().IsCreated());
    EXPECT_EQ(RenderState::d3d, nullptr);
}

// Unlike the tests above, these begin with the device, the scene resources and a game already in
// place.
class ResetTest : public testing_support::RenderTest {};

TEST_F(ResetTest, ReleasesAndRecreatesEveryResource) {
    Config::screenWidth = 1920;
    Config::screenHeight = 1080;
    // The flags are cleared so that a 1 afterwards can only come from ResetDevice. New buffers are
    // empty, so their contents have to be built again.
    gGame->rebuildTileBatch = 0;
    gGame->rebuildBackgroundBatch = 0;
    gGame->rebuildIndexBuffer = 0;
    gGame->rebuildLiquidBatch = 0;
    gGame->rebuildTileLists = 0;
    // Something in the tile batch that the reset must not keep.
    auto* tiles = static_cast<uint8_t*>(device().Lock(RenderState::tileBatch));
    tiles[0] = 7;
    // These are taken before the reset because the checks compare against them: the scene target
    // needs a new id, and the effect count must grow by exactly one.
    const platform::TextureId oldScene = RenderState::sceneTarget;
    const int effects = device().effectsCreated;
    RenderState::boundTexture = 5;
    // Textures loaded again are live objects too. If the manager reloads 5, the device should hold
    // 21 + 5 = 26.
    const int texturesBefore = gGame->textureManager->texturesCreated;
    ResetDevice();
    EXPECT_EQ(device().Count(CallType::Reset), 1);
    EXPECT_EQ(device().Params().width, 1920);
    EXPECT_EQ(backend.window.desc.width, 1920);
    // The fourteen targets, seven buffers, and the textures the manager loaded again.
    EXPECT_EQ(device().LiveObjects(), 21 + gGame->textureManager->texturesCreated - texturesBefore);
    EXPECT_NE(RenderState::sceneTarget, oldScene);
    EXPECT_EQ(device().effectsCreated, effects + 1);  // loaded again from its file
    EXPECT_EQ(device().buffers.at(RenderState::tileBatch)[0], 0);
    EXPECT_EQ(RenderState::boundTexture, 0u);
    EXPECT_EQ(gGame->textureManager->releases, 1);
    EXPECT_EQ(gGame->textureManager->reloads, 1);
    EXPECT_EQ(gGame->rebuildTileBatch, 1);
    EXPECT_EQ(gGame->rebuildBackgroundBatch, 1);
    EXPECT_EQ(gGame->rebuildIndexBuffer, 1);
    EXPECT_EQ(gGame->rebuildLiquidBatch, 1);
    EXPECT_EQ(gGame->rebuildTileLists, 0);  // the tile draw lists are kept
    // And drawing works on the new resources.
    device().ClearLog();
    // The log has just been cleared, so the single draw expected below is the one made here,
    // between the begin and end calls of its frame and pass.
    BeginFrame();
    SetSceneTarget(0, 1);
    BeginEffectPass(6);
    RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
    EndEffectPass();
    EndFrame();
    // Stops the test if nothing was recorded, since the next lines index the first draw.
    ASSERT_EQ(device().draws.size(), 1u);
    EXPECT_EQ(device().draws[0].target, RenderState::sceneTarget);
    EXPECT_EQ(device().draws[0].pass, 6);
}

TEST_F(ResetTest, AFailedResetIsFatalWithTheDevicesReason) {
    // Three results add their Direct3D name to the message; the general failure has none, so its
    // message ends at the full stop.
    const std::pair<platform::DeviceResult, const char*> cases[] = {
        {platform::DeviceResult::DeviceLost, "Error on device reset. D3DERR_DEVICELOST"},
        {platform::DeviceResult::DriverInternalError, "Error on device reset. D3DERR_DRIVERINTERNALERROR"},
        {platform::DeviceResult::OutOfVideoMemory, "Error on device reset. D3DERR_OUTOFVIDEOMEMORY"},
        {platform::DeviceResult::Failed, "Error on device reset."},
    };
    for (const auto& [result, message] : cases) {
        device().resetResult = result;
        try {
            ResetDevice();
            // Records the failure without leaving the test, so the recovery below still runs and
            // the remaining cases are tried.
            ADD_FAILURE() << message;
        } catch (const FatalErrorException& e) {
            EXPECT_EQ(e.message, message);
        }
        // A failed reset stops partway. The device is told to succeed again and everything is
        // created anew, so the next case starts with a complete set of resources.
        device().resetResult = platform::DeviceResult::Ok;
        InitDirect3D();
        InitScene();
    }
}

TEST_F(ResetTest, CooperativeLevelIsPassedOn) {
    const std::pair<platform::DeviceResult, DeviceStatus> cases[] = {
        {platform::DeviceResult::Ok, DeviceStatus::Ok},
        {platform::DeviceResult::DeviceLost, DeviceStatus::Lost},
        {platform::DeviceResult::DeviceNotReset, DeviceStatus::NotReset},
    };
    for (const auto& [result, status] : cases) {
        // Only the device's answer changes between cases. Lost and NotReset must stay distinct,
        // because a Direct3D 9 device can be reset only once it reports the latter.
        device().cooperativeLevel = result;
        EXPECT_EQ(TestCooperativeLevel(), status);
    }
}

}  // namespace
