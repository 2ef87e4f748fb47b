/*
 * Resets the shared hazard world into a rides layout with a solid floor row, clears the ride and
 * area-clear state, and scans the object and effect pools.
 */
#include "rides_world.h"

#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/world.h"

void reset_rides_world(int16_t area, int32_t floor_row)
{
    reset_hazard_world(RIDES_WORLD_COLUMNS, RIDES_WORLD_ROWS);
    // Blanks the hazard world's own floor row before laying the area's, so if both rows coincide
    // the solid floor still wins.
    fill_row(HAZARD_FLOOR_ROW, 0, RIDES_WORLD_COLUMNS - 1, 0);
    fill_row(floor_row, 0, RIDES_WORLD_COLUMNS - 1, 1);
    area_number = area;
    // Bands of twelve areas: areas 1 and 12 give 0, 21 gives 1, 36 gives 2, 37 and above 3.
    standard_set = area <= 12 ? 0 : area <= 24 ? 1 : area <= 36 ? 2 : 3;
    lift_height = 0.0;
    ride_mode = 0;
    ride_speed = 0.0;
    player_vx = player_vy = 0.0;
    aim_angle = 0;
    area_cleared = 0;
    clear_timer = 0;
}

ObjectRecord* find_object_of_kind(int32_t kind)
{
    // Pool order decides which match returns when several share the kind.
    for (ObjectRecord& o : object_pool)
        if (o.state != STATE_FREE && o.kind == kind) return &o;
    return nullptr;
}

int32_t count_effects_of_kind(int32_t kind)
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == kind) n++;
    return n;
}
