// The area-9 spider boss: a machine hanging on six legs that follows the
// sinking elevator down the shaft. It drops fast once the elevator has
// started, then keeps between 320 and 470 px above the elevator floor. Its
// head charges a double laser, two cannons fire three-shot bursts and two
// hatches throw shells that burn along the elevator floor. Its life is the
// head's; when the head is destroyed the body falls onto the elevator,
// bursts there and makes the elevator fall, and its wreck rides it down.
//
// Body fields:
//   step       -1 entering, then the attack cycle 0-3
//   phase      0 closing in on the floor, 1 backing off
//   counter_a  0: the right hatch throws next, 1: the left one
//   body_dy    bob of the legs' swing
//   aux_d0     the walk's move factor, 0 at set-up (it never walks)
// Leg segments: aux_i4 the image attached with (it picks the swing limits),
// aux_d4 the reach of the outer segments (54, else 0).
// Head and hatches: aux_s1 the head's charge (the body holds still while it
// runs); a hatch's order to throw a shell (1, given by the body).
#include "core/dispatch_stage1.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage1/area09_boss.h"
#include "enemies/stage1/lift_bosses.h"
#include "front/sound.h"
#include "player/effects/bursts.h"

constexpr int32_t PART_LEG = 24;
constexpr int32_t PART_SIDE_LEG = 25;
constexpr int32_t PART_HEAD = 26;
constexpr int32_t PART_CANNON = 27;
constexpr int32_t PART_HATCH = 28;

constexpr double LEG_LENGTH = 54.0;
constexpr double NEAR_FLOOR = 320.0;        // closest it comes to the elevator floor
constexpr double FAR_FROM_FLOOR = 470.0;    // farthest it backs off
constexpr double CLOSING_SPEED = 0.8;       // added to the elevator's speed
constexpr double BACKING_SPEED = -0.4;
constexpr double ENTERING_SPEED = 5.6;
constexpr int32_t ATTACK_CYCLE = 2100;
constexpr double SHAFT_BOTTOM = 3088.0;     // the wreck stops falling by itself here
constexpr double WRECK_FALL_LOW = 4.8;      // EASY and NORMAL
constexpr double WRECK_FALL_HIGH = 6.4;     // HARD and INSANE
constexpr int16_t WRECK_FRAME = 1;
constexpr int16_t PURGE_FRAMES = 16;

struct SpiderLeg {
    int32_t kind;
    int16_t dx, dy;
    int16_t angle;
    int16_t images[SPIDER_LEG_SEGMENTS];
};
static const SpiderLeg spider_legs[SPIDER_LEGS] = {
    {PART_LEG, -83, 54, 256, {0, 2, 4}},      {PART_LEG, -83, -22, 768, {1, 3, 5}},
    {PART_SIDE_LEG, -83, 16, 512, {0, 2, 4}}, {PART_LEG, 83, 54, 768, {7, 9, 11}},
    {PART_LEG, 83, -22, 256, {6, 8, 10}},     {PART_SIDE_LEG, 83, 16, 0, {1, 3, 5}},
};

// The attack cycle: at these frames of the cycle the step changes.
struct CycleMark {
    int32_t frame;
    int16_t step;
};
static const CycleMark attack_cycle[] = {{1160, 1}, {1260, 2}, {1960, 3}, {2099, 0}};

