// The mixer in headless mode: sounds end, loop, mix at their volume, and
// the clock drives them.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "test_util.h"

namespace {

class SoundTest : public KitTest {
protected:
    TempDir dir;
    std::string wav;
    void SetUp() override {
        KitTest::SetUp();
        wav = dir.file("beep.wav");
        // 441 frames (10 ms) of a constant level at the mixer's own rate
        write_wav(wav, std::vector<int16_t>(441 * 2, 10000), 2, 44100);
    }
    // A looped 100-frame ramp (frame i at 100 x (i + 1)) shows where a
    // voice is.
    int load_ramp() {
        std::vector<int16_t> ramp(2 * 100);
        for (int i = 0; i < 100; i++) ramp[2 * i] = ramp[2 * i + 1] = (int16_t)(100 * (i + 1));
        write_wav(dir.file("ramp.wav"), ramp, 2, 44100);
        return KitLoadSound(dir.file("ramp.wav").c_str(), 3, -1);
    }
    int16_t mixed_level() {
        int16_t out[2 * 4];
        KitTestMix(out, 4);
        EXPECT_EQ(out[0], out[1]);
        return out[0];
    }
};

TEST_F(SoundTest, OncePlaysEndAndLoopsGoOnWithTheClock) {
    int once = KitLoadSound(wav.c_str(), 3, -1);
    int loop = KitLoadSound(wav.c_str(), 3, -1);
    ASSERT_GT(once, 0);
    ASSERT_GT(loop, 0);
    EXPECT_EQ(KitIsSoundPlaying(once), 0);
    ASSERT_EQ(KitPlaySound(once, KIT_PLAY_BACK, 1), 0);
    ASSERT_EQ(KitPlaySound(loop, KIT_PLAY_LOOP, 1), 0);
    EXPECT_EQ(KitIsSoundPlaying(once), 1);
    KitTestAdvanceClock(9);
    EXPECT_EQ(KitIsSoundPlaying(once), 1);
    int last = KitGetNowMs();
    KitWaitFrame(last, 17);  // the frame wait moves the clock, and the mixer with it
    EXPECT_EQ(KitIsSoundPlaying(once), 0);
    EXPECT_EQ(KitIsSoundPlaying(loop), 1);
    for (int i = 0; i < 100; i++) KitTestAdvanceClock(17);
    EXPECT_EQ(KitIsSoundPlaying(loop), 1);
    EXPECT_EQ(KitStopSound(loop), 0);
    EXPECT_EQ(KitIsSoundPlaying(loop), 0);
    // Its end to the frame: all of its 441 frames sound, and the 442nd is
    // silence; the voice is let go by that first frame after its last.
    ASSERT_EQ(KitPlaySound(once, KIT_PLAY_BACK, 1), 0);
    int16_t out[2 * 442];
    KitTestMix(out, 440);
    EXPECT_EQ(KitIsSoundPlaying(once), 1) << "ended before its last frame";
    KitTestMix(out, 2);
    EXPECT_EQ(out[0], 10000) << "its last frame";
    EXPECT_EQ(out[2], 0) << "the frame after its last";
    EXPECT_EQ(KitIsSoundPlaying(once), 0) << "plays on past its last frame";
}

TEST_F(SoundTest, VolumeAndVoicesMix) {
    int h = KitLoadSound(wav.c_str(), 3, -1);
    KitPlaySound(h, KIT_PLAY_BACK, 1);
    EXPECT_EQ(mixed_level(), 10000);
    KitSetSoundVolume(0, h);
    EXPECT_EQ(mixed_level(), 0);
    KitSetSoundVolume(128, h);
    int16_t half = mixed_level();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 5000);  // the volume scale is not linear: 128 is well under half
    KitSetSoundVolume(255, h);
    // three buffers: three overlapping plays; a fourth restarts the oldest
    KitPlaySound(h, KIT_PLAY_BACK, 1);
    KitPlaySound(h, KIT_PLAY_BACK, 1);
    EXPECT_EQ(mixed_level(), 30000);
    KitPlaySound(h, KIT_PLAY_BACK, 1);
    EXPECT_EQ(mixed_level(), 30000);
    // more than full scale clips
    int h2 = KitLoadSound(wav.c_str(), 1, -1);
    KitPlaySound(h2, KIT_PLAY_BACK, 1);
    KitPlaySound(h2, KIT_PLAY_BACK, 1);  // one buffer: starts again, no second voice
    EXPECT_EQ(mixed_level(), 32767);
    KitStopSound(h);
    EXPECT_EQ(mixed_level(), 10000);
    // and below it as well
    KitStopSound(h2);
    write_wav(dir.file("low.wav"), std::vector<int16_t>(441 * 2, -20000), 2, 44100);
    int low = KitLoadSound(dir.file("low.wav").c_str(), 3, -1);
    KitPlaySound(low, KIT_PLAY_BACK, 1);
    KitPlaySound(low, KIT_PLAY_BACK, 1);
    EXPECT_EQ(mixed_level(), -32768);
}

