// Area 32: the sinking platform and the hovering boss, whose twelve parts
// open its frames, swing its blade arms and fire the ring of spiral shots.
// The body and its parts talk through these words:
//
// Fields used:
// Body (object kind 25):
//   step       0 brake after waking, 1 chase, 3 brake before the spin,
//              4 opening, 5 spin set-up, 6-9 spin (swing, return, swing,
//              return)
//   phase      hold counter of the spin (0 while swinging)
//   aux_d0     flying speed along angle_f
//   aux_d1     home x (the middle of its band)
//   aux_d2, aux_d3  the two spin angles (first and second swing)
//   counter_a  the turn step of the current swing
//   counter_b, counter_c  the point flown at during the spin, x and y
// Parts:
//   aux_s1     the command word: a cover sets its frame's to 1 (swing out),
//              the frame 2 when open; the body sets the arms' to the spin
//              direction (1 toward the left) and the emitter's to 1 (charge)
//   bend       burst clock of the guns, next ring kind of the emitter, own
//              image of a cover
// Platform (object kind 24):
//   phase      0 waiting, 1 sinking
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

// Object kinds of area 32.
constexpr int32_t AREA32_PLATFORM = 24;
constexpr int32_t AREA32_BOSS = 25;

// Part kinds of the boss.
constexpr int32_t AREA32_PART_LINK = 24;
constexpr int32_t AREA32_PART_FRAME = 25;
constexpr int32_t AREA32_PART_COVER = 26;
constexpr int32_t AREA32_PART_TURRET = 27;
constexpr int32_t AREA32_PART_SIDE_GUN = 28;
constexpr int32_t AREA32_PART_ARM = 29;
constexpr int32_t AREA32_PART_EMITTER = 30;

// Positions in the boss's lists (list A unless named B).
constexpr int32_t AREA32_ARM_LEFT = 0, AREA32_ARM_RIGHT = 1;
constexpr int32_t AREA32_LINK_LEFT = 2, AREA32_LINK_RIGHT = 3;
constexpr int32_t AREA32_COVER_LEFT = 4, AREA32_COVER_RIGHT = 5;
constexpr int32_t AREA32_FRAME_LEFT = 6, AREA32_FRAME_RIGHT = 7;
constexpr int32_t AREA32_TURRET = 8;
constexpr int32_t AREA32_B_GUN_LEFT = 0, AREA32_B_GUN_RIGHT = 1, AREA32_B_EMITTER = 2;

// Bullet kinds of the ring: 16 turns towards smaller angles, 17 larger.
constexpr int32_t AREA32_BULLET_SPIRAL_CW = 16;
constexpr int32_t AREA32_BULLET_SPIRAL_CCW = 17;

// Steps of the body.
constexpr int16_t AREA32_STEP_WAKE_BRAKE = 0;
constexpr int16_t AREA32_STEP_CHASE = 1;
constexpr int16_t AREA32_STEP_SPIN_BRAKE = 3;
constexpr int16_t AREA32_STEP_OPENING = 4;
constexpr int16_t AREA32_STEP_SPIN_SETUP = 5;
constexpr int16_t AREA32_STEP_FIRST_SWING = 6;
constexpr int16_t AREA32_STEP_FIRST_RETURN = 7;
constexpr int16_t AREA32_STEP_SECOND_SWING = 8;
constexpr int16_t AREA32_STEP_SECOND_RETURN = 9;

// The boss is open (frames spread, arms out) from the opening step on.
bool area32_boss_open(const ObjectRecord* body);
