// The routines of effect kinds 0 to 29. Each sets its record up on the first
// step (state 1 -> 2) and then steps it, on that call and every later one.
//
// Fields used (the step routines' own uses are in effects_steps.cpp):
//   phase     thrown fragment (21): 0 flying, 1 rolling, 2 met a wall
//             smoke puff (26): 1 when it drifts with a carried player
//             hit flash (29): its last frame
//             debris: cleared at set-up
//   accel     ring (4): the growth of its scale per frame, rising by 0.005
//             thrown fragment: 4 once it has landed (presses it to the ground)
//             large burst (27): held at 0, so it does not fall
//   decel     debris: speed / 96 at set-up, read by nothing
//   no_drift  large burst: 1, it does not move with the scroll
//             hit flash: the frames each picture lasts
#include "core/angles.h"
#include "core/collision.h"
#include "core/game_state.h"
#include "core/random.h"
#include "player/effects/effects.h"

// A particle kind: culling margin, blend, alpha and its timing.
struct ParticleKind {
    int16_t size;
    int16_t blend;
    int16_t alpha;
    int32_t ticks;
    int32_t frames;
};

// Marks the set-up done and gives the record; null when the slot is out of
// the pool.
static EffectRecord* set_up(int32_t slot, int16_t size, int16_t blend, int16_t alpha)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return nullptr;
    e->size = size;
    e->blend = blend;
    e->alpha = alpha;
    e->state = 2;
    return e;
}

static void run_particle(int32_t slot, const ParticleKind& k)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) set_up(slot, k.size, k.blend, k.alpha);
    step_effect_particle(slot, k.ticks, k.frames);
}

// Debris with a set-up of its own size.
static void run_debris(int32_t slot, int16_t size)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(slot, size, EFFECT_ALPHA, 255);
        e->frame = 0;
        e->phase = 0;
        e->decel = e->speed / 96.0;   // kept, though nothing reads it
    }
    step_effect_debris(slot);
}

// A blast that plays six frames while it drifts.
static void run_timed_move(int32_t slot, int16_t size, int32_t ticks)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        e->size = size;
        e->state = 2;
    }
    step_effect_anim_move(slot, ticks);
}

void effect_kind00(int32_t slot) { run_particle(slot, {100, EFFECT_ALPHA, 255, 5, 12}); }
void effect_kind01(int32_t slot) { run_particle(slot, {64, EFFECT_ALPHA, 255, 5, 12}); }
void effect_kind02(int32_t slot) { run_particle(slot, {40, EFFECT_ALPHA, 255, 4, 12}); }

void effect_kind03(int32_t slot)
{
    // Neighbouring blasts alternate additive and alpha blending.
    int16_t blend = slot % 2 == 0 ? EFFECT_ADDITIVE : EFFECT_ALPHA;
    run_particle(slot, {24, blend, 255, 4, 12});
}

void effect_kind04(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(slot, 640, EFFECT_ADDITIVE, 255);
        e->frame = 0;
        e->scale = 0.1;
        e->accel = 0.0;
    }
    // A ring that grows ever faster and fades once it is large.
    e->accel += 0.005;
    e->scale += e->accel;
    if (e->scale > 1.2) {
        e->alpha -= 3;
        if (e->alpha <= 0) e->state = 0;
    }
}

void effect_kind05(int32_t slot) { run_debris(slot, 19); }
void effect_kind06(int32_t slot) { run_debris(slot, 12); }

void effect_kind08(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        e->state = 2;
        double factor = (game_rand() % 5 + 10) / 10.0;
        e->speed *= factor;
        e->vx *= factor;
        e->vy *= factor;
        // The casing turns away from the side it flies to.
        if (e->vx > 0.0) {
            e->rotation = 896;
            e->angle = -8;
        } else if (e->vx < 0.0) {
            e->rotation = 640;
            e->angle = 8;
        }
        switch (e->frame) {
        case 1: e->size = 6; break;
        case 2: e->size = 8; break;
        case 3: e->size = 10; break;
        default: e->size = 4; break;
        }
    }
    step_effect_shell(slot);
}

void effect_kind09(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(slot, e->size, EFFECT_ADDITIVE, 255);
        e->frame = 0;
        e->rotation = e->angle;
        // Sparks flying left use the odd pictures.
        if (e->angle > 256 && e->angle < 768) e->frame = 1;
    }
    if (e->age % 4 == 0) e->frame += 2;
    int32_t alpha = (6 - e->frame / 2) * 48;
    e->alpha = (int16_t)(alpha > 255 ? 255 : alpha);
    if (e->alpha <= 0 || e->frame >= 12) {
        e->state = 0;
        return;
    }
    e->x += e->vx;
    e->y += e->vy;
    e->vy += EFFECT_GRAVITY_SPARK;
    e->rotation = angle_to(0.0, 0.0, e->vx, e->vy);
}

