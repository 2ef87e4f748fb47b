// The common steps that the effect kinds are made of: timed animation with
// motion, particles that fade and fall, debris, bouncing pieces, casings and
// the rolling of thrown fragments.
//
// Fields used:
//   phase     particle, decelerating: 0 slowing down, then counting up from
//             1 at rest; past 24 it speeds back along its line
//             casing: 0 before its hop, 1 after
//   accel     particle: the fall added to each step, growing by 0.03 a frame
//             roller: the push toward the ground (4 while off it, 0 after a
//             wall)
//   decel     particle: the speed lost per frame while it decelerates,
//             halved once it rests
//   no_drift  particle: non-zero, it does not move with the scroll
//   angle     casing: its spin per frame
#include <cmath>

#include "core/angles.h"
#include "core/collision.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/progress.h"
#include "core/view.h"
#include "player/effects/effects.h"
#include "player/player.h"

// A point test against the solid objects and then the map; the map's
// correction of the point goes to (x, y).
static int32_t collide_effect_point(double* x, double* y, double old_x, double old_y)
{
    int32_t c = collide_point_with_solid_objects(*x, *y, old_x, old_y, nullptr);
    if (c >= 0) return c;
    int16_t side;
    int32_t raw;
    return collide_point_with_map(x, y, false, &side, &raw, old_x, old_y);
}

void step_effect_anim_move(int32_t slot, int32_t ticks)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    advance_effect_frame(e, ticks);
    if (e->frame >= 6) {
        e->state = 0;
        return;
    }
    e->y += e->vy;
    e->x += e->vx + ride_vx;
}

void step_effect_anim4(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    advance_effect_frame(e, 4);
    if (e->frame >= 6) {
        e->state = 0;
        return;
    }
    e->y += e->vy;
    e->x += e->vx;
}

void step_effect_anim_n(int32_t slot, int32_t last)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    advance_effect_frame(e, 2);
    if (e->frame >= last) {
        e->state = 0;
        return;
    }
    e->x += e->vx;
    e->y += e->vy;
}

void step_effect_particle(int32_t slot, int32_t ticks, int32_t frames)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    advance_effect_frame(e, ticks);
    // The last two frames fade toward 160 and then 64.
    if (e->frame == frames - 2) e->alpha = approach_short(16, e->alpha, 160);
    if (e->frame == frames - 1) e->alpha = approach_short(16, e->alpha, 64);
    if (e->frame >= frames) {
        e->state = 0;
        return;
    }
    e->x += e->vx;
    e->y += e->vy + e->accel;
    if (e->decelerating) {
        // Slows to a stop, rests 24 frames, then falls back along its line.
        e->vx = e->speed * cos_at(e->angle);
        e->vy = e->speed * sin_at(e->angle);
        if (e->phase == 0) {
            e->speed -= e->decel;
            if (e->speed <= 0.0) {
                e->speed = 0.0;
                e->phase = 1;
                e->decel /= 2.0;
            }
        } else {
            e->phase++;
            if (e->phase > 24) e->speed -= e->decel;
        }
    }
    e->accel += EFFECT_GRAVITY_PARTICLE;
    if (!e->no_drift) {
        e->x += scroll_dx;
        e->y += scroll_dy;
    }
}

void step_effect_debris(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    advance_effect_frame(e, 4);
    if (e->frame > 5) e->frame = 0;
    if (e->age > 16) {
        e->alpha -= 3;
        if (e->alpha <= 0) {
            e->state = 0;
            return;
        }
    }
    double old_x = e->x, old_y = e->y;
    e->x += e->vx;
    e->y += e->vy;
    e->vy += EFFECT_GRAVITY;
    double x = e->x, y = e->y;
    if (collide_effect_point(&x, &y, old_x, old_y) >= 0) {
        e->state = 0;
        return;
    }
    e->x += scroll_dx;
    e->y += scroll_dy;
}

