// Music: track loading, layer switching, the fader, once and looped plays
// on the headless mixer, the music's own volume option, the game-over track,
// and the last-boss intro handing over to its loop.
#include <vector>

#include "front/input.h"
#include "front/menus.h"
#include "front/scenes.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "sound_fixture.h"
#include "support/input_state.h"

namespace {

class MusicTest : public SoundTest {
protected:
    void put_track(int track)
    {
        for (const char* path : music_tracks[track].files)
            if (path) put_ogg(path);
    }
    bool layer_playing(int layer) { return sound_handle_playing(music_handles[layer]); }
    // Frames of the area loop's music call and the clock.
    void play_frames(int frames)
    {
        for (int i = 0; i < frames; i++) {
            if (music_request >= 0) play_music_layer(music_request);
            KitTestAdvanceClock(17);
        }
    }
    // The loudest sample the mixer gives over its next frames.
    int loudest(int frames)
    {
        std::vector<int16_t> out((size_t)frames * 2);
        KitTestMix(out.data(), frames);
        int m = 0;
        for (int16_t v : out) m = std::max(m, std::abs((int)v));
        return m;
    }
};

TEST_F(MusicTest, OnceTracksEndAndLoopedTracksGoOn)
{
    put_track(MUSIC_GAME_OVER);
    put_track(1);
    load_music_track(MUSIC_GAME_OVER);
    EXPECT_EQ(music_track, MUSIC_GAME_OVER);
    EXPECT_EQ(music_layer, -1);
    EXPECT_FALSE(layer_playing(0));  // loading starts nothing
    play_music_layer(0);
    EXPECT_TRUE(layer_playing(0));
    play_frames(10);  // the tone lasts 100 ms
    EXPECT_FALSE(layer_playing(0));
    play_music_layer(0);  // the layer asked for already: no restart
    EXPECT_FALSE(layer_playing(0));

    load_music_track(1);
    EXPECT_EQ(music_play_modes[0], KIT_PLAY_LOOP);
    music_request = 0;
    play_frames(60);
    EXPECT_TRUE(layer_playing(0));
    EXPECT_EQ(music_layer, 0);
    stop_music();
    EXPECT_FALSE(layer_playing(0));
    EXPECT_EQ(music_layer, -1);
    EXPECT_EQ(music_request, -1);
}

// The title, the last boss's intro, the game over and the ending play once;
// the area and boss tracks loop.
TEST_F(MusicTest, EachTrackPlaysOnceOrLoopsAsItsSceneWants)
{
    for (int track = 0; track < MUSIC_TRACK_COUNT; track++) {
        bool once = track == MUSIC_TITLE || track == MUSIC_LAST_BOSS || track == MUSIC_GAME_OVER ||
                    track == MUSIC_ENDING;
        put_track(track);
        load_music_track(track);
        play_music_layer(0);
        KitTestAdvanceClock(300);             // three times the tone
        EXPECT_EQ(layer_playing(0), !once) << "track " << track;
    }
}

TEST_F(MusicTest, LoadingTheSameTrackKeepsItAndAnEmptyTrackFreesIt)
{
    put_track(11);
    load_music_track(11);
    int handle = music_handles[0];
    play_music_layer(0);
    music_layer_volume[1] = 7;
    load_music_track(11);
    EXPECT_EQ(music_handles[0], handle);
    EXPECT_TRUE(layer_playing(0));
    EXPECT_EQ(music_layer, 0);
    EXPECT_EQ(music_layer_volume[1], 255);

    load_music_track(-1);
    EXPECT_EQ(KitIsSoundPlaying(handle), -1);  // deleted
    EXPECT_EQ(music_handles[0], 0);
    EXPECT_EQ(music_play_modes[0], -1);
    EXPECT_EQ(music_track, -1);
    load_music_track(MUSIC_TRACK_COUNT);
    EXPECT_EQ(music_track, -1);
    EXPECT_EQ(music_handles[0], 0);
}

TEST_F(MusicTest, MusicVolumeZeroLoadsAndPlaysNothing)
{
    put_track(1);
    music_volume = 0;
    load_music_track(1);
    EXPECT_EQ(music_track, -1);
    EXPECT_EQ(music_handles[0], 0);
    play_music_layer(0);
    EXPECT_EQ(music_layer, -1);
    music_request = 0;
    stop_music();
    EXPECT_EQ(music_request, 0);  // nothing is stopped either
}

TEST_F(MusicTest, MissingTrackFileIsSilence)
{
    load_music_track(5);
    EXPECT_EQ(music_track, 5);
    EXPECT_EQ(music_handles[0], -1);
    play_music_layer(0);
    EXPECT_EQ(music_layer, 0);
    EXPECT_EQ(mixed_level(), 0);
    stop_music();
    update_music_fader();
}

TEST_F(MusicTest, LayersSwitchAndLayerOneFadesOut)
{
    put_track(MUSIC_LAST_BOSS);
    load_music_track(MUSIC_LAST_BOSS);
    play_music_layer(0);
    EXPECT_TRUE(layer_playing(0));
    play_music_layer(1);                      // the intro still sounding: it stops
    EXPECT_FALSE(layer_playing(0));
    EXPECT_TRUE(layer_playing(1));
    play_music_layer(1);
    EXPECT_TRUE(layer_playing(1));
    play_music_layer(3);  // no such layer: nothing changes
    play_music_layer(-1);
    EXPECT_EQ(music_layer, 1);

    // The fader: full while off, then one step a frame down to silence.
    music_volume = 100;
    update_music_fader();
    EXPECT_EQ(music_layer_volume[1], 255);
    EXPECT_GT(loudest(2000), 0);
    final_music_fade = 1;
    for (int i = 0; i < 127; i++) update_music_fader();
    EXPECT_EQ(music_layer_volume[1], 128);
    EXPECT_GT(loudest(2000), 0);
    for (int i = 0; i < 127; i++) update_music_fader();
    EXPECT_EQ(music_layer_volume[1], 1);
    for (int i = 0; i < 10; i++) update_music_fader();
    EXPECT_EQ(music_layer_volume[1], 0);
    EXPECT_EQ(loudest(2000), 0);
    EXPECT_TRUE(layer_playing(1));  // faded, not stopped
    music_layer_volume[1] = -3;     // from below it climbs back to 0
    update_music_fader();
    EXPECT_EQ(music_layer_volume[1], -2);
    final_music_fade = -1;
    update_music_fader();
    EXPECT_EQ(music_layer_volume[1], 255);

    // Switching stops the layer that played.
    play_music_layer(2);
    EXPECT_FALSE(layer_playing(1));
    EXPECT_TRUE(layer_playing(2));
}

// The music plays at its own volume option, never at the effects' one: its
// layers are given trunc(music_volume x 255 / 100) when a track loads, by
// layer 1's fader, and when the SOUND page steps MUSIC VOLUME; muted effects
// leave the music playing.
TEST_F(MusicTest, MusicPlaysAtTheMusicVolumeNotTheEffectsVolume)
{
    put_track(MUSIC_LAST_BOSS);
    put_track(1);
    int ref = KitLoadSound(music_tracks[MUSIC_LAST_BOSS].files[1], 1, -1);
    ASSERT_GT(ref, 0);
    // A layer and the same tone at a known kit volume, each played alone from its start.
    auto layer_peak = [this](int layer) {
        play_music_layer(layer);
        int peak = loudest(2000);
        stop_music();
        return peak;
    };
    auto peak_at = [this, ref](int volume) {
        KitSetSoundVolume(volume, ref);
        KitPlaySound(ref, KIT_PLAY_BACK, 1);
        int peak = loudest(2000);
        KitStopSound(ref);
        return peak;
    };

    se_volume = 100;
    music_volume = 20;
    load_music_track(MUSIC_LAST_BOSS);
    for (int layer : {0, 1, 2})
        EXPECT_EQ(layer_peak(layer), peak_at(51))
            << "layer " << layer << " loaded at music volume 20, effects 100";
    update_music_fader();
    EXPECT_EQ(layer_peak(1), peak_at(51)) << "fader at music volume 20, effects 100";

    reset_input();
    title_screen.cursor = 1;                  // SOUND: MUSIC VOLUME
    KitTestSetKey(SCAN_RIGHT, 1);
    KitProcessMessage();
    poll_input(1);
    sound_menu();
    EXPECT_EQ(music_volume, 21);
    EXPECT_EQ(se_volume, 100);
    for (int layer : {0, 1, 2})
        EXPECT_EQ(layer_peak(layer), peak_at(53))
            << "layer " << layer << " after the SOUND page stepped music volume to 21";

    se_volume = 0;
    load_music_track(1);
    play_music_layer(0);
    EXPECT_TRUE(layer_playing(0)) << "muted effects stopped the music";
}

// The game-over screen silences the effects (a loop too) and plays its own
// track.
TEST_F(MusicTest, GameOverStopsTheEffectsAndPlaysItsTrack)
{
    put_track(1);
    put_track(MUSIC_GAME_OVER);
    put_wav("loop.wav");
    se_handles[SE_BOOSTER] = KitLoadSound("loop.wav", 3, -1);
    load_music_track(1);
    play_music_layer(0);
    start_sound_loop(SE_BOOSTER);
    ASSERT_TRUE(is_se_playing(SE_BOOSTER));
    int16_t restart = -1;
    scene_frame_script = [](int32_t) { KitTestQuit(); };   // closed on its first frame
    EXPECT_EQ(show_game_over(&restart), 0);
    scene_frame_script = nullptr;
    EXPECT_FALSE(is_se_playing(SE_BOOSTER)) << "an effect goes on into the game over";
    EXPECT_EQ(music_track, MUSIC_GAME_OVER);
    EXPECT_TRUE(layer_playing(0)) << "the game-over track is not playing";
}

// The result screens open in silence: the area's effects and its music
// stop as they start. A story stops the music; before an area without one
// the music plays on.
TEST_F(MusicTest, ScenesThatStopTheEffectsAndTheMusic)
{
    put_track(1);
    put_wav("loop.wav");
    se_handles[SE_BOOSTER] = KitLoadSound("loop.wav", 3, -1);
    struct Case {
        const char* name;
        uint8_t (*show)();
        uint8_t returns;
        bool effects_checked, music_stops;
    } cases[] = {
        {"stage result", [] { return show_area_result(0); }, 0, true, true},
        {"total result", [] { return show_total_result(); }, 0, true, true},
        {"the story before area 1", [] { return show_story(1, 1); }, 0, false, true},
        {"no story before area 2", [] { return show_story(2, 1); }, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_music_track(1);
        play_music_layer(0);
        start_sound_loop(SE_BOOSTER);
        ASSERT_TRUE(is_se_playing(SE_BOOSTER));
        ASSERT_TRUE(layer_playing(0));
        scene_frame_script = [](int32_t) { KitTestQuit(); };   // closed on its first frame
        EXPECT_EQ(c.show(), c.returns);
        scene_frame_script = nullptr;
        if (c.effects_checked) {
            EXPECT_FALSE(is_se_playing(SE_BOOSTER)) << "an effect goes on into the scene";
        }
        EXPECT_EQ(layer_playing(0), !c.music_stops) << "the area's music";
        EXPECT_EQ(music_layer, c.music_stops ? -1 : 0);
        stop_se(SE_BOOSTER);
    }
}

// The intro plays once; on the frame it ends the looping main layer starts,
// and the intro is never heard again.
TEST_F(MusicTest, LastBossIntroHandsOverToTheMainLayer)
{
    put_track(MUSIC_LAST_BOSS);
    load_music_track(MUSIC_LAST_BOSS);
    music_request = 0;
    bool intro_ended = false;
    int handover_frame = -1;
    for (int frame = 0; frame < 60; frame++) {
        if (frame > 0 && !layer_playing(0)) intro_ended = true;
        play_music_layer(music_request);
        if (intro_ended) {
            EXPECT_FALSE(layer_playing(0)) << "intro restarted at frame " << frame;
            EXPECT_TRUE(layer_playing(1)) << frame;
        } else {
            EXPECT_TRUE(layer_playing(0)) << frame;
        }
        if (layer_playing(1) && handover_frame < 0) handover_frame = frame;
        KitTestAdvanceClock(17);
    }
    // The tone lasts 100 ms: frames 0 to 5 (0 to 85 ms) hear the intro,
    // frame 6 (102 ms) the main layer.
    EXPECT_TRUE(intro_ended) << "the intro never ended";
    EXPECT_EQ(handover_frame, 6);
    EXPECT_EQ(music_request, 1);
    EXPECT_EQ(music_layer, 1);

    // The final boss asks for the second track later.
    music_request = 2;
    play_frames(1);
    EXPECT_FALSE(layer_playing(1));
    EXPECT_TRUE(layer_playing(2));
    play_frames(60);
    EXPECT_TRUE(layer_playing(2));
    EXPECT_EQ(music_request, 2);
}

TEST_F(MusicTest, LastBossWithoutItsIntroFileGoesToTheMainLayer)
{
    put_ogg(music_tracks[MUSIC_LAST_BOSS].files[1]);
    load_music_track(MUSIC_LAST_BOSS);
    music_request = 0;
    play_frames(2);
    EXPECT_EQ(music_layer, 1);
    EXPECT_TRUE(layer_playing(1));
}

TEST_F(MusicTest, ReleaseFreesEverything)
{
    put_track(MUSIC_LAST_BOSS);
    load_music_track(MUSIC_LAST_BOSS);
    play_music_layer(0);
    int handles[MUSIC_LAYERS];
    for (int l = 0; l < MUSIC_LAYERS; l++) handles[l] = music_handles[l];
    release_sounds();
    for (int l = 0; l < MUSIC_LAYERS; l++) {
        EXPECT_EQ(music_handles[l], 0);
        EXPECT_EQ(KitIsSoundPlaying(handles[l]), -1);
    }
    EXPECT_EQ(music_layer, -1);
}

}  // namespace
