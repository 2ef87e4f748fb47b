// Sound effects (56 slots played once per frame from their requests, with
// cooldowns) and music (one track of up to three layers, one playing).
#pragma once

#include <cstdint>

constexpr int SE_SLOT_COUNT = 56;
constexpr int SE_COMMON_COUNT = 49;           // 0..48, loaded with the common assets
constexpr int SE_AREA_FIRST = 49;             // 49..55, replaced at every area load
constexpr int SE_AREA_COUNT = 7;
constexpr int16_t SE_COOLDOWN = 8;
constexpr int MUSIC_LAYERS = 3;
constexpr int MUSIC_TRACK_COUNT = 16;
constexpr int32_t SE_VOLUME_DEFAULT = 50;
constexpr int32_t MUSIC_VOLUME_DEFAULT = 50;

// Common sound-effect slots.
enum : int32_t {
    SE_MENU_CURSOR = 0, SE_MENU_OK = 1, SE_MENU_CANCEL = 2,
    SE_JUMP = 3, SE_BOOSTER = 4, SE_LANDING = 5, SE_WEAPON_CHANGE = 6, SE_RESUPPLY = 7,
    SE_PLAYER_DAMAGE = 8, SE_PLAYER_DEATH = 9,
    SE_HANDGUN = 10, SE_RIFLE = 11, SE_SHOTGUN = 12, SE_GRENADE = 13, SE_GRENADE_BLAST = 14,
    SE_ROCKET = 15, SE_MISSILE = 16, SE_LASER = 17, SE_RAIL = 18, SE_BLADE = 19, SE_REPAIR = 20,
    SE_HIT = 21, SE_BLADE_HIT = 22, SE_ENEMY_DEATH0 = 23, SE_ENEMY_DEATH1 = 24,
    SE_ENEMY_DEATH2 = 25, SE_BOSS_DEATH = 26, SE_ENEMY_SHOT0 = 27, SE_ENEMY_SHOT1 = 28,
    SE_ENEMY_SHOT2 = 29, SE_ENEMY_MISSILE = 30, SE_GRENADE_LAUNCH = 31, SE_GRENADE_BURST = 32,
    SE_ENEMY_CHARGE = 33, SE_ENEMY_BEAM0 = 34, SE_ENEMY_BEAM1 = 35, SE_ENEMY_BEAM2 = 36,
    SE_ENEMY_WALK0 = 37, SE_ENEMY_WALK1 = 38, SE_ENEMY_WALK2 = 39, SE_ENEMY_WALK3 = 40,
    SE_QUAKE0 = 41, SE_QUAKE1 = 42, SE_ROBO_DOWN = 43,
    SE_WALL_BREAK0 = 44, SE_WALL_BREAK1 = 45, SE_WALL_BREAK2 = 46,
    SE_GATE_OPEN = 47, SE_GATE_CLOSE = 48,
};

// Music tracks.
enum : int32_t {
    MUSIC_TITLE = 0, MUSIC_LAST_BOSS = 13, MUSIC_GAME_OVER = 14, MUSIC_ENDING = 15,
};

// Files of the common slots 0..48.
extern const char* const se_common_files[SE_COMMON_COUNT];

// One row of the area sound table: the areas it serves, the files of slots
// 49..55 (null: the slot stays empty) and their volume percentages.
struct AreaSoundRow {
    int8_t areas[4];                          // 0 ends the list
    const char* files[SE_AREA_COUNT];
    int16_t percent[SE_AREA_COUNT];
};
constexpr int AREA_SOUND_ROWS = 26;
extern const AreaSoundRow area_sound_table[AREA_SOUND_ROWS];

// The layers of each music track (null: no layer) and their play types
// (1 once, 3 loop, -1 no layer).
struct MusicTrack {
    const char* files[MUSIC_LAYERS];
    int32_t play_types[MUSIC_LAYERS];
};
extern const MusicTrack music_tracks[MUSIC_TRACK_COUNT];

extern int32_t se_handles[SE_SLOT_COUNT];     // kit sound handles, 0 none
extern uint8_t se_requests[SE_SLOT_COUNT];    // 1: play at the end of this frame
extern int16_t se_cooldowns[SE_SLOT_COUNT];   // frames before the next request
extern int16_t se_volume_scale[SE_SLOT_COUNT];// per-effect percent
extern int16_t se_volume;                     // option 0..100; 0 mutes every effect
extern int16_t music_volume;                  // option 0..100; 0: no music at all
extern int32_t music_handles[MUSIC_LAYERS];   // 0 none
extern int32_t music_play_modes[MUSIC_LAYERS];// 1 once, 3 loop, -1 no layer
extern int16_t music_track;                   // loaded track, -1 none
extern int16_t music_layer;                   // playing layer, -1 none
extern int16_t music_request;                 // layer the area wants, -1 none or stopped
extern int16_t music_layer_volume[MUSIC_LAYERS]; // entry 1: fade level of layer 1
extern int16_t final_music_fade;              // 1: fade layer 1 out

void load_common_sounds();
void load_area_sounds(int32_t area);
void release_area_sounds();
void release_sounds();
// Asks for one effect this frame: only with a volume, a handle and no cooldown.
void request_se(int32_t index);
void service_sound();
bool is_se_playing(int32_t index);
// Stops an effect when it plays, whatever the volume.
void stop_se(int32_t index);
void stop_all_se();
// Looped effects (the booster, engines, lifts): a loop starts only when it is
// loaded and silent, and both calls do nothing while effects are muted (a
// loop muted by the option runs on silently).
void start_sound_loop(int32_t index);
void stop_sound_loop(int32_t index);
void apply_se_volume(int32_t first, uint8_t reset);
void apply_music_volume();
void load_music_track(int32_t track);
void play_music_layer(int32_t layer);
void stop_music();
void update_music_fader();
// True while the kit reports the sound of this handle playing (false for 0
// and for a failed load's -1).
bool sound_handle_playing(int32_t handle);
