// A headless kit in a scratch folder holding the sound files a test needs,
// with the sound state reset to its start values.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/test_util.h"

class SoundTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string old_cwd;
    void SetUp() override;
    void TearDown() override;

    // A WAV of a constant level (stereo, at the mixer's rate) at a game path.
    void put_wav(const std::string& path, int16_t level = 10000, int ms = 50);
    // A 100 ms Ogg Vorbis tone at a game path.
    void put_ogg(const std::string& path);
    // The level the mixer gives now (left channel of the next frame).
    int16_t mixed_level();
    // One frame: the sound service, then 17 ms of the clock and the mixer.
    void end_of_frame();
};
