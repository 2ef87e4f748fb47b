// The two-legged walkers: their build, standing point and walking frame,
// and the four plain walker bodies of the first two sets.
//
// Fields used:
//   body (object)
//     aux_d0     move factor of the shared walk (0 at set-up)
//     aux_s4     ground angle of the walk (a tilted body drops)
//     timer      landing sink, half of it added to the bob
//   legs (part)
//     aux_i4     the image the leg was attached with: its row of images
//                starts there
//   gun (part, read by the body)
//     aux_s1     the gun's command, 0 idle (the body turns only then)
#include "enemies/standard/walkers.h"

#include <cmath>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/part_motion.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr double WALKER_SLOW_SPEED = 1.6;
constexpr double WALKER_JUMP_SPEED = 8.0;
constexpr double WALKER_NO_JUMP = 0.1;    // the walk takes it as no jump
constexpr double WALKER_ARRIVED = 16.0;   // near enough to the aim to stand
constexpr double WALKER_SCREEN_MARGIN = 4.0;  // 2 x the map box half width
constexpr int16_t WALKER_BOX_HALF_WIDTH = 2;
constexpr int16_t WALKER_CONTACT_HALF_WIDTH = 8;
constexpr int16_t WALKER_BOX_UP = 16;
constexpr double LONG_GUN_STANDOFF = 48.0;

static bool attach_mount_a(ObjectRecord* o, int32_t position, const WalkerMount& m)
{
    if (m.kind < 0) return true;
    return attach_part_to_list_a(position, m.kind, o, m.dx, m.dy, m.angle, nullptr, m.image) !=
           nullptr;
}

bool set_up_walker(ObjectRecord* o, const WalkerBuild* b)
{
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, b->hp);
    set_hit_circles(o, b->circles, 3);
    set_object_boxes(o, WALKER_BOX_HALF_WIDTH, WALKER_BOX_UP, b->box_down,
                     WALKER_CONTACT_HALF_WIDTH, WALKER_BOX_UP, b->box_down);
    o->stance_width = 2;
    o->view_margin = b->view_margin;
    o->cull_margin = b->cull_margin;
    o->aux_d0 = 0.0;
    o->y += 16 - b->box_down;
    o->frame = 0;
    face_player(o);

    if (!attach_part_to_list_a(WALKER_BACK_LEG, b->leg_kind, o, b->leg_dx, b->leg_dy, 256.0,
                               nullptr, 0))
        return false;
    if (!attach_mount_a(o, WALKER_JET, b->second_a)) return false;
    int32_t front = attach_part_to_list_b(WALKER_FRONT_LEG, b->leg_kind, o, b->leg_dx,
                                          b->leg_dy, 768.0, nullptr, 0);
    if (front < 0) return false;
    if (b->gun.kind >= 0 &&
        attach_part_to_list_b(WALKER_GUN, b->gun.kind, o, b->gun.dx, b->gun.dy, b->gun.angle,
                              nullptr, b->gun.image) < 0)
        return false;
    if (!attach_mount_a(o, 2, b->gun_a)) return false;
    if (b->dash_flame &&
        attach_part_to_list_b(WALKER_DASH_FLAME, PART_KIND_DASH_FLAME, o, 8.0, 40.0, 0.0,
                              &part_pool[front], 75) < 0)
        return false;
    return true;
}

int32_t walker_alert_phase(ObjectRecord* o) { return notice_timer_state(o); }

int32_t walker_standoff(const ObjectRecord* o, int32_t phase, int32_t base)
{
    int32_t id = o->slot;
    int32_t spread = ((id / 3) % 3 - 1) * 24 + (id % 4 - 1) * 48;
    return phase == 0 ? spread + base : spread;
}

double walker_standing_point(const ObjectRecord* o, uint8_t near_trail, double standoff)
{
    return clamp_x_to_screen(WALKER_SCREEN_MARGIN, near_trail, o->x, standoff);
}

void walker_choose_direction(ObjectRecord* o, int32_t phase, double aim)
{
    if (phase == 0) {
        o->known_x = player_x;
        o->known_y = player_y;
        face_x(aim, o);
        if (std::fabs(o->x - aim) <= WALKER_ARRIVED) o->dir_x = 0;
    } else if (phase == 1) {
        o->dir_x = o->known_x < o->x ? -1 : 1;
        if (std::fabs(o->x - o->known_x) <= WALKER_ARRIVED) o->dir_x = 0;
    }
}

double walker_speed_spread(const ObjectRecord* o) { return 0.4 * (o->slot % 3 - 1); }

int16_t walker_gun_command(const ObjectRecord* o)
{
    const PartRecord* gun = part_in_list(o, true, WALKER_GUN);
    return gun ? gun->aux_s1 : 0;
}

void walk_plain_walker(ObjectRecord* o, const WalkerGait* g, bool busy)
{
    int16_t saved = o->dir_x;
    int32_t phase = walker_alert_phase(o);
    double standoff = g->near_trail ? (phase == 0 ? LONG_GUN_STANDOFF : 0.0)
                                    : walker_standoff(o, phase, g->base_standoff);
    double aim = walker_standing_point(o, g->near_trail, standoff);

    notice_player(o, g->cone, o->facing_row > 1 ? 0 : 512);
    walker_choose_direction(o, phase, aim);
    step_anim_direction(o, 0, (!busy && !o->airborne) ? 1 : 0);
    if (o->no_push == 1) o->dir_x = saved;

    double speed = (o->awareness <= AWARE_AWARE ? g->fast : WALKER_SLOW_SPEED) +
                   walker_speed_spread(o);
    if (busy && g->stands_while_busy) speed = 0.0;
    double jump = (busy && g->no_jump_while_busy) ? WALKER_NO_JUMP : WALKER_JUMP_SPEED;
    walk_with_map_collision(o, WALK_GROUP_SMALL, saved, 0, WALK_FREE, WALK_ANY_GROUND,
                            WALK_ON_FLOOR, g->cliff, speed, jump);
}

