// Weapon tables and the weapon state before the first area (a new game:
// the HANDGUN only).
#include "player/weapons.h"

const char* const weapon_names[WEAPON_COUNT] = {
    "HANDGUN", "AS RIFLE", "SHOTGUN", "GRENADE", "ROCKET", "MISSILE", "LIGHTNING", "RAILGUN",
};

// Indexed like weapon_names: the HANDGUN fires kind 12, the RAILGUN kind 8.
const int16_t weapon_shot_kinds[WEAPON_COUNT] = {12, 0, 4, 1, 7, 11, 5, 8};

const int16_t weapon_default_max_ammo[WEAPON_COUNT] = {10, 600, 80, 40, 40, 60, 30, 30};

// Level 1 row, then level 2, then level 3.
const int16_t weapon_cooldown_table[WEAPON_LEVEL_SLOTS] = {
    16, 36, 28, 44, 40, 100, 128, 64,
    13, 28, 24, 38, 36, 80, 114, 56,
    10, 20, 20, 32, 32, 60, 100, 48,
};

const int16_t muzzle_x_offsets[WEAPON_LEVELS][WEAPON_COUNT] = {
    {34, 43, 38, 32, 32, 32, 36, 32},
    {34, 42, 37, 32, 38, 32, 37, 28},
    {34, 42, 37, 32, 38, 32, 32, 37},
};

// Each pellet's angle offset is game_rand() % range + base; the first one lands in -41..-29. Six
// pellets fire from level 1, two more from level 2 and two more from level 3.
const ShotgunPellet shotgun_pellets[SHOTGUN_PELLETS] = {
    {13, -41, 1}, {13, 29, 1}, {13, -27, 1}, {13, 15, 1}, {13, -13, 1},
    {13, 1, 1},   {27, -27, 2}, {27, 1, 2},  {27, -41, 3}, {27, 15, 3},
};

int16_t current_weapon = WEAPON_HANDGUN;
// Only the HANDGUN is owned at the start; -1 marks every other weapon as not picked up.
int16_t weapon_ammo[WEAPON_COUNT] = {10, -1, -1, -1, -1, -1, -1, -1};
int16_t weapon_level[WEAPON_COUNT];
// Starts equal to weapon_default_max_ammo.
int16_t weapon_max_ammo[WEAPON_COUNT] = {10, 600, 80, 40, 40, 60, 30, 30};
int16_t weapon_cooldown[WEAPON_LEVEL_SLOTS];
int16_t weapon_burst_count[WEAPON_LEVEL_SLOTS];
int16_t fire_lockout;
int16_t fire_request;
int16_t fire_hold_delay;
int16_t weapon_popup_state;
int16_t weapon_popup_alpha;
// -1 means no weapon change has been recorded yet.
int16_t previous_weapon = -1;
// The muzzle starts at (32, 6) in the gun's frame.
int16_t muzzle_offset[2] = {32, MUZZLE_Y_OFFSET};
int16_t lightning_heat;
int16_t missile_salvo_index;

int16_t blade_timer;
// -1 means no slash is running.
int16_t blade_state = -1;
int16_t blade_direction;
double blade_x, blade_y;
int16_t blade_start_angle;
int16_t blade_angle;