// The ramp shows where each voice is: every loop pass starts again at the
// first frame, and a play with all three buffers busy starts the oldest
// voice over.
TEST_F(SoundTest, LoopPassesRepeatAndTheOldestVoiceStartsAgain) {
    int h = load_ramp();
    ASSERT_GT(h, 0);
    KitPlaySound(h, KIT_PLAY_LOOP, 1);
    std::vector<int16_t> out(2 * 250);
    KitTestMix(out.data(), 250);
    for (int k = 0; k < 250; k++) ASSERT_EQ(out[2 * k], 100 * (k % 100 + 1)) << "frame " << k;
    KitStopSound(h);

    int16_t frames[2 * 10];
    for (int i = 0; i < 3; i++) {  // voices at 30, 20 and 10 frames in
        KitPlaySound(h, KIT_PLAY_BACK, 1);
        KitTestMix(frames, 10);
    }
    EXPECT_EQ(mixed_level(), 3100 + 2100 + 1100);
    KitPlaySound(h, KIT_PLAY_BACK, 1);
    // the oldest, 34 frames in, starts over; the others go on at 24 and 14
    EXPECT_EQ(mixed_level(), 100 + 2500 + 1500);
}

// Without a device the mixer keeps pace with the clock to the frame, 44.1
// frames a millisecond, however short the steps: the parts of a frame are
// carried to the next step, never lost nor counted again.
TEST_F(SoundTest, WithoutADeviceTheMixerKeepsPaceWithTheClock) {
    int h = load_ramp();
    ASSERT_GT(h, 0);
    KitPlaySound(h, KIT_PLAY_LOOP, 1);
    for (int i = 0; i < 10; i++) KitTestAdvanceClock(1);  // 441 frames
    for (int i = 0; i < 3; i++) KitTestAdvanceClock(17);  // 2249.1 more
    int16_t out[2];
    KitTestMix(out, 1);
    EXPECT_EQ(out[0] / 100 - 1, 2690 % 100) << "frames mixed, counted within the ramp's 100";
}

// The volume scale rises with every step from silence at 0 to the sound as
// it is at 255; values outside 0..255 count as the nearer end.
TEST_F(SoundTest, VolumeRisesStepByStepAndIsHeldToItsRange) {
    int h = KitLoadSound(wav.c_str(), 1, -1);
    KitPlaySound(h, KIT_PLAY_LOOP, 1);
    int last = -1;
    for (int volume = 0; volume <= 255; volume += 5) {
        KitSetSoundVolume(volume, h);
        int level = mixed_level();
        if (volume == 0) EXPECT_EQ(level, 0);
        else EXPECT_GT(level, last) << "volume " << volume;
        last = level;
    }
    KitSetSoundVolume(255, h);
    EXPECT_EQ(mixed_level(), 10000);
    KitSetSoundVolume(300, h);
    EXPECT_EQ(mixed_level(), 10000) << "above 255";
    KitSetSoundVolume(-5, h);
    EXPECT_EQ(mixed_level(), 0) << "below 0";
    EXPECT_EQ(KitSetSoundVolume(100, h + 1), -1);
}

