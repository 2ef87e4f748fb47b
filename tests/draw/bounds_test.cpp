// Indices taken from map and record data that lie outside their image
// tables draw nothing (and read nothing past the tables); the same records
// with indices inside draw something, so each case shows its fault.
#include <gtest/gtest.h>

#include <functional>

#include "core/bullets.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/draw_objects.h"
#include "front/draw_player.h"
#include "front/draw_world.h"
#include "player/indicators.h"
#include "player/items.h"
#include "player/shots.h"
#include "tests/draw/draw_fixture.h"
#include "tests/draw/play_scene.h"

namespace {

// One drawing check: draw places a single thing using the given index, inside must leave a visible
// mark and outside must leave the picture black.
struct BoundsCase {
    const char* name;
    std::function<void(int value)> draw;
    int inside, outside;
};

// Sets every cell of both map layers and both background grids to -1, so only the cell a case sets
// can draw anything.
void empty_map()
{
    for (int r = 0; r < MAP_MAX_ROWS; r++)
        for (int c = 0; c < MAP_MAX_COLUMNS; c++) map_bg_layer[r][c] = map_main_layer[r][c] = -1;
    for (int r = 0; r < BG_GRID_ROWS; r++)
        for (int c = 0; c < BG_GRID_COLUMNS; c++) map_bg_grid_a[r][c] = map_bg_grid_b[r][c] = -1;
}

} // namespace

TEST(DrawBounds, IndicesOutsideTheTablesDrawNothing)
{
    start_draw_fixture();
    build_play_scene();
    empty_map();
    clear_object_pool();
    clear_part_pool();
    clear_bullet_pool();
    clear_shots();
    for (ItemRecord& it : item_pool) it = ItemRecord{};
    for (InfoIndicatorRecord& r : info_indicators) r = InfoIndicatorRecord{};
    // With a zero view offset, world positions such as (200, 200) map straight onto the 640×480
    // picture.
    view_offset_x = view_offset_y = 0;

    const BoundsCase cases[] = {
        {"background grid value", [](int v) {
             map_bg_grid_a[1][2] = v;
             draw_far_background(1);
             // The cell is reset to -1 so that the next draw of this case starts from an empty
             // map.
             map_bg_grid_a[1][2] = -1;
         }, 5, 256},
        {"back tile chip", [](int v) {
             map_bg_layer[3][4] = v;
             draw_map_back_tiles();
             map_bg_layer[3][4] = -1;
         }, 5, 512},
        {"object frame", [](int v) {
             ObjectRecord* o = place_object(5, 1, 200, 200);
             o->frame = (int16_t)v;
             draw_object(o);
             // Setting the state to zero frees the object, so the next draw places a fresh one.
             o->state = 0;
         }, 3, 16},
        {"object kind", [](int v) {
             ObjectRecord* o = place_object(5, v, 200, 200);
             draw_object(o);
             o->state = 0;
         }, 1, 40},
        {"part image", [](int v) {
             ObjectRecord* o = place_object(6, 1, 200, 200);
             // Frame -1 keeps the object itself from drawing, so any mark must come from the part.
             o->frame = -1;
             int32_t i = attach_part_to_list_b(0, 0, o, 0, 0, 0, nullptr, v);
             ASSERT_GE(i, 0);
             // Both flags are set so that draw_object treats the part as live and positioned.
             part_pool[i].state = STATE_ACTIVE;
             part_pool[i].placed = 1;
             part_pool[i].x = 220, part_pool[i].y = 210;
             draw_object(o);
             // init_object also frees the part, as the part pool tests show, so the pool is empty
             // before the next draw.
             init_object(o);
         }, 1, 16},
        {"bullet frame", [](int v) {
             EnemyBulletRecord* b = &enemy_bullet_pool[3];
             init_bullet(b);
             b->state = STATE_ACTIVE;
             b->kind = 1, b->frame = v, b->x = 300, b->y = 300, b->age = 9;
             draw_enemy_bullet(b);
             b->state = 0;
         }, 4, 12},
        {"bullet muzzle flash", [](int v) {
             EnemyBulletRecord* b = &enemy_bullet_pool[3];
             init_bullet(b);
             b->state = STATE_ACTIVE;
             // Age 1 lies inside the flash range; -3 is the out-of-range index for this case.
             b->kind = 1, b->frame = -1, b->x = 300, b->y = 300, b->age = (int16_t)v;
             b->muzzle_x = 300, b->muzzle_y = 300;
             draw_enemy_bullet(b);
             b->state = 0;
         }, 1, -3},
        {"shot frame", [](int v) {
             reset_shot_slot(4);
             shot_state[4] = SHOT_ACTIVE;
             shot_kind[4] = SHOT_RIFLE, shot_frame[4] = v;
             shot_x[4] = 320, shot_y[4] = 200, shot_view_radius[4] = 32;
             draw_shot(4);
             shot_state[4] = 0;
         }, 4, 12},
        {"item kind", [](int v) {
             item_pool[2] = ItemRecord{2, 0, v, 300, 300, 290, 1, -1, -8, 16, 64, 16, 0};
             draw_item(2);
             item_pool[2].state = 0;
         }, 3, 27},
        {"indicator kind", [](int v) {
             InfoIndicatorRecord& r = info_indicators[1];
             r = InfoIndicatorRecord{};
             r.state = 2, r.kind = v, r.x = 300, r.y = 200, r.size = 35;
             draw_info_indicator(1);
             r.state = 0;
         }, 2, 5},
        {"chasing wall kind", [](int v) {
             chasing_wall_kind = (int16_t)v;
             chasing_wall_direction = 0;
             chasing_wall_margin = 64;
             kill_line_x = -50;
             draw_chasing_wall();
             chasing_wall_kind = -1;
         }, 0, 35},
    };
    // Each case draws twice on a cleared picture: first with the inside value, which must show,
    // then with the outside value, which must not.
    for (const BoundsCase& c : cases) {
        clear_picture();
        c.draw(c.inside);
        EXPECT_FALSE(picture_is_black()) << c.name << " " << c.inside << " should draw";
        clear_picture();
        c.draw(c.outside);
        EXPECT_TRUE(picture_is_black()) << c.name << " " << c.outside << " should draw nothing";
    }
    release_all_images();
}
