// Common enemy helpers that look at the world around an enemy: its children,
// the objects it crushes, a standoff point beside the player on screen, the
// mech carried once it has left the view, the boss life gauge, the wall
// sensors of stage 2, the final bosses' random target offsets and the
// fifth-slot test that spreads work over frames.
//
// Fields used (the wall sensors):
//   aux_d1, aux_d2  the rest point the sensor slides back to without an alarm
//   aux_d3, aux_d4  the hidden point it slides to while the alarm is on
#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/player.h"

constexpr int32_t TOP_LAYER_FIRST = 388;
constexpr double SENSOR_SLIDE = 1.0;      // px per frame of a wall sensor's slide
constexpr double SENSOR_HIDE_DEPTH = 32.0;

// Raises any slot below 388 to 388, then jumps the gap from layer3_high up to layer3_reserve, and
// ends the walk at layer_high[3] or the pool size, whichever is lower. With layer3_high 400 and
// layer3_reserve 420, slot 405 becomes 420. Only one gap is tested, so a slot raised to 388 is
// also moved past the gap when 388 lies inside it.
int32_t top_layer_slot_at(int32_t slot)
{
    if (slot < TOP_LAYER_FIRST) slot = TOP_LAYER_FIRST;
    if (slot >= layer3_high && slot < layer3_reserve) slot = layer3_reserve;
    int32_t end = layer_high[3] < OBJECT_POOL_SIZE ? layer_high[3] : OBJECT_POOL_SIZE;
    return slot < end ? slot : OBJECT_POOL_SIZE;
}

// Scans layers 1 and 2 as one run up to layer 2's end. It skips layer 1's gap, the slots between
// layer 1's top and layer 2's first slot, and layer 2's gap. It returns true at the first record
// whose parent_id is this object's slot.
bool has_child_object(ObjectRecord* object)
{
    int32_t end = layer_high[2] < OBJECT_POOL_SIZE ? layer_high[2] : OBJECT_POOL_SIZE;
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < end; s++) {
        if (s >= layer1_high && s < layer1_reserve) s = layer1_reserve;
        if (s >= layer_high[1] && s < OBJECT_LAYER_FIRST[2]) s = OBJECT_LAYER_FIRST[2];
        if (s >= layer2_high && s < layer2_reserve) s = layer2_reserve;
        // A skip can land at or past the end, so the walk stops before reading that slot.
        if (s >= end) break;
        if (object_pool[s].parent_id == object->slot) return true;
    }
    return false;
}

// A negative object_class limits the kill to CLASS_CRUSHABLE. Otherwise objects of that class die
// too. The crusher itself and records that are not active are passed over.
void destroy_touching_objects(ObjectRecord* object, int32_t object_class)
{
    for (int32_t s = top_layer_slot_at(TOP_LAYER_FIRST); s < OBJECT_POOL_SIZE;
         s = top_layer_slot_at(s + 1)) {
        ObjectRecord* other = &object_pool[s];
        if (other == object || other->state != STATE_ACTIVE) continue;
        bool crushable = other->obj_class == CLASS_CRUSHABLE ||
                         (object_class >= 0 && other->obj_class == object_class);
        if (crushable && object_circles_hit_object(other, object)) other->state = STATE_DYING;
    }
}

// Unlike destroy_touching_objects, this hurts with damage instead of setting the object dying. It
// skips the part's owner and anything not crushable, whatever its state.
void part_destroys_touching_objects(PartRecord* part, int32_t damage)
{
    for (int32_t s = top_layer_slot_at(TOP_LAYER_FIRST); s < OBJECT_POOL_SIZE;
         s = top_layer_slot_at(s + 1)) {
        ObjectRecord* other = &object_pool[s];
        if (other == part->owner || other->obj_class != CLASS_CRUSHABLE) continue;
        // Facing rows 2 and up flip each circle's x offset, so the circles follow the mirrored
        // sprite.
        double mirror = other->facing_row >= 2 ? -1.0 : 1.0;
        // Every touching circle hurts; an object that dies stops taking
        // damage (and so gives its score once).
        for (int k = 0; k < OBJECT_HIT_CIRCLES && other->state == STATE_ACTIVE; k++) {
            int32_t r = other->hit_r[k];
            // A negative radius ends the circle list, and a zero radius is skipped.
            if (r < 0) break;
            if (r < 1) continue;
            double dx = mirror * other->hit_dx[k];
            double cx = rotate_x(other->x, dx, other->hit_dy[k], other->angle);
            double cy = rotate_y(other->y + other->body_dy, dx, other->hit_dy[k], other->angle);
            if (circle_hits_part(r, cx, cy, part, nullptr, nullptr, nullptr) != NO_HIT)
                damage_object(other, damage, -1, -1);
        }
    }
}

// Gives a point standoff away from the chosen trail x, on the side of x away from the player. It
// is shortened so it stays margin inside the view edges. With t 100, right edge 320, margin 16 and
// standoff -250, room is 204 and the result is 304.
double clamp_x_to_screen(double margin, uint8_t near, double x, double standoff)
{
    double t = near == 1 ? player_trail_near_x : player_trail_far_x;
    double left = -view_offset_x;
    double right = FIELD_WIDTH - view_offset_x;
    double reach = std::fabs(standoff);
    if (player_hit_circle_x(0) < x) {
        double room = std::fabs(t - right) - margin;
        return t + (reach < room ? reach : room);
    }
    double room = std::fabs(t - left) - margin;
    return t - (reach < room ? reach : room);
}

