// The player's mech: position, posture, hit shapes, health, destruction and
// the arm and gun points; the player lives outside every pool as these globals.
#pragma once

#include <cstdint>

constexpr int PLAYER_HIT_CIRCLES = 3;         // head, body, legs
constexpr int32_t PLAYER_HP_MAX = 200;        // full health and the cap of every gain
constexpr int16_t PLAYER_INVULNERABLE_FRAMES = 32;
constexpr int16_t AREA_TIME_LIMIT = 18000;    // frames, at each area start
constexpr int16_t PLAYER_BODY_HEIGHT = 32;    // while alive; 0 once destroyed
constexpr int16_t PLAYER_FACING_FELL = 100;   // destroyed by a fall: not drawn, no explosion
constexpr int16_t DAMAGE_KILL = 201;          // kill zones, squeezing and falls

// Position and motion. Angles are 1024ths of a turn, 0 along +x, 256 down.
extern double player_x, player_y;             // centre of the body
extern double player_vx, player_vy;           // px per frame
extern int16_t player_motion;                 // 0 ground, 1/2 rising (jump held/released), 3 falling
extern int16_t player_facing;                 // 0 left .. 3 right, 1 and 2 turning; 100 fell
extern int16_t player_platform;               // object stood on, -1 none
extern int16_t player_motion_phase;           // scripted-ride jump input and intro hops
extern double player_trail_near_x;            // player_x, lagging by up to 8 px
extern double player_trail_far_x;             // player_x, lagging by up to 32 px

// Posture, read by the drawing.
extern int16_t player_crouch;                 // body sink in px; above 0 crouching
extern double player_bob;                     // vertical body offset, ignored while crouching
extern int16_t player_land_timer;             // 20 on landing, down to 0; half sinks the body
extern int16_t player_weapon_pose;            // body tilt angle
extern int16_t player_wheel_angle;            // walking cycle that rocks the arm joint
extern int16_t player_body_height;
extern int16_t player_body_size[2];           // body box of the contact test: 2 and 24
extern int16_t player_air_pose;               // jump and flight pose counter, 0 on the ground
extern int16_t player_boost_flame;            // booster flame 4..7 while boosting
extern int16_t player_arm_shift;              // -48 or +48, follows the facing
extern int16_t player_aim_angle_b;            // the aim angle the area was loaded with

// Hit shapes.
extern int16_t player_hit_radius[PLAYER_HIT_CIRCLES];    // 10, 12, 10
extern int16_t player_hit_dx[PLAYER_HIT_CIRCLES];        // 0, 0, 0
extern int16_t player_hit_dy[PLAYER_HIT_CIRCLES];        // -16, 2, 21
extern int16_t player_hit_dy_scale[PLAYER_HIT_CIRCLES];  // 2, 1, 0: share of the body offset
extern int16_t player_bounds;                 // on-screen margin tested before the circles

// Health and damage.
extern int32_t player_hp;                     // 0..200
extern int16_t player_invulnerable;           // frames left; 32 after each real hit
extern int16_t area_time_left;                // frames of the area's time limit
extern int32_t hud_flash_counter;             // 0..63 while the time limit drains
extern uint8_t area_no_damage;                // 1 at area start; every damage clears it
extern uint8_t boss_no_damage;                // 1 while a boss gauge shows; every damage clears it
extern uint8_t landmine_blast;                // raised by a land mine; the next damage consumes it

// Destruction.
extern int32_t player_death_timer;            // 0 alive; 1 on destruction, then counted up
extern double player_wreck_x, player_wreck_y; // hit-circle queries answer with it once destroyed
extern int32_t wreck_timer;

// Arm and gun, recomputed every frame by update_arm_points.
extern int16_t arm_pivot[2];                  // arm joint offset: (3, -12)
extern double arm_x, arm_y;                   // the arm joint
extern double gun_x, gun_y;                   // the gun's rear point
extern double arm_recoil;                     // 6.0 after each shot, down by 0.5 per frame

// Rides and flight.
extern int16_t ride_mode;                     // 0 free, 1 scripted move, 2 carried
extern uint8_t flight_mode;                   // 1 while flying freely

void update_arm_points();
int32_t player_body_offset();
// Centre of hit circle i (0..2): the wreck's position once destroyed.
int16_t player_hit_circle_dy(int32_t i);
double player_hit_circle_x(int32_t i);
double player_hit_circle_y(int32_t i);
// The one rule by which the player loses hit points; -1 costs one point quietly.
void damage_player(int16_t damage);
// The fall below the bottom scroll limit: 201 points without sound, shake or
// burst; the mech vanishes (facing 100).
void kill_player_by_fall();
void drain_player_hp();
void player_destroyed(uint8_t by_fall);
