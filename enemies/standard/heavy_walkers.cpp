// The heavy walkers: two-legged machines of about 2000 HP that carry a
// shield arm or heavy weapons. They walk to a standing point near the player
// like the small walkers, stand or crawl while their weapons work, and fall
// as burning wrecks. This file holds the bodies, their legs and the shield
// arms; the pod and the beam cannon are in heavy_guns.cpp, the gun clusters
// are the multi-image walker guns.
//
// Fields used:
//   body (object)
//     phase      weapon choice, whose turn it is among the guns (see
//                heavy_walker_guns.cpp); as a wreck, 1 while over the
//                floor of the scene's ride (it moves with it)
//     counter_c  the command of the busiest gun (set 1 the burst gun, set 3
//                the fan base), copied for the other guns
//     step       the shield arm's order, copied (1 raised)
//     aux_d0     move factor of the shared walk (0 at set-up)
//   parts
//     aux_s1     a weapon's command (0 idle); the shield arm's order: 1
//                raised, 0 lowered (given by the body)
//     aux_i4     legs and shield arm: the image attached with (legs 8,
//                shield 0), which tells them apart
#include <cmath>
#include <iterator>

#include "core/angles.h"
#include "core/collision.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/game_state.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/standard/walker_guns.h"
#include "enemies/standard/walkers.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int16_t STATE_WRECK_FALLING = 4;
constexpr int32_t LEG_ROLL_RADIUS = 6;
constexpr int32_t LEG_LIFT = 2;
constexpr int32_t SHIELD_HP = 20000;
constexpr double SHIELD_RAISED_DX = -6.0;
constexpr int16_t AREA_NO_LEDGE_DROPS = 41;   // set-3 walkers keep to their ledges in wave 4
constexpr int16_t WAVE_NO_LEDGE_DROPS = 4;

// A part by its place in the owner's lists; slot -1 names no part.
struct HeavyPartRef {
    uint8_t list_b;
    int8_t slot;
};
constexpr HeavyPartRef NO_PART = {0, -1};

struct HeavyMount {
    uint8_t list_b;
    int32_t slot;
    int32_t kind;
    int32_t image;
    double dx, dy, angle;
    int32_t parent_a;           // list-A slot of the parent part, -1 none
};

struct HeavyWalker {
    int32_t hp;
    const HitCircle* circles;   // four
    int16_t probe;              // how far ahead the walk looks for a ledge
    int32_t cone;               // notice cone
    int32_t base;               // standoff added while the player is in sight
    const HeavyMount* mounts;   // in attach order: a parent before its children
    int32_t mount_count;
    HeavyPartRef guns[2];       // weapons that keep it from turning and jumping while they fire
    HeavyPartRef stoppers[2];   // weapons that make it stand while they fire
    HeavyPartRef shield;
    HeavyPartRef busiest;       // its command is copied into counter_c for the guns
    uint8_t rolls_weapon;       // picks its first weapon at random
    uint8_t keeps_ledges;       // set 3: no jumps nor drops in area 41 wave 4
    uint8_t feet_rule;          // a player below the feet gives the turn back to the shell gun
    uint8_t rides_wreck;        // the wreck travels with the scene's ride
};

static const HitCircle SET2_CIRCLES[4] = {{13, 18, -48}, {27, -5, -28}, {22, 0, 16}, {22, 0, 45}};
static const HitCircle SET4_CIRCLES[4] = {{21, 0, -33}, {16, 0, 1}, {16, 0, 26}, {16, 0, 51}};

