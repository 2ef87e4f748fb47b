// The presses of the press works (areas 31 and 33): a pole that drives a head
// 160 pixels along its axis on a beat and back, in four orientations (0 down,
// 1 up, 2 left, 3 right). Both are registered solid objects of kind 28; the
// pole places its head (variant orientation + 4) when it is set up, and the
// head only follows the pole.
//
// The spawn variant v gives the orientation v % 4 and the mode v / 4:
// 0 periodic, 1 the head, 2 periodic half a period later, 3 waits for the
// player to come near, strikes 1.2 times as fast once and then beats.
//
// Fields used:
//   phase      orientation (0 down, 1 up, 2 left, 3 right)
//   step       beat counter (-1 waiting for the player)
//   counter_a  direction of travel (+1 / -1; the head 0)
//   counter_b  stroke counter (0 resting; started at 1, or 2 for the first
//              strike, counting up, moving from 32; 16 after a slam)
//   counter_c  crushing direction
//   aux_d1, aux_d2  the pole: low and high limits; the head: its x and y
//              offset from the pole
//   aux_d3     stroke speed factor (1.2 for the first strike, else 1)
//   aux_tag    the head: its pole's slot
#include "core/dispatch_stage3.h"

#include <cmath>

#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"

constexpr int32_t PRESS_KIND = 28;
constexpr int32_t PRESS_MODE_HEAD = 1;
constexpr int32_t PRESS_MODE_HALF_BEAT = 2;
constexpr int32_t PRESS_MODE_WAIT = 3;
constexpr int32_t PRESS_PERIOD = 220;
constexpr int32_t PRESS_TRIGGER_DELAY = 40;
constexpr int32_t PRESS_WARNING_LEAD = 60;
constexpr int32_t STROKE_MOVE = 32;         // the stroke counter moves the pole from here
constexpr int32_t STROKE_PAUSE = 16;        // counter after the slam: 16 frames' pause
constexpr double PRESS_RETURN_SPEED = 2.0;
constexpr double PRESS_FIRST_STRIKE = 1.2;
constexpr double PRESS_TRIGGER_RANGE = 96.0;
constexpr int32_t ARROW_MODE = 2;
constexpr int16_t ARROW_UP = 768;
constexpr double ARROW_DY = 144.0;

struct PressOrientation {
    int16_t pole_w, pole_up, pole_down;
    double shift_x, shift_y;
    bool vertical;
    double low_off, high_off;    // limits relative to the shifted coordinate
    int32_t crush_dir;
    int16_t angle;
    double head_dx, head_dy;
    int16_t head_w, head_up, head_down;
};

static const PressOrientation press_orientations[4] = {
    {8, 88, 88, 16, 8, true, 0, 160, 1, 0, 0, 96, 96, 8, 8},
    {8, 88, 88, 16, -8, true, -160, 0, -1, 512, 0, -96, 96, 8, 8},
    {88, 8, 8, -8, 16, false, -160, 0, -1, 256, -96, 0, 8, 96, 96},
    {88, 8, 8, 8, 16, false, 0, 160, 1, 768, 96, 0, 8, 96, 96},
};

static int32_t press_period()
{
    int32_t p = scale_by_difficulty(2, PRESS_PERIOD, 0);
    return p > PRESS_PERIOD ? p : PRESS_PERIOD;
}

static void set_up_press(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->hp = o->max_hp = -1;
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    if (o->state == STATE_FREE) return;
    int16_t variant = o->frame < 0 ? 0 : o->frame;
    int32_t orientation = variant % 4;
    o->phase = orientation;
    o->frame = (int16_t)(variant / 4);
    if (o->frame == PRESS_MODE_HALF_BEAT) {
        o->step = (int16_t)(scale_by_difficulty(2, PRESS_PERIOD, 0) / 2);
        o->frame = 0;
    } else if (o->frame == PRESS_MODE_WAIT) {
        o->step = -1;
        o->frame = 0;
    }
    if (variant / 4 != PRESS_MODE_WAIT) o->counter_b = 1;

    const PressOrientation& k = press_orientations[orientation];
    if (o->frame == 0) {
        ObjectRecord* head = place_child_object(3, PRESS_KIND, o->x, o->y, 0, 0, 0, 0, 0);
        if (!head) {
            o->state = STATE_FREE;
            return;
        }
        head->frame = (int16_t)(orientation + 4);
        head->aux_tag = o->slot;
        set_object_boxes(o, k.pole_w, k.pole_up, k.pole_down, k.pole_w, k.pole_up,
                         k.pole_down);
        o->x += k.shift_x;
        o->y += k.shift_y;
        double at = k.vertical ? o->y : o->x;
        o->aux_d1 = at + k.low_off;
        o->aux_d2 = at + k.high_off;
        o->counter_a = k.crush_dir;
    } else {
        set_object_boxes(o, k.head_w, k.head_up, k.head_down, k.head_w, k.head_up,
                         k.head_down);
        o->aux_d1 = k.head_dx;
        o->aux_d2 = k.head_dy;
        o->counter_a = 0;
    }
    o->angle = k.angle;
    o->view_margin = 96.0;
    o->counter_c = o->counter_a;
    o->vx = o->vy = 0.0;
    remember_platform_position(o);
    o->aux_d3 = 1.0;
}

