/*
 * Builds the area 42 boss arena for tests and starts the boss's forms in it. reset_area42 rebuilds
 * the boss world, lays a solid floor row, and clears the area's event, scroll, boss-end, caption
 * and indicator state. The start helpers each spawn a form and run one update, so it is already
 * set up when a test reads it.
 */
#include "a42_world.h"

#include "core/balance.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/hud.h"
#include "player/indicators.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/world.h"

void reset_area42(int16_t difficulty_level, double player_at)
{
    reset_boss_world(42, player_at, A42_FLOOR_Y - 24.0);
    fill_row(A42_FLOOR_ROW, 0, BOSS_WORLD_COLUMNS - 1, 1);
    standard_set = 3;
    difficulty = difficulty_level;
    area_event_value = area_event_counter = -1;
    area_scratch_b[0] = area_scratch_b[1] = 0.0;
    area_scratch_c[0] = area_scratch_c[1] = 0.0;
    view_offset_x = 0.0;
    view_offset_y = -2760.0;          // the view shows y 2760-3160
    scroll_limit_top = 2760;
    scroll_limit_bottom = 3160;
    children_alive = 0;
    child_died = 0;
    boss_defeated = scroll_unlock_pending = 0;
    scroll_unlock_direction = 0;
    final_scene_flag = 0;
    caption_text[0] = '\0';
    for (InfoIndicatorRecord& i : info_indicators) i.state = 0;
}

ObjectRecord* start_first_form(double x)
{
    // The spawn y is 32 + 584 px above the floor top: 3104 - 616 = 2488. The form's own set-up
    // brings it down to stand at 3072.
    ObjectRecord* o = spawn_at(A42_FIRST_SLOT, 24, x, A42_FLOOR_Y - 32.0 - 584.0, 0);
    update_object(o, A42_FIRST_SLOT);
    return o;
}

ObjectRecord* start_second_form(double x, double y)
{
    // Slot 233 and kind 25 match where and what the first form's collapse places.
    ObjectRecord* o = spawn_at(233, 25, x, y, 0);
    update_object(o, 233);
    return o;
}

PartRecord* listed(ObjectRecord* o, bool list_b, int32_t position)
{
    return part_in_list(o, list_b, position, true);
}
