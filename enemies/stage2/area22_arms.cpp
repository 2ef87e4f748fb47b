// Area 22's tentacle arms. Each arm waits deep in the pit until the boss
// controller writes an order into its command word; it then warns, rises to
// the order's height, lets its chain carry out the attack and sinks back. A
// destroyed arm is replaced by a fresh one from below.
//
// Fields used: the arm's, listed in area22_boss.h.
#include "core/dispatch_stage2.h"

#include "core/angles.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage2/area22_boss.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"

constexpr int32_t ARM_HP = 4400;
constexpr double ARM_DEPTH = 1152.0;       // where an idle arm waits
constexpr double ARM_SPEED = 8.0;
constexpr int32_t WARNING_FRAMES = 96;
constexpr double WARNING_Y = 358.0;
constexpr int32_t ARM_LAYER_CODE = 26 + 2 * SPAWN_CODES_PER_LAYER;
constexpr int16_t ARM_DYING = 4;

constexpr int32_t PART_SEGMENT = 24;
constexpr int32_t PART_GUN = 25;
constexpr int32_t PART_JOINT = 26;
constexpr int32_t PART_TIP = 27;
constexpr int32_t PART_CLAW = 28;
constexpr int32_t ENTRY_FIRST_SEGMENT = 24;
constexpr int32_t SEGMENTS = 8;
constexpr int32_t ENTRY_TIP = 32;
constexpr double LINK = 64.0;              // distance between chain parts

static bool attach_chain(ObjectRecord* o)
{
    for (int32_t k = 0; k < SEGMENTS; k++)
        if (attach_part_to_list_b(k, PART_JOINT, o, 0, 0, 768, nullptr, 0) < 0) return false;
    int32_t previous = -1;
    for (int32_t k = 0; k <= SEGMENTS; k++) {
        PartRecord* parent = previous >= 0 ? &part_pool[previous] : nullptr;
        int32_t kind = k == SEGMENTS ? PART_TIP : PART_SEGMENT;
        previous = attach_part_to_list_b(ENTRY_FIRST_SEGMENT + k, kind, o, k == 0 ? 0 : LINK, 0,
                                         768, parent, 0);
        if (previous < 0) return false;
    }
    for (int32_t row = 0; row < 2; row++) {
        for (int32_t k = 0; k < SEGMENTS; k++) {
            PartRecord* segment = &part_pool[o->list_b[ENTRY_FIRST_SEGMENT + k]];
            if (attach_part_to_list_b(8 + 8 * row + k, PART_GUN, o, 27, row == 0 ? -22 : 22, 256,
                                      segment, 0) < 0)
                return false;
        }
    }
    PartRecord* tip = &part_pool[o->list_b[ENTRY_TIP]];
    if (attach_part_to_list_b(ENTRY_TIP + 1, PART_CLAW, o, 32, -20, 768, tip, 0) < 0) return false;
    return attach_part_to_list_b(ENTRY_TIP + 2, PART_CLAW, o, 32, 20, 768, tip, 1) >= 0;
}

static void set_up(ObjectRecord* o)
{
    o->view_margin = 32.0;
    o->counter_c = o->frame;
    o->cull_margin = -1.0;
    set_enemy_hp(o, ARM_HP);
    o->state = STATE_ACTIVE;
    o->frame = -1;
    o->hit_mode = HIT_NEITHER;
    double* position = area22_arm_position(o->counter_c);
    if (position) *position = o->x;
    o->y = ARM_DEPTH;
    o->facing_row = player_hit_circle_x(0) < o->x ? 0 : 3;
    if (!attach_chain(o)) o->state = STATE_FREE;
}

static double attack_height(int16_t order)
{
    if (order == A22_ORDER_SWEEP) return 544.0;
    if (order == A22_ORDER_GRAB) return 924.0;
    return 688.0;
}

