// Area 8: the dispenser of one missile carrier, the scaffolds that give way
// (and the event they start), the distant cliffs with their bombing
// schedule, the bombers, bombs and explosions.
#include <cmath>
#include <utility>
#include <vector>

#include "core/angles.h"
#include "core/camera.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/game_state.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/shake.h"
#include "stage1_bridges/bridges_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t DISPENSER = 26, SCAFFOLD = 27, CLIFF_SPAWNER = 28, CLIFF = 29;
constexpr int32_t BIG_EXPLOSION = 30, BOMBER = 31, BOMB = 32, BOMB_BLAST = 33;

class Area8 : public BridgeWorld {
protected:
    void SetUp() override
    {
        BridgeWorld::SetUp();
        enter_area(8);
    }
};

TEST_F(Area8, DispenserReleasesOneCarrierAfterItsDelay)
{
    struct Case {
        int16_t units;       // spawn parameter: delay in units of 160 frames
        uint8_t cleared;
        int32_t frames;      // frames until it is gone
        bool releases;
    };
    const Case cases[] = {{0, 0, 2, true}, {2, 0, 321, true}, {1, 1, 161, false}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "delay units " << c.units << " cleared "
                                        << (int)c.cleared);
        area_cleared = c.cleared;
        // In layer 2 after the carrier's slot: the carrier is not yet set up
        // when the frame ends.
        ObjectRecord* d = spawn_at(300, DISPENSER, 400, 100, c.units);
        run_world_frames(c.frames - 1);
        EXPECT_EQ(d->state, STATE_ACTIVE);
        run_world_frame();
        EXPECT_EQ(d->state, STATE_FREE);
        ObjectRecord* carrier = find_object(11, OBJECT_LAYER_FIRST[2]);
        ASSERT_EQ(carrier != nullptr, c.releases);
        if (!carrier) continue;
        EXPECT_EQ(carrier->slot, OBJECT_LAYER_FIRST[2]);
        EXPECT_EQ(carrier->map_flag, 1);
        EXPECT_EQ(carrier->angle, 256);
        EXPECT_DOUBLE_EQ(carrier->angle_f, 256.0);
        EXPECT_DOUBLE_EQ(carrier->x, 400.0);
    }
}

