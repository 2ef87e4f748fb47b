// The enemy missile pool: launching into the two halves, the per-frame run
// with the player, shot, object and map tests, damage, and the homing step.
#include "player/missiles/missiles.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/angles.h"
#include "core/collision.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/shot_hits.h"
#include "core/view.h"
#include "front/draw_objects.h"
#include "front/sound.h"
#include "player/missiles/missile_flight.h"
#include "player/player.h"
#include "player/shots.h"

// Each slot's state runs 0 free, 1 launching, 2 flying, 3 ending; spawn_missile sends lower-layer
// launchers to the first MISSILE_HALF slots and upper launchers to the rest, each falling back to
// the other half when its own is full.
EnemyMissileRecord enemy_missile_pool[ENEMY_MISSILE_POOL_SIZE];

// Returns the first slot with state 0 in [first, end), with the bounds clamped to the pool, or
// nullptr if none is free or the range is empty. The slot is not reset here, so the caller must
// call init_missile on it.
EnemyMissileRecord* alloc_missile_slot(int32_t first, int32_t end)
{
    if (first < 0) first = 0;
    if (end > ENEMY_MISSILE_POOL_SIZE) end = ENEMY_MISSILE_POOL_SIZE;
    for (int32_t i = first; i < end; i++)
        if (enemy_missile_pool[i].state == 0) return &enemy_missile_pool[i];
    return nullptr;
}

void init_missile(EnemyMissileRecord* record)
{
    if (!record) return;
    std::memset(record, 0, sizeof *record);
    // A radius of -1 marks a circle as unused. test_missile_on_world stops at the first negative
    // radius, so circles must be filled from index 0 with no gaps.
    for (int c = 0; c < MISSILE_HIT_CIRCLES; c++) record->hit_radius[c] = -1;
    record->brightness = 255;
    record->collides = 1;
    record->hit_mode = HIT_TOUCH_AND_SHOT;
}

void clear_missile_pool()
{
    for (int32_t i = 0; i < ENEMY_MISSILE_POOL_SIZE; i++) init_missile(&enemy_missile_pool[i]);
}

// The angle as the launch keeps it: truncated to 16 bits, so callers may set
// the sign bit to ask for aiming (a value that is no number counts as 0).
static int16_t launch_angle(double angle)
{
    // Example: -1.0 gives fmod -1, plus 65536 is 65535, and as int16 that is -1, which asks for
    // aiming. 70000.0 gives 4464.
    if (!std::isfinite(angle)) return 0;
    double whole = std::fmod(std::trunc(angle), 65536.0);
    return (int16_t)(uint16_t)(int32_t)(whole < 0.0 ? whole + 65536.0 : whole);
}

void spawn_missile(int32_t kind, int32_t layer, double x, double y, double angle)
{
    // Nothing launches once the area is cleared.
    if (area_cleared == 1) return;
    int16_t a = launch_angle(angle);
    // Launchers of the upper draw layers fly above the player when they can.
    EnemyMissileRecord* record;
    if (layer < MISSILE_UPPER_LAUNCHER) {
        record = alloc_missile_slot(0, MISSILE_HALF);
        if (!record) record = alloc_missile_slot(MISSILE_HALF, ENEMY_MISSILE_POOL_SIZE);
    } else {
        record = alloc_missile_slot(MISSILE_HALF, ENEMY_MISSILE_POOL_SIZE);
        if (!record) record = alloc_missile_slot(0, MISSILE_HALF);
    }
    if (!record) return;
    init_missile(record);
    record->x = x;
    record->y = y;
    record->state = 1;
    record->kind = kind;
    // Apart from an aimed launch, a is 0..32767 here, so % 1024 keeps it in 0..1023 (1100 becomes
    // 76). Flight routines later read low bits of this angle to pick a variant, such as % 4 for
    // torpedoes and % 64 for swerving homers.
    if (a < 0) a = angle_to(x, y, player_hit_circle_x(0), player_hit_circle_y(0));
    record->angle = a % 1024;
    // A margin of -1 turns off screen culling, and size is only a default. launch_missile sets
    // both when the flight routine first runs.
    record->cull_margin = -1.0;
    record->size = 32.0;
}

