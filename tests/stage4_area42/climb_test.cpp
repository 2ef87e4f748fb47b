// Area 42's climb: the terrain that rushes past, the closing flash holder,
// the timetable of the flight and the town backdrop layers, through the
// real object dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "core/camera.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage4/area42.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/area42_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

// Each test starts from a fresh area-42 world, and the hazard world is reset afterwards, because
// the map grids, view offset and area scratch values written here outlast a single test.
class Area42Climb : public ::testing::Test {
protected:
    void SetUp() override { reset_area42_world(); }
    void TearDown() override { reset_hazard_world(40, 10); }
};

// ---------------------------------------------------------------- terrain

TEST_F(Area42Climb, LastWallPieceOpensTheShaftAboveItselfOnly)
{
    set_area42_view(0.0, 900.0);
    for (int32_t r = 0; r < MAP_MAX_ROWS; r++)
        for (int32_t c = 4; c <= 6; c++) map_collision[r][c] = 1;
    // Columns 4 to 6 are solid in every row, so any opening must come from the wall itself. At x
    // 160 it opens column 5 only; the expected rows match 32-pixel rows, for example 1009.6 / 32 =
    // 31.55, which is row 31.
    ObjectRecord* wall = start_area42_object(400, AREA42_KIND_TERRAIN, 160.0, 1000.0, 1);
    EXPECT_EQ(wall->map_half_w, 0);
    EXPECT_EQ(wall->obj_class, CLASS_ORDINARY);
    // Counts the empty cells in column 5 from row 0 down to the first solid one. The result is the
    // depth of the opened shaft, not the total of empty cells.
    auto open_rows = [] {
        int32_t n = 0;
        while (n < MAP_MAX_ROWS && map_collision[n][5] == 0) n++;
        return n;
    };
    // The wall sinks 9.6 a frame from y 1000, so one update leaves it at 1009.6 and three leave it
    // at 1028.8.
    update_object(wall, 400);  // at y 1009.6: row 31
    EXPECT_EQ(open_rows(), 32);
    update_object(wall, 400);
    update_object(wall, 400);  // at y 1028.8: row 32
    EXPECT_EQ(open_rows(), 33);
    for (int32_t r = 33; r < MAP_MAX_ROWS; r++) EXPECT_EQ(map_collision[r][5], 1) << r;
    // A sum of 2 means both neighbouring columns are still solid in every row.
    for (int32_t r = 0; r < MAP_MAX_ROWS; r++) EXPECT_EQ(map_collision[r][4] + map_collision[r][6], 2);

    // Far below the map it opens the whole column, and no further.
    wall->y = 1.0e7;
    // A y far past the map must clamp to the last row. Then the whole column is open and column 6
    // is still untouched.
    update_object(wall, 400);
    EXPECT_EQ(open_rows(), MAP_MAX_ROWS);
    for (int32_t r = 0; r < MAP_MAX_ROWS; r++) EXPECT_EQ(map_collision[r][6], 1) << r;
}

