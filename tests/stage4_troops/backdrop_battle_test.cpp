#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "player/player.h"
#include "support/world.h"

namespace {

constexpr int MECH_SLOT = 10;

class BackdropBattle : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_world(40, 12);
        area_number = 37;
        standard_set = 3;
        area_event_value = -1;
        area_event_flag = 999;
        area_event_counter = -1;
        place_player(300.0, 200.0);
    }
    void TearDown() override
    {
        area_event_value = area_event_flag = area_event_counter = -1;
    }
    ObjectRecord* spawn(int slot, int32_t kind, double x, double y, int16_t angle,
                        int16_t parameter)
    {
        ObjectRecord* o = make_object(slot, x, y);
        o->state = STATE_NEW;
        o->kind = kind;
        o->angle = angle;
        o->frame = parameter;
        run(o);
        return o;
    }
    void run(ObjectRecord* o)
    {
        update_object(o, o->slot);
        for (int b = 0; b < 2; b++)
            if (PartRecord* p = part_in_list(o, b == 1, 0)) update_part(p);
    }
    int count(int32_t kind, int first = 0, int end = OBJECT_LAYER_FIRST[1])
    {
        int n = 0;
        for (int s = first; s < end; s++)
            if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind) n++;
        return n;
    }
};

// The mech crosses, brakes from its frame 1361, fires three bursts of 12
// and boosts away from frame 1661 with the departure burn.
TEST_F(BackdropBattle, MechCrossesFiresThreeBurstsAndLeaves)
{
    ObjectRecord* mech = spawn(MECH_SLOT, 32, -7316.0, 100.0, 0, 0);
    EXPECT_EQ(area_event_value, MECH_SLOT);
    EXPECT_EQ(mech->parallax, 2);
    EXPECT_EQ(mech->frame, 4);
    for (int f = 0; f < 1360; f++) run(mech);
    EXPECT_EQ(mech->step, 0);
    EXPECT_NEAR(mech->x, -7316.0 + 1360 * 5.6, 1e-6);
    for (int f = 0; f < 200; f++) run(mech);
    EXPECT_EQ(mech->step, 1);
    EXPECT_DOUBLE_EQ(mech->aux_d0, -0.8);
    EXPECT_EQ(mech->counter_b, 1);
    for (int f = 0; f < 101; f++) run(mech);
    EXPECT_EQ(mech->step, 2);
    EXPECT_EQ(part_in_list(mech, false, 0)->aux_s1 > 0, true);
    for (int f = 0; f < 40; f++) run(mech);
    EXPECT_EQ(count(33), 36);
    EXPECT_NEAR(mech->aux_d0, -0.8 + 40 * 0.09, 1e-9);  // boosting by 0.09 a frame
    EXPECT_GE(part_in_list(mech, false, 0)->image, 4);  // the long flame, then its loop
    EXPECT_DOUBLE_EQ(area_scratch_b[0], mech->y);
    for (int f = 0; f < 400 && mech->state != STATE_FREE; f++) run(mech);
    EXPECT_EQ(mech->state, STATE_FREE);  // boosted off the right of the view
}

// The gun arm's three bursts: from frames 1360 (aimed up at 992), 1460
// (down at 64) and 1560 (up again, after the level aim of 1520), each of
// twelve shots six frames apart from the burst's fifth frame, fast and large.
TEST_F(BackdropBattle, MechsBurstsFireTwelveShotsSixFramesApartAtTheirAims)
{
    ObjectRecord* mech = spawn(MECH_SLOT, 32, -7316.0, 100.0, 0, 0);
    PartRecord* arm = part_in_list(mech, true, 0);
    ASSERT_NE(arm, nullptr);
    struct Shot {
        int32_t tick;
        int16_t angle;
    };
    std::vector<Shot> shots;
    bool seen[OBJECT_POOL_SIZE] = {};
    for (int f = 0; f < 1660 && mech->ticks < 1660; f++) {
        int32_t tick = mech->ticks;
        update_object(mech, mech->slot);  // the mech, then its parts, once
        if (tick == 1540) {
            EXPECT_EQ(arm->angle, 0);  // held level between the bursts
        }
        for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++) {
            ObjectRecord& o = object_pool[s];
            if (o.state == STATE_FREE || o.kind != 33 || seen[s]) continue;
            seen[s] = true;
            shots.push_back({tick, o.angle});
            // From the muzzle, 62 along the arm.
            EXPECT_NEAR(std::hypot(o.x - arm->x, o.y - (arm->y + arm->body_dy)), 62.0, 1e-6);
        }
    }
    for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++) {
        const ObjectRecord& o = object_pool[s];
        if (o.state != STATE_ACTIVE || o.kind != 33) continue;
        EXPECT_DOUBLE_EQ(o.scale, 120.0);
        EXPECT_NEAR(std::hypot(o.vx, o.vy), 14.0, 1e-9);
    }
    ASSERT_EQ(shots.size(), 36u);
    const int32_t starts[] = {1360, 1460, 1560};
    // The last six shots of each burst, the arm having turned 6 a frame; the
    // second burst's last two already swing back to level from frame 1520.
    const int16_t aims[3][6] = {{992, 992, 992, 992, 992, 992},
                                {64, 64, 64, 64, 34, 0},
                                {992, 992, 992, 992, 992, 992}};
    for (int b = 0; b < 3; b++)
        for (int k = 0; k < 12; k++) {
            const Shot& s = shots[12 * b + k];
            EXPECT_EQ(s.tick, starts[b] + 4 + 6 * k) << "burst " << b << " shot " << k;
            if (k >= 6) { EXPECT_EQ(s.angle, aims[b][k - 6]) << "burst " << b << " shot " << k; }
        }
}