// The end of the warning: a sweep by an outer arm with the player on the
// wall side becomes a grab or a thrust, and the player's side is fixed.
static void end_warning(ObjectRecord* o)
{
    request_se(SE_TENTACLE);
    double px = player_hit_circle_x(0);
    int32_t arm = o->counter_c;
    if (o->step == A22_ORDER_SWEEP &&
        ((arm <= 1 && px <= o->x) || (arm >= A22_ARM_COUNT - 2 && px >= o->x)))
        o->step = game_rand() % 2 == 1 ? A22_ORDER_GRAB : A22_ORDER_THRUST;
    if (o->counter_b == 0) o->counter_b = px < o->x ? -1 : (px > o->x ? 1 : 0);
}

static void rise(ObjectRecord* o)
{
    o->phase++;
    if (o->phase == 1) spawn_info_indicator(INFO_DANGER, o->x, WARNING_Y, 256, nullptr, nullptr, 0, 0);
    o->aux_d1 = attack_height(o->step);
    if (o->phase == WARNING_FRAMES) end_warning(o);
    if (o->phase <= WARNING_FRAMES) return;
    o->y = approach(o->y, ARM_SPEED, o->aux_d1);
    if (o->y == o->aux_d1) {
        o->counter_a = A22_ARM_ATTACKING;
        o->phase = 0;
    }
}

static void act(ObjectRecord* o)
{
    destroy_touching_objects(o, -1);
    int16_t* word = area22_arm_command(o->counter_c);
    int16_t order = word ? *word : A22_ORDER_NONE;
    if (order <= A22_ORDER_NONE) {
        o->step = 0;
        o->counter_a = 0;
        o->counter_b = 0;
        o->phase = 0;
    } else {
        if (o->step == 0) o->step = order;
        if (o->counter_a == A22_ARM_RISING) {
            rise(o);
        } else if (o->counter_a == A22_ARM_ATTACKING) {
            o->phase++;
        } else if (o->counter_a == A22_ARM_SINKING) {
            o->y = approach(o->y, ARM_SPEED, ARM_DEPTH);
            if (o->y == ARM_DEPTH) *word = A22_ORDER_NONE;
        }
    }
    if (children_alive == 0 && child_died == 1) o->state = STATE_DYING;
}

// Freed on its second frame of dying, and a fresh arm rises in its place.
static void replace(ObjectRecord* o)
{
    o->phase++;
    if (o->phase < 2) return;
    o->state = STATE_FREE;
    if (area_cleared) return;
    // A negative variant names the new arm's slot, taken only while free.
    int16_t variant = free_fixed_slot_parameter(ARM_LAYER_CODE, (int16_t)o->counter_c);
    spawn_object(ARM_LAYER_CODE, 0, o->column, o->row, 0, 0, 0, variant, 0, 0, 0, 0, o->x, 0.0);
}

void enemy_area22_kind26(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up(o);
    } else if (o->state == STATE_ACTIVE) {
        act(o);
    } else if (o->state == STATE_DYING) {
        request_se(SE_ENEMY_DEATH1);
        o->state = ARM_DYING;
        o->step = 0;
        int16_t* word = area22_arm_command(o->counter_c);
        if (word) *word = A22_ORDER_NONE;
        o->phase = 0;
    } else if (o->state == ARM_DYING) {
        replace(o);
    }
}

// ---- Tip bullet -------------------------------------------------------------------

void bullet_area22_kind16(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT1);
        b->hit_radius[0] = 4;
        b->hit_dx[0] = b->hit_dy[0] = 0;
        b->cull_margin = 320.0;
        b->view_margin = 16.0;
    }
    if (b->state == STATE_ACTIVE) {
        b->vy += (double)0.12f;
        b->x += b->vx;
        b->y += b->vy;
        b->draw_angle = angle_to(0.0, 0.0, b->vx, b->vy);
    } else if (b->state == STATE_DYING) {
        bullet_vanish_step(b);
    }
}
