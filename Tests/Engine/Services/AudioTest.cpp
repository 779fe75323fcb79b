/*
 * Plays real sound files through the engine and checks which ones it still counts as playing, what
 * it reports and what it logs. The parameterised tests run twice, with a device that discards the
 * sound and with none, and expect the same answers: a game without sound must behave like one with
 * it. A last test opens a device that must fail and watches where the messages go.
 */
#include "Engine/Services/Audio.h"

#include "Engine/Runtime/Director.h"
#include "Engine/Sdl/Mixer.h"
#include "Engine/Services/Files.h"
#include "Support/CapturedLog.h"
#include "Support/Folders.h"
#include "Support/Heap.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

constexpr const char* kClick = "sound/se/common_btn.mp3";
/// Music of 12.6 seconds and of 8.8.
constexpr const char* kRain = "sound/bgm/bgm_rain.mp3";
constexpr const char* kHouse = "sound/bgm/bgm_house.mp3";

/// With SDL's sound device that plays to nowhere, and with no device at all.
class Sounds : public testing::TestWithParam<bool> {
protected:
    Sounds() {
        files::setAssetRoot(support::sourceFolder() / "Content/Assets");
        // Set before the device is opened, as SDL reads it then. The name "none" fits no driver,
        // so opening fails and audio() gets a null device.
        setenv("SDL_AUDIODRIVER", GetParam() ? "dummy" : "none", 1);
        auto device = openSoundDevice();
        EXPECT_EQ(device != nullptr, GetParam());
        audio().setDevice(std::move(device));
    }
    // audio() outlives the fixture, so the device is taken away from it before the next test
    // brings its own.
    ~Sounds() override { audio().setDevice(nullptr); }

    support::CapturedLog log;
};

TEST_P(Sounds, OnlyANaturalEndIsReported) {
    std::vector<int> ended;
    const int stopped = audio().play(kClick);
    const int looping = audio().play(kClick, true);
    const int once = audio().play(kClick);
    for (const int id : {stopped, looping, once})
        audio().setFinishCallback(id, [&](int finished, const std::string&) { ended.push_back(finished); });
    audio().stop(stopped);

    // Real time has to pass until the click is over, and its end is reported only from within a
    // frame, so frames run until one reports it.
    for (; ended.empty(); std::this_thread::yield()) director().runFrame();
    EXPECT_EQ(ended, std::vector{once});
    EXPECT_EQ(audio().sounds().size(), 1U);
    EXPECT_TRUE(audio().sounds().contains(looping));
}

TEST_P(Sounds, BadRequestsDoNothingAndVolumesAreLimited) {
    // An empty name is a quiet request for nothing; a missing file is an error and goes to the
    // log.
    EXPECT_EQ(audio().play(""), Audio::kNoSound);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(audio().play("missing.mp3"), Audio::kNoSound);
    EXPECT_TRUE(log.contains("missing.mp3"));

    const int id = audio().play(kClick, true, 50);
    // Neither this number nor kNoSound belongs to a sound, so both calls must leave the one that
    // plays alone.
    audio().pause(id + 1);
    audio().setVolume(Audio::kNoSound, 0);
    ASSERT_EQ(audio().sounds().size(), 1U);
    // The volume of 50 asked for above is cut to the maximum of 1.
    EXPECT_EQ(audio().sounds().at(id).volume, 1);
}

TEST_P(Sounds, LongMusicIsReadAsItPlaysAndASecondPieceAtOnceStillPlays) {
    // Twelve seconds of stereo at 44100 samples and two bytes each are 2,116,800 bytes. Starting
    // the music may take less than a quarter of that, which rules out decoding it whole.
    constexpr std::size_t kRainDecoded = 12 * 44100 * 2 * sizeof(std::int16_t);
    const std::size_t before = support::heapBytes();
    const int rain = audio().play(kRain, true);
    EXPECT_LT(support::heapBytes() - before, kRainDecoded / 4);

    const int house = audio().play(kHouse, true);
    EXPECT_NE(house, Audio::kNoSound);
    audio().pause(rain);
    audio().setVolume(rain, 0.5F);
    audio().stop(rain);
    // Pausing, changing and stopping the first piece must leave the second one playing.
    EXPECT_EQ(audio().sounds().size(), 1U);
    EXPECT_NE(audio().play(kRain), Audio::kNoSound);
}

INSTANTIATE_TEST_SUITE_P(Device, Sounds, testing::Bool());

TEST(SoundDevice, WhatTheSoundLibrariesPrintWhileLookingForOneGoesToTheLogAlone) {
    // A sound library that cannot read its settings says so at length, whatever the machine's devices.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", "/nonexistent/alsa.conf", 1);
    const support::CapturedLog log;
    testing::internal::CaptureStderr();
    const auto device = openSoundDevice();
    // Printed after the device was tried, to prove that standard error works again.
    std::fputs("after\n", stderr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n")
        << "none of theirs, and standard error is its own again";
    EXPECT_EQ(device, nullptr);
    EXPECT_TRUE(log.contains("Sound device: ALSA lib"));
}

} // namespace
} // namespace engine
