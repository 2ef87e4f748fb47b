// The area-22 boss's controller and its core. Once the fight begins (spawn
// wave 2) the core opens and the controller sends the tentacle arm nearest
// the player an order at an interval that shortens as the core weakens. The
// core's destruction starts a chain of explosions, shows the dying image and
// lets the explosion front rise from below.
//
// Fields used: the controller's, listed in area22_boss.h, and
//   core (part kind 29):        bend  0 before the fight; then frames
//                               counted until it is open (the target mark
//                               at 128, an opening image every fifth frame
//                               after)
//   weak point (part kind 30):  aux_s1  the controller's step, copied: 1
//                               once the core is open (it fades in)
//   dying image (part kind 31): aux_s1  1 once it shows
#include "core/dispatch_stage2.h"

#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage2/area22_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t ENTRY_DYING_IMAGE = 0;   // list B
constexpr int32_t ENTRY_CORE = 1;
constexpr int32_t ENTRY_WEAK_POINT = 2;
constexpr int32_t PART_CORE = 29;
constexpr int32_t PART_WEAK_POINT = 30;
constexpr int32_t PART_DYING_IMAGE = 31;
constexpr int32_t KIND_BODY_IMAGE = 28;
constexpr int32_t KIND_FRONT = 27;
constexpr int16_t FIGHT_WAVE = 2;
constexpr double CORE_HEIGHT = 184.0;      // the core sits this far above the controller
constexpr int16_t DEATH_SEQUENCE = 4;
constexpr int16_t INERT = 5;
constexpr int32_t DEATH_FRAMES = 96;

int16_t* area22_arm_command(int32_t arm)
{
    static int16_t* const words[A22_ARM_COUNT] = {&area_event_state, &area_event_flag,
                                                  &area_event_counter, &area_event_speed,
                                                  &area_event_value, &area_event_aux};
    return arm >= 0 && arm < A22_ARM_COUNT ? words[arm] : nullptr;
}

double* area22_arm_position(int32_t arm)
{
    static double* const places[A22_ARM_COUNT] = {&area_scratch_a[0], &area_scratch_a[1],
                                                  &area_scratch_b[0], &area_scratch_b[1],
                                                  &area_scratch_c[0], &area_scratch_c[1]};
    return arm >= 0 && arm < A22_ARM_COUNT ? places[arm] : nullptr;
}

static bool arm_busy(int32_t arm) { return *area22_arm_command(arm) != A22_ORDER_NONE; }

// ---- Controller ---------------------------------------------------------------

static void set_up(ObjectRecord* o)
{
    o->view_margin = 0.0;
    o->y += 120;
    o->state = STATE_ACTIVE;
    o->hp = -1;
    o->frame = -1;
    if (attach_part_to_list_b(ENTRY_DYING_IMAGE, PART_DYING_IMAGE, o, 0, -88, 0, nullptr, 0) < 0)
        return;
    int32_t core = attach_part_to_list_b(ENTRY_CORE, PART_CORE, o, 0, -CORE_HEIGHT, 0, nullptr, 0);
    if (core < 0) return;
    if (attach_part_to_list_b(ENTRY_WEAK_POINT, PART_WEAK_POINT, o, 0, 0, 0, &part_pool[core], 0) < 0)
        return;
    for (int32_t i = 0; i < A22_ARM_COUNT; i++) *area22_arm_command(i) = A22_ORDER_NONE;
    place_child_object(0, KIND_BODY_IMAGE, o->x, o->y, 0, 0, 0, 0, 0);
    music_request = 0;
}

// The arm the order goes to: the one whose position the player is at or
// beyond on the outside, else one of the two around him at random (the
// other when the one drawn is busy).
static int32_t choose_arm()
{
    double a = player_hit_circle_x(0);
    if (a <= *area22_arm_position(0)) return arm_busy(0) ? 1 : 0;
    int32_t last = A22_ARM_COUNT - 1;
    if (a > *area22_arm_position(last)) return arm_busy(last) ? last - 1 : last;
    int32_t left = 0;
    while (left < last - 1 && a > *area22_arm_position(left + 1)) left++;
    int32_t drawn = game_rand() % 2 == 1 ? left + 1 : left;
    int32_t other = drawn == left ? left + 1 : left;
    return arm_busy(drawn) ? other : drawn;
}

// Twelve pattern steps: the odd ones up to 7 give no order.
static int16_t order_for_step(int32_t step)
{
    switch (step) {
    case 0: case 8: case 11: return A22_ORDER_THRUST;
    case 2: case 6: return A22_ORDER_SWEEP;
    case 4: return A22_ORDER_GRAB;
    case 9: case 10: return game_rand() % 2 == 1 ? A22_ORDER_GRAB : A22_ORDER_THRUST;
    default: return A22_ORDER_NONE;
    }
}