// The platform variant breaks on the first frame its y reaches the level in area_scratch_b[0].
// Blasts appear only when that level lies inside the view.
TEST_F(Area42Climb, PlatformBreaksOnceOnTheBossBodyWithBlastsOnlyNearTheView)
{
    struct Case {
        double level;
        bool blasts;
    };
    // The view spans y 900-1300; the platform starts at 1000.
    for (const Case& c : {Case{1100.0, true}, Case{1500.0, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // SetUp runs again for each case so that the first case's shake, events and effects do not
        // leak into the second.
        SetUp();
        set_area42_view(300.0, 900.0);
        area_scratch_b[0] = c.level;
        ObjectRecord* p = start_area42_object(400, AREA42_KIND_TERRAIN, 608.0, 1000.0, 2);
        EXPECT_EQ(p->hp, SOLID_OBJECT_HP);
        EXPECT_EQ(p->map_half_w, 416);
        int32_t effects = count_live_effects();
        // Steps the platform until it leaves frame 2 or stops being active. The assert below then
        // tells a break apart from a freed object.
        ASSERT_TRUE(wait_until(
            200, "the platform never broke or was freed",
            [&] { return p->frame != 2 || p->state != STATE_ACTIVE; },
            [&] { update_object(p, 400); }));
        ASSERT_EQ(p->state, STATE_ACTIVE) << c.level;
        EXPECT_GE(p->y, c.level);
        // Starting at 1000 and falling 9.6 a frame, a level of 1100 is crossed on the 11th frame,
        // at 1105.6. That is inside [level, level + 9.6).
        EXPECT_LT(p->y, c.level + 9.6);
        EXPECT_EQ(p->frame, 3);
        EXPECT_EQ(p->map_half_w, 0);
        EXPECT_EQ(p->body_up, 0);
        EXPECT_EQ(p->obj_class, CLASS_ORDINARY);
        EXPECT_EQ(area_event_counter, 1);
        EXPECT_EQ(shake_length, 16);
        EXPECT_EQ(count_live_effects() > effects, c.blasts) << c.level;
        area_event_counter = 0;
        // A second update after the break must not raise the event counter again.
        update_object(p, 400);
        EXPECT_EQ(area_event_counter, 0);  // it strikes once
    }
}

TEST_F(Area42Climb, TerrainMovesDownTheScreenAtTheSameSpeedWhateverTheClimb)
{
    area_scratch_a[0] = 4.0;
    ObjectRecord* wall = start_area42_object(400, AREA42_KIND_TERRAIN, 160.0, 2800.0, 0);
    // The starting y is 2800 less the climb speed of 4.
    EXPECT_DOUBLE_EQ(wall->y, 2796.0);
    for (int32_t n = 0; n < 5; n++) {
        view_offset_y += 4.0;  // the view rises with the climb
        update_object(wall, 400);
    }
    // Y plus the view offset grows by 9.6 each frame, 48 over five frames, while the view itself
    // rises 4 a frame. So the wall's world motion makes up the difference to keep its screen speed
    // fixed.
    EXPECT_NEAR(wall->y + view_offset_y - (2796.0 - AREA42_VIEW_TOP), 5 * 9.6, 1e-9);
}

// ---------------------------------------------------------------- closing flash

TEST_F(Area42Climb, ClosingFlashCarriesItsExplosionFrom240FramesOnceAndForAll)
{
    ObjectRecord* holder = start_area42_object(200, AREA42_KIND_CLOSING_FLASH, 0.0, 0.0);
    EXPECT_EQ(holder->state, STATE_ACTIVE);
    EXPECT_EQ(holder->hit_mode, HIT_NEITHER);
    for (int32_t n = 1; n < 240; n++) update_object(holder, 200);
    EXPECT_EQ(holder->list_a_count, 0);
    update_object(holder, 200);
    ASSERT_EQ(holder->list_a_count, 2);
    int16_t first = holder->list_a[0], second = holder->list_a[1];
    EXPECT_EQ(part_pool[first].kind, AREA42_PART_SHOULDER);
    EXPECT_EQ(part_pool[first].image, AREA42_BIG_EXPLOSION_IMAGE);
    EXPECT_EQ(part_pool[second].image, AREA42_WHITE_OUT_IMAGE);
    EXPECT_DOUBLE_EQ(holder->x, AREA42_VIEW_LEFT + 320.0);
    EXPECT_DOUBLE_EQ(holder->y, AREA42_VIEW_TOP + 200.0);
    // Thirty more frames must neither add parts nor swap the two already held.
    for (int32_t n = 0; n < 30; n++) update_object(holder, 200);
    EXPECT_EQ(holder->list_a_count, 2);
    EXPECT_EQ(holder->list_a[0], first);
    EXPECT_EQ(holder->list_a[1], second);
    int32_t carried = 0;
    // Counts the live parts in the whole pool that name the holder as owner. This catches parts
    // made but never listed.
    for (const PartRecord& p : part_pool) carried += p.state != STATE_FREE && p.owner == holder;
    EXPECT_EQ(carried, 2);

    // The fade is skipped by setting the state directly, so the test only checks that a dying
    // holder is freed on its next update.
    holder->state = STATE_DYING;  // the white-out has faded
    update_object(holder, 200);
    EXPECT_EQ(holder->state, STATE_FREE);
}

// ---------------------------------------------------------------- timetable

struct Sent {
    // t is the timetable's clock on the frame the object appeared, and variant is read from the
    // new object's frame field.
    int32_t t, kind, variant, layer;
    double x, y;
};

// Runs the timetable for n frames and notes every object it sends (freed
// at once, so that they never run). t is its clock on that frame.
std::vector<Sent> run_timetable(ObjectRecord* tt, int32_t frames)
{
    std::vector<Sent> sent;
    for (int32_t n = 0; n < frames; n++) {
        // The clock is read before the update, so t is the tick the timetable acted on. While
        // grounded it is noted as 0.
        int32_t t = flight_mode ? tt->ticks : 0;
        update_object(tt, tt->slot);
        for (int32_t s = 0; s < OBJECT_POOL_SIZE; s++) {
            ObjectRecord& o = object_pool[s];
            // Only objects still in STATE_NEW were made this frame. Freeing them at once keeps
            // them from running or being noted again.
            if (o.state != STATE_NEW) continue;
            sent.push_back({t, o.kind, o.frame, object_layer_of_slot(s), o.x, o.y});
            o.state = STATE_FREE;
        }
    }
    return sent;
}

// Keeps the order in which objects were sent, and keeps duplicates. Two objects sent on the same
// frame give the same time twice.
std::vector<int32_t> times_of(const std::vector<Sent>& sent, int32_t kind, int32_t variant)
{
    std::vector<int32_t> out;
    for (const Sent& s : sent)
        if (s.kind == kind && s.variant == variant) out.push_back(s.t);
    return out;
}

// count times from `from`, `step` apart, each noted `each` times.
std::vector<int32_t> every(int32_t from, int32_t step, int32_t count, int32_t each = 1)
{
    std::vector<int32_t> out;
    // For example, every(245, 20, 15, 2) gives 245, 245, 265, 265, and so on up to 525, 525.
    for (int32_t k = 0; k < count; k++)
        for (int32_t e = 0; e < each; e++) out.push_back(from + step * k);
    return out;
}

TEST_F(Area42Climb, TimetableSendsTheClimbOnItsScheduleOnceTheBoosterHasDocked)
{
    for (uint8_t cleared : {0, 1}) {
        SCOPED_TRACE(cleared ? "area cleared" : "area not cleared");
        SetUp();
        area_cleared = cleared;
        ObjectRecord* tt = start_area42_object(200, AREA42_KIND_TIMETABLE, 0.0, 0.0);
        EXPECT_EQ(tt->frame, -1);
        // Before flight_mode is set, 700 frames send nothing. The timetable only places itself at
        // x 192, at the view top.
        EXPECT_TRUE(run_timetable(tt, 700).empty());
        double top = -view_offset_y;
        EXPECT_DOUBLE_EQ(tt->y, top);
        EXPECT_DOUBLE_EQ(tt->x, 192.0);

        flight_mode = 1;
        area_scratch_b[1] = -240.0;
        std::vector<Sent> sent = run_timetable(tt, 1000);
        int32_t rows = 0;
        for (const Sent& s : sent) {
            if (s.kind != AREA42_KIND_TOWN || s.layer != 1) continue;
            rows++;
            EXPECT_DOUBLE_EQ(s.y, top - 8.0);
            // Layer-1 town rows run across four columns 256 apart: 192, 448, 704, 960, then they
            // repeat.
            EXPECT_EQ(s.x, 192.0 + 256.0 * ((rows - 1) % 4));
        }
        // A cleared area sends no layer-1 rows. The terrain, silhouettes and clouds are checked in
        // both runs.
        EXPECT_EQ(rows, cleared ? 0 : 64);
        if (!cleared) {
            EXPECT_EQ(times_of(sent, AREA42_KIND_TOWN, 4), every(245, 20, 15, 2));
            EXPECT_EQ(times_of(sent, AREA42_KIND_TOWN, 0), every(545, 0, 1, 2));
        }
        std::vector<int32_t> walls = times_of(sent, AREA42_KIND_TERRAIN, 0);
        // Eighteen walls at 268, 288 and so on up to 608. The last wall follows at 628, and the
        // platforms come 60 apart from 448.
        EXPECT_EQ(walls, every(268, 20, 18));
        EXPECT_EQ(times_of(sent, AREA42_KIND_TERRAIN, 1), std::vector<int32_t>{628});
        EXPECT_EQ(times_of(sent, AREA42_KIND_TERRAIN, 2), every(448, 60, 4));
        for (const Sent& s : sent) {
            if (s.kind != AREA42_KIND_TERRAIN) continue;
            EXPECT_EQ(s.layer, 3);
            EXPECT_DOUBLE_EQ(s.x, s.variant == 2 ? 608.0 : 160.0);
            EXPECT_DOUBLE_EQ(s.y, top - 96.0);
        }
        for (int16_t v : {8, 9, 10})
            EXPECT_EQ(times_of(sent, AREA42_KIND_TOWN, v), std::vector<int32_t>{610}) << v;
        std::vector<int32_t> clouds = times_of(sent, AREA42_KIND_TOWN, 11);
        EXPECT_EQ(clouds, (std::vector<int32_t>{960, 960, 992, 992, 992}));
        // From the silhouettes' frame 610 onward, area_scratch_b[1] climbs 0.6 a frame.
        EXPECT_NEAR(area_scratch_b[1], -240.0 + 0.6 * (1000 - 610 + 1), 1e-6);

        // Grounded a moment, the clock starts again: only the silhouettes
        // and the clouds come back.
        flight_mode = 0;
        // One grounded frame restarts the clock. The walls and the variant-4 town rows are not
        // sent a second time.
        run_timetable(tt, 1);
        flight_mode = 1;
        sent = run_timetable(tt, 1000);
        EXPECT_EQ(times_of(sent, AREA42_KIND_TOWN, 8), std::vector<int32_t>{610});
        EXPECT_EQ(times_of(sent, AREA42_KIND_TOWN, 11).size(), 5u);
        EXPECT_TRUE(times_of(sent, AREA42_KIND_TERRAIN, 0).empty());
        EXPECT_TRUE(times_of(sent, AREA42_KIND_TOWN, 4).empty());
    }
}

TEST_F(Area42Climb, WhenTheClimbStopsTheNearBackgroundIsEmptiedOnce)
{
    ObjectRecord* tt = start_area42_object(200, AREA42_KIND_TIMETABLE, 0.0, 0.0);
    auto fill = [] {
        for (auto& row : map_bg_grid_b)
            for (int32_t& cell : row) cell = 7;
        map_fg_visible = 0;
    };
    fill();
    // Climb speed is still 0, but no climb has run yet, so nothing is emptied.
    update_object(tt, 200);  // not climbing yet
    EXPECT_EQ(map_bg_grid_b[3][3], 7);
    area_scratch_a[0] = 1.6;
    update_object(tt, 200);
    area_scratch_a[0] = 0.8;  // slowing, not yet stopped
    update_object(tt, 200);
    EXPECT_EQ(map_bg_grid_b[3][3], 7);
    area_scratch_a[0] = 0.0;
    // Only a stop after climbing empties the grid to -1 and shows the foreground.
    update_object(tt, 200);
    for (auto& row : map_bg_grid_b)
        for (int32_t cell : row) EXPECT_EQ(cell, -1);
    EXPECT_EQ(map_fg_visible, 1);

    fill();
    area_scratch_a[0] = 1.6;
    update_object(tt, 200);
    area_scratch_a[0] = 0.0;
    // A second stop after a second climb leaves the refilled grid and the hidden foreground as
    // they are: the emptying happens once.
    update_object(tt, 200);
    EXPECT_EQ(map_bg_grid_b[27][31], 7);
    EXPECT_EQ(map_fg_visible, 0);
}

// ---------------------------------------------------------------- town

TEST_F(Area42Climb, TownLayersSlideDownTheScreenByTheirDepthAndLeaveBelowIt)
{
    // Depth divides both the view offset and the climb speed for a layer. Margin is how far below
    // the 400-high view the layer may go before it is freed.
    struct Case {
        int16_t variant, depth;
        double x, y;  // placed at, from (192, the view top)
        double margin;
    };
    const double s = 9.6;  // the climb speed
    const double top = 128.0;  // where the view stands once the climb is over
    const Case cases[] = {
        {5, 2, 128.0, top - s / 2 - 512.0, 128.0},
        {8, 9, 240.0, top - s / 9 - 80.0, 448.0},
        {9, 6, 256.0, top - s / 6 - 120.0, 448.0},
        {10, 3, 320.0, top - s / 3 - 240.0, 448.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "town variant " << c.variant);
        SetUp();
        set_area42_view(0.0, top);
        area_scratch_a[0] = s;
        ObjectRecord* o = start_area42_object(10, AREA42_KIND_TOWN, 192.0, top, c.variant);
        EXPECT_EQ(o->parallax, c.depth);
        EXPECT_DOUBLE_EQ(o->x, c.x);
        // The starting y is top less one frame of parallax motion (s / depth) less the variant's
        // own offset. For variant 8 that is 128 − 1.0667 − 80.
        EXPECT_DOUBLE_EQ(o->y, c.y);
        EXPECT_EQ(o->hit_mode, HIT_NEITHER);
        auto screen_y = [&] { return o->y + view_offset_y / c.depth + shake_dy; };
        double before = screen_y();
        int32_t frames = 0;
        // The 5000-frame cap keeps a layer that never leaves from hanging the test.
        while (o->state == STATE_ACTIVE && frames < 5000) {
            double last = screen_y();
            view_offset_y += s;
            update_object(o, 10);
            frames++;
            // Ten frames at 9.6 make 96, divided by depth. Depth 2 moves 48 on screen.
            if (frames == 10) { EXPECT_NEAR(screen_y() - before, 96.0 / c.depth, 1e-6) << c.variant; }
            if (o->state == STATE_ACTIVE) {
                EXPECT_LE((int32_t)screen_y(), c.margin + 400.0);
            } else {
                // Once freed, the layer is checked at its last screen position, which was still
                // within the margin.
                EXPECT_LE((int32_t)last, c.margin + 400.0);
            }
        }
        EXPECT_EQ(o->state, STATE_FREE) << c.variant;
    }
}

TEST_F(Area42Climb, CloudsFallUntilTheirWorldHeightPasses656)
{
    set_area42_view(0.0, 128.0);
    ObjectRecord* cloud = start_area42_object(10, AREA42_KIND_TOWN, 256.0, -32.0, 11);
    EXPECT_DOUBLE_EQ(cloud->view_margin, 256.0);
    int32_t frames = 0;
    while (cloud->state == STATE_ACTIVE && frames < 100) {
        update_object(cloud, 10);
        frames++;
    }
    // At 12.8 a frame, 53 frames reach 646.4, still short of 656. The 54th frame passes it.
    EXPECT_EQ(frames, 54);  // -32 + 12.8 x 54 = 659.2
}

}  // namespace
