// The frame driver: one pass over every pool in drawing order, back to
// front, each member drawn and then updated in the same visit. The paused
// frame walks the same order with the drawing calls alone.
#include "core/frame.h"

#include "core/angles.h"
#include "core/bullets.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "front/draw_objects.h"
#include "front/draw_player.h"
#include "front/draw_world.h"
#include "front/hud.h"
#include "platform/kit.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/items.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"

double scroll_dx = 0.0, scroll_dy = 0.0;
int16_t bullet_purge_timer = 0;


// One walk over the world: update (draw and run) or the paused redraw.
struct WorldPass {
    bool update;
    double px, py;   // the player's position at the start of the frame
};

// The next slot of an object walk: the gap between a layer's normal
// high-water level and its reserved split is jumped.
static int32_t next_object_slot(int32_t slot)
{
    slot += 1;
    if (slot >= layer1_high && slot < layer1_reserve) slot = layer1_reserve;
    if (slot >= layer2_high && slot < layer2_reserve) slot = layer2_reserve;
    return slot;
}

// Objects of a layer with the player contact test (layers 1-3).
static void pass_objects(const WorldPass &pass, int32_t first, int32_t end)
{
    if (pass.update) {
        update_objects(first, end, pass.px, pass.py);
        return;
    }
    for (int32_t slot = first; slot < end; slot = next_object_slot(slot))
        draw_object(&object_pool[slot]);
}

// Objects of layer 0: run one by one, without the contact test.
static void pass_layer0_range(const WorldPass &pass, int32_t first, int32_t end)
{
    for (int32_t slot = first; slot < end; slot++) {
        if (pass.update) update_object(&object_pool[slot], slot);
        else draw_object(&object_pool[slot]);
    }
}

static void pass_layer0_normal(const WorldPass &pass) { pass_layer0_range(pass, 0, layer0_high); }

static void pass_layer0_reserved(const WorldPass &pass)
{
    pass_layer0_range(pass, layer0_reserve, layer0_reserve_high);
}

static void pass_effects(const WorldPass &pass, int32_t layer)
{
    if (pass.update) {
        run_effect_layer(layer);
        return;
    }
    for (int32_t slot = EFFECT_LAYER_FIRST[layer]; slot < EFFECT_LAYER_FIRST[layer + 1]; slot++)
        draw_effect(slot);
}

static void pass_items(const WorldPass &pass)
{
    for (int32_t i = 0; i < ITEM_POOL_SIZE; i++) {
        if (item_pool[i].state <= 0) continue;
        if (pass.update) run_item(i);
        draw_item(i);
    }
}

static void pass_missiles(const WorldPass &pass, int32_t first, int32_t end)
{
    if (pass.update) {
        run_missiles(first, end);
        return;
    }
    for (int32_t i = first; i < end; i++) draw_missile(&enemy_missile_pool[i]);
}

static void pass_enemy_bullets(const WorldPass &pass)
{
    if (pass.update) {
        update_enemy_bullets(0, ENEMY_BULLET_HALF);
        update_enemy_bullets(ENEMY_BULLET_HALF, ENEMY_BULLET_POOL_SIZE);
        return;
    }
    for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++) draw_enemy_bullet(&enemy_bullet_pool[i]);
}

static void pass_shots(const WorldPass &pass, int32_t first, int32_t end)
{
    if (pass.update) {
        run_shots(first, end);
        return;
    }
    for (int32_t slot = first; slot < end; slot++) draw_shot(slot);
}

static void pass_info_indicators(const WorldPass &pass)
{
    for (int32_t i = 0; i < INFO_INDICATOR_COUNT; i++) {
        if (pass.update) run_info_indicator(i);
        else draw_info_indicator(i);
    }
}

// The area's time limit: counted while nothing scripted runs; once spent
// the HP drains, from the very frame it reaches 0.
static void count_time_limit()
{
    if (clear_timer != 0 || ride_mode != 0) return;
    if (area_time_left > 0) area_time_left -= 1;
    if (area_time_left == 0) drain_player_hp();
}