TEST_F(Area8, ScaffoldIsASolidPlatform)
{
    ObjectRecord* s = spawn_at_cell(400, SCAFFOLD, 10, 5, 0);
    run_world_frame();
    ASSERT_EQ(s->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(s->y, 5 * 32 + 16 + 64.0);
    EXPECT_EQ(s->obj_class, CLASS_SOLID);
    ASSERT_GE(s->solid_index, 0);
    EXPECT_EQ(solid_object_list[s->solid_index], 400);
    EXPECT_EQ(s->map_up, 80);
    EXPECT_EQ(s->map_down, 96);
    EXPECT_EQ(s->body_half_w, 48);
    EXPECT_DOUBLE_EQ(s->cull_margin, -1.0);
    EXPECT_DOUBLE_EQ(s->known_y, s->y);
    run_world_frames(30);
    EXPECT_EQ(s->phase, 0);  // nobody on it: it stands
}

TEST_F(Area8, ScaffoldGivesWayAndFarEnoughInStartsTheEvent)
{
    struct Case {
        int32_t column;
        int16_t variant;
        bool by_child;      // an object it spawned is still listed, not the player
        int16_t event;      // area_event_state afterwards
    };
    const Case cases[] = {
        {163, 0, false, -1}, {164, 1, false, 0}, {170, 2, true, 0}};
    for (const Case& c : cases) {
        widen_world(200, 30);
        SCOPED_TRACE(testing::Message() << "column " << c.column << " variant " << c.variant);
        ObjectRecord* s = spawn_at_cell(400, SCAFFOLD, c.column, 10, c.variant);
        view_offset_x = -(c.column * 32.0 - 320);
        view_offset_y = -100.0;
        run_world_frame();
        ObjectRecord* child = spawn_at(300, 20, 0, 0, 0);  // a kind with no routine
        if (c.by_child) child->parent_id = 400;
        else player_platform = 400;
        run_world_frame();
        player_platform = -1;
        child->state = STATE_FREE;
        EXPECT_EQ(s->phase, 1);
        EXPECT_EQ(area_event_state, c.event);
        EXPECT_EQ(shake_length, 64);
        EXPECT_EQ(se_request_count(SE_CRUMBLE), 1);
        bool bursts = c.variant == 1;
        EXPECT_EQ(s->frame, bursts ? 2 : c.variant);
        EXPECT_EQ(count_effects(19), bursts ? 12 : 0);
        EXPECT_EQ(count_objects(SCAFFOLD), bursts ? 3 : 1);
        if (bursts) {
            ObjectRecord* half = find_object(SCAFFOLD, 568);
            ASSERT_NE(half, nullptr);
            EXPECT_EQ(half->frame, 3);
            EXPECT_DOUBLE_EQ(half->x, s->x - 48);
            run_world_frame();
            EXPECT_EQ(half->hit_mode, HIT_NEITHER);
        }
        double y0 = s->y;
        run_world_frames(50);
        EXPECT_DOUBLE_EQ(s->vy, 4.8);
        EXPECT_GT(s->y, y0 + 100.0);
        run_world_frames(100);
        EXPECT_EQ(s->state, STATE_FREE);  // off the bottom of the view
    }
}

// The bombing waits for the scaffold event; once it runs, the near cliff
// calls in five bombers and both cliffs collapse at their times.
TEST_F(Area8, CliffsWaitForTheEventThenCollapseOnSchedule)
{
    ObjectRecord* spawner = spawn_at(0, CLIFF_SPAWNER, 1000, 800, 0);
    run_world_frames(2);
    EXPECT_DOUBLE_EQ(spawner->x, 621.0);
    EXPECT_DOUBLE_EQ(spawner->y, 373.0);
    EXPECT_EQ(spawner->parallax, 4);
    ObjectRecord* near = find_object(CLIFF, 0);
    ObjectRecord* far = find_object(CLIFF, 150);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    EXPECT_LT(near->slot, 150);
    EXPECT_EQ(near->frame, 0);
    EXPECT_EQ(far->frame, 1);
    run_world_frame();
    EXPECT_DOUBLE_EQ(near->x, 321.0);
    EXPECT_DOUBLE_EQ(near->y, 409.0);
    EXPECT_EQ(near->parallax, 5);
    EXPECT_EQ(far->parallax, 4);
    EXPECT_EQ(near->list_b_count, 5);
    EXPECT_DOUBLE_EQ(area_scratch_b[0], 201.0);
    run_world_frames(400);
    EXPECT_EQ(near->phase, 0);  // no event: the clocks stand
    EXPECT_EQ(count_objects(BOMBER), 0);
    EXPECT_DOUBLE_EQ(area_scratch_a[1], 409.0 - 105);
    EXPECT_DOUBLE_EQ(area_scratch_b[1], 373.0 - 160);

    area_event_state = 0;
    run_world_frame();
    EXPECT_EQ(near->phase, 1);
    EXPECT_EQ(count_objects(BOMBER), 5);
    ObjectRecord* bomber = find_object(BOMBER, 150);
    ASSERT_NE(bomber, nullptr);
    int32_t near_collapse = -1, far_collapse = -1, near_gone = -1;
    std::vector<std::pair<int32_t, int32_t>> far_bombs;   // (clock, x from the cliff)
    std::vector<int32_t> near_pieces(5, -1), far_pieces(5, -1);
    bool drifted = false;
    for (int32_t f = 2; f <= 700; f++) {
        run_world_frame();
        for (int32_t s = 150; s < OBJECT_LAYER_FIRST[1]; s++) {
            const ObjectRecord& b = object_pool[s];
            if (b.kind == BOMB && b.state != STATE_FREE && b.frame == 1 && b.ticks == 1)
                far_bombs.push_back({far->phase, (int32_t)(b.x - far->x)});
        }
        // The clock at which each piece is first shown.
        for (int32_t k = 0; k < 5; k++) {
            if (near->state != STATE_FREE && near_pieces[k] < 0 && part_b(near, k)->image == 0)
                near_pieces[k] = near->phase;
            if (far->state != STATE_FREE && far_pieces[k] < 0 && part_b(far, k)->image == 1)
                far_pieces[k] = far->phase;
        }
        if (near_collapse < 0 && near->phase >= 231 && se_request_count(SE_CLIFF_COLLAPSE) >= 1)
            near_collapse = near->phase;
        if (far_collapse < 0 && far->phase >= 301 && se_request_count(SE_CLIFF_COLLAPSE) >= 2)
            far_collapse = far->phase;
        if (near_gone < 0 && near->state == STATE_FREE) near_gone = f;
        // Collapsing, it drifts off along angle 288 (101.25 degrees) at 1 px a
        // frame: cos -0.19509, sin 0.98079.
        if (near->phase == 280 && near->state != STATE_FREE) {
            drifted = true;
            EXPECT_NEAR(near->vx, -0.19509, 1e-5);
            EXPECT_NEAR(near->vy, 0.98079, 1e-5);
        }
    }
    EXPECT_TRUE(drifted);
    // The near cliff shows its wounds one piece every 5 frames from 260; the
    // far one at T - 24, T - 4, T + 16, T + 36, T + 56 with T 301.
    EXPECT_EQ(near_pieces, (std::vector<int32_t>{260, 265, 270, 275, 280}));
    EXPECT_EQ(far_pieces, (std::vector<int32_t>{277, 297, 317, 337, 357}));
    // Fifteen bombs on the far cliff, nine from T - 84 and six from T - 38.
    const std::vector<std::pair<int32_t, int32_t>> schedule = {
        {217, -80}, {221, -70}, {225, 0},    {231, -110}, {235, -160},
        {239, -80}, {243, -190}, {247, 0},   {251, -130}, {263, -160},
        {267, -80}, {271, -70}, {275, 0},    {279, -110}, {283, -160}};
    EXPECT_EQ(far_bombs, schedule) << "(clock, x from the cliff) of each bomb";
    EXPECT_EQ(near_collapse, 231);
    EXPECT_EQ(far_collapse, 301);
    EXPECT_GT(near_gone, 231);
    EXPECT_GT(count_objects(BIG_EXPLOSION) + se_request_count(SE_BOMB_BLAST), 0);
}

TEST_F(Area8, PieceBurstsOnceWhenRevealed)
{
    ObjectRecord* cliff = spawn_at(20, CLIFF, 300, 300, 1);
    run_world_frames(2);
    PartRecord* piece = part_b(cliff, 2);
    EXPECT_EQ(piece->image, -1);
    EXPECT_DOUBLE_EQ(piece->view_margin, 64.0);
    piece->image = 1;
    run_world_frames(3);
    EXPECT_EQ(piece->aux_s1, 1);
    ObjectRecord* blast = find_object(BOMB_BLAST, 150);
    ObjectRecord* fire = find_object(BIG_EXPLOSION, 150);
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(count_objects(BOMB_BLAST), 1);
    EXPECT_DOUBLE_EQ(blast->x, piece->x);
    EXPECT_DOUBLE_EQ(fire->scale, 50.0);
    EXPECT_DOUBLE_EQ(blast->scale, 200.0);
    EXPECT_EQ(blast->counter_a, 1);
    run_world_frames(2);
    EXPECT_DOUBLE_EQ(blast->scale, 200.0 + 2.4);  // grows on every fourth tick
}

TEST_F(Area8, BomberDropsEightBombsAfterItsDelay)
{
    area_scratch_b[0] = 236.0;  // drop point at x 100
    area_scratch_a[1] = 10000.0;
    ObjectRecord* b = spawn_at(151, BOMBER, 0.0, 100.0, 0);
    run_world_frame();
    run_world_frame();
    EXPECT_DOUBLE_EQ(b->x, 5.6) << "the bomber's speed";
    EXPECT_EQ(b->phase, 0);
    // Its drop clock starts once it passes 136 px before the drop point.
    ASSERT_TRUE(wait_until(
        100, "the bomber's drop clock never started", [&] { return b->phase > 0; },
        [] { run_world_frame(); }));
    EXPECT_GT(b->x, 100.0);
    EXPECT_LE(b->x - 5.6, 100.0);
    EXPECT_EQ(b->counter_b, 151 * 7 % 16);
    EXPECT_EQ(b->list_a_count, 1);
    EXPECT_DOUBLE_EQ(b->view_margin, 24.0);
    // With a delay of 151 x 7 % 16 = 1 the bombs fall on the clock's counts
    // above 1 that are 1 more than a multiple of 5, eight of them.
    std::vector<int32_t> drops;
    int32_t bombs = 0;
    for (int32_t f = 1; f <= 100; f++) {
        run_world_frame();
        int32_t now = count_objects(BOMB);
        if (now > bombs) drops.push_back(b->phase);
        bombs = now;
    }
    EXPECT_EQ(drops, (std::vector<int32_t>{6, 11, 16, 21, 26, 31, 36, 41})) << "drop clock counts";
    EXPECT_EQ(b->counter_c, 8);
    EXPECT_DOUBLE_EQ(b->cull_margin, 24.0 + 64.0);
    run_world_frames(100);
    EXPECT_EQ(b->state, STATE_FREE);  // flown off the side of the view
}

TEST_F(Area8, BombBurstsAtItsTargetHeight)
{
    area_scratch_a[1] = 200.0;
    ObjectRecord* bomb = spawn_at(41, BOMB, 100.0, 100.0, 0);
    run_world_frame();
    int32_t a = 41 * 7 % 16;
    EXPECT_DOUBLE_EQ(bomb->aux_d0, 1.6 + 0.2 * (41 * 7 % 8));
    run_world_frames(2);
    EXPECT_DOUBLE_EQ(bomb->aux_d1, 2 * (double)0.12f) << "the bomb's fall speed";
    EXPECT_DOUBLE_EQ(bomb->angle_f, 4.0) << "it noses down by 2 a frame";
    double burst_y = 200.0 - 32 + 3 * a;
    double last_y = bomb->y;
    ASSERT_TRUE(wait_until(
        200, "the bomb never burst", [&] { return bomb->state != STATE_ACTIVE; },
        [&] {
            last_y = bomb->y;
            run_world_frame();
        }));
    EXPECT_LT(last_y, burst_y);
    ObjectRecord* blast = find_object(BOMB_BLAST);
    ObjectRecord* fire = find_object(BIG_EXPLOSION);
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(fire, nullptr);
    EXPECT_GE(blast->y, burst_y);
    EXPECT_DOUBLE_EQ(fire->y, blast->y + 24);
    EXPECT_LT(blast->slot, 150);
}

TEST_F(Area8, BigExplosionsRiseUnlessSmall)
{
    struct Case {
        int16_t frame;
        double scale, rise_per_frame, y0;
    };
    const Case cases[] = {{0, 100, 2, 440}, {1, 25, 0, 0}, {2, 50, 2, 0}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        ObjectRecord* e = spawn_at(30, BIG_EXPLOSION, 100, 100, c.frame);
        run_world_frame();
        EXPECT_DOUBLE_EQ(e->scale, c.scale);
        EXPECT_DOUBLE_EQ(e->y, 100 + c.y0);
        // A picture on every tick that is a multiple of 6 after the set-up
        // frame's tick 0; the twelfth step takes it past picture 11.
        std::vector<int32_t> steps;
        int32_t freed_at = -1;
        for (int32_t f = 1; f <= 80 && freed_at < 0; f++) {
            int16_t picture = e->frame;
            run_world_frame();
            if (e->state == STATE_FREE) freed_at = f;
            else if (e->frame != picture) steps.push_back(f);
            if (f == 10) {
                EXPECT_DOUBLE_EQ(e->y, 100 + c.y0 - 10 * c.rise_per_frame);
            }
        }
        EXPECT_EQ(steps, (std::vector<int32_t>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66}));
        EXPECT_EQ(freed_at, 72);
    }
}

