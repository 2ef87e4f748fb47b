// Area 43: the closing scene played through the object dispatcher on both
// endings, to the frame that ends the area; and the area still ends when a
// full pool keeps the scene from running.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/balance.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/achievements.h"
#include "front/sound.h"
#include "platform/store.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t SCRIPT = 24, MECH = 25, CLOUD = 26, FLASH = 27, AREA43_NOISE = 30;
constexpr int SCRIPT_SLOT = 10, MECH_SLOT = 11;

class Area43Scene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the trailing X's in place, so the template must be a writable char
        // array rather than a string literal; a null return means no directory was made, and the
        // fixture stops there.
        char dir[] = "/tmp/area43_test_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        scratch = dir;
        old_cwd = std::filesystem::current_path().string();
        // Changing into the scratch directory before creating "option" and setting the store path
        // makes the relative path "option/store.dat" land inside the temporary directory.
        std::filesystem::current_path(scratch);
        std::filesystem::create_directory("option");
        store_set_file_path("option/store.dat");
        SteamAPI_Init();
        // Stats are requested in SetUp so that achieved() can query achievements in every test.
        SteamUserStats()->RequestCurrentStats();
        reset_scene();
    }
    void TearDown() override
    {
        SteamAPI_Shutdown();
        // The old working directory is restored before remove_all, so the scratch directory is not
        // removed while it is still the current one.
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(scratch);
    }
    static void reset_scene()
    {
        reset_world(25, 15);
        area_number = 43;
        standard_set = 3;
        area_event_state = -1;
        clear_timer = 0;
        map_fg_visible = 1;
        map_bg_width = 4;
        map_bg_height = 3;
        // Both grids are filled with 7, so the HARD test can tell cells set to -1 inside the 4 by
        // 3 background from cells left at 7 outside it. For example, grid_a[2][3] lies inside,
        // while grid_a[3][0] lies outside because row 3 is not below the height 3.
        for (int r = 0; r < BG_GRID_ROWS; r++)
            for (int c = 0; c < BG_GRID_COLUMNS; c++) map_bg_grid_a[r][c] = map_bg_grid_b[r][c] = 7;
        se_volume = 100;
        se_handles[SE_CITY_COLLAPSE] = se_handles[SE_FLY_AWAY] = 1;
        // Every request and cooldown counter is cleared, so a set se_requests entry can only come
        // from the scene under test.
        for (int i = 0; i < SE_SLOT_COUNT; i++) se_requests[i] = se_cooldowns[i] = 0;
    }
    void place_scene()
    {
        // place_scene stores the returned records so the tests can read the script object and the
        // mech directly.
        script = place(SCRIPT_SLOT, SCRIPT, 320, 100);
        mech = place(MECH_SLOT, MECH, 300, 200);
    }
    static ObjectRecord* place(int slot, int32_t kind, double x, double y)
    {
        return new_object_in_slot(slot, kind, x, y, 0);
    }
    // Runs frames until the area is cleared; the number of frames run.
    static int run_until_cleared(int limit)
    {
        // If the area never clears, the loop stops at limit and returns limit, so callers check
        // area_cleared or compare the returned count.
        int f = 0;
        while (area_cleared != 1 && f < limit) {
            run_world_frame();
            f++;
        }
        return f;
    }
    // The default state of -1 matches any state that is not free; a non-negative state also
    // requires that exact state.
    static int count(int32_t kind, int16_t state = -1)
    {
        int n = 0;
        for (const ObjectRecord& o : object_pool)
            if (o.state != STATE_FREE && o.kind == kind && (state < 0 || o.state == state)) n++;
        return n;
    }
    static ObjectRecord* find(int32_t kind)
    {
        // Returns the first matching record in pool order, or nullptr when there is none.
        for (ObjectRecord& o : object_pool)
            if (o.state != STATE_FREE && o.kind == kind) return &o;
        return nullptr;
    }
    static bool achieved(int32_t index)
    {
        bool a = false;
        // This is false when GetAchievement itself fails, as well as when the achievement is not
        // set.
        return SteamUserStats()->GetAchievement(achievement_names[index], &a) && a;
    }
    std::string scratch, old_cwd;
    ObjectRecord* script = nullptr;
    ObjectRecord* mech = nullptr;
};

