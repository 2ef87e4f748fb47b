// The two-legged walkers: the build of a walker body (hit circles, boxes,
// legs, jet and gun), its standing point near the player, the plain walking
// frame, the legs' stepping and body bob, and the shot every walker gun
// launches (a walker's falling wreck is in core/enemy_basics.h). The
// dashing, pouncing and body-firing walkers and the grenadiers build on
// these as well.
#pragma once

#include <cstdint>

#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/parts.h"

// Part list positions of a walker.
constexpr int32_t WALKER_BACK_LEG = 0;    // list A
constexpr int32_t WALKER_JET = 1;         // list A (the rotor of the pouncer)
constexpr int32_t WALKER_FRONT_LEG = 0;   // list B
constexpr int32_t WALKER_GUN = 1;         // list B: the gun the body reads
constexpr int32_t WALKER_DASH_FLAME = 2;  // list B, set 3 only

constexpr int32_t PART_KIND_JET = 22;
constexpr int32_t PART_KIND_DASH_FLAME = 23;

// A part the body attaches besides its legs: kind below 0 means none.
struct WalkerMount {
    int32_t kind;
    double dx, dy;
    double angle;
    int32_t image;
};

struct WalkerBuild {
    int32_t hp;
    HitCircle circles[3];    // radius -1: unused
    int16_t box_down;           // bottom of the map box and of the contact box
    double view_margin;         // also the on-screen margin of the dying burst
    double cull_margin;
    int32_t leg_kind;
    double leg_dx, leg_dy;
    WalkerMount second_a;       // list A slot 1: the jet (or the pouncer's rotor)
    WalkerMount gun;            // list B slot 1
    WalkerMount gun_a;          // list A slot 2 (the body gunner's barrel)
    uint8_t dash_flame;         // set 3: the dash flame on the front leg
};

// Sets a walker up in its first frame: state 2, HP and score, hit circles,
// boxes, feet on the bottom of the spawn tile, facing the player, and its
// parts. Returns false when the part pool ran out (the body is then freed).
bool set_up_walker(ObjectRecord* object, const WalkerBuild* build);

// The alert phase: 0 the player seen within 80 frames, 1 remembering, 2 lost.
int32_t walker_alert_phase(ObjectRecord* object);
// The standoff from the player's trail point that slot spreading gives a
// far-trail walker: spread + base in phase 0, the bare spread otherwise.
int32_t walker_standoff(const ObjectRecord* object, int32_t phase, int32_t base);
// The x the walker heads for: the trail point (near or far) moved by the
// standoff away from the player, kept inside the visible screen.
double walker_standing_point(const ObjectRecord* object, uint8_t near_trail, double standoff);

// Walking of phase 0 toward the standing point (stops within 16 px) and of
// phase 1 toward the remembered player x; phase 2 keeps the direction.
void walker_choose_direction(ObjectRecord* object, int32_t phase, double aim);

struct WalkerGait {
    uint8_t near_trail;         // long-gun walkers use the near trail and 48 / 0
    int32_t base_standoff;      // others: spread + base
    int32_t cone;               // notice cone
    double fast;                // speed while aware
    uint8_t cliff;              // walks off ledges toward the player
    uint8_t stands_while_busy;  // speed 0 while it fires
    uint8_t no_jump_while_busy; // jump speed 0.1 (none) while it fires
};

// The active frame of the plain walkers. busy: the gun (or the body) fires.
void walk_plain_walker(ObjectRecord* object, const WalkerGait* gait, bool busy);

// The slot variation of walking speeds: 0.4 x (slot % 3 - 1).
double walker_speed_spread(const ObjectRecord* object);

// The command word of the part in list B slot 1 (0 when there is none).
int16_t walker_gun_command(const ObjectRecord* object);

// One enemy bullet of a walker gun: generic kind, from (x, y) along the
// angle, base speed scaled by the difficulty; armed bullets are removed
// once they have been on screen and leave it. Nothing when the pool is full
// or the area is cleared.
void launch_walker_shot(int16_t owner_slot, int32_t kind, double x, double y, double angle,
                        double base_speed, uint8_t armed);

// The legs: a leg keeps the image it was attached with in aux_i4 (its own
// row of images starts there) and starts its roll at its attach angle.
void set_up_walker_leg(PartRecord* part);
// Rolls and steps the leg with the body's speed within its own image row.
void step_walker_leg(PartRecord* part, int32_t roll_radius, int32_t stride, int32_t lift);
// The back leg (list A) bobs the body with its stride and publishes its
// phase for the guns; every leg drops with a body tilted on a slope.
void bob_walker_body(PartRecord* part);
