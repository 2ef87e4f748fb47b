// Common enemy helpers: stepping values toward targets, the awareness of the
// player (unaware, alerted, aware, forgetting), facing tests and the turning
// of the sprite rows.
//
// Fields used:
//   aux_s5  the row a turn heads for (-1 until the first decision)
//   aux_s6  frames a standing enemy has had the player behind it
//   aux_s8  the shared walk's blocked side: an alert clears it, and so does
//           face_x when the enemy turns away from it or is in the air
#include "core/enemy_helpers.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/game_state.h"
#include "core/sight.h"
#include "core/view.h"
#include "player/player.h"

uint8_t boss_bar_visible = 0;
int16_t boss_bar_length = 0;

constexpr int16_t NOTICE_FRESH_ALERT = 1521;  // the first 80 frames after an alert
constexpr int16_t TURN_PATIENCE = 64;         // frames a standing enemy lets the player stay behind

double approach(double current, double step, double target)
{
    if (current < target) step = std::abs(step);
    else if (current > target) step = -std::abs(step);
    double next = current + step;
    if (step > 0.0 && next >= target) return target;
    if (step < 0.0 && next <= target) return target;
    return next;
}

// The integer forms share one rule over 64-bit values.
static int64_t approach_whole(int64_t step, int64_t current, int64_t target)
{
    if (current < target) step = step < 0 ? -step : step;
    else if (current > target) step = step > 0 ? -step : step;
    int64_t next = current + step;
    if (step > 0 && next >= target) return target;
    if (step < 0 && next <= target) return target;
    return next;
}

int16_t approach_short(int16_t step, int16_t current, int16_t target)
{
    return (int16_t)approach_whole(step, current, target);
}

int32_t approach_int(int32_t step, int32_t current, int32_t target)
{
    return (int32_t)approach_whole(step, current, target);
}

void forget_player(ObjectRecord* object)
{
    if (object->awareness == AWARE_UNAWARE) return;
    object->awareness = AWARE_UNAWARE;
    object->dir_x = player_x < object->x ? -1 : 1;
}

void alert_to_player(ObjectRecord* object)
{
    if (object->awareness == AWARE_UNAWARE && object->aux_s8 != 0) object->aux_s8 = 0;
    object->awareness = AWARE_ALERTED;
    object->alert_timer = ALERT_FRAMES;
    object->known_x = player_x;
    object->known_y = player_y;
    object->waiting = 0;
}

void notice_player(ObjectRecord* object, int32_t cone, int32_t facing_angle)
{
    double eye_x = object->x;
    double eye_y = object->y + object->body_dy;
    int16_t a = angle_to(eye_x, eye_y, player_hit_circle_x(0), player_hit_circle_y(0));
    bool unaware = object->awareness == AWARE_UNAWARE;
    if (!unaware) object->awareness = AWARE_AWARE;
    if (object->cull_margin >= 0.0 && is_off_screen(1, object->x, object->y, object->cull_margin))
        return;
    if (unaware && std::abs(angle_diff(a, facing_angle)) > cone) return;
    if (sight_line_blocked(a, eye_x, eye_y, player_x, player_y) == 0) alert_to_player(object);
}

int32_t notice_timer_state(ObjectRecord* object)
{
    if (object->alert_timer >= NOTICE_FRESH_ALERT) return 0;
    if (object->alert_timer >= 1) return 1;
    return 2;
}

bool object_faces_player(ObjectRecord* object, uint8_t strict)
{
    double p = player_hit_circle_x(0);
    if (object->x < p && object->facing_row == 3) return !strict || player_arm_shift < -16;
    if (object->x > p && object->facing_row == 0) return !strict || player_arm_shift > 16;
    return false;
}

bool angle_within_facing(ObjectRecord* object, int32_t angle)
{
    if (object->facing_row == 0) return std::abs(angle_diff(angle, 512)) < 128;
    if (object->facing_row == 3) return std::abs(angle_diff(angle, 0)) < 128;
    return false;
}

bool walk_blocked(ObjectRecord* object)
{
    return (object->dir_x < 0 && object->wall_left == 1) ||
           (object->dir_x > 0 && object->wall_right == 1) || object->was_airborne;
}

int16_t face_x(double x, ObjectRecord* object)
{
    object->dir_x = x < object->x ? -1 : 1;
    if (object->aux_s8 == -object->dir_x || object->airborne == 1) object->aux_s8 = 0;
    return object->dir_x;
}

void set_anim_rows_by_facing(ObjectRecord* object)
{
    int16_t row = object->facing_row > 1 ? 5 : 0;
    object->frame = row;
    object->anim_row = row;
}

// The turn target of mode 1 in rows of a sheet whose rows run from 0 (left)
// to last (right): the patience rule while calm, the walking side, or the
// player's side at once while alerted.
static void choose_turn_target(ObjectRecord* object, uint8_t forced, int16_t row,
                               int16_t last)
{
    if (object->aux_s5 == -1) object->aux_s5 = row;
    if (player_death_timer != 0) return;
    bool faces_right = 2 * row > last;
    int16_t player_side = player_x < object->x ? 0 : last;
    if (object->alert_timer < 1 || forced) {
        bool player_behind = faces_right ? player_x < object->x : player_x > object->x;
        if (object->vx == 0.0 && player_behind) {
            object->aux_s6++;
            if (object->aux_s6 > TURN_PATIENCE) {
                object->aux_s5 = player_side;
                object->aux_s6 = 0;
            }
        }
        if (object->vx < 0.0 && faces_right) object->aux_s5 = 0;
        if (object->vx > 0.0 && !faces_right) object->aux_s5 = last;
    } else {
        object->aux_s5 = player_side;
    }
}

static int16_t step_row_toward(int16_t row, int16_t target)
{
    if (row < target) return row + 1;
    if (row > target) return row - 1;
    return row;
}

void step_anim_direction(ObjectRecord* object, uint8_t forced, int32_t mode)
{
    bool on_beat = object->ticks % 3 == 0;
    if (mode == 1) {
        choose_turn_target(object, forced, object->facing_row, 3);
        if (on_beat) object->facing_row = step_row_toward(object->facing_row, object->aux_s5);
    } else if (on_beat && (object->facing_row == 1 || object->facing_row == 2)) {
        object->facing_row = step_row_toward(object->facing_row, object->facing_row > 1 ? 3 : 0);
    }
    object->frame = object->facing_row;
}

static int16_t facing_of_six_row(int16_t row)
{
    if (row <= 0) return 0;
    if (row <= 2) return 1;
    if (row <= 4) return 2;
    return 3;
}

void step_anim_direction6(ObjectRecord* object, uint8_t forced, int32_t mode,
                          int32_t interval)
{
    // An interval below 1 would divide by zero; it steps every frame.
    bool on_beat = interval < 1 || object->ticks % interval == 0;
    if (mode == 1) {
        choose_turn_target(object, forced, object->anim_row, 5);
        if (on_beat) object->anim_row = step_row_toward(object->anim_row, object->aux_s5);
    } else if (on_beat && (object->facing_row == 1 || object->facing_row == 2)) {
        object->anim_row = step_row_toward(object->anim_row, object->anim_row > 2 ? 5 : 0);
    }
    object->facing_row = facing_of_six_row(object->anim_row);
    object->frame = object->anim_row;
}

bool beat_held_for_message(ObjectRecord* object)
{
    if (trapped_text_progress <= TRAPPED_TEXT_HIDDEN) return false;
    object->ticks--;
    return true;
}
