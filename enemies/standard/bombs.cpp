// Running bombs (object kind 5 of sets 0 and 1, on two legs) and spider bombs
// (set 2: kind 5 on the floor, kind 6 on the ceiling, on four three-segment
// legs). A bomb runs at the player; its contact costs no HP but sets it
// dying, and its blast in the shot slots does the damage. Shooting it down
// ends it the same way. The ceiling spider drops on a player passing below.
//
// Fields used:
//   bomb (object)
//     aux_d0     move factor of the shared walk (0 at set-up)
//     aux_d1     set-1 bomb: the height its pounce started from (the pounce
//                ends on landing or once it sinks below it)
//     aux_s4     ground angle of the walk (tilts the legs' bob)
//     step       ceiling spider: 0 clinging, 1 falling
//     phase      ceiling spider: push_out of the previous frame (the frame
//                its push-out ends it stops dead)
//     timer      landing sink (0 standing), added to the bob
//     walk_flag  [0] knocked back: the running legs swap frames 5-7 for
//                13-15 only while it is 0
//   spider leg segment (part)
//     aux_d4     the foot's reach (16 for the foot segments, else 0): how far
//                along the foot the ground is looked for; three quarters of
//                it is the gap within which the foot settles
#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "core/balance.h"
#include "core/collision.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/random.h"
#include "core/view.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int32_t BOMB_HP = 32;
constexpr int32_t BOMB_SHAKE = 4;
constexpr double BOMB_BLAST_SIZE = 1.0;
constexpr double BOMB_JUMP_SPEED = 8.0;
constexpr int16_t FRESH_ALERT = 1520;          // alert_timer above it: seen in the last 80 frames
constexpr double SINGLE_0_24 = (double)0.24f;  // the single-precision gravity
constexpr double POUNCE_RISE = -1.6;
constexpr double POUNCE_REACH_Y = 96.0;
constexpr int32_t RUNNING_LEG_KIND = 12;
constexpr int32_t FLOOR_SPIDER_LEG_KIND = 19;
constexpr int32_t CEILING_SPIDER_LEG_KIND = 20;
constexpr int16_t SPIDER_CLINGING = 0;
constexpr int16_t SPIDER_FALLING = 1;

// What differs between the four bombs.
struct BombKind {
    HitCircle circles[2];
    int32_t circle_count;
    int16_t box_up, box_down;          // body box (half width 2)
    int16_t contact_half_width;        // contact box, with the body box's heights
    double y_shift;
    int32_t leg_kind;
    bool spider;
    bool ceiling;
    double near_distance;              // closer than this a freshly alerted bomb runs through
    int32_t cone;
    bool pounces;
};

static const BombKind RUNNING_BOMB = {
    {{15, 1, 1}, {-1, 0, 0}}, 1, 8, 16, 8, 0.0, RUNNING_LEG_KIND, false, false, 80.0, 192, false};
static const BombKind POUNCING_BOMB = {
    {{15, 0, 0}, {4, 0, 10}}, 2, 8, 16, 8, 0.0, RUNNING_LEG_KIND, false, false, 160.0, 192, true};
static const BombKind FLOOR_SPIDER = {
    {{8, 0, 0}, {11, 0, 10}}, 2, 4, 21, 4, -5.0, FLOOR_SPIDER_LEG_KIND, true, false, 80.0, 320,
    false};
static const BombKind CEILING_SPIDER = {
    {{8, 0, 0}, {11, 0, -10}}, 2, 21, 4, 4, 5.0, CEILING_SPIDER_LEG_KIND, true, true, 80.0, 320,
    false};

// A spider's legs: two per list, each root -> middle -> foot, every segment
// hanging on the one before.
struct LegSegment {
    double dx, dy;
    int32_t image;
};
static const LegSegment SPIDER_LEG_SEGMENTS[6] = {
    {-8.0, 6.0, 0}, {8.0, 0.0, 2}, {8.0, 0.0, 4}, {8.0, 6.0, 1}, {8.0, 0.0, 3}, {8.0, 0.0, 5}};

// Attaches into list A (angle 256, drawn darker) or list B (angle 768).
// Null when the pool is full; the owner is then freed.
static PartRecord* attach_leg(ObjectRecord* o, bool list_b, int32_t position, int32_t kind,
                              double dx, double dy, PartRecord* parent, int32_t image)
{
    return attach_part_to_list(o, list_b, position, kind, dx, dy, list_b ? 768.0 : 256.0, parent,
                               image);
}