TEST_F(Area43Scene, BelowHardTheWreckFallsExplodesAndTheCityEndsTheArea)
{
    difficulty = DIFFICULTY_NORMAL;
    place_scene();
    // On the first frame the NORMAL path sets ride_mode to 2 and lifts the script object 64 above
    // where it was placed.
    run_world_frame();
    EXPECT_EQ(ride_mode, 2);
    EXPECT_DOUBLE_EQ(script->y, 100.0 - 64.0);
    // Falling: 0.4 to the left, 0.64 down gaining 0.015 a tick, turning.
    double y = script->y, vy = 0.64;
    for (int t = 1; t <= 10; t++) {
        run_world_frame();
        // The model moves by vy and then adds the step. The float literal widens to a double
        // slightly off 0.015, so the expectation sums that same value each tick.
        y += vy;
        vy += 0.015f;
    }
    // Ten ticks at 0.4 to the left give 4 px, and the angle drops by 0.8 a tick, giving 8.
    EXPECT_NEAR(script->x, 320.0 - 4.0, 1e-9);
    EXPECT_NEAR(script->y, y, 1e-9);
    EXPECT_NEAR(script->angle_f, 992.0 - 8.0, 1e-9);

    // It hits the bottom on the frame it passes the view's y 400, not before.
    double above = script->y;
    ASSERT_TRUE(wait_until(
        1000, "the wreck never hit the bottom", [&] { return script->state != STATE_ACTIVE; },
        [&] {
            // The y from before each frame is kept, so that on the frame the state changes the
            // test can check it was at or above 400 before and below it after.
            above = script->y;
            run_world_frame();
        }));
    ASSERT_EQ(script->state, 3);
    // With the view offset at 0, the view's y 400 is world y 400.
    ASSERT_EQ(view_offset_y, 0.0);
    EXPECT_LE(above, 400.0);
    EXPECT_GT(script->y, 400.0);
    // One more frame takes the wreck from state 3 to 4, which starts the shake and places the
    // cloud and the flash.
    run_world_frame();
    EXPECT_EQ(script->state, 4);
    EXPECT_EQ(shake_length, 64);  // the impact shakes the view
    ObjectRecord* cloud = find(CLOUD);
    ObjectRecord* flash = find(FLASH);
    ASSERT_TRUE(cloud && flash);
    // A slot at or past OBJECT_LAYER_FIRST[n] shows which drawing layer the object was placed in.
    EXPECT_GE(cloud->slot, OBJECT_LAYER_FIRST[2]);
    EXPECT_GE(flash->slot, OBJECT_LAYER_FIRST[3]);
    EXPECT_EQ(cloud->list_b_count, 3);
    EXPECT_EQ(cloud->list_a_count, 2);
    EXPECT_EQ(part_pool[flash->list_b[0]].kind, 29);
    EXPECT_FALSE(achieved(ACH_KILLBOSS_4_5));
    // The achievement is unlocked only on the frame after the explosion, the same frame the script
    // object's frame becomes -1.
    run_world_frame();
    EXPECT_EQ(script->frame, -1);
    EXPECT_TRUE(achieved(ACH_KILLBOSS_4_5));

    // noise_at is the frame count when the noise object first appears; the area clears exactly 32
    // frames after that.
    int noise_at = -1, f = 0;
    while (area_cleared != 1 && f < 1000) {
        run_world_frame();
        f++;
        if (noise_at < 0 && find(AREA43_NOISE)) noise_at = f;
    }
    ASSERT_EQ(area_cleared, 1);
    EXPECT_EQ(clear_timer, 159);
    ASSERT_GT(noise_at, 0);
    EXPECT_EQ(f - noise_at, 32);
    EXPECT_EQ(find(AREA43_NOISE)->list_b_count, 30);
    EXPECT_EQ(area_event_state, 1);
    EXPECT_EQ(count(CLOUD), 0);
    EXPECT_EQ(count(28, STATE_ACTIVE) + count(29, STATE_ACTIVE), 0);
    EXPECT_EQ(shake_active, 0);
}

