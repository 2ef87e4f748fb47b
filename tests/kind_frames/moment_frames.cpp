#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/view.h"
#include "enemies/stage2/area22_boss.h"
#include "enemies/stage3/area35.h"
#include "enemies/stage4/area42_boss.h"
#include "enemies/standard/walkers.h"
#include "kind_frames/kind_frames.h"
#include "player/player.h"

// Kinds drawn only in a moment of play that the placed records do not reach
// by themselves within a few frames. Each frame places its kinds as the
// other frames do; its moment then sets the state or flag their routines
// wait for, as the walk, the area's event or the boss's fight sets it, and
// the frames after it play the moment out through the real dispatchers.

namespace {

// The first active object of a kind, or null.
ObjectRecord* kind_object(int32_t kind)
{
    for (ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.kind == kind) return &o;
    return nullptr;
}

// Every walker of the frame jumps, as the walk makes it jump at a wall (8 px
// a frame up); its jet flame burns while it rises.
void walkers_jump()
{
    for (ObjectRecord& o : object_pool) {
        if (o.state != STATE_ACTIVE) continue;
        PartRecord* jet = part_in_list(&o, false, WALKER_JET, true);
        if (!jet || jet->kind != PART_KIND_JET) continue;
        o.airborne = 1;
        o.vy = -8.0;
    }
}

// A drone has decided to dive at the player and turned to it (set 0's
// suicide drone and area 40's diving drone, whose dive is step 2): its lamp
// (list B) is lit and its trail (list A) burns.
void drone_dives(ObjectRecord* o)
{
    if (!o) return;
    o->counter_a = angle_to(o->x, o->y, player_hit_circle_x(0), player_hit_circle_y(0));
    o->angle = (int16_t)o->counter_a;
    o->angle_f = o->angle;
    o->contact_damage = 1;
    o->step = 2;
    o->aux_d2 = 1.6;
    if (PartRecord* lamp = part_in_list(o, true, 0, true)) lamp->blend_param = 1;
    if (PartRecord* trail = part_in_list(o, false, 0, true)) trail->bend = 1;
}

void set1_walkers_jump_drone_dives()
{
    walkers_jump();
    drone_dives(kind_object(10));
}

// The view at the top of the world, where area 7's walking boss drops in
// from: it lands on the grid's roof below, its body and weapons in view.
void view_where_the_walking_boss_drops_in()
{
    view_offset_y = 0.0;
    scroll_limit_top = 0;
    scroll_limit_bottom = FIELD_HEIGHT;
}

// Area 8's event has begun the bombing of the distant cliffs (as a scaffold
// far enough into the area does when it falls).
void area08_bombing_starts() { area_event_state = 0; }

// Area 22: an arm has risen to grab a player by the pit wall (its claws
// open), and the boss's core is destroyed (the controller's death runs to
// its dying picture).
void area22_arm_grabs_core_destroyed()
{
    if (ObjectRecord* arm = kind_object(26)) {
        *area22_arm_command(arm->counter_c) = A22_ORDER_GRAB;
        arm->step = A22_ORDER_GRAB;
        arm->counter_a = A22_ARM_ATTACKING;
        arm->y = 924.0;  // the grab's height
    }
    if (ObjectRecord* controller = kind_object(25))
        if (PartRecord* core = part_in_list(controller, true, 1, true)) core->state = STATE_DYING;
}

// Area 25's flight goes on with its first wave (the lines at which the
// next waves come lie far ahead), so the flight window holds the flyers.
void area25_flight_goes_on()
{
    for (int w = 1; w <= 4; w++) spawn_wave_area_x[w][0] = 1 << 20;
}

// Area 26 is cleared and its clear timer has run to the closing blast.
void area26_cleared()
{
    area_cleared = 1;
    clear_timer = 150;
}

// Area 35's walking boss has landed and fights (its weak point opens), its
// fight's clock just short of the laser phase (ticks 701-1350 of its
// cycle), in which the emitters sight and fire their beams.
void area35_boss_fights()
{
    if (ObjectRecord* boss = kind_object(AREA35_BOSS)) {
        boss->step = AREA35_PHASE_FIRE;
        boss->ticks = 690;
    }
}

// Area 38's wall calls the air strike: the aircraft waiting left of the
// view flies in.
void area38_strike_called() { area_event_state = 1; }

void area40_drone_dives() { drone_dives(kind_object(27)); }

// The flying final boss ends its first chase: it flies to its dock, where
// the beam-cannon frame slides in from beyond the field's right edge.
void area42_boss_stops()
{
    if (ObjectRecord* boss = kind_object(A42_SECOND_FORM)) boss->step = A42_2_STOP;
}

}  // namespace