void effect_kind10(int32_t slot) { run_particle(slot, {128, EFFECT_ALPHA, 192, 6, 12}); }
void effect_kind11(int32_t slot) { run_particle(slot, {64, EFFECT_ALPHA, 192, 6, 12}); }
void effect_kind12(int32_t slot) { run_particle(slot, {32, EFFECT_ALPHA, 192, 6, 12}); }
void effect_kind13(int32_t slot) { run_debris(slot, 48); }
void effect_kind14(int32_t slot) { run_debris(slot, 32); }
void effect_kind15(int32_t slot) { run_debris(slot, 24); }

void effect_kind16(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    // The first and fourth standard sets have the larger pictures.
    int16_t size = 12;
    if (standard_set == 0 || standard_set == 3) size = e->kind == 17 ? 32 : 20;
    run_timed_move(slot, size, 4);
}

void effect_kind17(int32_t slot) { effect_kind16(slot); }
void effect_kind18(int32_t slot) { run_timed_move(slot, 16, 5); }
void effect_kind19(int32_t slot) { run_timed_move(slot, 32, 5); }
void effect_kind20(int32_t slot) { run_timed_move(slot, 24, 4); }

void effect_kind21(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(slot, 40, EFFECT_ALPHA, 255);
        e->frame = 11;   // a frame without a picture: unseen while it flies
        e->phase = 0;
        e->vx = e->speed * cos_at(e->angle);
        e->vy = e->speed * sin_at(e->angle);
    }
    if (e->phase == 1) {
        step_effect_roller(slot);
        return;
    }
    if (e->phase == 2) {
        // After a wall: the frame is already past the last one, so it goes.
        advance_effect_frame(e, 3);
        if (e->frame >= 6) e->state = 0;
        return;
    }
    if (e->age > 9) {
        e->state = 0;
        return;
    }
    // The flight is tested 8 px below the record.
    double x = e->x + e->vx, y = e->y + e->vy;
    double tx = x, ty = y + 8.0;
    int32_t c = collide_point_with_solid_objects(tx, ty, e->x, e->y + 8.0, nullptr);
    if (c < 0) {
        int16_t side;
        int32_t raw;
        c = collide_point_with_map(&tx, &ty, false, &side, &raw, e->x, e->y + 8.0);
    }
    if (c < 0) {
        e->x = x;
        e->y = y;
    } else if (c == HIT_SIDE) {
        e->phase = 2;
    } else {
        // Landed: it rolls on from here, away from where it came.
        e->speed = 6.4;
        e->frame = 0;
        e->age = 0;
        e->phase = 1;
        e->vx = e->angle < 256 ? 6.4 : -6.4;
        e->accel = 4.0;
    }
}

void effect_kind22(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) set_up(slot, e->size, EFFECT_ALPHA, 255);
    step_effect_bouncer(slot);
}

void effect_kind25(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(slot, 32, EFFECT_ADDITIVE, 255);
        e->vx = 0.0;
        e->vy = 0.0;
        e->frame = e->speed > 0.0 ? 6 : 0;
    }
    step_effect_anim_n(slot, e->speed > 0.0 ? 12 : 6);
}

void effect_kind26(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        e->size = 16;
        e->phase = e->angle;   // 1: drifts with a carried player
        e->angle = 0;
        e->state = 2;
    }
    if (e->phase == 1) step_effect_anim_move(slot, 4);
    else step_effect_anim4(slot);
}

void effect_kind27(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(slot, 100, EFFECT_ADDITIVE, 128);
        e->no_drift = 1;
    }
    step_effect_particle(slot, 6, 9);
    e->accel = 0.0;   // a burst that does not fall
}

void effect_kind28(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) set_up(slot, 24, EFFECT_ADDITIVE, 128);
    advance_effect_frame(e, 3);
    if (e->frame >= 6) e->state = 0;
}

void effect_kind29(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(slot, 24, EFFECT_ADDITIVE, 128);
        // A shot's flash: frames 0..5; the blade's: frames 6..10, slower.
        // The ticks per frame are kept in no_drift, the last frame in phase.
        if (e->angle == 0) {
            e->frame = 0;
            e->no_drift = 3;
            e->phase = 5;
        } else {
            e->frame = 6;
            e->no_drift = 4;
            e->phase = 10;
        }
    }
    advance_effect_frame(e, e->no_drift);
    if (e->frame > e->phase) e->state = 0;
}
