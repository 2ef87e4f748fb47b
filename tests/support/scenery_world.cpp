/*
 * Sets up the stage-2 scenery world on top of reset_boss_world and gives tests ways to find and
 * count what the scenery leaves in the object, effect and indicator pools. The boss reset runs
 * first, and the fields set after it (event words, wall, tint, message, ride and player speed)
 * override whatever it left. The object finders count any state other than free as live; the
 * effect and indicator counters count any nonzero state.
 */
#include "support/scenery_world.h"

#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/hud.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "support/bosses_world.h"

void reset_scenery_world(int16_t area, double px, double py)
{
    reset_boss_world(area, px, py);
    standard_set = 1;
    area_event_counter = area_event_speed = area_event_value = area_event_aux = -1;
    area_scratch_b[0] = area_scratch_b[1] = 0.0;
    chasing_wall_kind = -1;
    chasing_wall_margin = 0;
    kill_line_y = -1.0;
    screen_tint_level = 0;
    screen_tint_alarm = -1;
    trapped_text_progress = -64;
    children_alive = 0;
    event_area_hit = 0;
    ride_mode = 0;
    clear_timer = 0;
    player_vx = player_vy = 0.0;
    for (InfoIndicatorRecord& r : info_indicators) r.state = 0;
}

ObjectRecord* find_live_object(int32_t kind, int32_t from)
{
    // The search starts at from, so passing the slot after a found object walks every live object
    // of that kind in turn.
    for (int32_t s = from; s < OBJECT_POOL_SIZE; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind)
            return &object_pool[s];
    return nullptr;
}

int32_t count_live_objects(int32_t kind, int32_t first, int32_t end)
{
    int32_t n = 0;
    for (int32_t s = first; s < end; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind) n++;
    return n;
}

int32_t count_layer_effects(int32_t layer, int32_t kind)
{
    int32_t n = 0;
    // A layer's effects run from its first slot up to the next layer's first, so
    // EFFECT_LAYER_FIRST needs an entry for layer + 1.
    for (int32_t s = EFFECT_LAYER_FIRST[layer]; s < EFFECT_LAYER_FIRST[layer + 1]; s++)
        if (effect_pool[s].state != 0 && effect_pool[s].kind == kind) n++;
    return n;
}

int32_t count_indicators(int32_t kind)
{
    int32_t n = 0;
    for (const InfoIndicatorRecord& r : info_indicators)
        if (r.state != 0 && r.kind == kind) n++;
    return n;
}

void fill_normal_range(int32_t layer)
{
    // A layer's normal range runs from its first slot up to its reserve split; slots from the
    // split on are left alone.
    const int16_t split[4] = {layer0_reserve, layer1_reserve, layer2_reserve, layer3_reserve};
    for (int32_t s = OBJECT_LAYER_FIRST[layer]; s < split[layer]; s++) {
        ObjectRecord* o = &object_pool[s];
        // Slots already in use keep their objects; only free ones are filled.
        if (o->state != STATE_FREE) continue;
        init_object(o);
        o->slot = (int16_t)s;
        o->state = STATE_ACTIVE;
        // Every filler is kind 33, so count_live_objects(33) counts them.
        o->kind = 33;
        o->cull_margin = -1.0;
    }
}