static void give_orders(ObjectRecord* o)
{
    PartRecord* core = live_part_in_list(o, true, ENTRY_CORE);
    int32_t interval = 120;
    if (core && core->hp * 2 < core->max_hp) interval = 70;
    else if (core && core->hp * 4 < core->max_hp * 3) interval = 95;
    o->counter_a = scale_by_difficulty(2, interval, 0);
    o->phase++;
    if (o->phase < o->counter_a) return;
    o->phase = 0;
    int16_t* word = area22_arm_command(choose_arm());
    if (*word == A22_ORDER_NONE) {
        int16_t order = order_for_step(o->counter_b);
        if (order != A22_ORDER_NONE) *word = order;
    }
    o->counter_b = (o->counter_b + 1) % 12;
}

static void fight(ObjectRecord* o)
{
    PartRecord* weak = live_part_in_list(o, true, ENTRY_WEAK_POINT);
    if (weak) weak->aux_s1 = o->step;
    if (spawn_wave == FIGHT_WAVE) give_orders(o);
}

// A chain of explosions around the core; at its end the dying image shows,
// the bullets are cancelled and the explosion front starts below the view.
static void die(ObjectRecord* o)
{
    double cy = o->y - CORE_HEIGHT;
    if (o->ticks == 1) {
        burst_explosion_large(1, 1, o->x, cy);
        request_se(SE_ENEMY_DEATH1);
    }
    if (o->ticks % 16 == 0) {
        double x = o->x - 32 + game_rand() % 65;
        double y = cy - 144 + game_rand() % 289;
        burst_explosion_medium(0, x, y);
    }
    if (o->ticks < DEATH_FRAMES) return;
    burst_explosion_large(1, 1, o->x, cy);
    spawn_effect(4, 1, o->x, cy, 0.0, 0, 0, 1.0);
    request_se(SE_BOSS_DEATH);
    PartRecord* image = live_part_in_list(o, true, ENTRY_DYING_IMAGE);
    if (image) image->aux_s1 = 1;
    bullet_purge_timer = 16;
    start_screen_shake(60);
    o->state = INERT;
    place_child_object(0, KIND_FRONT, o->x, 0.0, 0, 0, 0, 0, 0);
    stop_music();
}

void enemy_area22_kind25(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up(o);
    } else if (o->state == STATE_ACTIVE) {
        fight(o);
    } else if (o->state == STATE_DYING) {
        o->ticks = 0;
        o->state = DEATH_SEQUENCE;
    } else if (o->state == DEATH_SEQUENCE) {
        die(o);
    }
}

// ---- Core, weak point, dying image --------------------------------------------

constexpr int32_t CORE_HP = 21000;
constexpr int32_t CORE_TARGET_COUNT = 128;
constexpr int32_t CORE_OPEN_IMAGE = 3;

static void open_core(PartRecord* part)
{
    if (spawn_wave == FIGHT_WAVE && part->bend == 0) {
        part->bend = 1;
        return;
    }
    if (part->bend == 0 || part->hit_mode != HIT_NEITHER) return;
    part->bend++;
    if (part->bend == CORE_TARGET_COUNT)
        spawn_info_indicator(INFO_TARGET, 0.0, 48.0, 0, part->owner, part, 0, 0);
    if (part->bend > CORE_TARGET_COUNT && part->bend % 5 == 0) part->image++;
    if (part->image >= CORE_OPEN_IMAGE) {
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        part->owner->step = 1;
    }
}

void part_area22_kind29(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (part->state == STATE_NEW) {
        static const int16_t circle[1][3] = {{64, 0, 0}};
        part->state = STATE_ACTIVE;
        part->hp = part->max_hp = CORE_HP;
        set_part_score_from_hp(part, CORE_HP, 1);
        set_part_circles(part, circle, 1);
        part->view_margin = 64.0;
        part->hit_mode = HIT_NEITHER;
        part->contact = 1;
        part->bright = 255;
    } else if (part->state == STATE_ACTIVE) {
        open_core(part);
        follow_owner(part);
        apply_part_bob_and_recoil(part, 0, 0.0);
    } else if (part->state == STATE_DYING) {
        owner->die_flag = 1;
        burst_explosion(1, part->x, part->y + part->body_dy);
        part->state = STATE_FREE;
        return;
    }
    if (spawn_wave == FIGHT_WAVE) show_part_hp_bar(part);
}

void part_area22_kind30(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 64.0;
        part->state = STATE_ACTIVE;
        part->blend = 1;
        part->blend_param = 0;
        return;
    }
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    if (part->aux_s1 == 1 && part->blend_param < 255)
        part->blend_param = (int16_t)(part->blend_param + 8 > 255 ? 255 : part->blend_param + 8);
    follow_owner_part(part);
    if (part->ticks % 6 == 0) part->image = (part->image + 1) % 4;
}

// The dying image stays with the controller after its death.
void part_area22_kind31(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 224.0;
        part->state = STATE_ACTIVE;
        part->image = -1;
        return;
    }
    follow_owner(part);
    if (part->aux_s1 == 1) part->image = 0;
}
