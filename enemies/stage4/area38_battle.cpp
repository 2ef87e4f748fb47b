// Area 38: the battle fought in the distance behind the player. Invisible
// controllers on the parallax backdrop stage it: artillery batteries lobbing
// shells, burning points throwing up blasts, and the front line that sends
// waves of allied and enemy troops and tells their shots where the lines are.
//
// Fields used:
// Controller (object kind 24):
//   step       the variant (its spawn parameter): 0-1 battery (0 places the
//              others), 2-3 burning point (2 places the others), 4 and up front line
// Battery:
//   phase, counter_a  its firing window: a 4-frame step s of the 40-step cycle
//              fires when phase < s < counter_a
// Front line:
//   phase      0 while a wave is due, 1 once it is sent
//   counter_a  frames waited before the wave goes (64)
//   aux_d1     its screen x, fixed at set-up
// Shell (kind 30), blast (kind 31):
//   aux_d0     speed along angle_f
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "player/shake.h"

namespace {

constexpr int32_t KIND_CONTROLLER = 24;
constexpr int32_t KIND_ENEMY_TROOPER = 25;
constexpr int32_t KIND_ALLY = 26;
constexpr int32_t KIND_SHELL = 30;
constexpr int32_t KIND_BLAST = 31;
constexpr int16_t AIRCRAFT_VARIANT = 6;
constexpr int32_t WAVE_DELAY = 64;
constexpr int32_t WAVE_PERIOD = 1000;

// The backdrop's divisor of the camera offset.
int16_t backdrop_depth() { return parallax_divisors[1]; }

// A backdrop child placed straight into layer 0's normal range.
ObjectRecord* place_backdrop_child(int32_t kind, double x, double y, int16_t frame,
                                   int32_t angle)
{
    ObjectRecord* child = place_child_object(0, kind, x, y, 0, 0, 0, 0, 0);
    if (!child) return nullptr;
    child->frame = frame;
    child->angle = wrap_angle(angle);
    child->angle_f = child->angle;
    return child;
}

// Battery firing windows by angle: a 4-frame step s of the 40-step cycle
// fires when first < s < last.
struct FiringWindow {
    int16_t angle;
    int32_t first, last;
};
constexpr FiringWindow FIRING_WINDOWS[] = {
    {640, 0, 8}, {656, 32, 40}, {672, 9, 16}, {688, 6, 12}, {704, 20, 28},
};
constexpr FiringWindow DEFAULT_WINDOW = {666, 15, 23};

void set_firing_window(ObjectRecord* battery)
{
    FiringWindow window = DEFAULT_WINDOW;
    for (const FiringWindow& w : FIRING_WINDOWS) {
        if (w.angle == (int32_t)battery->angle_f) window = w;
    }
    battery->phase = window.first;
    battery->counter_a = window.last;
}

struct BatteryPlace {
    int32_t k;
    int16_t angle;
};
constexpr BatteryPlace BATTERY_LINE[] = {
    {200, 666}, {400, 640}, {600, 688}, {800, 666}, {1000, 656}, {1200, 704},
};

void set_up_battery(ObjectRecord* record, int16_t d)
{
    if (record->step == 0) {
        for (const BatteryPlace& place : BATTERY_LINE) {
            place_backdrop_child(KIND_CONTROLLER, record->x + place.k * d, record->y, 1,
                                 place.angle);
        }
        record->angle = 672;
        record->angle_f = 672.0;
    }
    record->x = record->x / d + 211;
    record->y = record->y / d + 173 + 160;
    record->angle_f = record->angle;
    set_firing_window(record);
}

void run_battery(ObjectRecord* record, int16_t d)
{
    if (record->ticks % 4 != 0) return;
    int32_t step = (record->ticks / 4) % 40;
    if (step <= record->phase || step >= record->counter_a) return;
    if (is_off_screen_x(d, record->x, 96.0)) return;
    int32_t angle = (int32_t)record->angle_f + game_rand() % 21 - 10;
    place_backdrop_child(KIND_SHELL, record->x, record->y, 0, angle);
}

void set_up_burning_point(ObjectRecord* record, int16_t d)
{
    if (record->step == 2) {
        place_backdrop_child(KIND_CONTROLLER, record->x + 171 * d, record->y + 78 * d, 3, 666);
        place_backdrop_child(KIND_CONTROLLER, record->x + 323 * d, record->y + 21 * d, 3, 640);
        spawn_object(KIND_CONTROLLER, 666, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0,
                     record->x + 280 * d, record->y + 30 * d);
        record->angle = 672;
        record->angle_f = 672.0;
    }
    record->x = record->x / d + 129;
    record->y = record->y / d + 91;
}

void run_burning_point(ObjectRecord* record, int16_t d)
{
    if (record->ticks % 12 != 0) return;
    if (is_off_screen_x(d, record->x, 96.0)) return;
    spawn_object(KIND_BLAST, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, record->x, record->y);
}

// One troop of a wave: offset from the line, lifetime (10000 = no limit).
struct WaveTroop {
    int32_t kind;
    int32_t dx, dy;
    int32_t lifetime;
    int16_t variant;
};
constexpr WaveTroop WAVE[] = {
    {KIND_ALLY, -440, -144, 320, 0},
    {KIND_ALLY, -350, -3, 100, 0},
    {KIND_ALLY, -740, -88, 360, 4},
    {KIND_ALLY, -650, -104, 300, 0},
    {KIND_ALLY, -580, -4, 180, 0},
    {KIND_ALLY, -370, -48, 120, 2},
    {KIND_ALLY, -540, -14, 160, 2},
    {KIND_ALLY, -580, -64, 240, 2},
    {KIND_ENEMY_TROOPER, 440, -36, 400, 0},
    {KIND_ENEMY_TROOPER, 650, -121, 10000, 0},
    {KIND_ENEMY_TROOPER, 520, -44, 260, 0},
    {KIND_ENEMY_TROOPER, 550, -20, 180, 0},
    {KIND_ENEMY_TROOPER, 780, -78, 10000, 0},
    {KIND_ENEMY_TROOPER, 370, -76, 128, 0},
    {KIND_ENEMY_TROOPER, 790, -118, 10000, 2},
    {KIND_ENEMY_TROOPER, 680, -60, 380, 0},
};

void send_wave(ObjectRecord* record, int16_t d)
{
bool first = true;
    for (const WaveTroop& troop : WAVE) {
        double x = record->x + troop.dx;
        double y = record->y + troop.dy;
        ObjectRecord* child;
        if (first) {
            child = spawn_object(troop.kind, troop.lifetime, 0, 0, 0, 0, 0, troop.variant, 0, 0,
                                 0, 0, x, y);
            first = false;
        } else {
            child = spawn_object_simple(troop.kind, troop.lifetime, 0, 0, 0, troop.variant, 0, 0,
                                        0, 0, x, y);
        }
        // The spawn angle is the trooper's lifetime: keep it unwrapped, since
        // 10000 (no limit) is beyond one turn.
        if (child) child->angle_f = troop.lifetime;
    }
    record->phase = 1;
    area_scratch_a[0] = screen_x_of(d, record->x - 340);
    area_scratch_a[1] = screen_x_of(d, record->x + 340);
}

void set_up_front_line(ObjectRecord* record, int16_t d)
{
    record->y = record->y / d + 173;
    record->x = record->x / d + 211 + 21;
    record->aux_d1 = (int32_t)(record->x + view_offset_x / d + shake_dx);
    spawn_object(KIND_ALLY, 0, 0, 0, 0, 0, 0, AIRCRAFT_VARIANT, 0, 0, 1, 0, 0.0, 0.0);
}

void run_front_line(ObjectRecord* record, int16_t d)
{
    record->x = record->aux_d1 - (view_offset_x / d + shake_dx);
    if (record->ticks > 1 && record->ticks % WAVE_PERIOD == 0) {
        record->phase = 0;
        record->counter_a = 0;
    }
    if (record->phase == 0) {
        record->counter_a++;
        if (record->counter_a > WAVE_DELAY) send_wave(record, d);
    }
}

bool is_battery(int16_t variant) { return variant == 0 || variant == 1; }
bool is_burning_point(int16_t variant) { return variant == 2 || variant == 3; }

}  // namespace

