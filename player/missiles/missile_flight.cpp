// Which flight routine flies a missile of each kind in each standard set, and
// the frame the routines share.
//
// Fields used by the swerve (set_missile_waypoints, swerve_missile):
//   pattern        which pair of waypoints, 0-5 (any other value the
//                  default pair)
//   turn           the first waypoint's heading
//   turn_decay     the second waypoint's heading
//   waypoint_step  0 heading for the first, 1 for the second, 2 done
#include "player/missiles/missile_flight.h"

#include "core/angles.h"
#include "core/random.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/missiles/missile_flight_common.h"

// Indexed by kind, then set; a null entry means that kind has no flight routine in that set. Kind
// 3 in set 1 is flown by missile_kind05.
MissileFlightRoutine* const missile_flight_table[MISSILE_KIND_COUNT][MISSILE_SET_COUNT] = {
    // kind: {set 1, set 2, set 3, set 4}
    {missile_set1_kind00, missile_set2_kind00, missile_set3_kind00, missile_set4_kind00},  // kind 0
    {missile_set1_kind01, missile_set2_kind01, missile_set3_kind01, missile_set4_kind01},  // kind 1
    {missile_set1_kind02, nullptr, missile_set3_kind02, missile_set4_kind02},  // kind 2
    {missile_kind05, nullptr, nullptr, missile_set4_kind03},  // kind 3
    {missile_kind04, missile_kind04, missile_kind04, missile_kind04},  // kind 4
    {missile_kind05, missile_kind05, missile_kind05, missile_kind05},  // kind 5
};

// Stores the size and margin and frees a record that starts farther outside the view than the
// margin. Otherwise it sets state 2 and zero velocity. Returns whether the missile flies.
bool launch_missile(EnemyMissileRecord* record, double size, double margin)
{
    record->size = size;
    record->cull_margin = margin;
    if (is_off_screen_x(1, record->x, margin) || is_off_screen_y(1, record->y, margin)) {
        record->state = 0;
        return false;
    }
    record->state = 2;
    record->vx = 0.0;
    record->vy = 0.0;
    return true;
}

void sound_missile_launch()
{
    request_se(SE_ENEMY_MISSILE);
}

void end_missile(EnemyMissileRecord* record)
{
    // The explosion is shown only when the missile is on screen; the sound plays either way.
    if (!is_off_screen(1, record->x, record->y, record->size))
        burst_explosion_tiny(record->x, record->y);
    request_se(SE_ENEMY_DEATH2);
    record->state = 0;
}

void puff_missile_smoke(EnemyMissileRecord* record, int32_t interval, int32_t behind)
{
    if (is_off_screen(1, record->x, record->y, record->size)) return;
    // Puffs once every interval frames of age, `behind` units behind the missile along draw_angle,
    // with a random value 0 to 1023.
    if (record->age % interval != 0) return;
    double x = rotate_x(record->x, -behind, 0.0, record->draw_angle);
    double y = rotate_y(record->y, -behind, 0.0, record->draw_angle);
    spawn_effect(EFFECT_SMOKE_PUFF, 1, x, y, 0.0, 0, game_rand() % 1024, 1.0);
}

void cycle_missile_frames(EnemyMissileRecord* record, int32_t interval, int32_t first,
                          int32_t last)
{
    // Steps once every interval frames of age; a frame past last goes back to first.
    if (record->age % interval != 0) return;
    record->frame++;
    if (record->frame > last) record->frame = first;
}

void set_missile_circle(EnemyMissileRecord* record, int32_t c, int16_t radius, int16_t dx,
                        int16_t dy)
{
    // Circle indexes outside the hit-circle table are ignored.
    if (c < 0 || c >= MISSILE_HIT_CIRCLES) return;
    record->hit_radius[c] = radius;
    record->hit_dx[c] = dx;
    record->hit_dy[c] = dy;
}

void fly_missile_straight(EnemyMissileRecord* record, double factor)
{
    // The velocity is rebuilt from angle and speed on every call, so a changed angle takes effect
    // at once; factor scales the speed.
    record->vx = cos_at(record->angle) * record->speed * factor;
    record->vy = sin_at(record->angle) * record->speed * factor;
    move_missile(record);
}

void move_missile(EnemyMissileRecord* record)
{
    record->x += record->vx;
    record->y += record->vy;
}

void set_missile_waypoints(EnemyMissileRecord* record, int32_t a)
{
    // Offsets added to the heading a. Pattern 2 gives the first waypoint a + 64 and the second a -
    // 192; any other pattern outside 0 to 5 gives a + 16 and a - 48.
    static const int32_t W1[6] = {128, -64, 64, 144, 96, 256};
    static const int32_t W2[6] = {-128, 32, -192, -48, -16, -64};
    int32_t p = record->pattern;
    int32_t w1 = (p >= 0 && p < 6) ? W1[p] : 16;
    int32_t w2 = (p >= 0 && p < 6) ? W2[p] : -48;
    record->turn = wrap_angle(a + w1);
    record->turn_decay = wrap_angle(a + w2);
}

bool swerve_missile(EnemyMissileRecord* record)
{
    // Turns with step 8 toward the first waypoint heading, then toward the second. It returns true
    // on the frame the second is reached, and on every later call, since step 2 takes the second
    // branch with the angle already there.
    if (record->waypoint_step == 0) {
        record->angle = turn_towards(record->turn, record->angle, 8.0);
        if (record->angle == record->turn) record->waypoint_step = 1;
    } else {
        record->angle = turn_towards(record->turn_decay, record->angle, 8.0);
        if (record->angle == record->turn_decay) {
            record->waypoint_step = 2;
            return true;
        }
    }
    // Moves only on frames when the second heading is not yet reached.
    fly_missile_straight(record, 1.0);
    return false;
}