TEST_F(SoundTest, OggMusicStreamsOnceOrLooped) {
    std::string ogg = dir.file("Tone.OGG");
    write_text_file(ogg, base64_decode(tone_ogg_base64));
    int h = KitLoadSound(dir.file("tone.ogg").c_str(), 3, -1);
    ASSERT_GT(h, 0);
    KitPlaySound(h, KIT_PLAY_BACK, 1);
    std::vector<int16_t> out(2 * 2000);
    KitTestMix(out.data(), 2000);
    int peak = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
        EXPECT_EQ(out[i], out[i + 1]);  // mono on both sides
        peak = std::max(peak, std::abs((int)out[i]));
    }
    EXPECT_GT(peak, 12000);  // a half-scale tone
    EXPECT_LT(peak, 20000);
    KitTestAdvanceClock(40);  // 2000 + 1764 of 4410 frames
    EXPECT_EQ(KitIsSoundPlaying(h), 1);
    KitTestAdvanceClock(20);
    EXPECT_EQ(KitIsSoundPlaying(h), 0);
    // looped, it plays on past its end; from the start again, with the same samples
    KitPlaySound(h, KIT_PLAY_LOOP, 1);
    std::vector<int16_t> again(2 * 2000);
    KitTestMix(again.data(), 2000);
    EXPECT_EQ(again, out);
    KitTestAdvanceClock(500);
    EXPECT_EQ(KitIsSoundPlaying(h), 1);
    // played again while it sounds, it starts over from its beginning
    KitPlaySound(h, KIT_PLAY_LOOP, 1);
    KitTestMix(again.data(), 2000);
    EXPECT_EQ(again, out) << "played again, the track went on from where it was";
    KitSetSoundVolume(0, h);
    KitTestMix(out.data(), 100);
    EXPECT_EQ(out[50], 0);
    KitStopSound(h);
    EXPECT_EQ(KitIsSoundPlaying(h), 0);
}

TEST_F(SoundTest, OggShorterThanOneReadLoopsOn) {
    std::string ogg = dir.file("short.ogg");
    write_text_file(ogg, base64_decode(short_tone_ogg_base64));
    int h = KitLoadSound(ogg.c_str(), 1, -1);
    ASSERT_GT(h, 0);
    KitPlaySound(h, KIT_PLAY_LOOP, 1);
    // each pass of the 441 frames sounds the same, and the loop goes on
    std::vector<int16_t> first(2 * 441), second(2 * 441);
    KitTestMix(first.data(), 441);
    KitTestMix(second.data(), 441);
    EXPECT_EQ(second, first);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 8000);
    KitTestAdvanceClock(100);
    EXPECT_EQ(KitIsSoundPlaying(h), 1);
    // played once, it ends after its one pass
    KitPlaySound(h, KIT_PLAY_BACK, 1);
    KitTestAdvanceClock(20);
    EXPECT_EQ(KitIsSoundPlaying(h), 0);
}

