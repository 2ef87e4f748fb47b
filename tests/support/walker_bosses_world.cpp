/*
 * Runs the walking-boss world and records which enemy bullets each frame launches. It finds them
 * by comparing the bullet pool's free slots before and after each frame. launch_counts grows per
 * kind until reset_launch_counts, while last_kinds and last_angles hold only the launches of the
 * latest frame.
 */
#include "support/walker_bosses_world.h"

#include "core/bullets.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/run.h"
#include "support/world.h"

static int32_t launch_counts[BULLET_KIND_COUNT];
static int16_t last_angles[ENEMY_BULLET_POOL_SIZE];
static int32_t last_kinds[ENEMY_BULLET_POOL_SIZE];
static int32_t last_count;

void reset_walker_world(int16_t area, int32_t floor_row, double view_top, double px)
{
    // The floor's top is 32 px per row down and the player starts one tile above it: floor_row 12
    // gives floor y 384 and player y 352.
    double floor_y = 32.0 * floor_row;
    reset_boss_world(area, px, floor_y - 32.0);
    standard_set = 1;
    fill_row(floor_row, 0, BOSS_WORLD_COLUMNS - 1, 1);
    // A second solid row beneath makes the floor two tiles thick.
    fill_row(floor_row + 1, 0, BOSS_WORLD_COLUMNS - 1, 1);
    // The view offset is the negative of the view's top.
    view_offset_y = -view_top;
    player_motion = 0;
    reset_launch_counts();
}

void reset_launch_counts()
{
    for (int32_t& n : launch_counts) n = 0;
    last_count = 0;
}

void run_walker_frame()
{
    bool was_free[ENEMY_BULLET_POOL_SIZE];
    for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++)
        was_free[i] = enemy_bullet_pool[i].state == 0;
    run_world_frame();
    // A bullet launched this frame holds a slot that was free before it.
    last_count = 0;
    for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++) {
        const EnemyBulletRecord& b = enemy_bullet_pool[i];
        if (!was_free[i] || b.state == 0) continue;
        // A kind outside the table is still listed for the frame but adds to no count.
        if (b.kind >= 0 && b.kind < BULLET_KIND_COUNT) launch_counts[b.kind]++;
        last_kinds[last_count] = b.kind;
        last_angles[last_count++] = b.angle;
    }
}

void run_walker_frames(int32_t frames)
{
    for (int32_t f = 0; f < frames; f++) run_walker_frame();
}

int32_t launched_bullets(int32_t kind) { return launch_counts[kind]; }

int32_t last_frame_launch_angles(int32_t kind, int16_t* angles, int32_t max)
{
    int32_t n = 0;
    // Writes at most max angles even when more of the kind were launched, and returns how many it
    // wrote.
    for (int32_t i = 0; i < last_count && n < max; i++)
        if (last_kinds[i] == kind) angles[n++] = last_angles[i];
    return n;
}
