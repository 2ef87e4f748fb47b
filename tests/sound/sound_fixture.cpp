// The sound tests' fixture, over the platform tests' file helpers and their
// small Ogg tone.
#include "sound_fixture.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "front/sound.h"
#include "platform/kit.h"
#include "platform/test_util.cpp"
#include "platform/tone_ogg.cpp"

// Moves into the scratch folder so the relative game paths written by put_wav and put_ogg are the
// ones the kit loads, then resets every sound global to its start value.
void SoundTest::SetUp()
{
    old_cwd = std::filesystem::current_path().string();
    ASSERT_FALSE(dir.path.empty());
    std::filesystem::current_path(dir.path);
    KitSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    memset(se_handles, 0, sizeof se_handles);
    memset(se_requests, 0, sizeof se_requests);
    memset(se_cooldowns, 0, sizeof se_cooldowns);
    memset(se_volume_scale, 0, sizeof se_volume_scale);
    se_volume = SE_VOLUME_DEFAULT;
    music_volume = MUSIC_VOLUME_DEFAULT;
    memset(music_handles, 0, sizeof music_handles);
    // Each music layer starts with no play mode (-1) and full kit volume 255; -1 in track, layer
    // and request means none.
    for (int l = 0; l < MUSIC_LAYERS; l++) music_play_modes[l] = -1, music_layer_volume[l] = 255;
    music_track = music_layer = music_request = -1;
    final_music_fade = -1;
}

void SoundTest::TearDown()
{
    KitEnd();
    std::filesystem::current_path(old_cwd);
}

static void make_parent(const std::string& path)
{
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

void SoundTest::put_wav(const std::string& path, int16_t level, int ms)
{
    make_parent(path);
    // Frames are 441 x ms / 10 per channel, times 2 for stereo: 50 ms gives 2205 frames, 4410
    // samples at 44100 Hz.
    write_wav(path, std::vector<int16_t>((size_t)441 * ms / 10 * 2, level), 2, 44100);
}

void SoundTest::put_ogg(const std::string& path)
{
    make_parent(path);
    write_text_file(path, base64_decode(tone_ogg_base64));
}

int16_t SoundTest::mixed_level()
{
    int16_t out[2 * 4];
    KitTestMix(out, 4);
    // Left channel of the first of four mixed stereo frames.
    return out[0];
}

void SoundTest::end_of_frame()
{
    // The service runs before the clock so this frame's requests start playing, then 17 ms pass.
    service_sound();
    KitTestAdvanceClock(17);
}