static bool attach_spider_parts(ObjectRecord* o)
{
    for (int32_t l = 0; l < SPIDER_LEGS; l++) {
        const SpiderLeg& leg = spider_legs[l];
        PartRecord* parent = nullptr;
        for (int32_t s = 0; s < SPIDER_LEG_SEGMENTS; s++) {
            double dx = parent ? LEG_LENGTH : leg.dx;
            double dy = parent ? 0.0 : leg.dy;
            parent = attach_part_to_list_a(l * SPIDER_LEG_SEGMENTS + s, leg.kind, o, dx, dy,
                                           leg.angle, parent, leg.images[s]);
            if (!parent) return false;
        }
    }
    return attach_part_to_list_b(SPIDER_LIST_B_LEFT_HATCH, PART_HATCH, o, -78, 29, 512, nullptr,
                                 0) >= 0 &&
           attach_part_to_list_b(SPIDER_LIST_B_RIGHT_HATCH, PART_HATCH, o, 78, 29, 0, nullptr, 0) >=
               0 &&
           attach_part_to_list_b(SPIDER_LIST_B_LEFT_CANNON, PART_CANNON, o, -43, 64, 256, nullptr,
                                 0) >= 0 &&
           attach_part_to_list_b(SPIDER_LIST_B_RIGHT_CANNON, PART_CANNON, o, 43, 64, 256, nullptr,
                                 0) >= 0 &&
           attach_part_to_list_b(SPIDER_LIST_B_HEAD, PART_HEAD, o, 0, 16, 256, nullptr, 0) >= 0;
}

static void set_up_spider(ObjectRecord* o)
{
    static const int16_t circles[6][3] = {
        {25, -31, -45}, {25, 31, -45}, {38, -59, 11}, {38, 59, 11}, {27, -55, 48}, {27, 55, 48},
    };
    o->state = STATE_ACTIVE;
    o->hp = o->max_hp = -1;
    o->hit_mode = HIT_NEITHER;
    set_object_circles(o, circles, 6);
    o->push_factor = 0.0;
    o->view_margin = 128.0;
    o->cull_margin = 256.0;
    o->aux_d0 = 0.0;
    set_object_boxes(o, 116, 48, 48, 116, 48, 48);
    o->stance_width = 116;
    if (!attach_spider_parts(o)) {
        o->state = STATE_FREE;
        return;
    }
    o->angle_f = 256.0;
    o->step = SPIDER_ENTERING;
    music_request = 0;
    o->x += 16.0;
}

// Keeps its distance to the elevator floor once the elevator has started.
static void follow_elevator(ObjectRecord* o)
{
    if (area_event_state == -1) {
        o->awareness = AWARE_UNAWARE;
        return;
    }
    o->hit_mode = HIT_TOUCH_AND_SHOT;
    alert_to_player(o);
    double d = std::fabs(lift_height - o->y);
    if (o->phase == 0) {
        o->vy = area_scratch_a[0] + CLOSING_SPEED;
        if (d <= NEAR_FLOOR) o->phase = 1;
    } else {
        o->vy = area_scratch_a[0] + BACKING_SPEED;
        if (d >= FAR_FROM_FLOOR) o->phase = 0;
    }
    // The head holds the body still while it charges.
    PartRecord* head = listed_boss_part(o, SPIDER_LIST_B_HEAD);
    if (head && head->aux_s1 > 0) o->vy = 0.0;
    if (o->step == SPIDER_ENTERING) {
        o->vy = ENTERING_SPEED;
        o->awareness = AWARE_UNAWARE;
        if (d <= NEAR_FLOOR) {
            o->awareness = AWARE_ALERTED;
            o->step = SPIDER_ATTACKING;
            o->ticks = 0;
        }
    }
}

// The hatches throw shells in turn: slowly while attacking, fast in step 2.
static void order_hatches(ObjectRecord* o)
{
    if (o->awareness == AWARE_UNAWARE) return;
    int32_t interval;
    if (o->step == SPIDER_ATTACKING) interval = scale_by_difficulty(2, 90, 0);
    else if (o->step == SPIDER_FAST_HATCHES) interval = scale_by_difficulty(2, 40, 0);
    else return;
    if (o->fire_timer % interval != scale_by_difficulty(2, 10, 0)) return;
    PartRecord* hatch = listed_boss_part(o, o->counter_a == 0 ? SPIDER_LIST_B_RIGHT_HATCH
                                                         : SPIDER_LIST_B_LEFT_HATCH);
    if (hatch) hatch->aux_s1 = 1;
    o->counter_a = o->counter_a == 0 ? 1 : 0;
}

