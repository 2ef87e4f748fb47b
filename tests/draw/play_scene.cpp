// The drawing tests' play scene.
#include "tests/draw/play_scene.h"

#include <cstring>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/draw_objects.h"
#include "front/draw_player.h"
#include "front/draw_world.h"
#include "front/hud.h"
#include "front/images.h"
#include "player/aim.h"
#include "player/indicators.h"
#include "player/items.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "player/weapons.h"

// Reinitialises the pool slot with init_object first, so nothing of an earlier use stays; the
// pointer returned is the pool's own record, which callers edit.
ObjectRecord* place_object(int slot, int kind, double x, double y)
{
    ObjectRecord* o = &object_pool[slot];
    init_object(o);
    o->state = STATE_ACTIVE;
    o->kind = kind;
    o->x = x;
    o->y = y;
    o->view_margin = 64;
    o->facing_row = 3;
    return o;
}

static void build_map()
{
    map_width_tiles = 40;
    map_height_tiles = 20;
    for (int r = 0; r < MAP_MAX_ROWS; r++)
        for (int c = 0; c < MAP_MAX_COLUMNS; c++) {
            // Background chips on rows 4 to 13 wherever c + r is a multiple of 5, numbered 1 to 7
            // by column: row 4, column 1 gets 2; every other cell of the whole arrays is -1.
            map_bg_layer[r][c] = r >= 4 && r < 14 && (c + r) % 5 == 0 ? 1 + (c % 7) : -1;
            // Row 14 is a line of chip 1 with chip 48 under it; rows above are empty.
            map_main_layer[r][c] = r == 14 ? 1 : r > 14 ? 48 : -1;
        }
    map_main_layer[13][10] = 400;      // terrain behind the objects
    // Chips 400 and 2 lie above and below the 384 set as map_chip_split next.
    map_main_layer[13][12] = 2;
    map_chip_split = 384;
    map_bg_width = 16;
    map_bg_height = 6;
    for (int r = 0; r < BG_GRID_ROWS; r++)
        for (int c = 0; c < BG_GRID_COLUMNS; c++) {
            // Grid a holds 0 to 95 over its 16 by 6 block and grid b only rows 3 to 5, 48 to 95;
            // the rest of each is -1.
            map_bg_grid_a[r][c] = r < 6 && c < 16 ? r * 16 + c : -1;
            map_bg_grid_b[r][c] = r < 6 && c < 16 && r >= 3 ? r * 16 + c : -1;
        }
    map_layer_flag_a = map_layer_flag_c = 1;
    map_layer_flag_b = map_layer_flag_d = 0;
    map_draw_mode = 0;
    map_overlay_a = map_overlay_b = 0;
    parallax_divisors[0] = 8;
    parallax_divisors[1] = 4;
    view_offset_x = -96;
    view_offset_y = -64;
    // The shake is zeroed, since these globals persist between tests and the golden frames are
    // compared exactly.
    shake_dx = shake_dy = 0;
    chasing_wall_kind = -1;
}

static void build_objects()
{
    // Both pools are emptied first so nothing left by another test is drawn.
    clear_object_pool();
    clear_part_pool();
    ObjectRecord* walker = place_object(10, 0, 300, 400);
    walker->frame = 1;
    // List b's attach gives an index into part_pool while list a's gives a pointer; both parts are
    // then set up the same way by hand.
    int32_t b = attach_part_to_list_b(0, 4, walker, 10, -8, 0, nullptr, 2);
    part_pool[b].state = STATE_ACTIVE;
    part_pool[b].placed = 1;
    part_pool[b].x = 312;
    part_pool[b].y = 390;
    part_pool[b].angle = 64;
    part_pool[b].facing = 3;
    PartRecord* back = attach_part_to_list_a(0, 0, walker, -10, 0, 0, nullptr, 1);
    back->state = STATE_ACTIVE;
    back->placed = 1;
    back->x = 290;
    back->y = 402;
    back->facing = 3;
    // The objects at slots 10, 200 and 300 are drawn in that order, as draw_play_scene walks the
    // pool by slot.
    ObjectRecord* flyer = place_object(200, 3, 520, 220);
    flyer->frame = 2;
    flyer->flash = 80;
    flyer->angle = 100;
    ObjectRecord* big = place_object(300, 2, 600, 360);
    big->frame = 0;
    big->scale = 50;
    big->blend = 2;
    big->blend_param = 160;
}

static void build_bullets()
{
    clear_bullet_pool();
    EnemyBulletRecord* a = &enemy_bullet_pool[0];
    a->state = STATE_ACTIVE;
    a->kind = 1;
    a->frame = 4;
    a->x = 450, a->y = 300;
    a->draw_angle = 600;
    a->view_margin = 16;
    a->age = 9;
    EnemyBulletRecord* beam = &enemy_bullet_pool[1];
    beam->state = STATE_ACTIVE;
    beam->kind = 8;
    beam->frame = 4;
    beam->blend = 1;
    beam->alpha = 255;
    beam->x = 560, beam->y = 180;
    beam->muzzle_x = 560, beam->muzzle_y = 180;
    beam->beam_x = 300, beam->beam_y = 240;
    beam->beam_image = 0;
    beam->beam_width = 12;
    beam->draw_angle = 480;
    beam->view_margin = -1;
    beam->age = 2;
}