static bool attach_bomb_legs(ObjectRecord* o, const BombKind& k)
{
    for (int list = 0; list < 2; list++) {
        bool list_b = list == 1;
        if (!k.spider) {
            if (!attach_leg(o, list_b, 0, k.leg_kind, 0.0, 0.0, nullptr, 0)) return false;
            continue;
        }
        PartRecord* parent = nullptr;
        for (int32_t s = 0; s < 6; s++) {
            const LegSegment& seg = SPIDER_LEG_SEGMENTS[s];
            bool root = s % 3 == 0;
            double dy = root && k.ceiling ? -seg.dy : seg.dy;
            parent = attach_leg(o, list_b, s, k.leg_kind, seg.dx, dy, root ? nullptr : parent,
                                seg.image);
            if (!parent) return false;
        }
    }
    return true;
}

static void set_up_bomb(ObjectRecord* o, const BombKind& k)
{
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, BOMB_HP);
    set_hit_circles(o, k.circles, k.circle_count);
    set_object_boxes(o, 2, k.box_up, k.box_down, k.contact_half_width, k.box_up, k.box_down);
    o->view_margin = 16.0;
    o->cull_margin = 32.0;
    o->contact_damage = 1;
    o->aux_d0 = 0.0;
    o->frame = 0;
    o->stance_width = 2;
    o->y += k.y_shift;
    face_player(o);
    if (!attach_bomb_legs(o, k)) {
        o->state = STATE_FREE;
        return;
    }
    if (k.ceiling) o->step = SPIDER_CLINGING;
}

static int16_t side_of(double target, double x) { return target >= x ? 1 : -1; }

// The pounce of the set-1 bomb: a low-gravity leap at a player it faces.
static void try_pounce(ObjectRecord* o)
{
    if (std::fabs(player_hit_circle_y(0) - o->y) < POUNCE_REACH_Y && !o->airborne &&
        o->walk_mode == 0 && o->timer == 0 && object_faces_player(o, 0)) {
        o->vy = POUNCE_RISE;
        o->walk_mode = 1;
        o->aux_d1 = o->y;
    }
}

static int32_t view_direction(const ObjectRecord* o, const BombKind& k)
{
    if (!k.spider) return o->facing_row > 1 ? 0 : 512;
    return wrap_angle(o->angle + (k.ceiling ? 256 : -256));
}

// One frame of running: awareness, direction, speed and the walk.
static void run_bomb(ObjectRecord* o, const BombKind& k)
{
    int16_t d0 = o->dir_x;
    uint8_t through = 0;
    notice_player(o, k.cone, view_direction(o, k));
    if (o->alert_timer > FRESH_ALERT) {
        if (std::fabs(o->x - player_x) >= k.near_distance) {
            o->known_x = player_x;
            o->known_y = player_y;
            o->dir_x = side_of(player_x, o->x);
        } else {
            if (o->dir_x == 0) o->dir_x = side_of(o->known_x, o->x);
            through = 1;
            if (k.pounces) try_pounce(o);
        }
    } else if (o->alert_timer > 0) {
        o->dir_x = std::fabs(o->x - o->known_x) <= 4.0 ? 0 : side_of(o->known_x, o->x);
    }
    bool pouncing = k.pounces && o->walk_mode == 1;
    if (!k.spider) step_anim_direction(o, through, !o->airborne && !pouncing ? 1 : 0);
    if (o->no_push == 1) o->dir_x = d0;

    bool aware = o->awareness == AWARE_ALERTED || o->awareness == AWARE_AWARE;
    double speed = aware ? 2.4 + 0.3 * difficulty : 1.6;
    if (pouncing) speed = 5.6 + 0.1 * difficulty;
    if (player_death_timer > 0) speed = 0.0;
    if (pouncing) {
        o->dir_x = o->facing_row > 1 ? 1 : -1;
        if (o->vx * o->dir_x < 0.0) o->vx = o->dir_x * speed * 0.5;
    }
    walk_with_map_collision(o, WALK_GROUP_SMALL, d0, k.spider ? 8 : 0, through, WALK_ANY_GROUND,
                            k.ceiling ? WALK_ON_CEILING : WALK_ON_FLOOR, WALK_NO_TURN, speed,
                            BOMB_JUMP_SPEED);
    if (pouncing && (!o->airborne || o->y > o->aux_d1)) o->walk_mode = 0;
}

// The spider body bobs with its first leg's step and cycles its frames.
static void bob_spider(ObjectRecord* o, const BombKind& k)
{
    int16_t lean = 0;
    if (o->list_a[0] >= 0) {
        int16_t a = wrap_angle(part_pool[o->list_a[0]].roll_phase);
        lean = (int16_t)std::fabs(4.0 * cos_at(a));
    }
    o->body_dy = k.ceiling ? (int16_t)(4 - o->timer - lean) : (int16_t)(lean + o->timer - 4);
    if (o->ticks % 3 == 0 && ++o->frame > 3) o->frame = 0;
}

