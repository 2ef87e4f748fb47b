// Area 5: the small lifts, the 2-way cannons and their barrels, the hidden
// missile launchers, the falling ceiling blocks and the broken ceiling.
#include <cmath>
#include <cstring>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "player/shake.h"
#include "stage1_lifts/lifts_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

class Area5 : public LiftWorld {
protected:
    void SetUp() override
    {
        LiftWorld::SetUp();
        enter_area(5);
    }
};

int32_t live_missiles()
{
    int32_t n = 0;
    for (const EnemyMissileRecord& m : enemy_missile_pool) n += m.state != 0;
    return n;
}

int32_t bullets_of(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool) n += b.state != 0 && b.kind == kind;
    return n;
}

// The three cells of the lift's top are solid only while it is up.
void expect_top_cells(int16_t value)
{
    for (int32_t c = 9; c <= 11; c++) EXPECT_EQ(map_collision[20][c], value) << c;
    EXPECT_EQ(map_collision[20][8], 0) << "the cell left of the top";
    EXPECT_EQ(map_collision[20][12], 0) << "the cell right of the top";
}

TEST_F(Area5, SmallLiftRisesForThePlayerAndSinksWhenTheyAreBelow)
{
    ObjectRecord* o = spawn_at_cell(400, 24, 10, 20, 0);
    run_object(o, 1);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(o->aux_d1, 656.0);
    EXPECT_DOUBLE_EQ(o->y, 1008.0);
    EXPECT_DOUBLE_EQ(o->aux_d2, 1008.0);
    EXPECT_EQ(o->map_half_w, 48);
    EXPECT_EQ(o->obj_class, CLASS_SOLID);
    ASSERT_GE(o->solid_index, 0);

    place_player(o->x + 32, 980);   // not within 32 px
    run_object(o, 5);
    EXPECT_EQ(o->phase, 0);
    place_player(o->x - 31, 980);
    run_object(o, 1);
    EXPECT_EQ(o->phase, 1);
    expect_top_cells(0);
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(o->y, 1008.0 - 1.6);
    // 352 px at 1.6 a frame: the 220th move brings it up.
    run_object(o, 218);
    EXPECT_EQ(o->phase, 1);
    run_object(o, 1);
    EXPECT_EQ(o->phase, 2);
    EXPECT_DOUBLE_EQ(o->y, 656.0);
    expect_top_cells(1);

    place_player(o->x, 600);   // on top: it stays
    run_object(o, 10);
    EXPECT_EQ(o->phase, 2);
    place_player(o->x + 200, 700);   // lower than the lift
    run_object(o, 1);
    EXPECT_EQ(o->phase, 3);
    expect_top_cells(0);
    // The same 220 moves back down, the first on the next frame.
    run_object(o, 219);
    EXPECT_EQ(o->phase, 3);
    run_object(o, 1);
    EXPECT_EQ(o->phase, 0);
    EXPECT_DOUBLE_EQ(o->y, 1008.0);
    place_player(o->x, 980);
    run_object(o, 2);
    EXPECT_EQ(o->phase, 1);
}

TEST_F(Area5, CannonSetUpAndWreck)
{
    ObjectRecord* o = set_up_at(200, 25, 320, 80);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->hp, 160);
    EXPECT_EQ(o->score, 1200);
    EXPECT_EQ(o->hit_r[0], 28);
    EXPECT_EQ(o->hit_r[1], -1);
    EXPECT_DOUBLE_EQ(o->y, 64.0);
    EXPECT_EQ(o->map_half_w, 16);
    EXPECT_EQ(o->map_up, 0);
    EXPECT_EQ(o->map_down, 16);
    ASSERT_EQ(o->list_a_count, 2);
    const double offsets[2][3] = {{9, 14, 128}, {-9, 14, 384}};
    for (int i = 0; i < 2; i++) {
        const PartRecord& p = part_pool[o->list_a[i]];
        EXPECT_EQ(p.kind, 24) << "barrel " << i;
        EXPECT_DOUBLE_EQ(p.offset_x, offsets[i][0]) << "barrel " << i;
        EXPECT_DOUBLE_EQ(p.offset_y, offsets[i][1]) << "barrel " << i;
        EXPECT_DOUBLE_EQ(p.base_angle, offsets[i][2]) << "barrel " << i;
    }
    const int16_t barrels[2] = {o->list_a[0], o->list_a[1]};
    o->state = STATE_DYING;
    run_object(o, 1);
    EXPECT_EQ(o->state, 5);
    EXPECT_EQ(o->frame, 4);
    EXPECT_EQ(o->list_a_count, 0);
    EXPECT_EQ(o->list_b_count, 0);
    // The wreck's barrels are freed with it, not left taken in the part pool.
    for (int16_t b : barrels) EXPECT_EQ(part_pool[b].state, STATE_FREE);
    EXPECT_TRUE(take_se_request(SE_ENEMY_DEATH1));
    run_object(o, 5);
    EXPECT_EQ(o->state, 5);
}

