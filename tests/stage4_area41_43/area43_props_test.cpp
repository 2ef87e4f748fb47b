// Area 43: the closing blast's props one by one: the rising explosions'
// sizes, the smoke plumes and burning spots of the still picture, the cloud
// holder's picture layers, the white flash's volleys and the collapsing
// city's clock, driven through the real object and part dispatchers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "player/effects/effects.h"
#include "player/shake.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t CLOUD_HOLDER = 26, FLASH_HOLDER = 27, LARGE_BLAST = 28, SMALL_BLAST = 29;
constexpr int32_t PLUME = 31, BURNING = 32, NOISE = 30;
constexpr int HOLDER_SLOT = 10;

class Area43Props : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_world(25, 15);
        area_number = 43;
        standard_set = 3;
        area_event_state = -1;
        area_cleared = 0;
        clear_timer = 0;
        map_bg_width = 4;
        map_bg_height = 3;
        for (int r = 0; r < BG_GRID_ROWS; r++)
            for (int c = 0; c < BG_GRID_COLUMNS; c++) map_bg_grid_b[r][c] = 7;
    }
    static int count(int32_t kind, int32_t ticks = -1)
    {
        int n = 0;
        for (const ObjectRecord& o : object_pool)
            if (o.state != STATE_FREE && o.kind == kind && (ticks < 0 || o.ticks == ticks)) n++;
        return n;
    }
};

// Kind 28 takes its size from the y its spawner gave; kind 29 from its own
// first y, which is above 0 unless the view's top is far above the map.
TEST_F(Area43Props, RisingExplosionsTakeTheirSizeAndRiseAndGoOnTheirEighty8thTick)
{
    struct Case {
        int32_t kind;
        double spawn_y, view_y;
        int32_t bright, rise;
        double scale;
    };
    const Case cases[] = {
        {LARGE_BLAST, 0.0, 0.0, 244, 2, 75.0},
        {LARGE_BLAST, 100.0, 0.0, 218, 5, 160.0},
        {SMALL_BLAST, 0.0, 0.0, 252, 2, 125.0},
        {SMALL_BLAST, 0.0, 500.0, 255, 1, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " from y " << c.spawn_y
                                        << ", view at " << c.view_y);
        SetUp();
        view_offset_y = c.view_y;
        ObjectRecord* e = new_object_in_slot(HOLDER_SLOT, c.kind, 200.0, c.spawn_y, 0);
        e->scale = 100.0;
        run_object(e);
        EXPECT_EQ(e->bright, c.bright);
        EXPECT_EQ(e->phase, c.rise);
        EXPECT_DOUBLE_EQ(e->scale, c.scale);
        EXPECT_EQ(e->parallax, 4);
        EXPECT_NEAR(e->x, 200.0, 16.0);   // jittered by 16 either way
        double y = e->y;
        run_object(e, 10);
        EXPECT_DOUBLE_EQ(e->y, y - 10 * c.rise);
        EXPECT_EQ(e->frame, 2);  // stepped on ticks 0 and 8
        run_object(e, 77);       // through tick 87
        EXPECT_EQ(e->frame, 11);
        EXPECT_EQ(e->state, STATE_ACTIVE);
        run_object(e);
        EXPECT_EQ(e->state, STATE_FREE);
    }
}

