// Area 42, the final fight: what its scenery, its escort and the final boss
// share across their files. The shared words of the area hold:
//   area_event_value    the lift: -1 shut, 8 doors opening, 9 lift rising,
//                       10 arrived (the boss fight starts)
//   area_event_flag     -1 until the boss lets the gate open, then 0; the gate
//                       raises it to 1 while it opens
//   area_event_counter  1 when a terrain platform has struck the boss's body
//   area_scratch_a[0]   the climb speed (0 once the climb has stopped)
//   area_scratch_b[0]   the level of the boss's body that platforms break at
//   area_scratch_b[1]   a level the boss reads, raised by the climb timetable
//   area_scratch_c      the escort machine's position (x, y)
#pragma once

#include <cstdint>

struct ObjectRecord;

// Object kinds of the area.
constexpr int32_t AREA42_KIND_ESCORT = 26;
constexpr int32_t AREA42_KIND_BOOSTER = 27;
constexpr int32_t AREA42_KIND_GATE = 28;
constexpr int32_t AREA42_KIND_TIMETABLE = 29;
constexpr int32_t AREA42_KIND_TERRAIN = 30;
constexpr int32_t AREA42_KIND_TOWN = 31;
constexpr int32_t AREA42_KIND_CLOSING_FLASH = 32;
constexpr int32_t AREA42_KIND_BIT = 33;
constexpr int32_t AREA42_KIND_LIFT = 34;

// Part kinds of the boss's routines that the scenery carries, with the
// images that pick the scenery's role in them.
constexpr int32_t AREA42_PART_FLAME = 26;            // the booster's flame
constexpr int32_t AREA42_BOOSTER_FLAME_IMAGE = 13;
constexpr int32_t AREA42_PART_RIFLE = 27;            // the gate's sliding plate
constexpr int32_t AREA42_GATE_PLATE_IMAGE = 5;
constexpr int32_t AREA42_PART_SHOULDER = 30;         // the closing explosion and white-out
constexpr int32_t AREA42_BIG_EXPLOSION_IMAGE = 1;
constexpr int32_t AREA42_WHITE_OUT_IMAGE = 2;
// The escort machine's limbs, gun and laser emitter.
constexpr int32_t AREA42_PART_ESCORT = 32;

// Steps of the lift in area_event_value.
constexpr int16_t AREA42_DOORS_OPENING = 8;
constexpr int16_t AREA42_LIFT_RISING = 9;
constexpr int16_t AREA42_LIFT_ARRIVED = 10;

// The floor of the boss's arena (world y).
constexpr double AREA42_FLOOR_Y = 3104.0;

// Bullet kinds of the area.
constexpr int32_t AREA42_BULLET_FIRE_BLAST = 16;
constexpr int32_t AREA42_BULLET_SHELL = 17;
constexpr int32_t AREA42_BULLET_CLUSTER = 18;
constexpr int32_t AREA42_BULLET_BOMBLET = 19;
constexpr int32_t AREA42_BULLET_GROWING_BLAST = 21;
constexpr int32_t AREA42_BULLET_HOMING = 22;

// Puts an object of the kind straight into the first free slot of the draw
// layer's normal range (not counted, angle 0), with its variant in `frame`.
// Not refused once the area is cleared; null, placing nothing, when the
// range is full.
ObjectRecord* area42_place(int32_t layer, int32_t kind, double x, double y, int16_t variant);