// The battle controller: hidden, its variant picks a battery, a burning point
// or the front line. It moves itself onto the backdrop once at set-up.
void enemy_area38_kind24(ObjectRecord* record)
{
    int16_t d = backdrop_depth();
    if (d < 1) d = 1;
    if (record->state == STATE_NEW) {
        record->step = record->frame;
        record->frame = -1;
        record->state = STATE_ACTIVE;
        record->parallax = d;
        if (is_battery(record->step)) {
            set_up_battery(record, d);
        } else if (is_burning_point(record->step)) {
            set_up_burning_point(record, d);
        } else {
            set_up_front_line(record, d);
        }
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    if (is_battery(record->step)) {
        run_battery(record, d);
    } else if (is_burning_point(record->step)) {
        run_burning_point(record, d);
    } else {
        run_front_line(record, d);
    }
}

// An artillery shell: flies out along its angle, slows down, and ends in a
// puff of smoke (frames 8-15) where it stops.
void enemy_area38_kind30(ObjectRecord* record)
{
    int16_t d = backdrop_depth();
    if (d < 1) d = 1;
    if (record->state == STATE_NEW) {
        record->parallax = d;
        record->aux_d0 = (game_rand() % 6 * 2 + 20) / 3;
        record->angle_f = record->angle;
        record->view_margin = 16.0;
        record->cull_margin = 192.0;
        record->state = STATE_ACTIVE;
        if (is_off_screen_x(d, record->x, 16.0)) record->state = STATE_FREE;
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->aux_d0 -= 0.1;
    if (record->aux_d0 > 0) {
        static constexpr double SLOWER[] = {3.5, 3.0, 2.5, 2.0, 1.5, 1.0, 0.5};
        int16_t frame = 0;
        for (double limit : SLOWER) {
            if (record->aux_d0 <= limit) frame++;
        }
        record->frame = frame;
    } else {
        record->aux_d0 = 0;
        if (record->frame < 8) record->frame = 8;
        if (record->ticks % 2 == 0) record->frame++;
        if (record->frame > 15) {
            record->state = STATE_FREE;
            return;
        }
    }
    record->x += cos_at(record->angle_f) * record->aux_d0;
    record->y += sin_at(record->angle_f) * record->aux_d0;
    if (is_off_screen_x(d, record->x, 192.0)) record->state = STATE_FREE;
}

// A blast thrown up by a burning point: drifts up slowly and fades out over
// its last frames.
void enemy_area38_kind31(ObjectRecord* record)
{
    int16_t d = backdrop_depth();
    if (d < 1) d = 1;
    if (record->state == STATE_NEW) {
        record->parallax = d;
        record->angle = (int16_t)(game_rand() & 1023);
        record->aux_d0 = 0.8;
        record->angle_f = 699 + game_rand() % 11;
        record->vx = cos_at(record->angle_f) * record->aux_d0;
        record->vy = sin_at(record->angle_f) * record->aux_d0;
        record->blend = 2;
        record->blend_param = 255;
        record->view_margin = 24.0;
        record->cull_margin = 192.0;
        record->state = STATE_ACTIVE;
        if (is_off_screen_x(d, record->x, 24.0)) record->state = STATE_FREE;
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->x += record->vx;
    record->y += record->vy;
    if (record->ticks % 8 == 0 && record->frame < 12) record->frame++;
    switch (record->frame) {
    case 8: record->blend_param = approach_short(8, record->blend_param, 192); break;
    case 9: record->blend_param = approach_short(8, record->blend_param, 128); break;
    case 10: record->blend_param = approach_short(8, record->blend_param, 64); break;
    case 11: record->blend_param = approach_short(16, record->blend_param, 0); break;
    default:
        if (record->blend_param == 0 || record->frame == 12) {
            record->state = STATE_FREE;
            return;
        }
    }
    if (is_off_screen_x(d, record->x, 192.0)) record->state = STATE_FREE;
}