// The variant's digits: units the image, tens a positive spin, hundreds a
// halved spin, 2 hundreds a plume that stays in place.
TEST_F(Area43Props, SmokePlumesDriftAndSpinByTheirVariantAndFadeIn)
{
    struct Case {
        int16_t variant;
        int16_t image;
        double spin, drift;
    };
    const Case cases[] = {
        {0, 0, -0.6, 0.3}, {11, 1, 0.6, 0.3}, {100, 0, -0.3, 0.3}, {211, 1, 0.3, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant);
        SetUp();
        ObjectRecord* p = new_object_in_slot(HOLDER_SLOT, PLUME, 300.0, 200.0, c.variant);
        p->angle_f = 0.0;  // drifting right
        run_object(p);
        EXPECT_EQ(p->frame, c.image);
        EXPECT_DOUBLE_EQ(p->aux_d3, c.spin);
        EXPECT_EQ(p->blend, 2);
        EXPECT_EQ(p->blend_param, 8);
        double angle = p->aux_d4;
        run_object(p, 31);
        EXPECT_NEAR(p->x, 300.0 + 32 * c.drift, 1e-9);
        EXPECT_DOUBLE_EQ(p->y, 200.0);
        EXPECT_EQ(p->blend_param, 255);
        double turned = p->aux_d4 - angle;
        if (turned > 512.0) turned -= 1024.0;
        if (turned < -512.0) turned += 1024.0;
        EXPECT_NEAR(turned, 31 * c.spin, 1e-9);
        EXPECT_EQ(p->angle, (int16_t)p->aux_d4);
    }
}

TEST_F(Area43Props, BurningSpotLoopsItsThreeFramesTenTicksEach)
{
    ObjectRecord* b = new_object_in_slot(HOLDER_SLOT, BURNING, 300.0, 200.0, 1);
    std::vector<int16_t> frames;
    for (int t = 0; t < 41; t++) {
        run_object(b);
        if (t % 10 == 0) frames.push_back(b->frame);
        if (t % 10 == 9) { EXPECT_EQ(b->frame, frames.back()) << t; }
    }
    EXPECT_EQ(frames, (std::vector<int16_t>{2, 0, 1, 2, 0}));
}

// Runs the holder until the part is freed; the tick the part had on the
// update that freed it, or -1.
int32_t tick_freed(ObjectRecord* holder, PartRecord* p, int32_t limit)
{
    for (int32_t n = 0; n < limit; n++) {
        int32_t t = p->ticks;
        run_object(holder);
        if (p->state == STATE_FREE) return t;
    }
    return -1;
}

TEST_F(Area43Props, CloudLayersPlayTheirImagesFadeAndGoOnTheirTicks)
{
    ObjectRecord* holder = new_object_in_slot(HOLDER_SLOT, CLOUD_HOLDER, 320.0, 0.0, 0);
    run_object(holder);
    EXPECT_DOUBLE_EQ(holder->y, 400.0);
    ASSERT_EQ(holder->list_b_count, 3);
    ASSERT_EQ(holder->list_a_count, 2);
    PartRecord* backdrop = &part_pool[holder->list_b[0]];
    PartRecord* blast = &part_pool[holder->list_b[1]];
    PartRecord* growing = &part_pool[holder->list_b[2]];
    PartRecord* slow = &part_pool[holder->list_a[0]];
    PartRecord* fast = &part_pool[holder->list_a[1]];
    // The flashes and clouds are added to the scene's light, the smoke drawn
    // over it.
    for (const PartRecord* p : {backdrop, blast, growing}) { EXPECT_EQ(p->blend, 1) << p->kind; }
    for (const PartRecord* p : {slow, fast}) { EXPECT_EQ(p->blend, 0) << p->kind; }
    // Each layer ran its set-up and its tick-0 step.
    EXPECT_EQ(backdrop->image, 1);
    EXPECT_DOUBLE_EQ(backdrop->y, 200.0);
    EXPECT_EQ(blast->image, 1);
    EXPECT_DOUBLE_EQ(blast->scale, 81.0);
    EXPECT_EQ(growing->image, 2);
    EXPECT_DOUBLE_EQ(slow->y, 280.0);
    run_object(holder);  // tick 1: the smoke starts to rise
    EXPECT_NEAR(slow->y, 280.0 - (0.9 - 0.0045), 1e-9);
    run_object(holder, 38);  // ticks 2-39
    EXPECT_EQ(backdrop->image, 4);
    EXPECT_EQ(backdrop->blend_param, 255);
    run_object(holder);  // tick 40
    EXPECT_EQ(backdrop->image, 5);
    EXPECT_EQ(backdrop->blend_param, 251);
    EXPECT_EQ(blast->image, 6);
    run_object(holder, 2);  // tick 42
    EXPECT_EQ(blast->image, 7);
    EXPECT_EQ(blast->blend_param, 251);
    EXPECT_DOUBLE_EQ(blast->scale, 80.0 + 43);
    EXPECT_EQ(tick_freed(holder, backdrop, 100), 103);
    EXPECT_EQ(tick_freed(holder, blast, 10), 105);
    // The growing cloud swells from tick 65: 4 a tick up to ten times.
    EXPECT_DOUBLE_EQ(growing->scale, 4.0 * (105 - 65 + 1));
    run_object(holder, 300);
    EXPECT_DOUBLE_EQ(growing->scale, 1000.0);
    // The smoke rose and grew ever slower for 200 ticks, then stopped.
    EXPECT_NEAR(slow->y, 280.0 - 89.55, 1e-6);
    EXPECT_NEAR(slow->scale, 79.6, 1e-6);
    EXPECT_NEAR(fast->y, 280.0 - 179.1, 1e-6);
    EXPECT_NEAR(fast->scale, 119.4, 1e-6);
    EXPECT_EQ(slow->state, STATE_ACTIVE);
    // The noise has come: the holder goes, and its layers with it.
    area_event_state = 1;
    run_object(holder);
    EXPECT_EQ(holder->state, STATE_FREE);
}