// The blast grows by 2.4 % (1.6 % for the near cliff's) on ticks that are
// multiples of 4 and steps its picture on multiples of 5, past 7 it goes.
TEST_F(Area8, BombBlastGrowsAndBurnsOnItsBeats)
{
    struct Case {
        int16_t variant;
        double scale, growth;
    };
    const Case cases[] = {{0, 100.0, 1.6}, {1, 200.0, 2.4}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "variant " << c.variant);
        ObjectRecord* blast = spawn_at(30, BOMB_BLAST, 100, 100, c.variant);
        run_world_frame();   // its set-up frame, tick 0
        EXPECT_DOUBLE_EQ(blast->scale, c.scale);
        std::vector<int32_t> grew, stepped;
        int32_t freed_at = -1;
        for (int32_t f = 1; f <= 60 && freed_at < 0; f++) {
            double scale = blast->scale;
            int16_t picture = blast->frame;
            run_world_frame();
            if (blast->state == STATE_FREE) {
                freed_at = f;
                break;
            }
            if (blast->scale != scale) {
                EXPECT_NEAR(blast->scale - scale, c.growth, 1e-9) << "frame " << f;
                grew.push_back(f);
            }
            if (blast->frame != picture) stepped.push_back(f);
        }
        EXPECT_EQ(grew, (std::vector<int32_t>{4, 8, 12, 16, 20, 24, 28, 32, 36}));
        EXPECT_EQ(stepped, (std::vector<int32_t>{5, 10, 15, 20, 25, 30, 35}));
        EXPECT_EQ(freed_at, 40);
    }
}

}  // namespace