void carry_player_out_of_view()
{
    // Tested on every call, so the ride mode is set again on each frame the player stays off
    // screen.
    if (!is_off_screen(1, player_x, player_y, player_bounds)) return;
    ride_mode = 2;
    player_motion = 0;
}

// Scales hp to 0..150. A max_hp below 1 counts as 10, and any positive hp shows at least 1. The
// 64-bit product keeps hp × 150 from overflowing. For example, hp 5 of 1000 gives 0, raised to 1,
// while hp 500 of 1000 gives 75.
static int16_t gauge_length(int32_t hp, int32_t max_hp)
{
    int64_t full = max_hp < 1 ? 10 : max_hp;
    int64_t length = (int64_t)hp * BOSS_BAR_MAX / full;
    if (hp > 0 && length < 1) length = 1;
    return (int16_t)length;
}

void show_boss_hp_bar(ObjectRecord* object)
{
    // The gauge is hidden first, so an inactive or waiting boss clears it on the frame it is
    // tested.
    boss_bar_visible = 0;
    if (object->state != STATE_ACTIVE || object->waiting) return;
    boss_no_damage = 1;
    boss_bar_visible = 1;
    boss_bar_length = gauge_length(object->hp, object->max_hp);
}

void show_part_hp_bar(PartRecord* part)
{
    boss_bar_visible = 0;
    // A part with no owner is never held back by waiting. Unlike the boss gauge, boss_no_damage is
    // left alone.
    if (part->state != STATE_ACTIVE || (part->owner && part->owner->waiting)) return;
    boss_bar_visible = 1;
    boss_bar_length = gauge_length(part->hp, part->max_hp);
}

void sensor_set_beam(ObjectRecord* object, uint8_t straight)
{
    object->hit_mode = HIT_SHOT_ONLY;
    if (straight) {
        object->aux_d1 = object->x;
        object->aux_d2 = object->y;
        object->aux_d3 = object->x;
        object->aux_d4 = object->y + SENSOR_HIDE_DEPTH;
        return;
    }
    // Both points lie on the line through the sensor turned by its angle, the rest point 8 px back
    // and the hidden point 40 px back. The hidden point is thus 32 px farther, matching the
    // straight case.
    object->aux_d1 = rotate_x(object->x, -8.0, 0.0, object->angle);
    object->aux_d2 = rotate_y(object->y, -8.0, 0.0, object->angle);
    object->aux_d3 = rotate_x(object->x, -40.0, 0.0, object->angle);
    object->aux_d4 = rotate_y(object->y, -40.0, 0.0, object->angle);
}

void sensor_move_beam(ObjectRecord* object, uint8_t reset)
{
    // A reset moves only the x of the rest and hidden points to the current x; their y stays.
    if (reset == 1) {
        object->aux_d1 = object->x;
        object->aux_d3 = object->x;
    }
    if (alarm_timer > 0) {
        object->x = approach(object->x, SENSOR_SLIDE, object->aux_d3);
        object->y = approach(object->y, SENSOR_SLIDE, object->aux_d4);
        // The sensor stops taking hits only once both coordinates equal the hidden point exactly.
        if (object->x == object->aux_d3 && object->y == object->aux_d4)
            object->hit_mode = HIT_NEITHER;
    } else {
        object->hit_mode = HIT_SHOT_ONLY;
        object->x = approach(object->x, SENSOR_SLIDE, object->aux_d1);
        object->y = approach(object->y, SENSOR_SLIDE, object->aux_d2);
    }
}

void sensor_trigger_alarm(ObjectRecord* object)
{
    if (area_cleared != 1) alarm_timer = 1;
    if (object->view_margin < 0.0 || !is_off_screen(1, object->x, object->y, object->view_margin))
        burst_explosion(1, object->x, object->y);
    // The record is freed after the burst has read its position.
    object->state = STATE_FREE;
    request_se(SE_ENEMY_DEATH2);
}

static double random_spread(double base, double unit, int32_t bias)
{
    // For a non-negative draw, the factor runs from bias - 60 to bias + 60. With bias 100 and unit
    // 0.1, that is base + 4 to base + 16.
    return base + unit * (game_rand() % 121 + bias - 60);
}

double random_target_offset(int32_t pattern, double threshold, double base, double unit)
{
    int32_t k = pattern % 6;
    int32_t bias = 0;
    // Keys 2 and 5 keep a zero bias, centring the spread on base.
    if (k == 0 || k == 4) bias = 100;
    else if (k == 1) bias = -100;
    else if (k == 3) bias = -200;
    // The table is written for a base above the threshold; below it the
    // bias points the other way.
    if (base <= threshold) bias = -bias;
    return random_spread(base, unit, bias);
}

double random_target_offset_area37(int32_t pattern, double threshold, double unit,
                                   double base)
{
    // The argument order differs from random_target_offset (unit before base) and is swapped when
    // forwarding. In area 37 the threshold is not used, and every factor is negative: key 4 gives
    // -180..-120, the lowest key gives -280..-220.
    if (area_number != 37) return random_target_offset(pattern, threshold, base, unit);
    int32_t k = pattern % 6;
    int32_t c = -280;
    if (k == 2) c = -230;
    else if (k == 3) c = -260;
    else if (k == 4) c = -180;
    return base + unit * (game_rand() % 61 + c);
}

bool is_fifth_slot_object(ObjectRecord* object)
{
    // True for one slot in five (2, 7, 12 …), and false for null.
    return object && object->slot % 5 == 2;
}

bool owner_is_fifth_slot(PartRecord* part)
{
    return part && is_fifth_slot_object(part->owner);
}
