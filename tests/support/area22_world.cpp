/*
 * Restores the area-22 test arena: the boss world for area 22 plus idle arm commands, no counted
 * children, the first spawn wave, no chasing wall or kill line, and a view over the arena.
 */
#include "support/area22_world.h"

#include <cstring>

#include "core/camera.h"
#include "core/progress.h"
#include "enemies/stage2/area22_boss.h"
#include "player/indicators.h"
#include "support/bosses_world.h"

void reset_area22_world(double player_x, double player_y)
{
    reset_boss_world(22, player_x, player_y);
    for (int32_t i = 0; i < A22_ARM_COUNT; i++) *area22_arm_command(i) = 0;
    children_alive = 0;
    child_died = 0;
    spawn_wave = 1;
    chasing_wall_kind = -1;
    chasing_wall_margin = 96;
    kill_line_y = -1.0;
    view_offset_y = -A22_TEST_VIEW_TOP;
    memset(info_indicators, 0, sizeof info_indicators);
}

void set_area22_arm_positions(double first_x)
{
    // Arm i sits at first_x + 100 i: with first_x 500, arm 0 is at 500 and arm 2 at 700.
    for (int32_t i = 0; i < A22_ARM_COUNT; i++) *area22_arm_position(i) = first_x + 100.0 * i;
}