// Mounts: list (0 A, 1 B), slot, part kind, image, offset, angle, parent.
// Legs, shield, burst gun, jet / front leg, lob gun.
static const HeavyMount SET2_KIND14_MOUNTS[] = {
    {0, 0, 16, 8, 0, 15, 256, -1},   {0, 1, 16, 0, 12, -27, 0, -1}, {0, 2, 1, 2, 12, -48, 0, -1},
    {0, 3, 22, 120, 22, -23, 160, -1}, {1, 0, 16, 8, 0, 15, 768, -1}, {1, 1, 1, 1, 12, -27, 0, -1},
};
// Legs of kind 4, the pod of kind 5 in two halves.
static const HeavyMount SET4_KIND03_MOUNTS[] = {
    {0, 0, 4, 0, 0, 15, 256, -1},   {0, 1, 5, 0, 0, -32, 0, -1}, {0, 2, 22, 110, 16, -19, 160, -1},
    {1, 0, 4, 0, 0, 15, 768, -1},   {1, 1, 5, 1, 0, -32, 0, -1},
};
// Legs of kind 17, the beam cannon of kind 18 in two halves.
static const HeavyMount SET4_KIND11_MOUNTS[] = {
    {0, 0, 17, 0, 0, 15, 256, -1},  {0, 1, 18, 0, 0, -32, 0, -1}, {0, 2, 22, 110, 16, -19, 160, -1},
    {1, 0, 17, 0, 0, 15, 768, -1},  {1, 1, 18, 1, 0, -32, 0, -1},
};
// The fan base (list A slot 4) comes before the three barrels that hang on it.
static const HeavyMount SET4_KIND04_MOUNTS[] = {
    {0, 0, 16, 8, 0, 15, 256, -1},  {0, 4, 1, 2, 16, -40, 0, -1},  {0, 1, 1, 3, 14, -6, 160, 4},
    {0, 2, 1, 3, 16, 0, 160, 4},    {0, 3, 1, 3, 14, 6, 160, 4},   {0, 5, 16, 0, 0, -32, 0, -1},
    {0, 6, 22, 110, 16, -19, 160, -1}, {1, 0, 16, 8, 0, 15, 768, -1}, {1, 1, 1, 1, 0, -32, 0, -1},
};

#define MOUNTS(m) m, (int32_t)std::size(m)

static const HeavyWalker SET2_KIND14 = {
    2100, SET2_CIRCLES, 32, 192, 300, MOUNTS(SET2_KIND14_MOUNTS),
    {{1, 1}, {0, 2}}, {NO_PART, NO_PART}, {0, 1}, {0, 2}, 1, 0, 0, 1};
static const HeavyWalker SET4_KIND03 = {
    2000, SET4_CIRCLES, 28, 128, 220, MOUNTS(SET4_KIND03_MOUNTS),
    {{0, 1}, {1, 1}}, {{0, 1}, {1, 1}}, NO_PART, NO_PART, 0, 1, 0, 0};
static const HeavyWalker SET4_KIND11 = {
    2000, SET4_CIRCLES, 28, 128, 220, MOUNTS(SET4_KIND11_MOUNTS),
    {{0, 1}, {1, 1}}, {{0, 1}, {1, 1}}, NO_PART, NO_PART, 0, 1, 0, 0};
static const HeavyWalker SET4_KIND04 = {
    2000, SET4_CIRCLES, 28, 192, 290, MOUNTS(SET4_KIND04_MOUNTS),
    {{1, 1}, {0, 4}}, {{1, 1}, {0, 4}}, {0, 5}, {0, 4}, 1, 1, 1, 0};

static PartRecord* heavy_part(const ObjectRecord* o, HeavyPartRef ref)
{
    return part_in_list(o, ref.list_b, ref.slot, true);
}

static int16_t heavy_command(const ObjectRecord* o, HeavyPartRef ref)
{
    const PartRecord* part = heavy_part(o, ref);
    return part ? part->aux_s1 : 0;
}

static bool any_firing(const ObjectRecord* o, const HeavyPartRef* refs)
{
    return heavy_command(o, refs[0]) != 0 || heavy_command(o, refs[1]) != 0;
}

// First update: body values, feet on the bottom of the spawn cell, facing
// the player, and the parts. False when the part pool ran out (the body is
// then already freed).
static bool set_up_heavy_walker(ObjectRecord* o, const HeavyWalker* w)
{
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, w->hp);
    set_hit_circles(o, w->circles, 4);
    set_object_boxes(o, 2, 16, 63, 8, 16, 63);
    o->stance_width = w->probe;
    o->view_margin = 64.0;
    o->cull_margin = 128.0;
    o->aux_d0 = 0.0;
    o->y += 16 - o->map_down;
    o->frame = 0;
    face_player(o);
    o->push_factor = 0.25;

    for (int32_t i = 0; i < w->mount_count; i++) {
        const HeavyMount* m = &w->mounts[i];
        PartRecord* parent = nullptr;
        if (m->parent_a >= 0) parent = heavy_part(o, HeavyPartRef{0, (int8_t)m->parent_a});
        if (!attach_part_to_list(o, m->list_b, m->slot, m->kind, m->dx, m->dy, m->angle, parent,
                                 m->image)) {
            o->state = STATE_FREE;
            return false;
        }
    }
    o->swap_parts = 1;
    if (w->rolls_weapon) o->phase = game_rand() % 2;
    return true;
}