// Every eighth tick of its fall the wreck gives off two smoke puffs (the
// dark and the light kind) within 4 px of where it has moved, drifting
// up-left at 80 to 119 sixtieths of a pixel a frame.
TEST_F(Area43Scene, FallingWreckPuffsTwoSmokesEveryEighthTick)
{
    difficulty = DIFFICULTY_NORMAL;
    place_scene();
    run_world_frame();
    // Every effect is marked free, so a new puff shows up as a slot whose state goes from 0 to
    // non-zero across a frame.
    for (EffectRecord& e : effect_pool) e.state = 0;
    std::vector<int32_t> puff_ticks;
    for (int f = 0; f < 40; f++) {
        std::vector<int32_t> was(EFFECT_POOL_SIZE);
        for (int k = 0; k < EFFECT_POOL_SIZE; k++) was[k] = effect_pool[k].state;
        // The tick is read before the frame, so the puff ticks 8, 16 and so on are the counts the
        // wreck had going into the frame that made them.
        int32_t tick = script->ticks;
        run_world_frame();
        const double x = script->x, y = script->y;
        std::vector<int32_t> kinds;
        for (int k = 0; k < EFFECT_POOL_SIZE; k++) {
            const EffectRecord& e = effect_pool[k];
            // An effect counts as new only if it was free before the frame and is live after it.
            if (was[k] != 0 || e.state == 0) continue;
            kinds.push_back(e.kind);
            EXPECT_GE(k, EFFECT_LAYER_FIRST[1]) << "puffs drawn on the middle layer";
            EXPECT_LT(k, EFFECT_LAYER_FIRST[2]) << "puffs drawn on the middle layer";
            EXPECT_LE(std::fabs(e.x - x), 4.0) << "puff across, tick " << tick;
            EXPECT_LE(std::fabs(e.y - y), 4.0) << "puff up or down, tick " << tick;
            EXPECT_GE(e.speed, 80.0 / 60.0 - 1e-9) << "puff speed";
            EXPECT_LE(e.speed, 119.0 / 60.0 + 1e-9) << "puff speed";
            EXPECT_GE(e.angle, 736) << "puff heading";
            EXPECT_LE(e.angle, 800) << "puff heading";
        }
        if (kinds.empty()) continue;
        // Sorting makes the check independent of which slot each kind landed in.
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<int32_t>{2, 3})) << "puffs at tick " << tick;
        puff_ticks.push_back(tick);
    }
    // Forty frames starting from tick 0 give five puffs, on ticks 8 through 40.
    EXPECT_EQ(puff_ticks, (std::vector<int32_t>{8, 16, 24, 32, 40}));
}

