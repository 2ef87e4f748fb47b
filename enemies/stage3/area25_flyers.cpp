// Shared rules of the enemy flyers of the area-25 flight.
//
// Fields used: the flyer words of area25.h: step the flight phase, aux_d0
// the speed, aux_d1 the speed factor; for a station flyer aux_d3 its entry
// x offset, counter_a its station x offset x 16, aux_d2 and aux_d4 cleared.
#include "enemies/stage3/area25.h"

#include <cmath>

#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/effects/bursts.h"
#include "player/player.h"

constexpr int16_t FLYER_BOX = 16;
constexpr double STATION_DISTANCE = 128.0;   // how far behind the player the station lies
constexpr double PLAYER_FLEEING_VX = -1.6;   // the player flies left faster than this
constexpr double CLOSE_IN_FRONT = 96.0;
constexpr double NEAR_TARGET = 80.0;         // the cruise is halved this close
constexpr int32_t TURN_STEP = 4;

double area25_left_edge() { return -view_offset_x; }
double area25_right_edge() { return 640.0 - view_offset_x; }
int32_t area25_middle_line() { return (scroll_limit_top + scroll_limit_bottom) / 2; }
double area25_circle_x() { return player_hit_circle_x(0); }
double area25_circle_y() { return player_hit_circle_y(0); }

void area25_flyer_body(ObjectRecord* o, int32_t hp)
{
    set_enemy_hp(o, hp);
    o->map_half_w = o->map_up = o->map_down = FLYER_BOX;
    o->stance_width = FLYER_BOX;
    o->body_half_w = o->body_up = o->body_down = FLYER_BOX;
    o->airborne = 1;
}

double area25_speed_factor() { return (70 + game_rand() % 61) / 100.0; }

void area25_start_station_flyer(ObjectRecord* o, int16_t variant)
{
    o->aux_d1 = area25_speed_factor();
    o->aux_d2 = 0.0;
    o->aux_d3 = 48.0 * variant;
    o->aux_d4 = 0.0;
    o->counter_a = 24 * variant;
    o->step = -1;
    o->frame = 0;
    o->state = STATE_ACTIVE;
}

void area25_place_station_flyer(ObjectRecord* o, double entry_dy)
{
    o->x = area25_left_edge() + 40.0 + o->aux_d3;
    if (o->y > scroll_limit_top) o->y = scroll_limit_bottom + entry_dy;
    else o->y = scroll_limit_top - entry_dy;
}

void area25_head_in(ObjectRecord* o, double aim_x, double speed)
{
    o->angle_f = angle_to(o->x, o->y, aim_x, area25_circle_y());
    o->step = 0;
    o->ticks = 0;
    o->fire_timer = 0;
    o->aux_d0 = speed;
}

bool area25_flyer_awake(ObjectRecord* o)
{
    if (o->waiting == 1) {
        o->ticks = 0;
        o->hit_mode = HIT_NEITHER;
        return false;
    }
    o->awareness = AWARE_ALERTED;
    bool harmless = area_cleared == 1 || spawn_wave == AREA25_WAVE_FLYERS_LEAVE;
    o->hit_mode = harmless ? HIT_SHOT_ONLY : HIT_TOUCH_AND_SHOT;
    return true;
}

void area25_flyer_push(const ObjectRecord* o, double* px, double* py)
{
    *px = o->recoil_speed * cos_at(o->recoil_dir);
    *py = o->recoil_speed * sin_at(o->recoil_dir);
}

bool area25_push_opposes(double push, double motion) { return push * motion < 0.0; }

void area25_station_behind(const ObjectRecord* o, double x_offset, double dodge,
                           double left_margin, double* tx, double* ty)
{
    double cx = area25_circle_x(), cy = area25_circle_y();
    // Toward the side of the middle line: down when the line lies below.
    double side = area25_middle_line() > cy ? 1.0 : -1.0;
    *tx = cx - STATION_DISTANCE + x_offset;
    *ty = cy;
    if (player_vx < PLAYER_FLEEING_VX) {
        *tx = cx;
        *ty = cy + dodge * side;
    }
    double least = area25_left_edge() - left_margin;
    if (*tx < least) *tx = least;
    if (cx < o->x && o->x - cx <= CLOSE_IN_FRONT) *ty += dodge * side;
}

double area25_cruise_speed(const ObjectRecord* o, double a, double tx, double ty, double base,
                           double k)
{
    double s = base + k * std::fabs(512.0 - std::fabs(angle_diff_f(a, o->angle_f)));
    if (std::hypot(tx - o->x, ty - o->y) < NEAR_TARGET) s /= 2.0;
    return s * o->aux_d1;
}

double area25_steer(ObjectRecord* o, double tx, double ty, double base, double k,
                    double divisor)
{
    double a = angle_to(o->x, o->y, tx, ty);
    if (o->aux_d0 == 0.0) o->angle_f = a;
    else o->angle_f = turn_towards(a, o->angle_f, TURN_STEP);
    double s = area25_cruise_speed(o, a, tx, ty, base, k);
    o->aux_d0 = approach(o->aux_d0, s / divisor, s);
    return a;
}

void area25_flyer_die(ObjectRecord* o)
{
    burst_explosion(1, o->x, o->y);
    o->state = STATE_FREE;
}

bool area25_flyer_flies(ObjectRecord* o)
{
    if (o->state != STATE_ACTIVE) {
        area25_flyer_die(o);
        return false;
    }
    return area25_flyer_awake(o);
}

// The part at a position of list A or B that the object still carries, or null.
PartRecord* area25_carried_part(ObjectRecord* o, bool list_b, int32_t position)
{
    int32_t a = o->list_a_count < 0 ? 0 : o->list_a_count;
    if (a > OBJECT_LIST_A_SIZE) a = OBJECT_LIST_A_SIZE;
    if (position < 0 || position >= (list_b ? o->list_b_count : a)) return nullptr;
    int32_t index = object_part_index(o, list_b ? a + position : position);
    return index < 0 ? nullptr : &part_pool[index];
}