// An alerted cannon: the barrel facing the player fires straight shots; the
// other is held at the end of its arc and does not fire.
TEST_F(Area5, BarrelsAimWithinTheirArcsAndFire)
{
    for (int cleared = 0; cleared < 2; cleared++) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "area cleared " << cleared);
        place_player(420, 224);
        ObjectRecord* o = set_up_at(200, 25, 320, 80);
        area_cleared = (uint8_t)cleared;
        PartRecord* right = &part_pool[o->list_a[0]];
        PartRecord* left = &part_pool[o->list_a[1]];
        double most_recoil = 0.0;
        std::vector<int32_t> shot_frames;
        for (int f = 0; f < 240; f++) {
            int32_t before = bullets_of(1);
            alert_to_player(o);
            run_object(o, 1);
            if (bullets_of(1) > before) shot_frames.push_back(f);
            most_recoil = std::max(most_recoil, right->recoil);
            EXPECT_GE(right->base_angle, 64.0);
            EXPECT_LE(right->base_angle, 192.0);
            EXPECT_DOUBLE_EQ(right->angle, right->base_angle);
        }
        EXPECT_DOUBLE_EQ(left->base_angle, 320.0);
        int32_t shots = bullets_of(1);
        if (cleared) {
            EXPECT_EQ(shots, 0);
            continue;
        }
        // The NORMAL interval, 32 x 3610 / 1000 = 115, from the timer's 0 on
        // the loop's first frame.
        EXPECT_EQ(shot_frames, (std::vector<int32_t>{115, 230}));
        EXPECT_EQ(shots, 2);
        EXPECT_DOUBLE_EQ(most_recoil, 6.0 - 0.5) << "the kick, eased by half a pixel";
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state == 0) continue;
            EXPECT_EQ(b.owner_slot, 200);
            EXPECT_DOUBLE_EQ(b.base_speed, 1.9);
            EXPECT_GE(b.angle, 64);   // along the right barrel's arc
            EXPECT_LE(b.angle, 192);
        }
    }
}

// A player level with the cannon, far to one side: the barrel on that side
// stops at the outer end of its arc.
TEST_F(Area5, BarrelsStopAtTheOuterEndsOfTheirArcs)
{
    const struct {
        double player_x;
        int32_t barrel;
        double end;
    } cases[] = {{1200, 0, 64.0}, {-600, 1, 448.0}};
    for (const auto& c : cases) {
        SetUp();
        place_player(c.player_x, 90 - player_hit_circle_dy(0));
        ObjectRecord* o = set_up_at(200, 25, 320, 80);
        PartRecord* barrel = &part_pool[o->list_a[c.barrel]];
        for (int f = 0; f < 120; f++) {
            alert_to_player(o);
            run_object(o, 1);
        }
        EXPECT_DOUBLE_EQ(barrel->base_angle, c.end) << "player at x " << c.player_x;
    }
}

// The cannon looks down: it notices a player below it by itself, not one above.
TEST_F(Area5, CannonNoticesOnlyAPlayerBelow)
{
    for (double player_y_at : {224.0, 20.0}) {
        SetUp();
        place_player(420, player_y_at);
        ObjectRecord* o = set_up_at(200, 25, 320, 120);
        run_object(o, 240);
        bool below = player_y_at > o->y;
        SCOPED_TRACE(player_y_at);
        EXPECT_EQ(o->awareness, below ? AWARE_ALERTED : AWARE_UNAWARE);
        EXPECT_EQ(bullets_of(1) > 0, below);
    }
}

TEST_F(Area5, MissileLauncherFiresOnlyAtAPlayerAboveIt)
{
    struct Case {
        double above;   // how far the player's circle is above the launcher
        bool fires;
    };
    const Case cases[] = {{100, true}, {17, true}, {288, true}, {16, false},
                          {0, false}, {-50, false}, {289, false}};
    for (const Case& c : cases) {
        SetUp();
        ObjectRecord* o = set_up_at(200, 26, 320, 600);
        place_player(330, 600 - c.above - player_hit_circle_dy(0));
        run_object(o, 36);
        SCOPED_TRACE(c.above);
        EXPECT_EQ(count_indicators(INFO_DANGER), c.fires ? 1 : 0);
        run_object(o, 60);
        EXPECT_EQ(live_missiles(), c.fires ? 1 : 0);
        if (!c.fires) continue;
        const EnemyMissileRecord* m = nullptr;
        for (const EnemyMissileRecord& r : enemy_missile_pool)
            if (r.state != 0) m = &r;
        EXPECT_EQ(m->kind, 2);
        EXPECT_DOUBLE_EQ(m->x, 320.0);
        EXPECT_DOUBLE_EQ(m->y, 600.0);
    }
}

TEST_F(Area5, MissileLauncherIntervalByDifficulty)
{
    const int32_t intervals[4] = {224, 192, 192, 160};
    for (int16_t d = 0; d < 4; d++) {
        SetUp();
        difficulty = d;
        ObjectRecord* o = set_up_at(200, 26, 320, 600);
        place_player(330, 500);
        run_object(o, 95 + intervals[d]);
        EXPECT_EQ(live_missiles(), 1) << d;
        run_object(o, 1);
        EXPECT_EQ(live_missiles(), 2) << d;
    }
}

}  // namespace