// The white flash fades in from tick 97 and sends its rising explosions on
// ticks 120, 150, 180 and from 256 every 16th tick; the city fades in from
// tick 49, clears the near background once opaque, collapses on counts 40,
// 60 and 80 and brings the noise on count 100.
TEST_F(Area43Props, WhiteFlashSendsItsVolleysAndTheCityCollapsesOnItsCount)
{
    ObjectRecord* holder = new_object_in_slot(HOLDER_SLOT, FLASH_HOLDER, 320.0, 0.0, 0);
    struct Volley {
        int32_t tick, kind, count;
    };
    std::vector<Volley> seen;
    PartRecord* flash = nullptr;
    PartRecord* city = nullptr;
    int32_t image_at[4] = {-1, -1, -1, -1};
    int32_t noise_at = -1, opaque_at = -1;
    for (int32_t t = 0; t <= 290; t++) {
        run_world_frame();
        if (t == 0) {
            ASSERT_EQ(holder->list_b_count, 2);
            flash = &part_pool[holder->list_b[1]];
            city = &part_pool[holder->list_b[0]];
            EXPECT_EQ(flash->kind, 28);
            EXPECT_EQ(flash->blend, 2) << "the flash fades in over the scene";
            EXPECT_EQ(city->blend, 2) << "the city fades in over the scene";
            EXPECT_DOUBLE_EQ(holder->y, 400.0);
            EXPECT_DOUBLE_EQ(city->x, 336.0);
            EXPECT_DOUBLE_EQ(city->y, 286.0);
        }
        for (int32_t kind : {LARGE_BLAST, SMALL_BLAST}) {
            int n = count(kind, 1);
            if (n == 0) continue;
            seen.push_back({t, kind, n});
            // Spread across the view: step * i - step / 2, each jittered by 16.
            std::vector<double> xs;
            for (const ObjectRecord& o : object_pool)
                if (o.state != STATE_FREE && o.kind == kind && o.ticks == 1) xs.push_back(o.x);
            std::sort(xs.begin(), xs.end());
            int32_t step = t == 120 ? 96 : t == 150 ? 104 : t == 180 ? 112 : 160;
            for (size_t i = 0; i < xs.size(); i++) {
                EXPECT_NEAR(xs[i], step * (double)i - step / 2, 16.0) << t << " " << i;
            }
        }
        if (t == 96) { EXPECT_EQ(flash->blend_param, 0); }
        if (t == 97) { EXPECT_EQ(flash->blend_param, 1); }
        if (t == 48) { EXPECT_EQ(city->blend_param, 0); }
        if (t == 49) { EXPECT_EQ(city->blend_param, 2); }
        if (opaque_at < 0 && city->blend_param == 255) {
            opaque_at = t;
            EXPECT_EQ(map_bg_grid_b[0][0], -1);
            EXPECT_EQ(map_bg_grid_b[2][3], -1);
        }
        if (city->image >= 1 && city->image <= 3 && image_at[city->image] < 0) {
            image_at[city->image] = t;
            EXPECT_EQ(shake_length, 32) << t;
        }
        if (noise_at < 0 && count(NOISE) > 0) noise_at = t;
    }
    const std::vector<std::vector<int32_t>> expected = {
        {120, SMALL_BLAST, 8}, {150, SMALL_BLAST, 7}, {180, LARGE_BLAST, 7},
        {256, LARGE_BLAST, 5}, {272, LARGE_BLAST, 5},  // 288's are freed at once: the noise has come
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); i++) {
        EXPECT_EQ(seen[i].tick, expected[i][0]) << i;
        EXPECT_EQ(seen[i].kind, expected[i][1]) << i;
        EXPECT_EQ(seen[i].count, expected[i][2]) << i;
    }
    EXPECT_EQ(opaque_at, 176);
    EXPECT_EQ(image_at[1], 176 + 39);
    EXPECT_EQ(image_at[2], 176 + 59);
    EXPECT_EQ(image_at[3], 176 + 79);
    EXPECT_EQ(noise_at, 176 + 99);
    EXPECT_EQ(city->image, 3);
    EXPECT_EQ(shake_active, 0);  // the noise stopped the shake
}

