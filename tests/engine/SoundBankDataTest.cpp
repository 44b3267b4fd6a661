// The generated Data/ through the game's own loaders: every recipe is in the
// bank and loads, every music stream opens as a loop of a sensible length, and
// the two deathmatch layers are exactly as long as each other.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/SoundSystem.h"
#include "platform/audio/NullAudioSink.h"
#include "platform/audio/OggStream.h"
#include "platform/audio/SoftwareMixer.h"
#include "tools/datagen/Generator.h"
#include "tools/datagen/MusicSequencer.h"
#include "tools/datagen/SoundRecipes.h"

namespace {

// The sound system gets the folder above the data folder as its root, with a trailing slash,
// because its own paths begin with Data/.
const std::string kRoot = std::string(TARVOXEN_DATA_DIR) + "/../";

TEST(SoundBankData, EveryRecipeIsInTheBankOnce) {
    platform::NullAudioSink sink;
    // Declared in order of use: destruction runs backwards, so the sound system goes before the
    // mixer it points to, and the mixer before its sink.
    platform::SoftwareMixer mixer(sink);
    SoundSystem sounds(&mixer, kRoot);
    const auto& recipes = datagen::SoundRecipes();
    // Equal counts, together with unique names that are all found below, leave no room for a bank
    // entry without a recipe.
    EXPECT_EQ(sounds.soundCount, static_cast<int>(recipes.size()));
    EXPECT_EQ(recipes.size(), 230u);
    std::set<std::string> names;
    for (const datagen::SoundRecipe& r : recipes) {
        EXPECT_TRUE(names.insert(r.name).second) << r.name << " twice";
        SoundRecord* record = sounds.FindSound(r.name);
        ASSERT_NE(record, nullptr) << r.name;
        EXPECT_EQ(record->reverbRoom, r.room);
        EXPECT_EQ(record->pitchVariation, r.pitchVariation);
    }
}

TEST(SoundBankData, SoundsAreShortAudibleAndUnclipped) {
    for (const datagen::SoundRecipe& r : datagen::SoundRecipes()) {
        // The sound is rendered afresh from its recipe and decoded in memory; the bank file isn't
        // read here.
        const std::vector<uint8_t> wav = datagen::MakeSoundWav(r);
        platform::DecodedSound decoded;
        ASSERT_TRUE(platform::DecodeSound(wav.data(), wav.size(), decoded)) << r.name;
        // The limits of 0.02 and 5 seconds are 882 and 220500 frames.
        const double seconds = decoded.Frames() / 44100.0;
        EXPECT_GT(seconds, 0.02) << r.name;
        EXPECT_LT(seconds, 5.0) << r.name;
        float peak = 0.0f;
        for (float s : decoded.samples) peak = std::max(peak, std::fabs(s));
        // A recipe with peak 0.8 has to come out between 0.4 and 0.81.
        EXPECT_LE(peak, r.peak + 0.01f) << r.name;  // never clipped
        EXPECT_GE(peak, 0.5f * r.peak) << r.name;   // the edge fades take little
    }
}

TEST(SoundBankData, EveryMusicStreamIsASensibleLoop) {
    const std::vector<datagen::TrackStyle> tracks = datagen::MusicTracks();
    EXPECT_EQ(tracks.size(), 56u);
    // The start values differ on purpose: if neither deathmatch track were in the list, the final
    // comparison would still fail.
    int64_t melody = -1, drums = -2;
    for (const datagen::TrackStyle& t : tracks) {
        std::unique_ptr<platform::OggStream> stream =
            platform::OggStream::Open(std::string(TARVOXEN_DATA_DIR) + "/Music/" + t.name, true);
        ASSERT_TRUE(stream) << t.name;
        EXPECT_EQ(stream->Rate(), 44100) << t.name;
        // Lengths are compared in whole frames, without tolerance. The limits below are 661500 and
        // 1764000 frames.
        EXPECT_EQ(stream->LengthFrames(), datagen::TrackFrames(t)) << t.name;
        const double seconds = stream->LengthFrames() / 44100.0;
        EXPECT_GE(seconds, 15.0) << t.name;
        EXPECT_LE(seconds, 40.0) << t.name;
        if (std::string(t.name) == "Deathmatch_melody.ogg") melody = stream->LengthFrames();
        if (std::string(t.name) == "Deathmatch_drums.ogg") drums = stream->LengthFrames();
    }
    // Both layers loop, so a difference of even one frame would add up with each round.
    EXPECT_EQ(melody, drums);
}

}  // namespace