// The player touches the missile: a missile that does harm is destroyed by
// the contact (a damage of 0 or 1 hurts nothing; such a missile hurts
// through its explosion).
static void test_missile_on_player(EnemyMissileRecord* record)
{
    // No contact while the player is dying or riding, or while the player is beyond player_bounds
    // off screen.
    if (player_death_timer != 0 || ride_mode != 0) return;
    if (player_bounds >= 0 && (is_off_screen_x(1, player_x, player_bounds) ||
                               is_off_screen_y(1, player_y, player_bounds)))
        return;
    if (!hit_mode_touches(record->hit_mode)) return;
    if (record->state != 2 || !missile_hits_player(record)) return;
    if (record->damage < 0 || player_hp <= 0) return;
    damage_player(record->damage);
    // The missile ends on this same pass: run_missiles calls update_missile straight after, and
    // the flight routine's state 3 branch runs.
    record->state = 3;
}

void run_missiles(int32_t first, int32_t end)
{
    if (first < 0) first = 0;
    if (end > ENEMY_MISSILE_POOL_SIZE) end = ENEMY_MISSILE_POOL_SIZE;
    for (int32_t i = first; i < end; i++) {
        EnemyMissileRecord* record = &enemy_missile_pool[i];
        // Contact is tested before the update, so it uses the position from the end of the
        // previous frame.
        test_missile_on_player(record);
        update_missile(record);
    }
}

static int32_t missile_point_test(void* target, int32_t radius, double x, double y,
                                  double* hit_x, double* hit_y, int32_t* hit_r)
{
    // Adapts circle_hits_missile to the callback shape that scan_shot_points takes.
    return circle_hits_missile(radius, x, y, static_cast<EnemyMissileRecord*>(target), hit_x,
                               hit_y, hit_r);
}

// One shot slot against the missile.
static void test_shot_on_missile(EnemyMissileRecord* record, int32_t slot)
{
    if (shot_is_beam[slot] == 1) {
        // x and y start at the beam origin and are passed by address, so the values used by
        // stop_beam come back from segment_hits_missile. A result below -1 is a miss. Unlike point
        // shots, this branch does not check the missile's state.
        double x = shot_origin_x[slot], y = shot_origin_y[slot];
        int32_t r = segment_hits_missile(&x, &y, shot_x[slot], shot_y[slot],
                                         shot_point_radius[slot][0], record);
        if (r < -1 || shot_hits_enabled[slot] != 1) return;
        if (record->hp >= 0) damage_missile(record, shot_damage[slot]);
        // A beam that does not destroy the missile is cut where it meets it.
        if (r == -1 || r > shot_damage[slot]) stop_beam(slot, x, y);
        return;
    }
    if (record->state != 2 || shot_hits_enabled[slot] != 1) return;
    ShotPointScan scan;
    scan_shot_points(slot, missile_point_test, record, &scan);
    if (scan.offer)
        offer_aim_point(slot, record->x, record->y, record->size, record->hp, record->x,
                        record->y, record->x, record->y);
    if (scan.point < 0) return;
    // The damage is scaled per point and truncated: damage 10 at scale 0.5 gives 5, and at 0.25 it
    // gives 2.
    int32_t damage = (int32_t)(shot_damage[slot] * shot_point_damage_scale[slot][scan.point]);
    strike_with_shot(slot, &scan, record->hp, damage);
    // A missile with negative hp is struck but never damaged.
    if (record->hp >= 0) damage_missile(record, damage);
}

// The objects of draw layer 3 that can be hit stop the missile and take its
// damage; with none hit, the solid objects and the map stop it.
static void test_missile_on_world(EnemyMissileRecord* record, double prev_x, double prev_y)
{
    bool hit = false;
    // Only the draw layer 3 slots that top_layer_slot_at walks are tested. A hit breaks only the
    // circle loop, and the state check then ends the object loop, so at most one object takes
    // damage.
    for (int32_t s = top_layer_slot_at(OBJECT_LAYER_FIRST[3]); s < OBJECT_POOL_SIZE;
         s = top_layer_slot_at(s + 1)) {
        if (record->state != 2) break;
        ObjectRecord* object = &object_pool[s];
        if (!hit_mode_shootable(object->hit_mode)) continue;
        for (int c = 0; c < MISSILE_HIT_CIRCLES && record->hit_radius[c] >= 0; c++) {
            // Hit circle offsets are rotated by draw_angle, not by angle, so the circles follow
            // the drawn nose.
            double cx = rotate_x(record->x, record->hit_dx[c], record->hit_dy[c],
                                 record->draw_angle);
            double cy = rotate_y(record->y, record->hit_dx[c], record->hit_dy[c],
                                 record->draw_angle);
            if (circle_hits_object_circles(record->hit_radius[c], cx, cy, object, nullptr,
                                           nullptr, nullptr)) {
                record->state = 3;
                damage_object(object, record->damage, -1, -1);
                hit = true;
                break;
            }
        }
    }
    // The map is tested only when no object was hit; any result of 0 or more stops the missile.
    if (!hit && missile_map_hit(record, prev_x, prev_y) >= 0) record->state = 3;
}