// The city sheds its debris on the count's beats, from count 25 on: a
// sliding set and a fixed set, each of the beat's five or four points.
TEST_F(Area43Props, CityShedsDebrisOnTheBeatsOfItsCount)
{
    ObjectRecord* holder = new_object_in_slot(HOLDER_SLOT, FLASH_HOLDER, 320.0, 0.0, 0);
    run_object(holder);
    PartRecord* city = &part_pool[holder->list_b[0]];
    city->blend_param = 255;
    city->ticks = 49;
    struct Beat {
        int32_t count;
        int32_t debris[3];  // effects of kinds 30, 31, 32
    };
    const Beat beats[] = {
        {24, {0, 0, 0}},  {25, {0, 0, 0}},  {28, {0, 0, 2 * 4}}, {30, {0, 2 * 4, 0}},
        {32, {2 * 5, 0, 2 * 5}}, {36, {0, 2 * 5, 2 * 4}}, {40, {2 * 4, 0, 2 * 5}},
        {48, {2 * 5, 2 * 5, 2 * 5}},
    };
    for (const Beat& b : beats) {
        for (EffectRecord& e : effect_pool) e.state = 0;
        city->bend = (int16_t)(b.count - 1);
        double slide = city->aux_d1;
        run_object(holder);
        ASSERT_EQ(city->bend, b.count);
        // The sliding set moves down 1.2 a tick once the count passes 24.
        EXPECT_NEAR(city->aux_d1 - slide, b.count > 24 ? 1.2 : 0.0, 1e-9) << b.count;
        for (int32_t k = 0; k < 3; k++) {
            int n = 0;
            for (const EffectRecord& e : effect_pool)
                if (e.state != 0 && e.kind == 30 + k) n++;
            EXPECT_EQ(n, b.debris[k]) << "count " << b.count << " kind " << 30 + k;
        }
    }
}

// The noise grid, spawned at world (80, 40), lays its 5 x 6 tiles of
// 160 x 80 from 32 higher, and on its first running tick sets the area's
// event state.
TEST_F(Area43Props, NoiseGridCoversTheViewFrom32AboveItsSpawnPoint)
{
    ObjectRecord* g = new_object_in_slot(HOLDER_SLOT, NOISE, 80.0, 40.0, 0);
    run_object(g);
    EXPECT_DOUBLE_EQ(g->y, 8.0);
    ASSERT_EQ(g->list_b_count, 30);
    const PartRecord& last = part_pool[g->list_b[29]];
    EXPECT_DOUBLE_EQ(last.offset_x, 640.0);
    EXPECT_DOUBLE_EQ(last.offset_y, 400.0);
    EXPECT_EQ(area_event_state, -1);
    run_object(g);
    EXPECT_EQ(area_event_state, 1);
}

}  // namespace
