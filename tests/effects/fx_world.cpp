/*
 * Puts the shared globals into one known state for the effect and missile tests, and offers
 * helpers over them: pool counters, a loop over one effect layer, a missile launch that also runs
 * its first update, and a shot written straight into its slot arrays. Call reset_fx_world first so
 * every case starts from the same map, player and seeded generator.
 */
#include "tests/effects/fx_world.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "support/world.h"

void reset_fx_world()
{
    build_trig_tables();
    game_srand(1);
    skip_drawing = 1;
    reset_area_world(100, 20);
    // Row 12 is made solid in all 100 columns, forming the floor the header names FX_FLOOR_Y.
    for (int c = 0; c < 100; c++) map_collision[12][c] = 1;
    view_offset_x = view_offset_y = 0.0;

    area_number = 2;
    standard_set = 0;
    difficulty = DIFFICULTY_NORMAL;
    spawn_wave = 1;

    player_x = 320.0;
    player_y = 200.0;
    player_hp = PLAYER_HP_MAX;
    player_invulnerable = 0;
    player_death_timer = 0;
    player_body_height = PLAYER_BODY_HEIGHT;
    player_land_timer = player_crouch = 0;
    player_bob = 0.0;
    player_bounds = 32;
}

int32_t count_effects(int32_t layer)
{
    int32_t n = 0;
    // A layer's slots run up to the next layer's first slot, so layer + 1 must be a valid index.
    for (int32_t s = EFFECT_LAYER_FIRST[layer]; s < EFFECT_LAYER_FIRST[layer + 1]; s++)
        if (effect_pool[s].state != 0) n++;
    return n;
}

int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == kind) n++;
    return n;
}

void run_effect_frames(int32_t layer, int32_t frames)
{
    for (int32_t f = 0; f < frames; f++) run_effect_layer(layer);
}

EnemyMissileRecord* launch_test_missile(int32_t kind, double x, double y, double angle)
{
    spawn_missile(kind, 0, x, y, angle);
    EnemyMissileRecord* m = nullptr;
    // The last record in state 1, the state a launch leaves, is taken as the new missile.
    for (EnemyMissileRecord& r : enemy_missile_pool)
        if (r.state == 1) m = &r;
    if (!m) return nullptr;
    update_missile(m);
    // The first update frees kinds that cannot fly, so the caller gets null for them.
    return m->state == 0 ? nullptr : m;
}

void place_test_shot(int32_t slot, double x, double y, int32_t damage, int16_t radius)
{
    reset_shot_slot(slot);
    shot_state[slot] = SHOT_ACTIVE;
    shot_x[slot] = shot_prev_x[slot] = x;
    shot_y[slot] = shot_prev_y[slot] = y;
    shot_damage[slot] = damage;
    shot_point_radius[slot][0] = radius;
}
