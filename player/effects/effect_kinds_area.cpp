// The area pieces: kind 30 runs the ambient routine of the current area
// (area_effect_table), kinds 31 and 32 the pieces of areas 35, 42 and 43.
// A piece spawned in an area that has no routine for it is freed at once.
//
// Fields used:
//   phase  area 18's piece: its one picture of four
//          area 42's smoke: 1 once it has spread along the floor
//   decel  area 6's piece: its fall speed
//          area 18's piece: speed / 96, read by nothing
//          area 42's smoke and area 43's rubble: cleared at set-up
#include "core/game_state.h"
#include "core/random.h"
#include "core/view.h"
#include "player/effects/effects.h"

// Frame + 1 every `ticks`; the record goes once the frame passes `last`.
// True while it lives.
static bool play_frames(EffectRecord* e, int32_t ticks, int32_t last)
{
    advance_effect_frame(e, ticks);
    if (e->frame > last) {
        e->state = 0;
        return false;
    }
    return true;
}

static void free_when_off_screen(EffectRecord* e)
{
    if (is_off_screen(1, e->x, e->y, e->size)) e->state = 0;
}

static int16_t clamp_alpha(int32_t alpha)
{
    if (alpha < 1) return 1;
    if (alpha > 255) return 255;
    return (int16_t)alpha;
}

static void set_up(EffectRecord* e, int16_t size, int16_t blend, int16_t alpha)
{
    e->size = size;
    e->blend = blend;
    e->alpha = alpha;
    e->state = 2;
}

void run_area_effect_01(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(e, 64, EFFECT_ALPHA, 128);
        e->frame = 0;
    }
    if (play_frames(e, 9, 6)) free_when_off_screen(e);
}

void run_area_effect_05(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(e, 14, EFFECT_ALPHA, 128);
        e->frame = 0;
    }
    if (!play_frames(e, 5, 6)) return;
    e->y += 2.4;
    free_when_off_screen(e);
}

void run_area_effect_06(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(e, 16, EFFECT_ALPHA, 255);
        e->frame = (int16_t)(game_rand() % 6);
        e->decel = 0.0;   // the fall speed
    }
    advance_effect_frame(e, 5);
    if (e->frame >= 6) e->frame = 0;
    e->y += e->decel;
    e->decel += EFFECT_GRAVITY_AMBIENT;
    if (is_off_screen_x(1, e->x, e->size) || is_off_screen_y(1, e->y, e->size)) e->state = 0;
}

void run_area_effect_18(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(e, 19, EFFECT_ALPHA, 255);
        e->phase = (int16_t)(game_rand() % 4);   // one fixed picture of four
        e->decel = e->speed / 96.0;
    }
    step_effect_debris(slot);
    e->frame = e->phase;
}

void run_area_effect_32(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(e, 120, EFFECT_ADDITIVE, 128);
        e->frame = e->angle;
    }
    e->alpha -= 8;
    if (e->alpha <= 0) e->state = 0;
}

// Area 42: smoke that falls to the floor at y 3104 and there spreads both
// ways as a piece of kind 31 and one of kind 32.
void run_area_effect_42(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        set_up(e, 64, EFFECT_ALPHA, clamp_alpha(e->angle / 2));
        e->decel = 0.0;
        e->speed = 9.0;
    }
    if (!play_frames(e, 12, 5)) return;
    e->y += e->speed;
    if (e->y < 3104.0) return;
    e->y = 3104.0;
    e->speed = 0.0;
    if (e->phase != 0) return;
    e->phase = 1;
    double x = e->x, y = e->y;
    int32_t angle = 2 * e->alpha;
    spawn_effect(31, 0, x, y, 0.0, angle, game_rand() % 1024, 1.0);
    spawn_effect(32, 0, x, y, 0.0, angle, game_rand() % 1024, 1.0);
}

void run_area_effect_43(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    if (e->state == 1) {
        e->size = 32;
        e->rotation = (int16_t)(game_rand() % 1024);
        e->state = 2;
    }
    if (play_frames(e, 12, 7)) e->y -= 1.2;
}

void effect_kind30(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    int32_t routine = 0;
    if (area_number >= 1 && area_number <= EFFECT_AREA_COUNT)
        routine = area_effect_table[area_number - 1];
    switch (routine) {
    case 1: run_area_effect_01(slot); break;
    case 5: run_area_effect_05(slot); break;
    case 6: run_area_effect_06(slot); break;
    case 18: run_area_effect_18(slot); break;
    case 32: run_area_effect_32(slot); break;
    case 42: run_area_effect_42(slot); break;
    case 43: run_area_effect_43(slot); break;
    default: e->state = 0; break;   // nothing to run here: the slot is given back
    }
}

// Rising rubble of area 43 (kinds 31 and 32).
static void run_rising_rubble(EffectRecord* e, int16_t size, double rise)
{
    if (e->state == 1) {
        e->decel = 0.0;
        e->size = size;
        e->rotation = (int16_t)(game_rand() % 1024);
        e->state = 2;
    }
    if (play_frames(e, 12, 7)) e->y -= rise;
}

// Smoke of area 42 spreading along the floor (kinds 31 and 32).
static void run_floor_smoke(EffectRecord* e, int16_t alpha, double speed, bool stops)
{
    if (e->state == 1) {
        set_up(e, 64, EFFECT_ALPHA, alpha);
        e->decel = 0.0;
        e->speed = speed;
    }
    if (!play_frames(e, 11, 5)) return;
    e->x += e->speed;
    if (stops && e->x <= 192.0) {
        e->x = 192.0;
        e->speed = 0.0;
    }
    free_when_off_screen(e);
}

// A blast piece of area 35 (kinds 31 and 32).
static void run_area35_piece(int32_t slot, EffectRecord* e, int16_t size, bool additive)
{
    if (e->state == 1) {
        e->size = size;
        if (additive) {
            e->blend = EFFECT_ADDITIVE;
            e->alpha = 255;
        }
        e->state = 2;
    }
    step_effect_anim_move(slot, 4);
}

void effect_kind31(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    switch (area_number) {
    case 35: run_area35_piece(slot, e, 32, true); break;
    case 42:
        run_floor_smoke(e, e->state == 1 ? clamp_alpha(e->angle) : e->alpha, -6.0, true);
        break;
    case 43: run_rising_rubble(e, 24, 0.9); break;
    default: e->state = 0; break;
    }
}

void effect_kind32(int32_t slot)
{
    EffectRecord* e = effect_record(slot);
    if (!e) return;
    switch (area_number) {
    case 35: run_area35_piece(slot, e, 12, false); break;
    case 42: run_floor_smoke(e, 255, 6.0, false); break;
    case 43: run_rising_rubble(e, 12, 0.6); break;
    default: e->state = 0; break;
    }
}
