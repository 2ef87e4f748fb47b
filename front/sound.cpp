// Sound files by slot and track, and the sound state before the first load.
#include "front/sound.h"

// Entry i is the file of common slot i, in the order of the SE_ slot names 0..48;
// load_common_sounds loads each entry into its slot at 100 percent.
const char* const se_common_files[SE_COMMON_COUNT] = {
    "data/se/menu/cursor.wav",       "data/se/menu/ok.wav",
    "data/se/menu/cancel.wav",       "data/se/jiki/jump.wav",
    "data/se/jiki/vernia.wav",       "data/se/jiki/landing.wav",
    "data/se/jiki/change.wav",       "data/se/jiki/hokyu.wav",
    "data/se/jiki/damage.wav",       "data/se/jiki/death.wav",
    "data/se/jiki/handgun.wav",      "data/se/jiki/rifle.wav",
    "data/se/jiki/shotgun.wav",      "data/se/jiki/granade.wav",
    "data/se/jiki/granade_baku.wav", "data/se/jiki/rocket.wav",
    "data/se/jiki/missile.wav",      "data/se/jiki/laser.wav",
    "data/se/jiki/rail.wav",         "data/se/jiki/blade.wav",
    "data/se/jiki/repair.wav",       "data/se/hit.wav",
    "data/se/bladehit.wav",          "data/se/enemy_death0.wav",
    "data/se/enemy_death1.wav",      "data/se/enemy_death2.wav",
    "data/se/boss_death.wav",        "data/se/enemy_shot0.wav",
    "data/se/enemy_shot1.wav",       "data/se/enemy_shot2.wav",
    "data/se/missile.wav",           "data/se/gre_launch.wav",
    "data/se/gre_baku.wav",          "data/se/enemy_charge.wav",
    "data/se/enemy_beam0.wav",       "data/se/enemy_beam1.wav",
    "data/se/enemy_beam2.wav",       "data/se/enemy_walk0.wav",
    "data/se/enemy_walk1.wav",       "data/se/enemy_walk2.wav",
    "data/se/enemy_walk3.wav",       "data/se/quake0.wav",
    "data/se/quake1.wav",            "data/se/robo_down.wav",
    "data/se/kabehoukai0.wav",       "data/se/kabehoukai1.wav",
    "data/se/kabehoukai2.wav",       "data/se/gate_open.wav",
    "data/se/gate_close.wav",
};

// All seven area slots at full volume; undefined right after the table so the name stays local to
// it.
#define FULL {100, 100, 100, 100, 100, 100, 100}
// area_sound_row scans rows in order and takes the first whose areas list holds the area, so an
// area named in two rows only gets the first. File k goes into slot 49 + k; unlisted files are
// null and leave the slot empty. An area without a row loads nothing. Worked volume: area 6's
// quake at 50 percent with se_volume 50 becomes 50 * 50 / 100 = 25 percent, handed to the kit as
// 25 * 255 / 100 = 63.
const AreaSoundRow area_sound_table[AREA_SOUND_ROWS] = {
    {{1}, {"data/se/stage1/bokan.wav", "data/se/stage1/elevator.wav",
           "data/se/stage1/tructer.wav"}, FULL},
    {{12, 13, 24, 36}, {"data/se/stage1/bokan.wav", "data/se/stage1/elevator.wav"}, FULL},
    {{2}, {"data/se/stage1/tructer.wav"}, FULL},
    {{4, 9, 10, 40}, {"data/se/stage4/gear_start.wav", "data/se/stage4/gear.wav",
                      "data/se/stage4/gear_stop.wav"}, FULL},
    {{5}, {"data/se/stage5/don.wav"}, FULL},
    {{6}, {"data/se/quake0.wav", "data/se/enemy_beam0.wav", "data/se/enemy_death2.wav",
           "data/se/tekijet.wav"}, {50, 50, 50, 50, 100, 100, 100}},
    {{8}, {"data/se/stage8/kuzure.wav", "data/se/stage8/kabehoukai0.wav",
           "data/se/stage5/don.wav"}, {100, 100, 80, 100, 100, 100, 100}},
    {{34}, {"data/se/stage8/kuzure.wav"}, FULL},
    {{11}, {"data/se/stage11/dashstart.wav", "data/se/stage11/dash.wav",
            "data/se/stage11/dashstop.wav", "data/se/stage11/pile.wav"}, FULL},
    {{15}, {"data/se/stage15/wire.wav"}, FULL},
    {{18}, {"data/se/stage18/alarm.wav", "data/se/stage18/yuka.wav", "data/se/stage18/saw.wav",
            "data/se/stage1/tructer.wav"}, FULL},
    {{20}, {"data/se/stage18/alarm.wav"}, FULL},
    {{19}, {"data/se/stage19/resha.wav"}, FULL},
    {{22}, {"data/se/stage22/shokushu1.wav"}, FULL},
    {{23}, {"data/se/stage23/fire.wav"}, FULL},
    {{31, 33}, {"data/se/stage23/fire.wav", "data/se/stage5/don.wav",
                "data/se/stage15/wire.wav"}, FULL},
    {{25}, {"data/se/stage25/stg.wav", "data/se/stage25/hasshin.wav"}, FULL},
    {{29}, {"data/se/stage25/stg.wav"}, FULL},
    {{30}, {"data/se/stage25/stg.wav", "data/se/stage5/don.wav"}, FULL},
    {{37}, {"data/se/stage25/stg.wav", "data/se/jiki/rifle.wav", "data/se/enemy_death2.wav",
            "data/se/stage32/blade.wav", "data/se/stage37/beam.wav",
            "data/se/enemy_death1.wav"}, {100, 70, 50, 100, 50, 50, 100}},
    {{42}, {"data/se/stage25/stg.wav", "data/se/stage25/hasshin.wav",
            "data/se/stage4/gear_start.wav", "data/se/stage4/gear.wav",
            "data/se/stage4/gear_stop.wav", "data/se/tekijet.wav",
            "data/se/stage32/transform.wav"}, FULL},
    {{26}, {"data/se/stage26/movearm.wav", "data/se/stage26/arm.wav",
            "data/se/stage26/stoparm.wav"}, FULL},
    {{27}, {"data/se/stage27/jet.wav"}, FULL},
    {{32}, {"data/se/stage32/transform.wav", "data/se/stage32/blade.wav"}, FULL},
    {{38}, {"data/se/tekijet.wav"}, FULL},
    {{43}, {"data/se/stage43/houkai.wav", "data/se/stage43/jet.wav"}, FULL},
};
#undef FULL