// The beat: a waiting press arms when the player comes within reach, a
// beating one starts a stroke each time its counter wraps.
static void run_press_beat(ObjectRecord* o)
{
    // A started stroke counts before the beat, so that a stroke begins 31
    // frames after the beat that starts it and the beat keeps its period.
    if (o->counter_b > 0) o->counter_b++;
    int32_t period = press_period();
    if (o->step < 0) {
        o->aux_d3 = PRESS_FIRST_STRIKE;
        if (std::fabs(o->x - player_hit_circle_x(0)) <= PRESS_TRIGGER_RANGE)
            o->step = (int16_t)(period - scale_by_difficulty(1, PRESS_TRIGGER_DELAY, 0));
    }
    if (o->step >= 0) {
        o->step++;
        if (o->frame == 0 && difficulty <= DIFFICULTY_NORMAL &&
            o->step == period - PRESS_WARNING_LEAD)
            spawn_info_indicator(ARROW_MODE, o->x, o->y + ARROW_DY, ARROW_UP, nullptr,
                                 nullptr, 0, 0);
        if (o->step == period) {
            o->step = 0;
            o->counter_b = o->aux_d3 > 1.0 ? 2 : 1;
        }
    }
}

// End of a stroke at a limit: the slam sound on arrival of the crushing
// stroke, the direction reversed, then a pause or rest.
static void end_stroke(ObjectRecord* o)
{
    o->aux_d3 = 1.0;
    o->counter_a = -o->counter_a;
    o->counter_b = o->counter_a != o->counter_c ? STROKE_PAUSE : 0;
}

static void move_pole(ObjectRecord* o)
{
    o->vx = o->vy = 0.0;
    if (o->counter_b < STROKE_MOVE) return;
    bool crushing = o->counter_a == o->counter_c;
    double s = PRESS_RETURN_SPEED;
    if (crushing)
        s = difficulty == DIFFICULTY_EASY ? 2.4 : difficulty == DIFFICULTY_NORMAL ? 3.2 : 4.8;
    bool vertical = o->phase <= 1;
    double speed = s * o->counter_a;
    double* at = vertical ? &o->y : &o->x;
    (vertical ? o->vy : o->vx) = speed;
    double before = *at;
    *at += o->aux_d3 * speed;
    // Each stroke only meets the limit it travels toward: a vertical press
    // may come to rest a little past its low limit, and its next stroke
    // must leave from there instead of counting as arrived again.
    if (o->counter_a > 0 && *at >= o->aux_d2) {
        if (before < o->aux_d2 && crushing) request_se(SE_THUD);
        *at = o->aux_d2;
        end_stroke(o);
    } else if (o->counter_a < 0 && *at <= o->aux_d1) {
        if (before > o->aux_d1 && crushing) request_se(SE_THUD);
        if (!vertical || difficulty == DIFFICULTY_NORMAL) *at = o->aux_d1;
        end_stroke(o);
    }
}

// The head rides on its pole; it ends with it.
static void follow_pole(ObjectRecord* o)
{
    int32_t slot = o->aux_tag;
    ObjectRecord* pole = slot >= 0 && slot < OBJECT_POOL_SIZE ? &object_pool[slot] : nullptr;
    if (!pole || pole->state == STATE_FREE || pole->kind != PRESS_KIND || pole == o) {
        o->state = STATE_FREE;
        return;
    }
    o->x = pole->x + o->aux_d1;
    o->y = pole->y + o->aux_d2;
    o->vx = pole->vx;
    o->vy = pole->vy;
}

void enemy_area31_kind28(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_press(record);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    remember_platform_position(record);
    run_press_beat(record);
    if (record->frame == PRESS_MODE_HEAD)
        follow_pole(record);
    else
        move_pole(record);
}