static void run_spider(ObjectRecord* o)
{
    o->y += o->vy;
    int32_t first_leg = o->list_a_count > 0 ? o->list_a[0] : -1;
    if (first_leg >= 0 && first_leg < PART_POOL_SIZE) {
        double a = wrap_angle(part_pool[first_leg].roll_phase);
        o->body_dy = (int16_t)std::fabs(8.0 * cos_at(a));
    }
    follow_elevator(o);
    if (o->step >= 0) {
        int32_t t = o->ticks % ATTACK_CYCLE;
        for (const CycleMark& mark : attack_cycle)
            if (t == mark.frame) o->step = mark.step;
    }
    order_hatches(o);
}

// The wreck on the falling elevator, at the elevator's pace.
static void ride_wreck_down(ObjectRecord* o)
{
    if (o->y > SHAFT_BOTTOM) o->vy = 0.0;
    o->y += o->vy;
    double top = difficulty <= DIFFICULTY_NORMAL ? WRECK_FALL_LOW : WRECK_FALL_HIGH;
    o->vy = approach(o->vy, WRECK_GRAVITY, top);
}

void enemy_area09_kind25(ObjectRecord* record)
{
    switch (record->state) {
    case STATE_NEW:
        set_up_spider(record);
        break;
    case STATE_ACTIVE:
        run_spider(record);
        break;
    case STATE_DYING:
        burst_explosion(1, record->x, record->y);
        record->vy = 0.0;
        record->state = SPIDER_FALLING;
        break;
    case SPIDER_FALLING:
        if (drop_wreck_onto_lift(record)) {
            record->state = SPIDER_WRECK;
            record->frame = WRECK_FRAME;
            record->vy = 0.0;
            bullet_purge_timer = PURGE_FRAMES;
            stop_music();
        }
        break;
    case SPIDER_WRECK:
        ride_wreck_down(record);
        break;
    }
}

// ---- Legs -------------------------------------------------------------------

static void set_up_leg_segment(PartRecord* part)
{
    part->state = STATE_ACTIVE;
    part->hp = -1;
    part->view_margin = 64.0;
    part->hit_mode = HIT_NEITHER;
    part->contact = 1;
    part->roll_phase = (int16_t)part->angle;
}

// A destroyed segment leaves blasts along its length.
static void blast_leg_segment(PartRecord* part)
{
    double c = cos_at(part->angle), s = sin_at(part->angle);
    spawn_wreck_blast(part->x, part->y, game_rand() % 1024);
    spawn_wreck_blast(part->x + 45.0 * c, part->y + 45.0 * s, game_rand() % 1024);
    if (part->image > 3) spawn_wreck_blast(part->x + 90.0 * c, part->y + 90.0 * s, game_rand() % 1024);
    part->state = STATE_FREE;
}

// Swing limits (lo, hi, base) of a front and back leg segment, by the
// segment's original image: the left legs (0-5) and the right legs (6-11),
// even and odd images.
static const int32_t leg_swings[2][2][3] = {
    {{192, 64, 480}, {960, 832, 544}},
    {{576, 704, 992}, {320, 448, 32}},
};

void part_area09_kind24(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        set_up_leg_segment(part);
        part->aux_i4 = part->image;
        if (part->image > 5) part->image -= 6;
        if (part->image > 3) part->aux_d4 = LEG_LENGTH;
    }
    if (part->state == STATE_ACTIVE) {
        const int32_t* swing = leg_swings[part->aux_i4 > 5 ? 1 : 0][part->aux_i4 % 2 != 0 ? 1 : 0];
        swing_boss_arm_part(part, part->owner, swing[0], swing[1], swing[2]);
    } else if (part->state == STATE_DYING) {
        blast_leg_segment(part);
    }
}

void part_area09_kind25(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        set_up_leg_segment(part);
        if (part->image == 2) part->aux_d4 = LEG_LENGTH;
    }
    if (part->state == STATE_ACTIVE) thrust_boss_arm_part(part, part->image % 2 == 0, part->owner);
    else if (part->state == STATE_DYING) blast_leg_segment(part);
}