TEST_F(Area43Scene, HardShowsTheStillPictureAndTheMechEndsTheArea)
{
    difficulty = DIFFICULTY_HARD;
    place_scene();
    run_world_frame();
    // On HARD the first frame hides the foreground and sets the background cells inside
    // map_bg_width by map_bg_height to -1.
    EXPECT_EQ(map_fg_visible, 0);
    EXPECT_EQ(map_bg_grid_a[2][3], -1);
    EXPECT_EQ(map_bg_grid_b[0][0], -1);
    EXPECT_EQ(map_bg_grid_a[3][0], 7);   // outside the map's background size
    EXPECT_EQ(script->frame, 1);
    EXPECT_DOUBLE_EQ(script->x, 320.0);
    EXPECT_DOUBLE_EQ(script->y, 200.0);
    ObjectRecord* city = nullptr;
    for (ObjectRecord& o : object_pool)
        if (o.state != STATE_FREE && o.kind == SCRIPT && o.slot != SCRIPT_SLOT) city = &o;
    ASSERT_TRUE(city);
    EXPECT_EQ(city->frame, 2);
    EXPECT_DOUBLE_EQ(city->x, 320.0);
    // The mech is moved 128 to the left and 64 up from where it was placed.
    EXPECT_DOUBLE_EQ(mech->x, 300.0 - 128.0);
    EXPECT_DOUBLE_EQ(mech->y, 200.0 - 64.0);

    run_world_frame();
    EXPECT_EQ(count(31) + count(32), 21);
    std::vector<int> first_slots;
    // Kind and place around the centre where they were put; image, spin in
    // tenths a tick, and drift heading (-1 none) once each has run.
    std::vector<std::vector<int>> first;
    for (const ObjectRecord& o : object_pool) {
        if (o.state != STATE_FREE && (o.kind == 31 || o.kind == 32)) {
            first_slots.push_back(o.slot);
            // Each row starts with the slot so the record can be found again after the next frame;
            // the slot is removed before the comparison.
            first.push_back({o.slot, o.kind, (int)std::lround(o.x - 320.0), (int)std::lround(o.y - 200.0)});
        }
    }
    run_world_frame();
    for (std::vector<int>& row : first) {
        const ObjectRecord& o = object_pool[row[0]];
        row.erase(row.begin());
        // The spin, aux_d3 in tenths, is recorded only for kind 31; the heading is -1 for a record
        // with no velocity.
        row.insert(row.end(), {o.frame, o.kind == 31 ? (int)std::lround(o.aux_d3 * 10.0) : 0,
                               (o.vx != 0.0 || o.vy != 0.0) ? (int)o.angle_f : -1});
    }
    // Rows sort by kind and then by offset, so the expectation does not depend on the order of
    // slots in the pool.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::vector<int>>{
                         {31, -275, 52, 1, -3, -1},    {31, -262, 44, 0, -6, 928},
                         {31, -155, 0, 1, -6, 832},    {31, -147, 41, 0, 6, 960},
                         {31, -143, 22, 1, -6, 896},   {31, -130, -130, 0, -3, 768},
                         {31, -100, -104, 0, -6, 768}, {31, -60, -33, 1, 3, -1},
                         {31, -49, 23, 0, -6, 960},    {31, -31, -145, 0, -3, 880},
                         {31, -24, -40, 1, 6, 832},    {31, 23, -40, 1, 6, 960},
                         {31, 26, -97, 0, 3, 900},     {31, 39, -108, 0, 6, 768},
                         {31, 128, -139, 1, 6, 960},   {31, 196, -142, 0, -6, 0},
                         {32, -254, 63, 1, 0, -1},     {32, -212, 63, 0, 0, -1},
                         {32, -114, -65, 0, 0, -1},    {32, -88, 0, 2, 0, -1},
                         {32, -46, -86, 1, 0, -1}}))
        << "the first batch of plumes (31) and burning spots (32)";
    for (int t = 3; t <= 64; t++) run_world_frame();
    // By frame 64 there are ten more objects of kinds 31 and 32, all of them kind-31 plumes in
    // slots not used by the first batch.
    EXPECT_EQ(count(31) + count(32), 31);
    // The second batch of plumes, where they were placed around the centre.
    std::vector<std::pair<int, int>> second;
    for (const ObjectRecord& o : object_pool)
        if (o.state != STATE_FREE && o.kind == 31 &&
            std::find(first_slots.begin(), first_slots.end(), o.slot) == first_slots.end())
            second.emplace_back((int)std::lround(o.x - 320.0), (int)std::lround(o.y - 200.0));
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, (std::vector<std::pair<int, int>>{{-242, 64}, {-157, 21}, {-135, 20}, {-123, 42},
                                                        {-80, -84}, {-34, -60}, {29, -188}, {33, -70},
                                                        {118, -149}, {236, -142}}));

    // The mech hangs tiny until its jet fires at tick 96, then flies out.
    int jet_requests = 0;
    ASSERT_TRUE(wait_until(
        400, "the mech never flew out", [&] { return mech->state != STATE_ACTIVE; },
        [&] {
            // The tick is read before the update, so a sound request raised during that update is
            // tied to the tick of 96.
            int32_t tick = mech->ticks;
            if (tick <= 96) {
                EXPECT_DOUBLE_EQ(mech->scale, 5.0);
            }
            // Only the mech is stepped here; the rest of the world does not advance while it flies
            // out.
            update_object(mech, MECH_SLOT);
            if (se_requests[SE_FLY_AWAY]) {
                EXPECT_EQ(tick, 96);
                jet_requests++;
                // The request is cleared after it is counted, so a request left from an earlier
                // step is never counted twice.
                se_requests[SE_FLY_AWAY] = 0;
            }
        }));
    EXPECT_EQ(jet_requests, 1);
    EXPECT_EQ(mech->ticks, 235) << "the tick it is 200 px out of the view";
    EXPECT_EQ(mech->state, 3);
    EXPECT_EQ(area_cleared, 0);
    // After the mech leaves, 33 world frames pass before the area clears.
    EXPECT_EQ(run_until_cleared(100), 33);
    EXPECT_EQ(clear_timer, 159);
    EXPECT_FALSE(achieved(ACH_KILLBOSS_4_5));
}