// Steps 3-31 of the frame: the world from the far background to the info
// indicators. Updating also sets the ride drift, counts the bullets, the
// purge timer and the time limit.
static void pass_world(const WorldPass &pass)
{
    draw_far_background(parallax_divisors[0]);
    if (map_type == 0) pass_layer0_normal(pass);
    if (map_draw_mode < 0 && map_fg_visible) draw_smoke_layer();
    if (map_draw_mode <= 0) draw_near_background(parallax_divisors[1]);
    if (map_type == 0) {
        pass_layer0_reserved(pass);
    } else if (map_type == 1) {
        pass_layer0_normal(pass);
        pass_layer0_reserved(pass);
    }
    if (final_scene_flag == 1) {
        if (map_draw_mode == 0 && map_fg_visible) draw_smoke_layer();
        pass_objects(pass, OBJECT_LAYER_FIRST[1], layer_high[1]);
        pass_effects(pass, 0);
    }
    if (map_draw_mode <= 0) {
        if (map_draw_mode == 0 && final_scene_flag == 0 && map_fg_visible) draw_smoke_layer();
        if (map_type == 14) {
            pass_layer0_normal(pass);
            pass_layer0_reserved(pass);
        }
        draw_map_back_tiles();
        pass_items(pass);
    }
    if (pass.update) {
        scroll_dx = ride_speed * cos_at(ride_direction_b);
        scroll_dy = ride_speed * sin_at(ride_direction_b);
    }
    if (final_scene_flag == 0) pass_effects(pass, 0);
    if (pass.update) live_bullet_count = 0;
    if (final_scene_flag == 0) pass_objects(pass, OBJECT_LAYER_FIRST[1], layer_high[1]);
    pass_missiles(pass, 0, MISSILE_HALF);
    draw_player();
    pass_objects(pass, OBJECT_LAYER_FIRST[2], layer_high[2]);
    pass_missiles(pass, MISSILE_HALF, ENEMY_MISSILE_POOL_SIZE);
    pass_enemy_bullets(pass);
    if (pass.update && bullet_purge_timer > 0) bullet_purge_timer -= 1;
    pass_shots(pass, 0, SHOT_PLAYER_END);
    if (pass.update) count_time_limit();
    if (map_draw_mode < 2) pass_objects(pass, OBJECT_LAYER_FIRST[3], layer3_high);
    pass_effects(pass, 1);
    if (map_draw_mode >= 1) {
        draw_near_background(parallax_divisors[1]);
        if (map_fg_visible) draw_smoke_layer();
        draw_map_back_tiles();
        pass_items(pass);
    }
    if (map_draw_mode == 2) pass_objects(pass, OBJECT_LAYER_FIRST[3], layer3_high);
    pass_objects(pass, layer3_reserve, layer3_reserve_high);
    draw_map_front_tiles(1);
    pass_effects(pass, 2);
    draw_item_labels();
    draw_chasing_wall();
    pass_shots(pass, SHOT_PLAYER_END, SHOT_SLOT_COUNT);
    draw_weapon_name();
    pass_info_indicators(pass);
}

void frame_driver()
{
    player_frame_start();
    WorldPass pass = {true, player_x, player_y};
    update_arm_points();
    pass_world(pass);
    move_player();
    update_area_progress();
}

void redraw_world()
{
    if (clear_timer <= CLEAR_TIMER_BOOK) {
        KitSetDrawArea(0, 0, 640, 400);
        WorldPass pass = {false, player_x, player_y};
        pass_world(pass);
    }
    draw_shake_margins();
    draw_hud();
}

void draw_shake_margins()
{
    uint32_t black = KitGetColor(0, 0, 0);
    if (shake_dx > 0) KitDrawBox(0, 0, shake_dx, 480, black, 1);
    else if (shake_dx < 0) KitDrawBox(640 + shake_dx, 0, 640, 480, black, 1);
    if (shake_dy > 0) KitDrawBox(0, 0, 640, shake_dy, black, 1);
    else if (shake_dy < 0) KitDrawBox(0, 400 + shake_dy, 640, 400, black, 1);
}