// A stereo sound keeps its two sides apart: left silent, right a tone, for
// a WAV at the mixer's rate, one converted from 22050 Hz and a streamed Ogg.
TEST_F(SoundTest, StereoSoundsKeepTheirSides) {
    for (int rate : {44100, 22050}) {
        std::vector<int16_t> samples((size_t)rate / 10 * 2);
        for (size_t i = 1; i < samples.size(); i += 2) samples[i] = 10000;
        std::string path = dir.file("right" + std::to_string(rate) + ".wav");
        write_wav(path, samples, 2, rate);
        int h = KitLoadSound(path.c_str(), 1, -1);
        ASSERT_GT(h, 0) << rate;
        KitPlaySound(h, KIT_PLAY_BACK, 1);
        std::vector<int16_t> out(2 * 1000);
        KitTestMix(out.data(), 1000);
        KitStopSound(h);
        for (size_t i = 0; i < out.size(); i += 2) {
            ASSERT_EQ(out[i], 0) << rate << " Hz WAV: the left side sounds at frame " << i / 2;
            if (i >= 2 * 64) {  // past the converter's first swing
                ASSERT_NEAR(out[i + 1], 10000, 50) << rate << " Hz WAV: right, frame " << i / 2;
            }
        }
    }
    std::string ogg = dir.file("right.ogg");
    write_text_file(ogg, base64_decode(stereo_tone_ogg_base64));
    int h = KitLoadSound(ogg.c_str(), 1, -1);
    ASSERT_GT(h, 0);
    KitPlaySound(h, KIT_PLAY_LOOP, 1);
    std::vector<int16_t> out(2 * 6000);  // past the end of the 4410 frames: the loop too
    KitTestMix(out.data(), 6000);
    int left = 0, right = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
        left = std::max(left, std::abs((int)out[i]));
        right = std::max(right, std::abs((int)out[i + 1]));
    }
    EXPECT_EQ(left, 0) << "the Ogg's silent left side sounds";
    EXPECT_GT(right, 12000) << "the Ogg's right side is not its half-scale tone";
    EXPECT_LT(right, 20000);
}

// A track with a page missing (lost or damaged) plays on past the hole to
// its end: 4410 frames less the 1024 of the page cut out.
TEST_F(SoundTest, OggPlaysOnPastAMissingPage) {
    std::string ogg = base64_decode(stereo_tone_ogg_base64);
    ogg.erase(3818, 3889 - 3818);  // page 4: frames 576 to 1600
    write_text_file(dir.file("holed.ogg"), ogg);
    int h = KitLoadSound(dir.file("holed.ogg").c_str(), 1, -1);
    ASSERT_GT(h, 0);
    KitPlaySound(h, KIT_PLAY_BACK, 1);
    std::vector<int16_t> out(2 * 3000);
    KitTestMix(out.data(), 2000);
    KitTestMix(out.data(), 1000);  // frames 2000 to 3000
    int right = 0;
    for (size_t i = 1; i < out.size(); i += 2) right = std::max(right, std::abs((int)out[i]));
    EXPECT_GT(right, 12000) << "the track went silent at the missing page";
    EXPECT_EQ(KitIsSoundPlaying(h), 1);
    KitTestMix(out.data(), 400);
    EXPECT_EQ(KitIsSoundPlaying(h), 0);
}

// Junk after a track's last page is never shown to the decoder, which is
// looked for backwards 64 KiB at a time: a last page whose header starts
// just before one of those steps is still found, and the track plays whole
// (its last page holds frames 3648 to 4410).
TEST_F(SoundTest, OggLastPageAcrossTheEndSearchStepPlaysWhole) {
    std::string ogg = base64_decode(stereo_tone_ogg_base64);
    const size_t last_page = 4039;
    ogg.resize(last_page + 10 + (64 << 10), '\0');  // its header 10 bytes before the step
    write_text_file(dir.file("tail.ogg"), ogg);
    int h = KitLoadSound(dir.file("tail.ogg").c_str(), 1, -1);
    ASSERT_GT(h, 0);
    KitPlaySound(h, KIT_PLAY_BACK, 1);
    std::vector<int16_t> out(2 * 4000);
    KitTestMix(out.data(), 4000);
    EXPECT_EQ(KitIsSoundPlaying(h), 1) << "the track ended before its last page";
    KitTestMix(out.data(), 500);
    EXPECT_EQ(KitIsSoundPlaying(h), 0);
}