static void build_shots()
{
    clear_shots();
    shot_state[0] = SHOT_ACTIVE;
    shot_kind[0] = SHOT_RIFLE;
    shot_frame[0] = 4;
    shot_x[0] = 420, shot_y[0] = 330;
    shot_angle[0] = 20;
    shot_view_radius[0] = 32;
    // Shots sit at slots 0, 72 and 80; draw_play_scene calls draw_shot for every slot.
    shot_state[72] = SHOT_ACTIVE;
    shot_kind[72] = SHOT_PLAYER_BLAST;
    shot_frame[72] = 3;
    shot_blend_mode[72] = 1;
    shot_alpha[72] = 200;
    shot_scale[72] = 60;
    shot_x[72] = 380, shot_y[72] = 420;
    shot_view_radius[72] = 96;
    shot_state[80] = SHOT_ACTIVE;
    shot_kind[80] = SHOT_RAIL_SLUG;
    shot_frame[80] = 4;
    shot_x[80] = 640, shot_y[80] = 260;
    shot_origin_x[80] = 260, shot_origin_y[80] = 330;
    shot_trail_on[80] = 1;
    shot_trail_alpha[80] = 180;
    shot_view_radius[80] = 32;
}

static void build_player()
{
    player_x = 250, player_y = 410;
    player_facing = 3;
    player_death_timer = 0;
    player_invulnerable = 0;
    player_bounds = 32;
    player_leg_frames[0] = 2, player_leg_frames[1] = 5;
    player_weapon_pose = 0;
    player_wheel_angle = 300, player_leg_angle = 700;
    player_ground_state[0] = 0;
    ride_mode = 0;
    flight_mode = 0;
    blade_state = -1;
    aim_angle = 900;
    aim_target = 900;
    muzzle_offset[0] = 32, muzzle_offset[1] = 6;
    gun_x = 258, gun_y = 398;
    arm_x = 246, arm_y = 400;
    current_weapon = WEAPON_AS_RIFLE;
    for (int w = 0; w < WEAPON_COUNT; w++) {
        // Ammo 10, 50, 90 and 130 for the first four weapons and -1 for the rest; levels cycle 0,
        // 1, 2.
        weapon_ammo[w] = w < 4 ? (int16_t)(w * 40 + 10) : -1;
        weapon_max_ammo[w] = 600;
        weapon_level[w] = (int16_t)(w % 3);
    }
    weapon_popup_state = 0;
    weapon_popup_alpha = 0;
    player_hp = 150;
    area_time_left = 5000;
    cursor_last_x = 420, cursor_last_y = 120;
}

static void build_items_and_indicators()
{
    // Both tables are reset to value-initialised records before the few used ones are filled.
    for (ItemRecord& it : item_pool) it = ItemRecord{};
    item_pool[0] = ItemRecord{2, 0, 9, 180, 440, 426, 0, 1, -8, 16, 64, 16, 0};
    item_pool[1] = ItemRecord{2, 0, ITEM_LIFE_50, 560, 440, 430, 0, -1, -8, 16, 16, 16, 0};
    for (InfoIndicatorRecord& r : info_indicators) r = InfoIndicatorRecord{};
    InfoIndicatorRecord& r = info_indicators[0];
    r.state = 2;
    r.kind = INFO_BOSS_CURSOR;
    r.x = 700, r.y = 200;
    r.angle = 0;
    r.size = 35;
    r.frame = 1;
}

void build_play_scene()
{
    load_common_images();
    load_standard_images(1);
    load_area_images(1);
    load_map_images(1);
    // Area 2 at frame 100, past its opening black and fade, which end by frame 48, so the field
    // shows; the images loaded above are area 1's.
    area_number = 2;
    difficulty = 1;
    frame_counter = 100;
    clear_timer = 0;
    skip_drawing = 0;
    fade_alpha = 0;
    pause_active = 0;
    title_fade = 0;
    total_score = 12345;
    caption_text[0] = 0;
    build_map();
    build_objects();
    build_bullets();
    build_shots();
    build_player();
    build_items_and_indicators();
}

void draw_play_scene()
{
    draw_far_background(parallax_divisors[0]);
    draw_near_background(parallax_divisors[1]);
    draw_map_back_tiles();
    // Only objects out of STATE_FREE are drawn, while bullets, shots and items are passed for
    // every slot.
    for (int i = 0; i < OBJECT_POOL_SIZE; i++)
        if (object_pool[i].state != STATE_FREE) draw_object(&object_pool[i]);
    draw_player();
    for (int i = 0; i < ENEMY_BULLET_POOL_SIZE; i++) draw_enemy_bullet(&enemy_bullet_pool[i]);
    for (int i = 0; i < SHOT_SLOT_COUNT; i++) draw_shot(i);
    for (int i = 0; i < ITEM_POOL_SIZE; i++) draw_item(i);
    draw_item_labels();
    // Each call draws over the ones before it: the front tiles over the world and player, and the
    // panel last over all.
    draw_map_front_tiles(1);
    draw_weapon_name();
    for (int i = 0; i < INFO_INDICATOR_COUNT; i++) draw_info_indicator(i);
    draw_hud();
}