static void run_heavy_walker_active(ObjectRecord* o, const HeavyWalker* w)
{
    int16_t saved_dir = o->dir_x;
    if (w->busiest.slot >= 0) o->counter_c = heavy_command(o, w->busiest);

    // Standing point: a slot spread, plus the base while the player is in sight.
    int32_t phase = walker_alert_phase(o);
    int32_t spread = ((o->slot / 3) % 3 - 1) * 8 + (o->slot % 4 - 1) * 16;
    double aim = walker_standing_point(o, 0, spread + (phase == 0 ? w->base : 0));

    notice_player(o, w->cone, o->facing_row > 1 ? 0 : 512);
    walker_choose_direction(o, phase, aim);

    bool guns_firing = any_firing(o, w->guns);
    bool shield_up = heavy_command(o, w->shield) != 0;
    uint8_t allow_turn = !guns_firing && !shield_up && !o->airborne ? 1 : 0;
    step_anim_direction6(o, 0, allow_turn, 3);
    if (o->no_push == 1) o->dir_x = saved_dir;

    double jump = guns_firing ? 0.1 : 8.0;
    if (w->keeps_ledges && area_number == AREA_NO_LEDGE_DROPS && spawn_wave == WAVE_NO_LEDGE_DROPS)
        jump = 0.0;
    double speed = (o->awareness <= AWARE_AWARE && !shield_up) ? 2.4 : 1.6;
    speed += walker_speed_spread(o);
    if (any_firing(o, w->stoppers)) speed = 0.0;
    walk_with_map_collision(o, WALK_GROUP_SMALL, saved_dir, 0, WALK_FREE, WALK_ANY_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, speed, jump);

    // The shield goes up toward a player who faces the walker, unless a gun fires.
    PartRecord* shield = heavy_part(o, w->shield);
    if (shield) {
        if (!o->waiting) shield->aux_s1 = !guns_firing && object_faces_player(o, 1) ? 1 : 0;
        o->step = shield->aux_s1;
    }
    if (w->feet_rule && player_hit_circle_y(0) > o->y + o->map_down) o->phase = 0;
}

static void fall_heavy_wreck(ObjectRecord* o, const HeavyWalker* w)
{
    if (fall_walker_wreck(o)) o->phase = 0;
    if (!w->rides_wreck) return;
    // Over a floor that the scene's ride moves, the wreck moves with it.
    if (kill_line_y >= 0.0 &&
        find_ground_below(nullptr, true, o->x, o->y, 0, 0) >= kill_line_y - 16.0)
        o->phase = 1;
    if (o->phase > 0) o->x += ride_vx;
}

static void run_heavy_walker(ObjectRecord* o, const HeavyWalker* w)
{
    switch (o->state) {
    case STATE_NEW: set_up_heavy_walker(o, w); break;
    case STATE_ACTIVE: run_heavy_walker_active(o, w); break;
    case STATE_DYING: start_walker_wreck(o, STATE_WRECK_FALLING); break;
    case STATE_WRECK_FALLING: fall_heavy_wreck(o, w); break;
    default: break;
    }
}

void enemy_set2_kind14(ObjectRecord* record) { run_heavy_walker(record, &SET2_KIND14); }
void enemy_set4_kind03(ObjectRecord* record) { run_heavy_walker(record, &SET4_KIND03); }
void enemy_set4_kind11(ObjectRecord* record) { run_heavy_walker(record, &SET4_KIND11); }
void enemy_set4_kind04(ObjectRecord* record) { run_heavy_walker(record, &SET4_KIND04); }

