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
    SE_MENU_CURSOR = 0,
    SE_MENU_OK = 1,
    SE_MENU_CANCEL = 2,
    SE_JUMP = 3,
    SE_BOOSTER = 4,  // looped while the booster burns
    SE_LANDING = 5,
    SE_WEAPON_CHANGE = 6,
    SE_RESUPPLY = 7,
    SE_PLAYER_DAMAGE = 8,  // the player is hit
    SE_PLAYER_DEATH = 9,
    SE_HANDGUN = 10,  // the player's weapons, fired
    SE_RIFLE = 11,
    SE_SHOTGUN = 12,
    SE_GRENADE = 13,
    SE_GRENADE_BLAST = 14,
    SE_ROCKET = 15,
    SE_MISSILE = 16,
    SE_LASER = 17,
    SE_RAIL = 18,
    SE_BLADE = 19,
    SE_REPAIR = 20,  // a life pack taken
    SE_HIT = 21,     // a shot hurts an enemy
    SE_BLADE_HIT = 22,
    SE_ENEMY_DEATH0 = 23,
    SE_ENEMY_DEATH1 = 24,
    SE_ENEMY_DEATH2 = 25,  // also an enemy missile hit or destroyed
    SE_BOSS_DEATH = 26,
    SE_ENEMY_SHOT0 = 27,
    SE_ENEMY_SHOT1 = 28,
    SE_ENEMY_SHOT2 = 29,
    SE_ENEMY_MISSILE = 30,   // an enemy missile's launch
    SE_GRENADE_LAUNCH = 31,  // an enemy grenade's launch
    SE_GRENADE_BURST = 32,
    SE_ENEMY_CHARGE = 33,  // a beam charging
    SE_ENEMY_BEAM0 = 34,
    SE_ENEMY_BEAM1 = 35,
    SE_ENEMY_BEAM2 = 36,
    SE_ENEMY_WALK0 = 37,  // footfalls, light to heavy
    SE_ENEMY_WALK1 = 38,
    SE_ENEMY_WALK2 = 39,
    SE_ENEMY_WALK3 = 40,
    SE_QUAKE0 = 41,  // the ground shaking
    SE_QUAKE1 = 42,
    SE_ROBO_DOWN = 43,  // a large machine collapsing
    SE_WALL_BREAK0 = 44,
    SE_WALL_BREAK1 = 45,
    SE_WALL_BREAK2 = 46,
    SE_GATE_OPEN = 47,
    SE_GATE_CLOSE = 48,
};

// Area slots: what slots 49..55 hold in the areas that load them (the rows
// of area_sound_table). A name is only meaningful in its own areas.
enum : int32_t {
    // Areas 1, 12, 13, 24, 36.
    SE_CARRIER_HUM = 49,  // looped from the area's start
    SE_LIFT_MOTOR = 50,
    SE_TRACKS_AREA1 = 51,  // area 1 only: the vehicle's tracks
    // Area 2.
    SE_TRACKS_AREA2 = 49,
    // Areas 4, 9, 10, 40: the elevators' gear.
    SE_GEAR_START = 49,
    SE_GEAR_LOOP = 50,
    SE_GEAR_STOP = 51,
    // Area 5.
    SE_BLOCK_LANDING = 49,
    // Area 6.
    SE_SHIP_THUD = 49,  // the ship's landing
    SE_SHIP_LASER = 50,
    SE_FIGHTER_DOWN = 51,
    SE_SHIP_JET = 52,
    // Areas 8 and 34.
    SE_CRUMBLE = 49,  // scaffolds and floors giving way
    // Area 8.
    SE_CLIFF_COLLAPSE = 50,
    SE_BOMB_BLAST = 51,
    // Area 11.
    SE_DASH_START = 49,
    SE_DASH_LOOP = 50,
    SE_DASH_STOP = 51,
    SE_PILE = 52,  // the shield's pile driver
    // Area 15.
    SE_WIRE = 49,
    // Areas 18 and 20.
    SE_ALARM = 49,
    // Area 18.
    SE_PLATFORM_DROP = 50,
    SE_SAW = 51,  // the boss's saw spinning up
    SE_TRAIN_START = 52,
    // Area 19.
    SE_TRAIN_RUN = 49,  // looped from the area's start
    // Area 22.
    SE_TENTACLE = 49,
    // Areas 23, 31, 33.
    SE_FLAME = 49,
    // Areas 30, 31, 33.
    SE_THUD = 50,  // a press slamming, a shell bouncing
    // Areas 31, 33.
    SE_GUNNER_RISE = 51,
    // Areas 25, 29, 30, 37, 42.
    SE_FLIGHT_LOOP = 49,
    // Areas 25 and 42.
    SE_LAUNCH = 50,
    // Area 26.
    SE_CRANE_MOVE = 49,
    SE_CRANE_ARM = 50,
    SE_CRANE_STOP = 51,
    // Area 27.
    SE_RIDE_JET = 49,  // the ridden aircraft's engine turning back
    // Area 32.
    SE_BOSS_OPEN = 49,
    SE_BLADE_SWING = 50,
    // Area 37.
    SE_BACKDROP_SHOT = 50,
    SE_FLYER_HIT = 51,
    SE_BLADE_OPEN = 52,
    SE_SPAWNER_BEAM = 53,
    SE_SECTION_BLAST = 54,  // a carrier's section blowing up
    // Area 38.
    SE_STRIKE_JET = 49,  // the strike aircraft passing
    // Area 42.
    SE_LIFT_START = 51,
    SE_LIFT_LOOP = 52,
    SE_LIFT_STOP = 53,
    SE_BOSS_JET = 54,  // the second form's jets lifting it
    SE_FIST = 55,
    // Area 43.
    SE_CITY_COLLAPSE = 49,
    SE_FLY_AWAY = 50,  // the mech's jets as it leaves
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
// When set, told of every effect handed to the kit to play, in the order
// they start: the one-shot requests service_sound serves at the end of a
// frame and the loops start_sound_loop starts (looped true). Requests that a
// cooldown or the volume kept from playing are not told. A test's hook (the
// whole-game runs pin what each area played); null in the game.
extern void (*se_play_trace)(int32_t slot, bool looped);
void apply_se_volume(int32_t first, uint8_t reset);
void apply_music_volume();
void load_music_track(int32_t track);
void play_music_layer(int32_t layer);
void stop_music();
void update_music_fader();
// True while the kit reports the sound of this handle playing (false for 0
// and for a failed load's -1).
bool sound_handle_playing(int32_t handle);