const std::vector<KindFrame> moment_kind_frames = {
    {"set1_jump", 3, 3, 1, 10, {
        {KIND_OBJECT, 0, "walker with a lance, jumping"},
        {KIND_OBJECT, 1, "walker with an aimed gun, jumping"},
        {KIND_OBJECT, 10, "suicide drone, diving", 0, FLOAT},
    }, 320, 15, 0, 0, set1_walkers_jump_drone_dives},
    {"set2_jump", 16, 2, 1, 10, {
        {KIND_OBJECT, 1, "walker with an aimed gun, jumping"},
    }, 320, 15, 0, 0, walkers_jump},
    // The body gunner's jet flame is small and burns behind its body: its
    // picture (the jet every set loads) shows on the other sets' frames.
    {"set3_jump", 26, 2, 1, 10, {
        {KIND_OBJECT, 1, "small walker firing with its body, jumping"},
    }, 320, 15, 0, 0, walkers_jump},
    {"set4_jump", 41, 2, 1, 10, {
        {KIND_OBJECT, 0, "dashing walker with a lance, jumping"},
        {KIND_OBJECT, 1, "dashing walker with an aimed gun, jumping"},
    }, 320, 15, 0, 0, walkers_jump},
    // Area 7's walking boss is about 700 px tall (area07_boss shows its
    // legs): it drops in at the top of the world and lands on the roof of
    // the grid (at y 704), in view of its body, arm, fist, weak point, beam
    // emitter and mortar. It flies 480 px to the right as it falls.
    {"area07_boss_body", 7, 1, 1, 90, {
        {KIND_OBJECT, 25, "walking boss", 0, STAND, 2, 1, -480},
    }, 320, 15, 320, 704, view_where_the_walking_boss_drops_in, 0},
    // The bombers fly in over the near cliff, the far cliff is bombed on its
    // schedule, and the cliffs show their damaged pieces.
    {"area08_bombing", 8, 1, 1, 300, {
        {KIND_OBJECT, 28, "distant cliffs' spawner", 0, FLOAT, 0},
    }, 320, 15, 0, 0, area08_bombing_starts},
    {"area22_grab_and_death", 22, 2, 1, 170, {
        {KIND_OBJECT, 26, "tentacle arm, grabbing", 0, STAND, 2},
        {KIND_OBJECT, 25, "tentacle boss's controller, its core destroyed", 0, STAND, 3, 1, 0, -128},
    }, 320, 15, 0, 320, area22_arm_grabs_core_destroyed},
    // The flyers enter the flight window from its edges, each in a frame of
    // its own (they fly across the field): the hovering gunship and the
    // missile flyer from below, to hold station by the player...
    {"area25_hovering_gunship", 25, 1, 1, 55, {
        {KIND_OBJECT, 27, "hovering gunship", 0, FLOAT},
    }, 320, 12, 0, 0, area25_flight_goes_on, 0},
    {"area25_missile_flyer", 25, 1, 1, 55, {
        {KIND_OBJECT, 28, "missile flyer", 0, FLOAT},
    }, 320, 12, 0, 0, area25_flight_goes_on, 0},
    // ... the fighter crossing from the left ...
    {"area25_fighter", 25, 1, 1, 55, {
        {KIND_OBJECT, 29, "crossing fighter", 0, FLOAT},
    }, 320, 12, 0, 0, area25_flight_goes_on, 0},
    // ... and the grenade gunship from the right, to hold station 400 px
    // ahead of the player.
    {"area25_gunship", 25, 1, 1, 200, {
        {KIND_OBJECT, 30, "grenade gunship", 0, FLOAT},
    }, 96, 12, 0, 0, area25_flight_goes_on, 0},
    // The beam opens the ceiling; its debris lies there.
    {"area26_closing_blast", 26, 1, 1, 24, {
        {KIND_OBJECT, 26, "closing blast", 0, STAND, 3},
    }, 320, 15, 0, 0, area26_cleared},
    {"area35_lasers", 35, 1, 1, 75, {
        {KIND_OBJECT, 24, "walking boss, firing its lasers", 0, STAND, 1},
    }, 480, 12, 0, 0, area35_boss_fights},
    // A distant carrier breaks up by itself once no counted enemy is left
    // (from its 128th frame): the first beam strikes its section.
    {"area37_break_up", 37, 1, 1, 245, {
        {KIND_OBJECT, 24, "distant convoy carrier, breaking up", 2, FLOAT, 0, 1, 0, -130},
    }},
    // The aircraft flies in low along the ground (at y 600), firing its
    // cannon, with the bomb it carries.
    {"area38_air_strike", 38, 1, 1, 52, {
        {KIND_OBJECT, 26, "allied aircraft of the air strike", 6, FLOAT, 0},
    }, 320, 15, 0, 320, area38_strike_called, 2},
    {"area40_dive", 40, 1, 1, 10, {
        {KIND_OBJECT, 27, "diving drone, diving", 0, FLOAT},
    }, 320, 15, 0, 0, area40_drone_dives},
    {"area42_docking", 42, 1, 1, 330, {
        {KIND_OBJECT, 25, "final boss, flying, docking", 0, FLOAT, 2},
    }, 320, 15, 0, 0, area42_boss_stops},
};
