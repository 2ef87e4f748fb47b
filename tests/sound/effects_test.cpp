// Sound effects: requests under their cooldowns, the per-frame service,
// the effect volumes and the per-area slots.
#include <cstring>
#include <utility>
#include <vector>

#include "front/sound.h"
#include "platform/kit.h"
#include "sound_fixture.h"

namespace {

class EffectsTest : public SoundTest {
protected:
    void load_commons()
    {
        for (const char* path : se_common_files) put_wav(path);
        load_common_sounds();
    }
};

// The frames (1-based) on which a request held on every frame is granted.
TEST_F(EffectsTest, HeldRequestIsGrantedEveryEighthFrameAndPlays)
{
    load_commons();
    std::vector<int> granted;
    for (int frame = 1; frame <= 17; frame++) {
        request_se(SE_JUMP);
        if (se_requests[SE_JUMP]) granted.push_back(frame);
        end_of_frame();
        EXPECT_EQ(se_requests[SE_JUMP], 0);  // requests last one frame
    }
    EXPECT_EQ(granted, (std::vector<int>{1, 9, 17}));

    // The service plays what is requested, several effects in one frame.
    request_se(SE_HIT);
    request_se(SE_MENU_OK);
    EXPECT_EQ(KitIsSoundPlaying(se_handles[SE_HIT]), 0);
    service_sound();
    EXPECT_TRUE(is_se_playing(SE_HIT));
    EXPECT_TRUE(is_se_playing(SE_MENU_OK));
    EXPECT_FALSE(is_se_playing(SE_MENU_CANCEL));
    // The cooldown runs down in frames without requests too.
    for (int i = 0; i < 7; i++) service_sound();
    EXPECT_EQ(se_cooldowns[SE_HIT], 0);
    stop_all_se();
    EXPECT_FALSE(is_se_playing(SE_HIT));
    EXPECT_FALSE(is_se_playing(SE_MENU_OK));
    // A play once ends with the clock.
    request_se(SE_HIT);
    end_of_frame();
    KitTestAdvanceClock(100);
    EXPECT_FALSE(is_se_playing(SE_HIT));
}

// A new play of an effect still sounding cuts the old one off: one voice,
// from the start again.
TEST_F(EffectsTest, ARequestAgainCutsTheEffectOff)
{
    put_wav("long.wav", 10000, 1000);
    se_volume = 100;
    se_handles[SE_HIT] = KitLoadSound("long.wav", 3, -1);
    apply_se_volume(0, 1);
    request_se(SE_HIT);
    end_of_frame();
    for (int i = 0; i < 8; i++) end_of_frame();   // the cooldown runs out; still sounding
    ASSERT_TRUE(is_se_playing(SE_HIT));
    request_se(SE_HIT);
    service_sound();
    EXPECT_EQ(mixed_level(), 10000) << "the earlier play still sounds beside the new one";
}

std::vector<std::pair<int32_t, bool>> traced;
void note_play(int32_t slot, bool looped) { traced.push_back({slot, looped}); }

// The trace hears each effect as it starts: a loop once, when it starts, and
// a frame's one-shot requests in slot order when the service plays them;
// not a request the cooldown refused.
TEST_F(EffectsTest, TheTraceHearsWhatStartsPlaying)
{
    load_commons();
    traced.clear();
    se_play_trace = note_play;
    request_se(SE_HIT);
    request_se(SE_JUMP);
    start_sound_loop(SE_BOOSTER);
    start_sound_loop(SE_BOOSTER);  // playing already
    end_of_frame();
    request_se(SE_HIT);  // cooling down
    end_of_frame();
    se_play_trace = nullptr;
    std::vector<std::pair<int32_t, bool>> want = {
        {SE_BOOSTER, true}, {SE_JUMP, false}, {SE_HIT, false}};
    EXPECT_EQ(traced, want);
}

TEST_F(EffectsTest, RequestsThatAreRefused)
{
    load_commons();
    se_volume = 0;
    request_se(SE_HIT);
    EXPECT_EQ(se_requests[SE_HIT], 0);
    EXPECT_EQ(se_cooldowns[SE_HIT], 0);
    se_volume = 50;
    request_se(SE_AREA_FIRST);  // no area loaded: the slot is empty
    request_se(SE_SLOT_COUNT);
    request_se(-1);
    uint8_t none[SE_SLOT_COUNT] = {};
    EXPECT_EQ(memcmp(se_requests, none, sizeof none), 0);
    EXPECT_EQ(se_cooldowns[SE_AREA_FIRST], 0);
    EXPECT_FALSE(is_se_playing(SE_SLOT_COUNT));
    EXPECT_FALSE(is_se_playing(-1));

    // A request flag set while the volume is 0 plays nothing.
    se_requests[SE_HIT] = 1;
    se_volume = 0;
    service_sound();
    EXPECT_FALSE(is_se_playing(SE_HIT));
}

// A loop starts only when loaded and silent (one voice however often it is
// asked for), and stop_sound_loop does nothing while effects are muted: a
// muted loop runs on until stop_se or a stop with effects on.
TEST_F(EffectsTest, LoopsStartWhenSilentAndStopOnlyWithEffectsOn)
{
    load_commons();
    se_volume = 0;
    start_sound_loop(SE_BOOSTER);
    EXPECT_FALSE(is_se_playing(SE_BOOSTER));

    se_volume = 100;
    apply_se_volume(0, 1);
    for (int index : {SE_AREA_FIRST, SE_SLOT_COUNT, -1}) start_sound_loop(index);  // nothing
    start_sound_loop(SE_BOOSTER);
    start_sound_loop(SE_BOOSTER);
    EXPECT_EQ(mixed_level(), 10000);  // one voice
    KitTestAdvanceClock(500);         // ten times the sample: it loops
    EXPECT_TRUE(is_se_playing(SE_BOOSTER));

    se_volume = 0;
    stop_sound_loop(SE_BOOSTER);
    EXPECT_TRUE(is_se_playing(SE_BOOSTER));
    se_volume = 100;
    stop_sound_loop(SE_BOOSTER);
    EXPECT_FALSE(is_se_playing(SE_BOOSTER));

    start_sound_loop(SE_BOOSTER);
    se_volume = 0;
    for (int index : {SE_SLOT_COUNT, -1}) stop_se(index);  // nothing
    stop_se(SE_BOOSTER);
    EXPECT_FALSE(is_se_playing(SE_BOOSTER));
}

// An effect's volume is its percent of the option, scaled to the kit's 0..255.
TEST_F(EffectsTest, VolumesFollowTheOptionAndTheAreaPercentages)
{
    load_commons();
    put_wav("data/se/stage8/kuzure.wav");
    put_wav("data/se/stage8/kabehoukai0.wav");
    put_wav("data/se/stage5/don.wav");
    put_wav("ref.wav");
    se_volume = 50;
    load_area_sounds(8);
    EXPECT_EQ(se_volume_scale[SE_CRUMBLE], 50);
    EXPECT_EQ(se_volume_scale[SE_BOMB_BLAST], 40);  // 80 percent of 50
    EXPECT_EQ(se_volume_scale[SE_HIT], 50);

    auto level_of = [this](int handle) {
        KitPlaySound(handle, KIT_PLAY_BACK, 1);
        int16_t level = mixed_level();
        KitStopSound(handle);
        return level;
    };
    int ref = KitLoadSound("ref.wav", 1, -1);
    KitSetSoundVolume(102, ref);  // trunc(40 x 255 / 100)
    EXPECT_EQ(level_of(se_handles[SE_BOMB_BLAST]), level_of(ref));
    KitSetSoundVolume(103, ref);
    EXPECT_NE(level_of(se_handles[SE_BOMB_BLAST]), level_of(ref));

    // The options' reset puts every slot back to the plain option.
    se_volume = 100;
    apply_se_volume(0, 1);
    EXPECT_EQ(se_volume_scale[SE_BOMB_BLAST], 100);
    EXPECT_EQ(level_of(se_handles[SE_BOMB_BLAST]), 10000);
    apply_se_volume(SE_SLOT_COUNT, 1);
    apply_se_volume(-1, 1);  // out of range: nothing
    EXPECT_EQ(se_volume_scale[SE_MENU_CURSOR], 100);
}

// Every area effect plays at the full option but for the few quieter ones:
// area 6's slots 49 to 52 at 50 percent, area 8's slot 51 at 80, area 37's
// slot 50 at 70 and slots 51, 53 and 54 at 50.
TEST_F(EffectsTest, AreaEffectsAreFullButForTheQuieterFew)
{
    se_volume = 100;
    for (int area = 1; area <= 43; area++) {
        int16_t want[SE_AREA_COUNT] = {100, 100, 100, 100, 100, 100, 100};
        if (area == 6) want[0] = want[1] = want[2] = want[3] = 50;
        if (area == 8) want[2] = 80;
        if (area == 37) want[1] = 70, want[2] = want[4] = want[5] = 50;
        load_area_sounds(area);
        for (int k = 0; k < SE_AREA_COUNT; k++)
            EXPECT_EQ(se_volume_scale[SE_AREA_FIRST + k], want[k]) << "area " << area << " slot " << k;
    }
}

TEST_F(EffectsTest, AreaSlotsAreReplacedPerArea)
{
    put_wav("data/se/stage25/stg.wav");
    put_wav("data/se/jiki/rifle.wav");
    put_wav("data/se/enemy_death2.wav");
    put_wav("data/se/stage32/blade.wav");
    put_wav("data/se/stage37/beam.wav");
    put_wav("data/se/enemy_death1.wav");
    se_volume = 100;
    load_area_sounds(37);
    const int16_t want[SE_AREA_COUNT] = {100, 70, 50, 100, 50, 50, 100};
    for (int k = 0; k < SE_AREA_COUNT; k++)
        EXPECT_EQ(se_volume_scale[SE_AREA_FIRST + k], want[k]) << k;
    for (int k = 0; k < 6; k++) EXPECT_GT(se_handles[SE_AREA_FIRST + k], 0) << k;
    EXPECT_EQ(se_handles[SE_SLOT_COUNT - 1], 0);
    request_se(SE_BACKDROP_SHOT);
    service_sound();
    EXPECT_TRUE(is_se_playing(SE_BACKDROP_SHOT));

    // An area with no sounds of its own, and area 0, empty the slots.
    for (int area : {3, 0, 44}) {
        load_area_sounds(37);
        load_area_sounds(area);
        for (int i = SE_AREA_FIRST; i < SE_SLOT_COUNT; i++) EXPECT_EQ(se_handles[i], 0) << area;
    }
    // The replaced sounds are freed: area after area (more sounds in all
    // than the kit holds at once), the new ones still load.
    for (int i = 0; i < 50; i++) load_area_sounds(37);
    for (int k = 0; k < 6; k++) EXPECT_GT(se_handles[SE_AREA_FIRST + k], 0) << "slot " << k;
    release_area_sounds();
    for (int i = SE_AREA_FIRST; i < SE_SLOT_COUNT; i++) EXPECT_EQ(se_handles[i], 0);
}

// A file that is not there leaves the kit's failure value: requests are
// taken and sound nothing.
TEST_F(EffectsTest, MissingFilesAreSilence)
{
    load_common_sounds();
    load_area_sounds(1);
    for (int i = 0; i < SE_COMMON_COUNT + 3; i++) EXPECT_EQ(se_handles[i], -1) << i;
    request_se(SE_HIT);
    EXPECT_EQ(se_requests[SE_HIT], 1);
    end_of_frame();
    EXPECT_FALSE(is_se_playing(SE_HIT));
    EXPECT_EQ(mixed_level(), 0);
    stop_all_se();
    release_sounds();
    for (int i = 0; i < SE_SLOT_COUNT; i++) EXPECT_EQ(se_handles[i], 0);
}

}  // namespace