// From tick 97 the mech speeds away left (faster below HARD) and down, and
// grows ever faster.
TEST_F(Area43Scene, MechFliesAwayLeftAndDownGrowingEverFaster)
{
    for (int16_t d : {DIFFICULTY_NORMAL, DIFFICULTY_HARD}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        // The scene is reset for each difficulty because all of its state lives in globals.
        reset_scene();
        difficulty = d;
        place_scene();
        run_world_frame();
        ASSERT_TRUE(wait_until(
            200, "the mech never reached its tick 106", [&] { return mech->ticks >= 106; },
            [&] { update_object(mech, MECH_SLOT); }));
        const double x = mech->x, y = mech->y, scale = mech->scale;
        // Going into this step the velocity is -9 times the acceleration. The position moves by
        // that value and the velocity then becomes -10 times it. On NORMAL this means x moves by
        // -0.54 and vx becomes -0.6.
        update_object(mech, MECH_SLOT);  // its 10th step
        const double ax = d >= DIFFICULTY_HARD ? 0.04 : 0.06;
        EXPECT_NEAR(mech->x - x, -9 * ax, 1e-9);
        EXPECT_NEAR(mech->y - y, 9 * 0.04, 1e-9);
        EXPECT_NEAR(mech->scale - scale, 9 * 0.015, 1e-9);
        EXPECT_NEAR(mech->vx, -10 * ax, 1e-9);
        // Its jet flame grows with it, at three quarters of its scale.
        run_world_frame();
        const PartRecord& jet = part_pool[mech->list_a[0]];
        EXPECT_DOUBLE_EQ(jet.scale, mech->scale * 0.75);
        EXPECT_DOUBLE_EQ(jet.angle, d >= DIFFICULTY_HARD ? 960.0 : 0.0);
    }
}

// When the scene cannot run for a full pool, the area still ends.
TEST_F(Area43Scene, AreaEndsWhenAFullPoolStopsTheScene)
{
    enum Fill { PARTS_AT_ONCE, PARTS_AFTER_SET_UP, TOP_LAYER };
    struct Case {
        const char* what;
        int16_t difficulty;
        Fill fill;
    };
    const Case cases[] = {{"no part for the mech's jet", DIFFICULTY_INSANE, PARTS_AT_ONCE},
                          {"no part for the mech's jet", DIFFICULTY_HARD, PARTS_AT_ONCE},
                          {"no slot for the city", DIFFICULTY_EASY, TOP_LAYER},
                          {"no part for the city", DIFFICULTY_NORMAL, PARTS_AFTER_SET_UP}};
    auto fill_parts = [] {
        // Every free part is marked with state 4, so no part can be taken until clear_part_pool
        // frees them again at the end of the case.
        for (PartRecord& p : part_pool)
            if (p.state == STATE_FREE) p.state = 4;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ", difficulty " << c.difficulty);
        reset_scene();
        difficulty = c.difficulty;
        place_scene();
        // Kind 34 has no routine in this area: the fillers stand still.
        if (c.fill == TOP_LAYER)
            for (int s = OBJECT_LAYER_FIRST[3]; s < OBJECT_POOL_SIZE; s++) place(s, 34, 0, 0)->state = STATE_ACTIVE;
        if (c.fill == PARTS_AT_ONCE) fill_parts();
        run_world_frame();
        if (c.fill == PARTS_AT_ONCE) {
            // When no part can be had for the jet, the mech's record is freed on the first frame.
            EXPECT_EQ(mech->state, STATE_FREE);
        }
        // Filling the parts only after the first frame lets the set-up succeed and leaves the
        // later part that the city needs unavailable.
        if (c.fill == PARTS_AFTER_SET_UP) fill_parts();
        run_until_cleared(3000);
        EXPECT_EQ(area_cleared, 1);
        EXPECT_EQ(clear_timer, 159);
        // Freeing the parts before the next case means the filler parts do not carry over into it.
        clear_part_pool();
    }
}

}  // namespace
