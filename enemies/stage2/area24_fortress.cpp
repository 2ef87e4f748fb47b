// The fortress of area 24 and the debris of its collapse. Once the area's
// event runs (area_event_state 1) the fortress sinks and shakes; later come
// the rings, the debris thrown up from below the view and the white flash,
// which the lift controller waits for before the carriers leave.
//
// Fields used, fortress:
//   phase      collapse clock (counts only during the event)
//   counter_a  current shake offset 0-4
//   aux_d1     sinking base y
//   angle      tilt
// debris:
//   phase      first frame of its image loop
//   counter_a  last frame of its loop
//   aux_d0     start speed
//   aux_d1     deceleration per frame
#include "core/dispatch_stage2.h"

#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/effects/effects.h"

constexpr int32_t KIND_LARGE_DEBRIS = 29;
constexpr int32_t KIND_SMALL_DEBRIS = 30;
constexpr int32_t EFFECT_RING = 4;
constexpr int32_t FIRST_RING_STEP = 288;
constexpr int32_t COLLAPSE_STEP = 320;
constexpr int32_t FLASH_FROM_STEP = 64;
constexpr int32_t LARGE_DEBRIS_COUNT = 12;
constexpr int32_t SMALL_DEBRIS_COUNT = 8;
constexpr int16_t FULL_FLASH = 255;
constexpr double SINK_SPEED = 0.4;
constexpr double VIEW_CENTRE_X = 320.0;
constexpr double SIDE_RING_DX = 240.0;
constexpr double VIEW_BOTTOM = 400.0;
constexpr double BELOW_VIEW = 48.0;

static void ring_at(double dx)
{
    spawn_effect(EFFECT_RING, 0, VIEW_CENTRE_X - view_offset_x + dx, scroll_limit_bottom + 32.0,
                 0.0, 0, 0, 1.0);
}

// A piece of debris somewhere across the view, 48 to 527 px below its
// bottom edge; skipped when layer 2's normal range is full.
static void place_debris(int32_t kind)
{
    ObjectRecord* piece = place_child_object(2, kind, 0.0, 0.0, 0, 0, 0, 0, 0);
    if (!piece) return;
    piece->x = game_rand() % 641 - view_offset_x;
    piece->y = game_rand() % 480 + VIEW_BOTTOM - view_offset_y + BELOW_VIEW;
    piece->frame = kind == KIND_LARGE_DEBRIS ? (int16_t)(game_rand() % 2 * 6) : 0;
}

static void throw_debris()
{
    if (area_cleared) return;
    for (int32_t i = 0; i < LARGE_DEBRIS_COUNT; i++) place_debris(KIND_LARGE_DEBRIS);
    for (int32_t i = 0; i < SMALL_DEBRIS_COUNT; i++) place_debris(KIND_SMALL_DEBRIS);
}

// One frame of the collapse clock.
static void collapse_fortress(ObjectRecord* o)
{
    o->aux_d1 += SINK_SPEED;
    if (o->ticks % 4 == 0) o->counter_a = game_rand() % 5;
    o->phase++;
    if (o->phase == FIRST_RING_STEP) {
        request_se(SE_BOSS_DEATH);
        ring_at(0.0);
    }
    if (o->phase == COLLAPSE_STEP) {
        ring_at(-SIDE_RING_DX);
        ring_at(SIDE_RING_DX);
        throw_debris();
        screen_tint_level += 1;
    }
    // The white flash, once started, rises by one every second step.
    if (o->phase >= FLASH_FROM_STEP) {
        screen_tint_alarm = 0;
        if (screen_tint_level > 0 && o->phase % 2 == 0 && screen_tint_level < FULL_FLASH)
            screen_tint_level++;
    }
    if (o->ticks % 3 == 0) o->angle++;
}

void enemy_area24_kind28(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->vy = 0.0;
        record->frame = 0;
        record->view_margin = 48.0;
        record->state = STATE_ACTIVE;
        record->cull_margin = -1.0;
        record->aux_d1 = record->y;
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    if (area_event_state == 1) collapse_fortress(record);
    record->y = record->aux_d1 + record->counter_a;
}

// Debris rises from below the view, slows and falls back, cycling its frames.
static void run_debris(ObjectRecord* o, int32_t loop_length)
{
    if (o->state == STATE_NEW) {
        o->phase = o->frame;
        o->counter_a = o->frame + loop_length;
        o->view_margin = 48.0;
        o->cull_margin = -1.0;
        o->frame = (int16_t)(o->phase + game_rand() % (loop_length + 1));
        o->state = STATE_ACTIVE;
        o->aux_d0 = 5 + game_rand() % 3;
        o->vy = -o->aux_d0;
        o->aux_d1 = o->aux_d0 / 500.0;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->y += o->vy;
    if (o->y < VIEW_BOTTOM - view_offset_y + BELOW_VIEW) o->vy += o->aux_d1;
    if (o->ticks % 4 == 0) {
        o->frame++;
        if (o->frame > o->counter_a) o->frame = (int16_t)o->phase;
    }
}

void enemy_area24_kind29(ObjectRecord* record) { run_debris(record, 5); }
void enemy_area24_kind30(ObjectRecord* record) { run_debris(record, 3); }