// The mech's shots burst only on flyers in the published slot range; the
// flyers' shots burst on the mech.
TEST_F(BackdropBattle, ShotsStrikeOnlyTheOtherSide)
{
    ObjectRecord* mech = spawn(MECH_SLOT, 32, 200.0, 100.0, 0, 0);
    ObjectRecord* flyer = spawn(20, 34, 400.0, 100.0, 0, 0);
    EXPECT_EQ(area_event_flag, 20);
    EXPECT_EQ(area_event_counter, 20);
    ObjectRecord* shot = spawn(30, 33, 390.0, 100.0, 0, 1);
    EXPECT_DOUBLE_EQ(shot->vx, 14.0);
    run(shot);
    EXPECT_EQ(shot->state, STATE_DYING);
    EXPECT_EQ(flyer->state, STATE_DYING);

    // With no flyer published the mech's shot flies on.
    area_event_flag = 999;
    area_event_counter = -1;
    ObjectRecord* flyer2 = spawn(21, 34, 600.0, 100.0, 0, 0);
    area_event_flag = 999;
    area_event_counter = -1;
    ObjectRecord* shot2 = spawn(31, 33, 595.0, 100.0, 0, 1);
    run(shot2);
    EXPECT_EQ(shot2->state, STATE_ACTIVE);
    EXPECT_EQ(flyer2->state, STATE_ACTIVE);

    ObjectRecord* back = spawn(32, 33, 210.0, 100.0, 512, 0);
    EXPECT_DOUBLE_EQ(back->scale, 80.0);
    run(back);
    EXPECT_EQ(back->state, STATE_DYING);
    EXPECT_EQ(mech->state, STATE_ACTIVE);
    run(back);
    EXPECT_EQ(back->state, 4);
    EXPECT_EQ(count(18), 1);  // its smoke
}

// A flyer's shot bursts on the allied mech only, not on whatever else its
// published slot holds once the mech is gone.
TEST_F(BackdropBattle, FlyersShotBurstsOnlyOnTheMechInItsSlot)
{
    struct Case {
        const char* what;
        int32_t kind;          // what stands in the mech's slot
        int16_t state;
        bool bursts;
    };
    const Case cases[] = {
        {"the mech", 32, STATE_ACTIVE, true},
        {"a flyer in the mech's old slot", 34, STATE_ACTIVE, false},
        {"the mech's slot freed", 32, STATE_FREE, false},
        {"the mech burning", 32, STATE_DYING, false},
    };
    for (const Case& c : cases) {
        SetUp();
        ObjectRecord* other = make_object(MECH_SLOT, 210.0, 100.0);
        other->kind = c.kind;
        other->state = c.state;
        other->hit_r[0] = 40;
        area_event_value = MECH_SLOT;
        ObjectRecord* shot = spawn(32, 33, 210.0, 100.0, 512, 0);
        run(shot);
        EXPECT_EQ(shot->state == STATE_DYING, c.bursts) << c.what;
        if (c.state != STATE_FREE) {
            EXPECT_EQ(other->state, c.state) << c.what;
        }
    }
}

// A shot lives at least 320 frames, even far off screen.
TEST_F(BackdropBattle, ShotOutlivesItsFirst320Frames)
{
    ObjectRecord* shot = spawn(30, 33, 2000.0, 100.0, 0, 1);
    for (int f = 0; f < 319; f++) run(shot);
    EXPECT_EQ(shot->state, STATE_ACTIVE);
    for (int f = 0; f < 3; f++) run(shot);
    EXPECT_EQ(shot->state, STATE_FREE);

    // A flyer's shot before any mech has published its slot flies on.
    ObjectRecord* left = spawn(31, 33, 300.0, 100.0, 512, 0);
    run(left);
    EXPECT_EQ(left->state, STATE_ACTIVE);
}

// A hit flyer falls trailing smoke and bursts into clouds 65 frames later.
TEST_F(BackdropBattle, HitFlyerFallsThenBursts)
{
    ObjectRecord* flyer = spawn(20, 34, 400.0, 100.0, 0, 0);
    flyer->state = STATE_DYING;
    for (int f = 0; f < 64; f++) run(flyer);
    EXPECT_EQ(flyer->state, STATE_DYING);
    EXPECT_GT(flyer->y, 150.0);
    EXPECT_LT(flyer->x, 400.0 - 5.6 * 60);
    run(flyer);
    EXPECT_EQ(flyer->state, STATE_FREE);
    EXPECT_EQ(count(16), 1);
    EXPECT_EQ(count(17) + count(18), 65 + 8);
}

}  // namespace

namespace {

// From its frame 1281 a flyer fires left every 64 frames, on the frame its
// slot picks.
TEST_F(BackdropBattle, FlyerFiresOnItsSlotsBeat)
{
    ObjectRecord* flyer = spawn(20, 34, 400.0, 100.0, 0, 0);
    flyer->ticks = 1281;
    int fired_at = -1;
    for (int f = 0; f < 64; f++) {
        int32_t tick = flyer->ticks;
        int before = count(33);
        run(flyer);
        if (count(33) > before) fired_at = tick;
    }
    EXPECT_EQ(fired_at % 64, 20);
    EXPECT_EQ(count(33), 1);
    for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++) {
        const ObjectRecord& o = object_pool[s];
        if (o.state == STATE_FREE || o.kind != 33) continue;
        EXPECT_GE(o.angle, 510);
        EXPECT_LE(o.angle, 514);
    }
}

}  // namespace