void launch_walker_shot(int16_t owner_slot, int32_t kind, double x, double y, double angle,
                        double base_speed, uint8_t armed)
{
    // A negative margin: the launcher makes its own screen tests.
    spawn_bullet(kind, owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, armed, 0, x, y,
                 base_speed, angle, -1.0);
}

// The plain walker bodies.

static const WalkerBuild LANCE_WALKER = {
    64, {{18, -4, -8}, {11, 0, 21}, {12, 21, -12}}, 40, 40.0, 80.0, 0, 0.0, 8.0,
    {PART_KIND_JET, 12.0, -10.0, 160.0, 90}, {9, 3.0, -19.0, 0.0, 0}, {-1, 0, 0, 0, 0}, 0};
static const WalkerGait LANCE_GAIT = {1, 0, 128, 2.0, 1, 0, 1};

static const WalkerBuild AIMED_WALKER = {
    64, {{18, -4, -8}, {11, 0, 21}, {12, 21, -12}}, 40, 40.0, 80.0, 18, 0.0, 8.0,
    {PART_KIND_JET, 16.0, -11.0, 160.0, 90}, {1, 3.0, -19.0, 0.0, 0}, {-1, 0, 0, 0, 0}, 0};
static const WalkerGait AIMED_GAIT = {0, 220, 128, 2.0, 0, 0, 0};

static const WalkerBuild BIG_WALKER = {
    480, {{30, 0, -16}, {20, 0, 15}, {14, 0, 35}}, 48, 48.0, 96.0, 4, 0.0, 16.0,
    {PART_KIND_JET, 22.0, -19.0, 160.0, 110}, {5, 4.0, -22.0, 0.0, 0}, {-1, 0, 0, 0, 0}, 0};
static const WalkerGait BIG_GAIT = {0, 270, 128, 2.4, 0, 1, 1};

static const WalkerBuild SET2_AIMED_WALKER = {
    64, {{16, -4, -8}, {11, 0, 21}, {10, 21, -12}}, 32, 32.0, 64.0, 0, 0.0, 0.0,
    {PART_KIND_JET, 21.0, -9.0, 160.0, 40}, {1, -6.0, -12.0, 0.0, 0}, {-1, 0, 0, 0, 0}, 0};
static const WalkerGait SET2_AIMED_GAIT = {0, 220, 128, 2.4, 0, 0, 0};

// The frame of a walker that dies in a small burst.
static void run_plain_walker(ObjectRecord* o, const WalkerBuild* b, const WalkerGait* g)
{
    if (o->state == STATE_NEW) {
        set_up_walker(o, b);
        return;
    }
    if (o->state == STATE_ACTIVE) walk_plain_walker(o, g, walker_gun_command(o) != 0);
    else if (o->state == STATE_DYING) enemy_die_small(o);
}

void enemy_set1_kind00(ObjectRecord* o) { run_plain_walker(o, &LANCE_WALKER, &LANCE_GAIT); }
void enemy_set1_kind01(ObjectRecord* o) { run_plain_walker(o, &AIMED_WALKER, &AIMED_GAIT); }
void enemy_set2_kind01(ObjectRecord* o)
{
    run_plain_walker(o, &SET2_AIMED_WALKER, &SET2_AIMED_GAIT);
}

constexpr int16_t WRECK_STATE = 4;

// The big walker bursts wherever it is, then falls as a wreck, smoking,
// and bursts again where it lands.
void enemy_set1_kind03(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        if (set_up_walker(o, &BIG_WALKER)) o->push_factor = 0.25;
        return;
    }
    if (o->state == STATE_ACTIVE) {
        walk_plain_walker(o, &BIG_GAIT, walker_gun_command(o) != 0);
    } else if (o->state == STATE_DYING) {
        start_walker_wreck(o, WRECK_STATE);
    } else if (o->state == WRECK_STATE) {
        fall_walker_wreck(o);
    }
}

void set_up_walker_leg(PartRecord* part)
{
    part->aux_i4 = part->image;
    part->roll_phase = (int16_t)part->base_angle;
}

void step_walker_leg(PartRecord* part, int32_t roll_radius, int32_t stride, int32_t lift)
{
    part->image -= part->aux_i4;
    animate_leg_part(part->owner, part, roll_radius, stride, lift);
    part->image += part->aux_i4;
}

void bob_walker_body(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    // The drop of a tilted body: |(box bottom / 2) x sin(ground angle)|.
    int16_t drop = (int16_t)std::fabs((o->map_down / 2) * sin_at(o->aux_s4));
    if (part->bright == PART_BRIGHT_LIST_A) {
        int16_t bob = 0;
        if (o->facing_row == 0 || o->facing_row == 3)
            bob = (int16_t)(std::fabs(8.0 * cos_at(part->roll_phase)) + o->timer / 2);
        o->body_dy = (int16_t)(bob + drop);
        o->bob_phase = part->roll_phase;
    }
    part->body_dy = drop;
}
