// The effect pool: 640 short-lived visuals in three draw layers, their
// spawners, the layer pass, the common steps and the 33 kinds' routines.
#pragma once

#include <cstdint>

constexpr int EFFECT_POOL_SIZE = 640;
constexpr int EFFECT_LAYER_COUNT = 3;
// Layer l owns slots [EFFECT_LAYER_FIRST[l], EFFECT_LAYER_FIRST[l + 1]).
constexpr int EFFECT_LAYER_FIRST[EFFECT_LAYER_COUNT + 1] = {0, 256, 600, 640};
constexpr int EFFECT_KIND_COUNT = 33;
constexpr int32_t EFFECT_DECELERATING = 100;  // kind given as 100 + k: kind k slowing down
constexpr int32_t EFFECT_AGE_WRAP = 268435455;
constexpr int EFFECT_AREA_COUNT = 43;
constexpr int16_t EFFECT_SPAWN_SIZE = 60;     // culling margin until the kind's set-up

// Kinds that callers name.
constexpr int32_t EFFECT_SMOKE_PUFF = 26;
constexpr int32_t EFFECT_SMALL_FLASH = 28;
constexpr int32_t EFFECT_HIT_FLASH = 29;      // angle 0: a shot's flash; other angles: the blade's

// Blend values kept in the records.
constexpr int16_t EFFECT_OPAQUE = 0;
constexpr int16_t EFFECT_ADDITIVE = 1;
constexpr int16_t EFFECT_ALPHA = 2;

// Gravity steps, single-precision decimals widened to double.
constexpr double EFFECT_GRAVITY_PARTICLE = (double)0.03f;
constexpr double EFFECT_GRAVITY_SPARK = (double)0.12f;
constexpr double EFFECT_GRAVITY_AMBIENT = (double)0.16f;
constexpr double EFFECT_GRAVITY = (double)0.24f;

// phase, accel and decel (and no_drift in kind 29) serve the kind's routine
// as well: the kind and step files say what each holds in the "Fields used"
// table of their top comment.
struct EffectRecord {
    int32_t state;                            // 0 free, 1 spawned (set-up pending), 2 running
    int32_t age;                              // frames run, raised before every step
    int32_t kind;                             // 0..32
    int16_t frame;                            // image column 0..11
    int16_t phase;                            // per-kind sub-state
    int16_t no_drift;                         // 1: the particle step adds no ride drift
    int16_t rotation;                         // drawn rotation 0..1023
    int16_t angle;                            // direction of motion given at spawn
    double x, y;                              // centre of the image
    double speed;
    double vx, vy;
    double accel;                             // extra fall, ring growth or push to the ground
    int16_t blend;                            // 0 opaque, 1 additive, 2 alpha
    int16_t alpha;                            // 0..255
    double scale;                             // 1.0 = image size
    double decel;                             // speed lost per frame when decelerating
    uint8_t decelerating;                     // 1 when spawned as 100 + kind
    int16_t size;                             // half extent: margin of the off-screen tests
};

extern EffectRecord effect_pool[EFFECT_POOL_SIZE];

// Which kind-30 routine an area runs: area_effect_table[area - 1] is the
// area the routine is named after (1, 5, 6, 18, 32, 42 or 43), 0 for none.
extern const uint8_t area_effect_table[EFFECT_AREA_COUNT];

// Returns the slot, or -1 when the layer is full. Layers other than 1 and 2 mean 0.
int32_t spawn_effect(int32_t kind, int32_t layer, double x, double y, double speed,
                     int32_t angle, int32_t rotation, double scale);
int32_t spawn_effect_screen_fixed(int32_t kind, double x, double y, double speed,
                                  int32_t rotation);
int32_t spawn_effect_at_frame(int32_t kind, int32_t frame, double x, double y, double speed,
                              int32_t angle, int32_t rotation);
int32_t find_free_effect(int32_t layer);
void reset_effect(int32_t slot);
// Draws, ages and steps every live record of the layer in slot order.
void run_effect_layer(int32_t layer);

// The record in a slot, or null for a slot outside the pool.
inline EffectRecord* effect_record(int32_t slot)
{
    return (slot >= 0 && slot < EFFECT_POOL_SIZE) ? &effect_pool[slot] : nullptr;
}

// The frame advances every `ticks` steps of the record's age.
inline void advance_effect_frame(EffectRecord* e, int32_t ticks)
{
    if (ticks > 0 && e->age % ticks == 0) e->frame++;
}

// Common steps the kinds are made of; each takes its slot.
void step_effect_anim_move(int32_t slot, int32_t ticks);
void step_effect_anim4(int32_t slot);
void step_effect_anim_n(int32_t slot, int32_t last);
void step_effect_particle(int32_t slot, int32_t ticks, int32_t frames);
void step_effect_debris(int32_t slot);
void step_effect_bouncer(int32_t slot);
void step_effect_shell(int32_t slot);
void step_effect_roller(int32_t slot);

// The kinds' routines. Kind 7 runs effect_kind06; kinds 23 and 24 run
// effect_kind22.
typedef void EffectKindRoutine(int32_t slot);
extern EffectKindRoutine* const effect_kind_table[EFFECT_KIND_COUNT];
void effect_kind00(int32_t slot);
void effect_kind01(int32_t slot);
void effect_kind02(int32_t slot);
void effect_kind03(int32_t slot);
void effect_kind04(int32_t slot);             // ring
void effect_kind05(int32_t slot);             // debris
void effect_kind06(int32_t slot);             // debris (kinds 6 and 7)
void effect_kind08(int32_t slot);             // casing
void effect_kind09(int32_t slot);             // spark
void effect_kind10(int32_t slot);
void effect_kind11(int32_t slot);
void effect_kind12(int32_t slot);
void effect_kind13(int32_t slot);             // debris
void effect_kind14(int32_t slot);
void effect_kind15(int32_t slot);
void effect_kind16(int32_t slot);             // small blast of the standard set
void effect_kind17(int32_t slot);             // forwards to effect_kind16
void effect_kind18(int32_t slot);
void effect_kind19(int32_t slot);
void effect_kind20(int32_t slot);
void effect_kind21(int32_t slot);             // thrown fragment
void effect_kind22(int32_t slot);             // bouncing pieces (kinds 22, 23, 24)
void effect_kind25(int32_t slot);             // two-direction flash
void effect_kind26(int32_t slot);             // smoke puff
void effect_kind27(int32_t slot);             // large burst
void effect_kind28(int32_t slot);             // small flash
void effect_kind29(int32_t slot);             // hit flash
void effect_kind30(int32_t slot);             // the area's ambient piece (area_effect_table)
void effect_kind31(int32_t slot);             // area pieces of areas 35, 42, 43
void effect_kind32(int32_t slot);

// Kind 30's routines by area.
void run_area_effect_01(int32_t slot);        // areas 1, 12, 36
void run_area_effect_05(int32_t slot);
void run_area_effect_06(int32_t slot);        // areas 6, 7, 8, 35
void run_area_effect_18(int32_t slot);
void run_area_effect_32(int32_t slot);
void run_area_effect_42(int32_t slot);
void run_area_effect_43(int32_t slot);