static MissileFlightRoutine* flight_routine(const EnemyMissileRecord* record)
{
    // A kind or set out of range gives nullptr, and update_missile then frees the slot.
    if (record->kind < 0 || record->kind >= MISSILE_KIND_COUNT) return nullptr;
    if (standard_set < 0 || standard_set >= MISSILE_SET_COUNT) return nullptr;
    return missile_flight_table[record->kind][standard_set];
}

void update_missile(EnemyMissileRecord* record)
{
    if (!record) return;
    if (record->state == 0) {
        // Free slots are reset each frame, so they always hold the defaults.
        init_missile(record);
        return;
    }
    // The position from before the flight routine moves the missile is kept for the swept map
    // test.
    double prev_x = record->x, prev_y = record->y;
    // Drawing happens before the move, so the missile is drawn where the frame began.
    draw_missile(record);
    MissileFlightRoutine* fly = flight_routine(record);
    if (!fly) {
        // Nothing would ever fly, draw or free it: give the slot back.
        init_missile(record);
        return;
    }
    fly(record);
    // age wraps at MISSILE_AGE_WRAP, and routines test it against thresholds such as 16, 80 and
    // 240.
    record->age = (record->age + 1) % MISSILE_AGE_WRAP;
    // Culled missiles are freed directly with state 0, so there is no explosion or sound.
    if (record->cull_margin >= 0.0 && (is_off_screen_x(1, record->x, record->cull_margin) ||
                                       is_off_screen_y(1, record->y, record->cull_margin))) {
        record->state = 0;
        return;
    }
    if (is_outside_map(record->x, record->y, record->cull_margin)) {
        record->state = 0;
        return;
    }
    if (record->state == 2) {
        // The loop also stops as soon as the hit mode is no longer shootable.
        for (int32_t slot = 0; slot < SHOT_SLOT_COUNT && hit_mode_shootable(record->hit_mode);
             slot++)
            if (shot_state[slot] == SHOT_ACTIVE) test_shot_on_missile(record, slot);
    }
    if (record->state == 2 && record->collides == 1)
        test_missile_on_world(record, prev_x, prev_y);
    // Clearing the area or a bullet purge ends every flying missile with state 3, so its explosion
    // runs on the next frame.
    if (record->state == 2 && (area_cleared == 1 || bullet_purge_timer > 0)) record->state = 3;
}

void damage_missile(EnemyMissileRecord* record, int32_t damage)
{
    if (!record) return;
    // Every call plays the death sound, even when hp stays above 0. The state is not checked, so a
    // missile that is already ending can be damaged again.
    record->hp -= damage;
    request_se(SE_ENEMY_DEATH2);
    if (record->hp <= 0) record->state = 3;
    else record->flash = MISSILE_FLASH;
}

int32_t missile_map_hit(EnemyMissileRecord* record, double prev_x, double prev_y)
{
    if (!record || record->state == 0 || record->state >= 3) return 0;
    // Solid objects are tested first, and their result is returned without testing the map.
    int32_t c = collide_point_with_solid_objects(record->x, record->y, prev_x, prev_y, nullptr);
    if (c >= 0) return c;
    // Breakable walls' tiles do not stop missiles.
    double x = record->x, y = record->y;
    int16_t side;
    int32_t raw;
    return collide_point_with_map(&x, &y, true, &side, &raw, prev_x, prev_y);
}

int32_t home_missile(EnemyMissileRecord* record, double turn_rate)
{
    // The angle to the player's circle 0 is returned even while player_hp is 0 and the heading
    // stays as it is.
    int32_t target = angle_to(record->x, record->y, player_hit_circle_x(0),
                              player_hit_circle_y(0));
    if (player_hp > 0) record->angle = turn_towards(target, record->angle, turn_rate);
    int32_t i = angle_index(record->angle);
    // The velocity comes from the tables at the current speed. With speed 4 the missile moves 4 px
    // per frame along its heading, and move_missile can repeat that step.
    record->vx = cos_table[i] * record->speed;
    record->vy = sin_table[i] * record->speed;
    record->x += record->vx;
    record->y += record->vy;
    return target;
}
