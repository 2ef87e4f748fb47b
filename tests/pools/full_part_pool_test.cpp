// Every routine that builds its body from parts, set up while the part pool
// has less room than it needs: the owner goes at once, and with it the parts
// it took and the map cells, count and area state it set before the attach
// that failed.
#include <gtest/gtest.h>

#include <cstring>

#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"
#include "support/hazards_world.h"

namespace {

// What else a row's routine must not leave, besides its parts, its map
// cells, its count and any object or area event: the player taken on board,
// its music asked for, its boss bar or its info sign shown.
enum AlsoChecked : uint8_t { NO_RIDE = 1, NO_MUSIC = 2, NO_SIGNS = 4 };
constexpr uint8_t NO_BOSS = NO_MUSIC | NO_SIGNS;

struct FullPoolCase {
    const char* what;
    int16_t area, set;
    int32_t kind, slot;
    double x, y;
    int16_t parameter;
    int32_t room;  // free part slots, fewer than the routine takes
    bool on_cell;  // placed by the map at the cell of (x, y)
    bool counted;  // counted toward the area's end, the last one left
    uint8_t also;  // AlsoChecked
};

const FullPoolCase CASES[] = {
    {"set 0 walker",              1, 0,  1, 200,  176,  240, 0,  2, true,  false, 0},
    {"set 0 large walker",        1, 0,  2, 200,  336,  240, 0,  5, true,  false, 0},
    {"set 0 bomb",                1, 0,  5, 300,  176,  240, 0,  0, true,  false, 0},
    {"set 0 emplacement",         1, 0,  6, 200,  400,  208, 0,  0, false, false, 0},
    {"set 0 grenadier",           1, 0,  8, 200,  400,  240, 0,  0, false, false, 0},
    {"set 0 mine",                1, 0, 15, 200,  336,  240, 0,  0, true,  false, 0},
    {"set 1 heavy walker",       14, 1, 14, 200,  176,  240, 0,  3, true,  false, 0},
    {"set 2 spider",              1, 2,  3, 200,  336,  240, 0,  0, true,  false, 0},
    {"set 3 heavy walker 3",     38, 3,  3, 200,  176,  240, 0,  3, true,  false, 0},
    {"set 3 heavy walker 4",     38, 3,  4, 200,  176,  240, 0,  3, true,  false, 0},
    {"set 3 heavy walker 11",    38, 3, 11, 200,  176,  240, 0,  3, true,  false, 0},
    {"area 1 carrier 24",         1, 0, 24, 200,  320,  240, 0,  0, false, false, 0},
    {"area 1 carrier 25",         1, 0, 25, 200,  320,  240, 0,  0, false, false, NO_RIDE},
    {"area 1 carrier 26",         1, 0, 26, 200,  320,  240, 0,  0, false, false, NO_RIDE},
    {"area 2 vehicle",            2, 0, 26, 200,  320,  240, 0,  0, false, false, NO_RIDE},
    {"area 4 boss",               4, 0, 25, 200,  304,   60, 0,  3, false, false, NO_BOSS},
    {"area 5 cannon",             5, 0, 25, 200,  320,   80, 0,  0, false, false, 0},
    {"area 7 bridge span",        7, 0, 24, 300,  240,  176, 0,  0, true,  false, 0},
    {"area 7 boss",               7, 0, 25, 200,  300,  500, 0,  0, false, false, NO_SIGNS},
    {"area 11 mech",             11, 0, 24, 200,  560,  304, 0,  0, false, false, NO_BOSS},
    {"area 12 carrier 24",       12, 0, 24, 200,  320,  240, 0,  0, false, false, 0},
    {"area 12 carrier 25",       12, 0, 25, 200,  320,  240, 0,  0, false, false, NO_RIDE},
    {"area 13 carrier",          13, 1, 24,  10,  300,  100, 0,  0, false, false, 0},
    {"area 15 boss",             15, 1, 24, 200,  450,  368, 0, 10, false, false, NO_BOSS},
    {"area 21 boss",             21, 1, 24, 200,  450,  368, 0,  5, false, false, NO_BOSS},
    {"area 25 fighter",          25, 2, 29, 200, 1200,  100, 0,  0, false, false, 0},
    {"area 26 crane carriage",   26, 2, 24, 400,  200,  120, 0,  0, false, false, 0},
    {"area 26 closing blast",    26, 2, 26, 402,  336,  496, 0,  0, true,  false, NO_RIDE},
    {"area 29 fortress",         29, 2, 25, 188,  300,  100, 0,  0, false, true,  NO_BOSS},
    {"area 29 fortress, room 6", 29, 2, 25, 188,  300,  100, 0,  6, false, true,  NO_MUSIC},
    {"area 31 belt 0",           31, 2, 24, 400,  320,  200, 0,  0, false, false, 0},
    {"area 31 belt 6",           31, 2, 24, 400,  320,  200, 6,  0, false, false, 0},
    {"area 32 boss",             32, 2, 25, 300,  304,  120, 0,  0, false, false, NO_BOSS},
    {"area 35 boss",             35, 2, 24, 400, 1296,  832, 0,  1, false, false, NO_BOSS},
    {"area 36 carrier",          36, 2, 25, 200,  320,  240, 0,  0, false, false, NO_RIDE},
    {"area 37 boss",             37, 3, 25, 300,  300,  300, 0,  5, false, true,  NO_BOSS},
    {"area 39 boss",             39, 3, 24, 400,  900,  400, 0,  0, false, true,  NO_BOSS},
    {"area 39 boss, room 9",     39, 3, 24, 400,  900,  400, 0,  9, false, true,  NO_BOSS},
    {"area 40 boss",             40, 3, 30, 300, 7000, 3000, 0,  0, false, true,  NO_BOSS},
    {"area 40 boss, room 4",     40, 3, 30, 300, 7000, 3000, 0,  4, false, true,  NO_BOSS},
    {"area 40 mid boss",         40, 3, 28, 300, 7000, 3000, 0,  0, false, true,  NO_BOSS},
    {"area 40 mid boss, room 5", 40, 3, 28, 300, 7000, 3000, 0,  5, false, true,  NO_BOSS},
    {"area 42 first form",       42, 3, 24, 190, 1000, 2488, 0,  0, false, false, NO_SIGNS},
};

// The row's object as the map leaves it, in a world with nothing of a boss
// or an event around, the view centred on the object and the player far off
// the view (where a routine that works would reach for it).
ObjectRecord* place(const FullPoolCase& c)
{
    reset_hazard_world(MAP_MAX_COLUMNS, MAP_MAX_ROWS);
    area_number = c.area;
    standard_set = c.set;
    area_event_state = -1;
    final_scene_flag = 0;
    music_request = -1;
    boss_defeated = scroll_unlock_pending = 0;
    children_alive = c.counted ? 1 : 0;
    memset(info_indicators, 0, sizeof info_indicators);
    view_offset_x = 320.0 - c.x;
    view_offset_y = 200.0 - c.y;
    ObjectRecord* o = spawn_at(c.slot, c.kind, c.x, c.y, c.parameter);
    if (c.on_cell) {
        o->column = (int32_t)(c.x / 32);
        o->row = (int32_t)(c.y / 32);
    }
    o->counted = c.counted ? 1 : 0;
    return o;
}

int32_t live_objects()
{
    int32_t n = 0;
    for (const ObjectRecord& o : object_pool) n += o.state != STATE_FREE;
    return n;
}

int32_t live_indicators()
{
    int32_t n = 0;
    for (const InfoIndicatorRecord& r : info_indicators) n += r.state != 0;
    return n;
}

int16_t collision_before[MAP_MAX_ROWS][MAP_MAX_COLUMNS];
int16_t attribute_before[MAP_MAX_ROWS][MAP_MAX_COLUMNS];

TEST(FullPartPool, AnOwnerWithoutRoomForItsPartsGoesAndLeavesNothingBehind)
{
    for (const FullPoolCase& c : CASES) {
        SCOPED_TRACE(c.what);
        // With the pool empty the row's set-up works and takes more parts
        // than the full pool leaves it.
        ObjectRecord* o = place(c);
        update_object(o, c.slot);
        ASSERT_NE(o->state, STATE_FREE);
        ASSERT_GT(PART_POOL_SIZE - count_free_parts(), c.room);

        o = place(c);
        memcpy(collision_before, map_collision, sizeof collision_before);
        memcpy(attribute_before, map_attribute, sizeof attribute_before);
        fill_part_pool(c.room);
        update_object(o, c.slot);
        EXPECT_EQ(o->state, STATE_FREE);
        EXPECT_EQ(count_free_parts(), c.room) << "the parts it took go with it";
        EXPECT_EQ(live_objects(), 0);
        EXPECT_EQ(children_alive, 0) << "a lost owner must not hold the area open";
        EXPECT_EQ(memcmp(collision_before, map_collision, sizeof collision_before), 0);
        EXPECT_EQ(memcmp(attribute_before, map_attribute, sizeof attribute_before), 0);
        EXPECT_EQ(area_event_state, -1);
        EXPECT_EQ(final_scene_flag, 0);
        EXPECT_EQ(boss_defeated, 0);
        EXPECT_EQ(scroll_unlock_pending, 0);
        if (c.also & NO_RIDE) {
            EXPECT_EQ(ride_mode, 0);
        }
        if (c.also & NO_MUSIC) {
            EXPECT_EQ(music_request, -1);
        }
        if (c.also & NO_SIGNS) {
            EXPECT_EQ(live_indicators(), 0);
            EXPECT_EQ(boss_bar_visible, 0);
        }
    }
    clear_part_pool();
}

}  // namespace
