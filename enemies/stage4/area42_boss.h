// Area 42, the final boss: what its two forms and their parts share across
// their files, and the few values the area's scene objects meet it through.
//
// Both forms are invisible bodies that carry every drawn and shot piece as a
// part. Their words as the parts read them:
//   step       phase of the fight (first form: 1 once the second form is placed)
//   phase      first form: 1 lets the walk choose a direction;
//              second form: rams taken, or the left pod's and frame's triggers
//   counter_a  lasers (and the small beam cannon) busy
//   counter_b  the far fist is flying
//   counter_c  the near arm is attacking
// Each part's aux_s1 is its command word (0 idle), which a42_trigger reads;
// each part file tells what it holds for its kind.
#pragma once

#include <cstdint>

#include "enemies/stage4/area42.h"

struct ObjectRecord;
struct PartRecord;
struct HitCircle;

// Object kinds of area 42 that the boss makes or is.
constexpr int32_t A42_FIRST_FORM = 24;
constexpr int32_t A42_SECOND_FORM = 25;

// Part kinds.
constexpr int32_t A42_PART_LEG = 24;
constexpr int32_t A42_PART_ARM = 25;
constexpr int32_t A42_PART_BODY = AREA42_PART_FLAME;  // body, waist, jets and flames
constexpr int32_t A42_PART_RIFLE = AREA42_PART_RIFLE;
constexpr int32_t A42_PART_WEAK = 28;     // weak point, core and cover
constexpr int32_t A42_PART_LASER = 29;
constexpr int32_t A42_PART_SHOULDER = AREA42_PART_SHOULDER;
constexpr int32_t A42_PART_CANNON = 31;
constexpr int32_t A42_PART_HAND = 33;
constexpr int32_t A42_PART_POD = 34;

// Area words shared with the scene objects (see also enemies/stage4/area42.h).
// area_scratch_b[0]: the body's level, against which a falling platform breaks;
// area_scratch_b[1]: the timetable's rising level; area_event_counter: 1 when a
// platform has struck the body; area_event_flag: 0 lets the gate open.

// The slot the second form is placed into when it is free.
constexpr int16_t A42_SECOND_FORM_SLOT = 233;

// List positions shared by both forms.
constexpr int32_t A42_A_FOREARM = 1;
constexpr int32_t A42_A_RIFLE = 4;

// First form.
constexpr int32_t A42_1_A_SHIN = 6;
constexpr int32_t A42_1_A_WEAK = 9;
constexpr int32_t A42_1_A_COVER = 10;
constexpr int32_t A42_1_A_BODY = 11;
constexpr int32_t A42_1_A_LASER_1 = 13;
constexpr int32_t A42_1_A_LASER_2 = 14;
constexpr int32_t A42_1_B_THIGH = 0;
constexpr int32_t A42_1_B_SHIN = 1;
constexpr int32_t A42_1_B_FOREARM = 4;

// Second form.
constexpr int32_t A42_2_A_WEAK = 7;
constexpr int32_t A42_2_A_COVER = 8;
constexpr int32_t A42_2_A_LASER_1 = 11;
constexpr int32_t A42_2_A_LASER_2 = 12;
constexpr int32_t A42_2_A_SMALL_CANNON = 13;
constexpr int32_t A42_2_A_BEAM_POD = 15;
constexpr int32_t A42_2_A_FRAME = 17;
constexpr int32_t A42_2_A_FIRST_HATCH = 18;
constexpr int32_t A42_2_A_FIRST_OVERLAY = 25;  // overlays of pods 0, 1, 2
constexpr int32_t A42_2_B_FOREARM = 1;

// Second form phases (its `step`).
constexpr int16_t A42_2_FLY_UP = -2;
constexpr int16_t A42_2_CHASE = 0;
constexpr int16_t A42_2_STOP = 40;
constexpr int16_t A42_2_DOCKING = 51;
constexpr int16_t A42_2_DASH = 52;
constexpr int16_t A42_2_CANNON_LOWERING = 54;
constexpr int16_t A42_2_FINAL_CHASE = 100;

// One part of a form's build table; offsets are from the parent part (an
// index into the same table), or from the body when the parent is -1.
struct A42PartSlot {
    bool list_b;
    int32_t position;
    int32_t kind;
    double dx, dy, angle;
    int32_t parent;
    int32_t image;
};
// Attaches the table in order. A full part pool frees the body; the build
// goes on with the next part all the same.
void a42_attach_parts(ObjectRecord* body, const A42PartSlot* table, int32_t count);

// The live part at a list position of the body, or null.
PartRecord* a42_part(const ObjectRecord* body, bool list_b, int32_t position);
// Its command word, 0 when there is no such part.
int16_t a42_trigger(const ObjectRecord* body, bool list_b, int32_t position);

bool a42_is_first_form(const ObjectRecord* body);
// The form's near forearm (list B), which picks the arms' attacks.
PartRecord* a42_near_forearm(const ObjectRecord* body);
// A part of the first form frees itself once the second form is placed
// (its owner collapsing with step 1); true when it did.
bool a42_freed_with_first_form(PartRecord* part);

// A piece that cannot be hurt but stops the player's shots and touches the
// player: no hit points, its hit circles, the given culling radius.
void a42_set_up_armour(PartRecord* part, const HitCircle* circles, int32_t count, double radius);

// One step of a leg segment of the first form (the step lift is 128 while the
// body walks left, else 96); the legs stand raised until the lift is up.
void part_area42_kind24_helper(PartRecord* part, ObjectRecord* owner, int32_t lift_step);

// A beam of the shared beam kind bound to the firing part, mounted along and
// across its working angle; width 0 is the thin aiming line. Nothing once the
// area is cleared or when the bullet pool is full.
void a42_fire_beam(PartRecord* part, int32_t width, double along, double across);
// A shot from the point `reach` pixels along the part's drawn angle (from its
// y plus its lift), flying along the given angle. With scaled, the flight
// speed is twice the speed scaled by difficulty. Nothing once the area is
// cleared or when the bullet pool is full.
void a42_fire_shot(PartRecord* part, int32_t kind, double reach, double angle, double speed,
                   bool scaled);
