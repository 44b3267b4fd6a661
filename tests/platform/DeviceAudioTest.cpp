// The sound device: SDL's dummy driver stands in for a real one; a driver that
// cannot open leaves the game playing silently, never stopped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Audio.h"

namespace {

class DeviceAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        saved = driver ? driver : "";
        hadDriver = driver != nullptr;
    }
    void TearDown() override {
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    std::string saved;
    bool hadDriver = false;
};

TEST_F(DeviceAudioTest, OpensTheDeviceAndTakesSteps) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<platform::Audio> audio = platform::OpenDeviceAudio();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->HasDevice());
    for (int i = 0; i < 20; ++i) audio->Update();  // more than the queue keeps: the rest is dropped
}

TEST_F(DeviceAudioTest, NoDeviceMeansSilenceNotAnError) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<platform::Audio> audio = platform::OpenDeviceAudio();
    ASSERT_TRUE(audio);
    EXPECT_FALSE(audio->HasDevice());
    audio->Update();
}

}  // namespace
