// The 64 destroyable enemy missiles: the pool in two halves, launching,
// the per-frame run with the player, shot and object tests, and damage.
#pragma once

#include <cstdint>

constexpr int ENEMY_MISSILE_POOL_SIZE = 64;
constexpr int MISSILE_HALF = 32;              // 0..31 run after draw layer 1, 32..63 after layer 2
constexpr int MISSILE_HIT_CIRCLES = 4;        // a negative radius ends the list
constexpr int MISSILE_KIND_COUNT = 6;
constexpr int MISSILE_UPPER_LAUNCHER = 288;   // launchers from this slot on use the upper half first
constexpr int32_t MISSILE_AGE_WRAP = 268435455;
constexpr int16_t MISSILE_FLASH = 128;        // after a hit that leaves it alive

// sub_phase, phase, pattern, waypoint_step, turn, turn_decay and
// target_speed are the flight routine's own: each flight file says what they
// hold in the "Fields used" table of its top comment (a swerve keeps its two
// waypoint headings in turn and turn_decay until it starts homing).
struct EnemyMissileRecord {
    double x, y;
    double vx, vy;                            // velocity of the last step
    int16_t hit_radius[MISSILE_HIT_CIRCLES];  // reset -1
    int16_t hit_dx[MISSILE_HIT_CIRCLES];      // along draw_angle
    int16_t hit_dy[MISSILE_HIT_CIRCLES];      // across it
    int16_t state;                            // 0 free, 1 launched, 2 flying, 3 destroyed
    int32_t age;
    int32_t hp;
    int32_t kind;                             // 0..5, with standard_set picks the flight routine
    double angle;                             // heading
    int16_t draw_angle;                       // drawn angle and hit-circle angle
    int32_t frame;                            // 0..15; below 0 not drawn
    int32_t brightness;                       // reset 255
    double speed;
    int16_t sub_phase;
    int32_t phase;
    int32_t pattern;
    int32_t waypoint_step;
    double turn;
    double turn_decay;
    double target_speed;
    uint8_t collides;                         // reset 1: stopped by layer-3 objects and the map
    int16_t hit_mode;                         // HIT_* of core/objects.h; reset HIT_TOUCH_AND_SHOT
    int16_t damage;
    double cull_margin;                       // below 0 never freed by the screen (spawn: -1)
    double size;                              // margin of the on-screen tests (spawn: 32)
    int16_t flash;
};

extern EnemyMissileRecord enemy_missile_pool[ENEMY_MISSILE_POOL_SIZE];

// First free record of [first, end), or null.
EnemyMissileRecord* alloc_missile_slot(int32_t first, int32_t end);
void clear_missile_pool();
void init_missile(EnemyMissileRecord* record);
// layer: the launching object's slot in object_pool; a negative angle aims at the player.
void spawn_missile(int32_t kind, int32_t layer, double x, double y, double angle);
void run_missiles(int32_t first, int32_t end);
void update_missile(EnemyMissileRecord* record);
void damage_missile(EnemyMissileRecord* record, int32_t damage);
// Contact code with solid objects or the map; negative when nothing is hit.
int32_t missile_map_hit(EnemyMissileRecord* record, double prev_x, double prev_y);
// Turns and moves toward the player; gives the angle toward the player.
int32_t home_missile(EnemyMissileRecord* record, double turn_rate);
