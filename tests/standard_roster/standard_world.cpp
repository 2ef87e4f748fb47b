/*
 * Resets the hazard world at 80 columns and then the roster's own state: the child counters, area
 * 1 and set 0, scroll bounds spanning the 2560 px map, and the item, indicator and captive-message
 * state. The two counters count the records whose state is nonzero.
 */
#include "standard_world.h"

#include <cstring>

#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/images.h"
#include "player/indicators.h"
#include "player/items.h"
#include "support/hazards_world.h"

void reset_standard_world()
{
    reset_hazard_world(STANDARD_WORLD_COLUMNS, 10);
    children_alive = 0;
    child_died = 0;
    area_number = 1;
    standard_set = 0;
    spawn_wave = 1;
    scroll_init_left = scroll_target_left = scroll_limit_left = 0;
    scroll_init_right = scroll_target_right = scroll_limit_right = STANDARD_WORLD_MAP_RIGHT;
    memset(item_pool, 0, sizeof item_pool);
    memset(info_indicators, 0, sizeof info_indicators);
    trapped_text_length = 0;
    trapped_text_progress = -64;
}

int32_t count_info_indicators()
{
    int32_t n = 0;
    for (const InfoIndicatorRecord& r : info_indicators)
        if (r.state != 0) n++;
    return n;
}

int32_t count_items()
{
    int32_t n = 0;
    for (const ItemRecord& r : item_pool)
        if (r.state != 0) n++;
    return n;
}