void step_effect_bouncer(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->age / 16 >= 7) {
        e->alpha -= 8;
        if (e->alpha <= 0) {
            e->state = 0;
            return;
        }
    }
    e->rotation = wrap_angle(e->rotation - 2);
    double old_x = e->x, old_y = e->y;
    e->x += e->vx;
    e->y += e->vy;
    e->vy += EFFECT_GRAVITY;
    int16_t side;
    int32_t surface = collide_box_with_map(&e->x, &e->y, 2, 2, 2, &side, old_x, old_y);
    if (surface < 0) return;
    // Bounce off the surface at half the speed.
    int16_t direction = angle_to(0.0, 0.0, e->vx, e->vy);
    int16_t bounced = reflect_angle(direction, surface);
    double speed = std::sqrt(e->vx * e->vx + e->vy * e->vy) / 2.0;
    e->vx = speed * cos_at(bounced);
    e->vy = speed * sin_at(bounced);
}

void step_effect_shell(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (is_off_screen_sides_or_below(e->x, e->y, 8)) {
        e->state = 0;
        return;
    }
    e->rotation = wrap_angle(e->rotation + e->angle);   // angle holds the spin
    e->vy += EFFECT_GRAVITY;
    double old_x = e->x, old_y = e->y;
    e->x += e->vx;
    if (flight_mode == 1) e->x += ride_vx;
    e->y += e->vy;
    int32_t c = collide_effect_point(&e->x, &e->y, old_x, old_y);
    bool ground = false;
    if (c >= 1024) {
        e->state = 0;
        return;
    }
    if (c == HIT_SIDE) {
        e->vx = -e->vx / 4.0;
    } else if (c >= 0) {
        if (e->vy > 0.0) {
            ground = true;
        } else {
            if (e->vy < 0.0) e->vy = 0.0;
            return;
        }
    }
    if (e->phase == 0) {
        e->vx = approach(e->vx, 0.02, 0.0);
        if (ground) {
            // One hop with the spin reversed.
            e->vx = 0.0;
            e->vy = -1.9;
            e->phase = 1;
            e->angle = (int16_t)-e->angle;
            e->rotation = e->angle >= 0 ? 960 : 64;
        }
    } else if (ground || e->vy >= 1.9) {
        e->state = 0;
    }
}

void step_effect_roller(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    advance_effect_frame(e, 4);
    if (e->frame >= 6) {
        e->state = 0;
        return;
    }
    // A point body, 2 px above and 2 below, moved on the ground.
    double x = e->x + e->vx;
    double y = e->y + e->vy + e->accel;
    int32_t object_wall = 0, squeezed = 0, platform = -1, carried = 0;
    int32_t on_object = resolve_solid_object_collision(&x, &y, false, &object_wall, &squeezed,
                                                       &platform, &carried, 0, 2, 2, e->x,
                                                       e->y);
    int16_t surface = 0;
    int32_t map_wall = 0;
    int32_t on_map = resolve_map_collision(&x, &y, false, false, &e->vx, &surface, &map_wall,
                                           false, 0, 2, 2, e->x, e->y);
    if (squeezed != 0 || object_wall != 0 || map_wall != 0 || on_object * on_map < 0) {
        e->vx = 0.0;
        e->vy = 0.0;
        e->accel = 0.0;
    }
    if (surface != 0) {
        e->x = x;
        e->y = y;
    } else {
        e->x += e->vx;
        e->y += e->vy;
        if (on_object == 0 && on_map == 0) e->y += e->accel;
    }
    e->vy = 0.0;
    if (e->speed <= 0.0) return;
    int32_t along = -1;
    if (on_map > 0) along = surface;
    else if (on_object > 0) along = 0;
    if (along < 0) {
        e->accel = 4.0;   // presses the body to the ground next frame
        return;
    }
    // A fragment rolling left keeps rolling left.
    if (e->angle > 256) along = wrap_angle(along + 512);
    e->vx = e->speed * cos_at(along);
    e->vy = e->speed * sin_at(along);
}
