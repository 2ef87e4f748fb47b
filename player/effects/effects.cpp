// The effect pool: its slots in three layers, the kinds' dispatch table, the
// table of ambient routines by area, the spawners and the layer pass.
//
// Fields used: phase, no_drift, accel and decel start at 0 (decel at speed /
// 32 for a decelerating effect); what they hold is the kind's (see
// effect_kinds*.cpp and effects_steps.cpp). A screen-fixed effect gets
// no_drift 1: it does not move with the scroll.
#include "player/effects/effects.h"

#include "core/angles.h"
#include "front/draw_objects.h"

EffectRecord effect_pool[EFFECT_POOL_SIZE];

// Areas 1..43 in order.
const uint8_t area_effect_table[EFFECT_AREA_COUNT] = {
    1, 0, 0, 0, 5, 6, 6, 6, 0, 0,             // 1..10
    0, 1, 0, 0, 0, 0, 0, 18, 0, 0,            // 11..20
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,             // 21..30
    0, 32, 0, 0, 6, 1, 0, 0, 0, 0,            // 31..40
    0, 42, 43,                                // 41..43
};

EffectKindRoutine* const effect_kind_table[EFFECT_KIND_COUNT] = {
    effect_kind00,      // kind 0
    effect_kind01,      // kind 1
    effect_kind02,      // kind 2
    effect_kind03,      // kind 3
    effect_kind04,      // kind 4
    effect_kind05,      // kind 5
    effect_kind06,      // kind 6
    effect_kind06,      // kind 7 (as kind 6)
    effect_kind08,      // kind 8
    effect_kind09,      // kind 9
    effect_kind10,      // kind 10
    effect_kind11,      // kind 11
    effect_kind12,      // kind 12
    effect_kind13,      // kind 13
    effect_kind14,      // kind 14
    effect_kind15,      // kind 15
    effect_kind16,      // kind 16
    effect_kind17,      // kind 17
    effect_kind18,      // kind 18
    effect_kind19,      // kind 19
    effect_kind20,      // kind 20
    effect_kind21,      // kind 21
    effect_kind22,      // kind 22
    effect_kind22,      // kind 23 (as kind 22)
    effect_kind22,      // kind 24 (as kind 22)
    effect_kind25,      // kind 25
    effect_kind26,      // kind 26
    effect_kind27,      // kind 27
    effect_kind28,      // kind 28
    effect_kind29,      // kind 29
    effect_kind30,      // kind 30
    effect_kind31,      // kind 31
    effect_kind32,      // kind 32
};

// Any layer number but 1 and 2 is layer 0.
static int32_t effect_layer(int32_t layer)
{
    return (layer == 1 || layer == 2) ? layer : 0;
}

int32_t find_free_effect(int32_t layer)
{
    layer = effect_layer(layer);
    for (int32_t slot = EFFECT_LAYER_FIRST[layer]; slot < EFFECT_LAYER_FIRST[layer + 1]; slot++)
        if (effect_pool[slot].state == 0) return slot;
    return -1;
}

void reset_effect(int32_t slot)
{
    if (slot < 0 || slot >= EFFECT_POOL_SIZE) return;
    EffectRecord* e = &effect_pool[slot];
    e->state = 1;
    e->age = 0;
    e->frame = 0;
    e->phase = 0;
    e->no_drift = 0;
    e->angle = 0;
    e->blend = EFFECT_OPAQUE;
    e->alpha = 255;
    e->scale = 1.0;
}

int32_t spawn_effect(int32_t kind, int32_t layer, double x, double y, double speed,
                     int32_t angle, int32_t rotation, double scale)
{
    int32_t slot = find_free_effect(layer);
    if (slot < 0) return -1;
    reset_effect(slot);
    EffectRecord* e = &effect_pool[slot];
    // The flag is set for every new record: a slot must not keep the
    // deceleration of the effect that held it before.
    e->decelerating = 0;
    if (kind >= EFFECT_DECELERATING) {
        e->decelerating = 1;
        kind -= EFFECT_DECELERATING;
    }
    e->kind = kind;
    e->x = x;
    e->y = y;
    e->rotation = (int16_t)rotation;
    e->speed = speed;
    e->angle = (int16_t)angle;
    e->vx = speed * cos_at(angle);
    e->vy = speed * sin_at(angle);
    e->accel = 0.0;
    e->decel = 0.0;
    e->scale = scale;
    if (e->decelerating) e->decel = speed / 32.0;
    e->size = EFFECT_SPAWN_SIZE;
    return slot;
}

int32_t spawn_effect_screen_fixed(int32_t kind, double x, double y, double speed,
                                  int32_t rotation)
{
    int32_t slot = spawn_effect(kind, 1, x, y, speed, 0, rotation, 1.0);
    if (slot >= 0) effect_pool[slot].no_drift = 1;
    return slot;
}

int32_t spawn_effect_at_frame(int32_t kind, int32_t frame, double x, double y, double speed,
                              int32_t angle, int32_t rotation)
{
    int32_t slot = spawn_effect(kind, 1, x, y, speed, angle, rotation, 1.0);
    if (slot >= 0) effect_pool[slot].frame = (int16_t)frame;
    return slot;
}

void run_effect_layer(int32_t layer)
{
    layer = effect_layer(layer);
    for (int32_t slot = EFFECT_LAYER_FIRST[layer]; slot < EFFECT_LAYER_FIRST[layer + 1]; slot++) {
        EffectRecord* e = &effect_pool[slot];
        if (e->state < 1) continue;
        if (e->kind < 0 || e->kind >= EFFECT_KIND_COUNT) {
            // No routine would ever run or free it: give the slot back.
            e->state = 0;
            continue;
        }
        draw_effect(slot);
        e->age = (e->age + 1) % EFFECT_AGE_WRAP;
        effect_kind_table[e->kind](slot);
    }
}