// The ceiling spider lets go above the player and falls until it meets a
// solid object or a tile.
static void run_ceiling_spider(ObjectRecord* o, const BombKind& k)
{
    if (o->step == SPIDER_CLINGING) {
        run_bomb(o, k);
        if (std::fabs(player_hit_circle_x(0) - o->x) <= 4.0 && !is_off_screen(1, o->x, o->y, 0.0)) {
            o->vy = 0.0;
            o->step = SPIDER_FALLING;
        }
    } else {
        o->airborne = 1;
        double before = o->y;
        o->y += o->vy;
        o->vy += SINGLE_0_24;
        bool hit = collide_point_with_solid_objects(o->x, o->y, o->x, before, nullptr) != HIT_NONE;
        if (!hit)
            hit = collide_point_with_map_at(MapPoint{o->x, o->y, o->x, before}, false) != HIT_NONE;
        if (hit) o->state = STATE_DYING;
    }
    if (o->map_flag == 1 && o->push_out == 0 && o->phase != 0) {
        o->vy = 0.0;
        o->airborne = 0;
        o->was_airborne = 0;
        o->timer = 0;
    }
    o->phase = o->push_out;
}

static void update_bomb(ObjectRecord* o, const BombKind& k)
{
    if (o->state == STATE_NEW) {
        set_up_bomb(o, k);
    } else if (o->state == STATE_ACTIVE) {
        if (k.ceiling) run_ceiling_spider(o, k);
        else run_bomb(o, k);
        if (k.spider) bob_spider(o, k);
    } else if (o->state == STATE_DYING) {
        enemy_die_explosive(o, BOMB_SHAKE, o->body_dy, BOMB_BLAST_SIZE);
    }
}

void enemy_set1_kind05(ObjectRecord* o) { update_bomb(o, RUNNING_BOMB); }
void enemy_set2_kind05(ObjectRecord* o) { update_bomb(o, POUNCING_BOMB); }
void enemy_set3_kind05(ObjectRecord* o) { update_bomb(o, FLOOR_SPIDER); }
void enemy_set3_kind06(ObjectRecord* o) { update_bomb(o, CEILING_SPIDER); }

// The two legs of a running bomb. The list-A leg drives the body's bob;
// landing_divisor is the share of the landing dip added to it.
static void run_bomb_leg(PartRecord* p, int16_t landing_divisor)
{
    ObjectRecord* owner = p->owner;
    if (!owner) return;
    if (p->state == STATE_NEW) {
        p->view_margin = 16.0;
        p->roll_phase = (int16_t)p->base_angle;
    }
    animate_leg_part(owner, p, 4, 4, 1);
    if (p->state == STATE_ACTIVE && !owner->airborne && owner->walk_flag[0] == 0 &&
        owner->vx != 0.0 && p->image >= 5 && p->image <= 7)
        p->image += 8;
    bool drives_body = p->bright < 255;
    if (drives_body) {
        bool turning = owner->facing_row == 1 || owner->facing_row == 2;
        owner->body_dy = turning ? 0
                                 : (int16_t)((int32_t)std::fabs(8.0 * cos_at(p->roll_phase)) +
                                             owner->timer / landing_divisor);
    }
    p->body_dy = (int16_t)std::fabs((owner->map_down / 2) * sin_at(owner->aux_s4));
    if (drives_body) {
        owner->body_dy = (int16_t)(owner->body_dy + p->body_dy);
        owner->bob_phase = p->roll_phase;
    }
}

void part_set1_kind12(PartRecord* p) { run_bomb_leg(p, 3); }
void part_set2_kind12(PartRecord* p) { run_bomb_leg(p, 2); }

// A segment of a spider bomb's leg; ceiling legs bend the other way. A
// destroyed segment leaves a small blast where it was.
static void run_spider_leg(PartRecord* p, uint8_t ceiling)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 16.0;
        p->state = STATE_ACTIVE;
        p->roll_phase = (int16_t)p->angle;
        if (p->image >= 4) p->aux_d4 = 16.0;
        p->show_turning = 1;
    }
    if (p->state == STATE_ACTIVE || p->state == STATE_DYING)
        plant_leg_part(p->owner, p, 128, 64, 256, -1, ceiling, ceiling, (int32_t)(0.75 * p->aux_d4),
                       448, 320, 4);
    if (p->state == STATE_DYING) {
        p->ticks = 0;
        spawn_effect(2, 1, p->x, p->y, 0.0, 0, game_rand() % 1024, 1.0);
        p->state = STATE_FREE;
    }
}

void part_set3_kind19(PartRecord* p) { run_spider_leg(p, 0); }
void part_set3_kind20(PartRecord* p) { run_spider_leg(p, 1); }
