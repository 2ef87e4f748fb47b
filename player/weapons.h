// The eight guns and the blade: ammunition, levels, cooldowns, the weapon
// change and its popup, the blade slash, and the per-frame firing routine.
#pragma once

#include <cstdint>

constexpr int WEAPON_COUNT = 8;
constexpr int WEAPON_LEVELS = 3;              // levels 0..2, shown LEVEL1..3
constexpr int WEAPON_LEVEL_SLOTS = WEAPON_COUNT * WEAPON_LEVELS;  // wl = weapon + 8 x level

constexpr int16_t WEAPON_HANDGUN = 0;
constexpr int16_t WEAPON_AS_RIFLE = 1;
constexpr int16_t WEAPON_SHOTGUN = 2;
constexpr int16_t WEAPON_GRENADE = 3;
constexpr int16_t WEAPON_ROCKET = 4;
constexpr int16_t WEAPON_MISSILE = 5;
constexpr int16_t WEAPON_LIGHTNING = 6;
constexpr int16_t WEAPON_RAILGUN = 7;

constexpr int16_t WEAPON_NOT_OWNED = -1;      // weapon_ammo of a weapon never picked up
constexpr int16_t WEAPON_COOLDOWN_OTHER = 64; // weapon_cooldown_frames of any other index
constexpr int16_t FIRE_LOCKOUT_CHANGE = 32;   // after a weapon change or a blade slash
constexpr int16_t FIRE_REQUEST_HOLD = 12;     // a held SHOT button keeps the trigger pulled
constexpr int16_t LIGHTNING_HEAT_SHOT = 128;
constexpr int16_t BLADE_SLASH_FRAMES = 24;
constexpr int SHOTGUN_PELLETS = 10;

// The names the popup and the status panel draw.
extern const char* const weapon_names[WEAPON_COUNT];
// Shot kind each weapon fires (the blade fires kind 10 facing left, 14 right).
extern const int16_t weapon_shot_kinds[WEAPON_COUNT];
// Ammunition a new game gives as the maximum of each weapon.
extern const int16_t weapon_default_max_ammo[WEAPON_COUNT];
// Cooldown in frames by wl (weapon + 8 x level).
extern const int16_t weapon_cooldown_table[WEAPON_LEVEL_SLOTS];
// Muzzle x offset by level and weapon; the y offset is always 6.
extern const int16_t muzzle_x_offsets[WEAPON_LEVELS][WEAPON_COUNT];
constexpr int16_t MUZZLE_Y_OFFSET = 6;

// One SHOTGUN pellet: angle offset = game_rand() % range + base, fired from the level given.
struct ShotgunPellet {
    int16_t range;
    int16_t base;
    int16_t from_level;                       // 1..3
};
extern const ShotgunPellet shotgun_pellets[SHOTGUN_PELLETS];

extern int16_t current_weapon;                        // 0..7
extern int16_t weapon_ammo[WEAPON_COUNT];             // -1 not owned; the HANDGUN keeps 10
extern int16_t weapon_level[WEAPON_COUNT];            // 0..2
extern int16_t weapon_max_ammo[WEAPON_COUNT];
extern int16_t weapon_cooldown[WEAPON_LEVEL_SLOTS];   // frames until wl may fire again
extern int16_t weapon_burst_count[WEAPON_LEVEL_SLOTS];// shots of the current burst
extern int16_t fire_lockout;                          // frames before any shot
extern int16_t fire_request;                          // pending trigger pull, 12 while SHOT held
extern int16_t fire_hold_delay;                       // while above 0 SHOT held renews no pull
extern int16_t weapon_popup_state;                    // 0 none, 2 changing, 1 showing the new one
extern int16_t weapon_popup_alpha;
extern int16_t previous_weapon;                       // wl before the change, -1 none
extern int16_t muzzle_offset[2];                      // muzzle in the gun's frame; (32, 6) at area start
extern int16_t lightning_heat;                        // LIGHTNING fires only at 0 or below
extern int16_t missile_salvo_index;                   // fan place 0..6 of the next MISSILE shot

// The blade slash.
extern int16_t blade_timer;                           // frames left of a slash
extern int16_t blade_state;                           // -1 none, else the slash's frame
extern int16_t blade_direction;                       // -1 slash left, 1 right, 0 none
extern double blade_x, blade_y;                       // where the slash sits
extern int16_t blade_start_angle;                     // 64 facing right, 448 facing left
extern int16_t blade_angle;                           // the slash's current angle

void fire_player_weapon();
void update_muzzle_offset();
int16_t weapon_cooldown_frames(int16_t wl);
// wl of a weapon at its current level, both kept inside the tables (a
// weapon outside 0..7 counts as the HANDGUN, a level outside 0..2 is clamped).
int16_t weapon_level_index(int16_t weapon);
// The switch to a new current weapon (already set) from old_weapon: the
// trigger is released, firing locked for 32 frames and the popup started.
// No sound: the callers request their own.
void begin_weapon_change(int16_t old_weapon);
// A shot from the muzzle along aim_angle + angle_offset, remembering the
// muzzle offsets for its flash.
void put_player_shot_spread(int32_t slot, int32_t kind, int16_t level, double muzzle_dx,
                            double muzzle_dy, int32_t angle_offset);