// The index is the track number of the MUSIC_ names (0 title, 13 last boss, 14 game over, 15
// ending). The last-boss row plays its intro once and loops layers 1 and 2. play_music_layer moves
// from layer 0 to layer 1 when the intro ends.
const MusicTrack music_tracks[MUSIC_TRACK_COUNT] = {
    {{"data/music/titl.ogg"}, {1, -1, -1}},
    {{"data/music/bgm1A.ogg"}, {3, -1, -1}},
    {{"data/music/bgm1B.ogg"}, {3, -1, -1}},
    {{"data/music/bgm2A.ogg"}, {3, -1, -1}},
    {{"data/music/bgm2B.ogg"}, {3, -1, -1}},
    {{"data/music/bgm3A.ogg"}, {3, -1, -1}},
    {{"data/music/bgm3B.ogg"}, {3, -1, -1}},
    {{"data/music/bgm3C.ogg"}, {3, -1, -1}},
    {{"data/music/bgm4A.ogg"}, {3, -1, -1}},
    {{"data/music/bgm4B.ogg"}, {3, -1, -1}},
    {{"data/music/speed.ogg"}, {3, -1, -1}},
    {{"data/music/bossA.ogg"}, {3, -1, -1}},
    {{"data/music/bossB.ogg"}, {3, -1, -1}},
    {{"data/music/intro_lastboss.ogg", "data/music/lastboss.ogg", "data/music/lastboss2.ogg"},
     {1, 3, 3}},
    {{"data/music/gameover.ogg"}, {1, -1, -1}},
    {{"data/music/ending.ogg"}, {1, -1, -1}},
};

// 0 marks an empty slot. request_se and is_se_playing test for it, and free_se_slot resets a slot
// to it.
int32_t se_handles[SE_SLOT_COUNT];
// Cleared wholesale at the end of every service_sound, so a request lasts one frame.
uint8_t se_requests[SE_SLOT_COUNT];
// Set to SE_COOLDOWN by an accepted request and lowered by one per service_sound, so an effect
// starts at most once in 8 frames.
int16_t se_cooldowns[SE_SLOT_COUNT];
// After apply_se_volume this holds the effective percent, already scaled by se_volume.
int16_t se_volume_scale[SE_SLOT_COUNT];
int16_t se_volume = SE_VOLUME_DEFAULT;
int16_t music_volume = MUSIC_VOLUME_DEFAULT;
// A layer with no file keeps handle 0.
int32_t music_handles[MUSIC_LAYERS];
// Stays -1 for layers a track lacks, so play_music_layer starts nothing on them.
int32_t music_play_modes[MUSIC_LAYERS] = {-1, -1, -1};
// Starts at -1 so the first load_music_track of track 0 is not skipped as already loaded.
int16_t music_track = -1;
// Reset to -1 by each load so the next play_music_layer call starts its layer.
int16_t music_layer = -1;
int16_t music_request = -1;
// Only entry 1 is read, by update_music_fader as level / 255 of the base volume. load_music_track
// puts all three back to 255.
int16_t music_layer_volume[MUSIC_LAYERS] = {255, 255, 255};
// Only the value 1 fades; any other value holds layer 1 at full.
int16_t final_music_fade = -1;
