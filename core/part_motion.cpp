// Part motion helpers: the jet and dash flames every set uses, casing
// ejection, recoil and walking bob, angle mirroring, and the start-and-follow
// step of animated parts.
//
// Fields used, jet flame (part kind 22):
//   aux_d1  the owner's vy, copied every frame
//   aux_d2  the angle it was attached at (mirrored when the owner faces right)
//   bend    1 while the owner is in the air
// dash flame (part kind 23): bend 1 while the owner dashes.
// start_part_and_follow clears aux_s1, bend and mirror_angle at set-up.
#include "core/part_motion.h"

#include <cmath>

#include "core/angles.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/effects/effects.h"

constexpr int32_t DASH_AREA = 11;  // the area whose dash flame is heard

void part_kind22(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (part->state == STATE_NEW) {
        part->view_margin = 48.0;
        part->state = STATE_ACTIVE;
        part->blend = 1;
        part->blend_param = 255;
        part->scale = part->image;  // the attach's image argument is the flame size
        part->image = -1;
        part->aux_d2 = part->angle;
    }
    if (part->state == STATE_ACTIVE) {
        if (!owner) return;
        part->bend = owner->airborne ? 1 : 0;
        part->aux_d1 = owner->vy;
        follow_owner(part);
        apply_part_bob_and_recoil(part, 0, 0.0);
        part->angle = owner->facing_row > 1 ? wrap_angle_f(512.0 - part->aux_d2) : part->aux_d2;
        bool beat = part->ticks % 4 == 0;
        if (owner->airborne && owner->vy < -1.6) {
            if (beat && ++part->image > 3) part->image = 2;
        } else if (part->image >= 0 && beat) {
            if (++part->image > 5) part->image = -1;
        }
    } else if (part->state == STATE_DYING) {
        part->state = STATE_FREE;
    }
}

void part_kind23(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    bool dash_area = area_number == DASH_AREA;
    if (part->state == STATE_NEW) {
        part->view_margin = 48.0;
        part->state = STATE_ACTIVE;
        part->scale = part->image;
        part->blend = 1;
        part->blend_param = 0;
        part->angle = 0.0;
        part->image = 0;
        part->bend = 0;
    }
    if (part->state == STATE_ACTIVE) {
        if (!owner) return;
        part->facing = owner->facing_row;
        follow_owner(part);
        part->y -= owner->body_dy;
        apply_part_bob_and_recoil(part, 0, 0.0);
        if (walk_flag_word(owner) == 1) {
            if (dash_area && part->blend_param == 0) request_se(SE_DASH_START);
            part->bend = 1;
            part->blend_param = approach_short(32, part->blend_param, 255);
            if (part->ticks % 7 == 0) {
                int32_t a = game_rand() % 1024;
                spawn_effect(20, 1, part->x, part->y, 0.0, a, a, 1.0);
            }
            if (dash_area && !is_se_playing(SE_DASH_START) && !is_se_playing(SE_DASH_LOOP))
                start_sound_loop(SE_DASH_LOOP);
        } else {
            if (dash_area && part->bend == 1) {
                stop_sound_loop(SE_DASH_LOOP);
                request_se(SE_DASH_STOP);
            }
            part->bend = 0;
            part->blend_param = approach_short(16, part->blend_param, 0);
        }
        if (part->blend_param > 0 && part->ticks % 3 == 0 && ++part->image > 3) part->image = 0;
    } else if (part->state == STATE_DYING) {
        if (dash_area) stop_sound_loop(SE_DASH_LOOP);
        part->state = STATE_FREE;
    }
}

// A casing thrown up and back from a point; the angle depends on the facing.
static void eject_casing(int32_t layer, double x, double y, int16_t facing, int32_t variant)
{
    int16_t a = wrap_angle(game_rand() % 17 + (facing != 3 ? 824 : 696));
    int32_t slot = spawn_effect(8, layer, x, y, 3.6, a, a, 1.0);
    // The casing's set-up sizes it by its frame.
    if (slot >= 0 && variant > 0) effect_pool[slot].frame = (int16_t)variant;
}

void eject_casing_from_owner(PartRecord* part, int32_t variant)
{
    const ObjectRecord* owner = part->owner;
    if (!owner) return;
    double x = owner->x + (owner->facing_row == 0 ? 8.0 : -8.0);
    eject_casing(0, x, owner->y + owner->body_dy - 8.0, owner->facing_row, variant);
}

void eject_casing_from_part(PartRecord* part, int32_t variant)
{
    double along = part->facing == 0 ? -64.0 : 64.0;
    double x = rotate_x(part->x, along, 28.0, part->angle);
    double y = rotate_y(part->y + part->body_dy, along, 28.0, part->angle);
    eject_casing(1, x, y, part->facing, variant);
}

void apply_part_recoil(PartRecord* part)
{
    part->x -= part->recoil * cos_at(part->base_angle);
    part->y -= part->recoil * sin_at(part->base_angle);
}

void apply_part_bob_and_recoil(PartRecord* part, uint8_t leg_flag, double bob)
{
    const ObjectRecord* owner = part->owner;
    if (bob != 0.0 && owner) {
        int32_t d = wrap_angle((part->facing <= 1 ? 512 : 0) + owner->bob_phase + 256);
        part->x += bob * cos_table[d];
        part->y -= 2.0 * std::fabs(bob * sin_table[d]);
    }
    apply_part_recoil(part);
    if (owner) part->y += leg_flag == 1 ? owner->leg_dy : owner->body_dy;
}

static double mirror_to_side(double a, bool faces_right)
{
    bool away = faces_right ? (a > 256.0 && a < 768.0) : (a < 256.0 || a > 768.0);
    return away ? wrap_angle_f(512.0 - a) : a;
}

void mirror_part_angle_to_facing(PartRecord* part)
{
    if (!part->owner) return;
    bool faces_right = part->owner->facing_row > 1;
    part->base_angle = mirror_to_side(part->base_angle, faces_right);
    part->angle = mirror_to_side(part->angle, faces_right);
}

void start_part_and_follow(PartRecord* part, ObjectRecord* owner, int32_t roll_radius)
{
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        part->score = 0;
        part->ticks = 0;
        part->aux_s1 = 0;
        part->bend = 0;
        part->mirror_angle = 0;
    }
    if (part->state < STATE_ACTIVE || !owner) return;
    follow_owner(part);
    if (part->state == STATE_ACTIVE && !owner->airborne && walk_flag_word(owner) == 0)
        roll_wheel_angle(roll_radius, owner->vx, &part->roll_phase);
}