// A chunk of odd length is followed by a pad byte: a WAV with such a chunk
// before its format loads and plays as it is.
TEST_F(SoundTest, WavWithAnOddChunkBeforeItsFormatPlays) {
    std::string plain = read_file(wav);           // RIFF, size, WAVE, then the chunks
    std::string list = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + '\0';
    std::string odd = plain.substr(0, 12) + list + plain.substr(12);
    uint32_t riff = (uint32_t)odd.size() - 8;
    for (int i = 0; i < 4; i++) odd[4 + i] = (char)(riff >> (8 * i));
    write_text_file(dir.file("odd.wav"), odd);
    int h = KitLoadSound(dir.file("odd.wav").c_str(), 1, -1);
    ASSERT_GT(h, 0);
    KitPlaySound(h, KIT_PLAY_BACK, 1);
    EXPECT_EQ(mixed_level(), 10000);
}

// A WAV without samples is silence: played once or looped, it ends at once.
TEST_F(SoundTest, EmptyWavEndsEvenLooped) {
    write_wav(dir.file("empty.wav"), {}, 2, 44100);
    int h = KitLoadSound(dir.file("empty.wav").c_str(), 1, -1);
    ASSERT_GT(h, 0);
    for (int type : {KIT_PLAY_BACK, KIT_PLAY_LOOP}) {
        KitPlaySound(h, type, 1);
        EXPECT_EQ(mixed_level(), 0) << type;
        EXPECT_EQ(KitIsSoundPlaying(h), 0) << type;
    }
}

TEST_F(SoundTest, FailedLoadsAndDeletedHandles) {
    EXPECT_EQ(KitLoadSound(dir.file("none.wav").c_str(), 3, -1), -1);
    EXPECT_EQ(KitLoadSound(dir.file("none.ogg").c_str(), 3, -1), -1);
    write_text_file(dir.file("bad.ogg"), "OggS but not really");
    EXPECT_EQ(KitLoadSound(dir.file("bad.ogg").c_str(), 3, -1), -1);
    write_text_file(dir.file("bad.wav"), "RIFF....WAVE");
    EXPECT_EQ(KitLoadSound(dir.file("bad.wav").c_str(), 3, -1), -1);
    EXPECT_EQ(KitPlaySound(-1, KIT_PLAY_BACK, 1), -1);
    EXPECT_EQ(KitIsSoundPlaying(0), -1);

    // a mono 22050 Hz file is converted to the mixer's format
    write_wav(dir.file("mono.wav"), std::vector<int16_t>(2205, 8000), 1, 22050);
    int mono = KitLoadSound(dir.file("mono.wav").c_str(), 3, -1);
    ASSERT_GT(mono, 0);
    KitPlaySound(mono, KIT_PLAY_BACK, 1);
    int16_t out[2 * 64];
    KitTestMix(out, 64);
    EXPECT_NEAR(out[63 * 2], 8000, 50);
    EXPECT_EQ(out[63 * 2], out[63 * 2 + 1]);
    KitTestAdvanceClock(95);
    EXPECT_EQ(KitIsSoundPlaying(mono), 1);  // 100 ms long
    KitTestAdvanceClock(10);
    EXPECT_EQ(KitIsSoundPlaying(mono), 0);

    int h = KitLoadSound(wav.c_str(), 3, -1);
    KitPlaySound(h, KIT_PLAY_LOOP, 1);
    EXPECT_EQ(KitDeleteSound(h), 0);
    EXPECT_EQ(KitIsSoundPlaying(h), -1);
    EXPECT_EQ(KitDeleteSound(h), -1);
    int again = KitLoadSound(wav.c_str(), 3, -1);  // may reuse the slot, never the handle
    EXPECT_NE(again, h);
    EXPECT_EQ(KitIsSoundPlaying(h), -1);
    KitDeleteAllSounds();
    EXPECT_EQ(KitIsSoundPlaying(again), -1);
    EXPECT_EQ(mixed_level(), 0);
}

}  // namespace