// Legs: they roll and step like the small walkers' legs on the images after
// the one they were attached with; the back leg bobs the body; a front leg
// of a wreck smokes.
static void heavy_leg(PartRecord* part, int32_t stride)
{
    ObjectRecord* o = part->owner;
    if (!o) return;
    if (part->state == STATE_NEW) {
        part->view_margin = 48.0;
        set_up_walker_leg(part);
    }
    step_walker_leg(part, LEG_ROLL_RADIUS, stride, LEG_LIFT);

    if (part->state == STATE_ACTIVE) {
        bob_walker_body(part);
    } else if (part->state == STATE_DYING && part->bright != PART_BRIGHT_LIST_A &&
               part->ticks % 6 == 0) {
        int32_t dx = game_rand() % 33 - 16;
        int32_t dy = game_rand() % 33 - 16;
        int32_t rotation = game_rand() % 1024;
        spawn_effect(3, 1, part->x + dx, part->y + dy, 0.0, 0, rotation, 1.0);
    }
}

struct ShieldArm {
    HitCircle circles[6];     // radius -1 ends
    int32_t break_hp;           // it breaks once its HP falls to this
    double rest_dx;
    int32_t broken_image;
};

static const ShieldArm SET2_SHIELD = {
    {{14, -13, 22}, {14, 8, 22}, {14, 26, 22}, {14, 45, 22}, {14, 67, 22}, {-1, 0, 0}},
    19000, 12.0, 0};
static const ShieldArm SET4_SHIELD = {
    {{11, -28, 29}, {11, -10, 29}, {11, 8, 29}, {11, 26, 29}, {11, 44, 29}, {11, 62, 29}},
    18900, 8.0, 2};

// The shield arm: lowered at its side, or raised in front of the body where
// it takes the player's shots, until enough damage breaks it for good.
static void shield_arm(PartRecord* part, const ShieldArm* s)
{
    ObjectRecord* o = part->owner;
    if (part->state == STATE_DYING || !o) {
        part->state = STATE_FREE;
        return;
    }
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        part->image = 0;
        part->view_margin = 96.0;
        part->hp = part->max_hp = SHIELD_HP;
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        part->contact = 2;
        part->side_a = 1;
        set_part_hit_circles(part, s->circles, PART_HIT_CIRCLES);
    }
    bool intact = part->contact == 2;
    if (intact && part->hp <= s->break_hp) {
        part->hit_mode = HIT_NEITHER;
        part->contact = 1;
        burst_explosion_medium(1, part->x, part->y);
        intact = false;
    }
    if (!intact) part->aux_s1 = 0;

    part->facing = o->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 2.0);
    if (o->facing_row == 1 || o->facing_row == 2) part->aux_s1 = 0;
    mirror_part_angle_to_facing(part);

    if (part->aux_s1 == 0) {
        double ahead = part->facing > 1 ? 0.0 : 512.0;
        part->offset_x = approach(part->offset_x, 4.0, s->rest_dx);
        part->base_angle = turn_towards(ahead, part->base_angle, 16.0);
        part->image = 0;
        part->hit_mode = HIT_NEITHER;
    } else {
        part->offset_x = approach(part->offset_x, 4.0, SHIELD_RAISED_DX);
        part->base_angle = turn_towards(768.0, part->base_angle, 16.0);
        part->image = 1;
        part->hit_mode = HIT_TOUCH_AND_SHOT;
    }
    draw_walker_gun(part);
    if (!intact) part->image = s->broken_image;
}

// Kind 16 carries the legs (attached with image 8, which they keep in aux_i4)
// and the shield arm (image 0).
static void leg_or_shield(PartRecord* part, int32_t stride, const ShieldArm* shield)
{
    bool leg = part->state == STATE_NEW ? part->image != 0 : part->aux_i4 != 0;
    if (leg) heavy_leg(part, stride);
    else shield_arm(part, shield);
}

void part_set2_kind16(PartRecord* part) { leg_or_shield(part, 11, &SET2_SHIELD); }
void part_set4_kind16(PartRecord* part) { leg_or_shield(part, 13, &SET4_SHIELD); }
void part_set4_kind04(PartRecord* part) { heavy_leg(part, 13); }
