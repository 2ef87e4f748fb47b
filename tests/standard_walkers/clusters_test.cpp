// The heavy walkers' gun clusters on a bare owner that runs no routine of
// its own: the weapon choice hands the turn from gun to gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/game_state.h"
#include "player/player.h"
#include "standard_walkers/walker_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t NO_ROUTINE_KIND = 20;   // no behaviour in any set

// Each test gets a fresh world from SetUp, which sets INSANE difficulty and stands the player at x
// 500. The test then builds one owner with make_owner. Tests that need the player elsewhere move
// it after that call.
class Clusters : public WalkerWorld {
protected:
    // This stays null until make_owner runs, and run() dereferences it, so every test must call
    // make_owner first.
    ObjectRecord* owner = nullptr;

    void SetUp() override
    {
        WalkerWorld::SetUp();
        difficulty = DIFFICULTY_INSANE;
        stand_player(500.0);
    }

    // The set is stored before gun_owner is called, so the owner is created under that set. Its
    // kind is then overwritten with NO_ROUTINE_KIND, so only the attached guns act and the turn
    // moves only through them or through the test itself.
    void make_owner(int16_t set)
    {
        standard_set = set;
        owner = gun_owner(200, 300.0, 216.0, true);
        owner->kind = NO_ROUTINE_KIND;
    }

    // Runs the owner and its parts; the frames in which bullets of the kind
    // appeared, one entry per bullet.
    std::vector<int32_t> run(int32_t kind, int32_t frames)
    {
        // Records each frame in which the live count of the given bullet kind rose. One entry is
        // added per new bullet, so three bullets appearing in frame 7 push 7 three times.
        std::vector<int32_t> at;
        for (int32_t f = 0; f < frames; f++) {
            int32_t before = count_bullets(kind);
            run_object(owner, 1);
            for (int32_t n = count_bullets(kind) - before; n > 0; n--) at.push_back(f);
        }
        return at;
    }
};

TEST_F(Clusters, BurstGunFiresFiveHeavyShotsOnItsTurn)
{
    make_owner(1);
    PartRecord* gun = attach_part_to_list_a(2, 1, owner, 12.0, -48.0, 0.0, nullptr, 2);
    ASSERT_NE(gun, nullptr) << "the burst gun was not attached";
    // Phase 1 gives the turn to the burst gun. The lob gun tests use phase 0 for its own turn.
    owner->phase = 1;
    std::vector<int32_t> at = run(3, 200);
    ASSERT_FALSE(at.empty());
    const int32_t a = at[0];
    // The shots must come in exactly five frames, 8 apart. If the first is at frame 40, the list
    // must be {40, 48, 56, 64, 72}, and any extra shot within the 200 frames breaks the equality.
    EXPECT_EQ(at, (std::vector<int32_t>{a, a + 8, a + 16, a + 24, a + 32}));
    EXPECT_EQ(gun->side_a, 1);
    // Every live enemy bullet is checked, so only this gun may have fired. EXPECT_EQ on a double
    // demands exactly 3.1.
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0) {
            EXPECT_EQ(b.base_speed, 3.1);
        }
}

TEST_F(Clusters, BurstGunHandsTheTurnBackWhenThePlayerLeavesItsCone)
{
    make_owner(1);
    attach_part_to_list_a(2, 1, owner, 12.0, -48.0, 0.0, nullptr, 2);
    owner->phase = 1;
    // The owner stands at x 300, so x 100 is behind it. No shot is fired and the phase drops to 0,
    // the lob gun's turn.
    place_player(100.0, PLAYER_STAND_Y);   // behind
    EXPECT_TRUE(run(3, 200).empty());
    EXPECT_EQ(owner->phase, 0);
}

// Off their turn, facing right: the burst gun rests raised 45 degrees, the
// lob gun points down and forward.
TEST_F(Clusters, GunsRestOffTheirTurn)
{
    make_owner(1);
    PartRecord* burst = attach_part_to_list_a(2, 1, owner, 12.0, -48.0, 0.0, nullptr, 2);
    ASSERT_NE(burst, nullptr);
    // Forcing phase 0 and clearing aux_s1 on every frame keeps the burst gun from building up any
    // turn state. The angle read afterwards is therefore its rest pose.
    for (int32_t f = 0; f < 60; f++) {
        owner->phase = 0;
        run_object(owner, 1);
        burst->aux_s1 = 0;
    }
    EXPECT_DOUBLE_EQ(burst->base_angle, 896.0);

    // Calling SetUp again rebuilds the world, so the lob gun is measured on a new owner that
    // carries no burst gun.
    SetUp();
    make_owner(1);
    PartRecord* lob =
        attached_part(attach_part_to_list_b(1, 1, owner, 12.0, -27.0, 0.0, nullptr, 1));
    ASSERT_NE(lob, nullptr);
    for (int32_t f = 0; f < 60; f++) {
        owner->phase = 1;   // the burst gun's turn
        run_object(owner, 1);
    }
    EXPECT_DOUBLE_EQ(lob->base_angle, 192.0);
}

TEST_F(Clusters, LobGunWalksThreeShellsAcrossThePlayersSpot)
{
    make_owner(1);
    PartRecord* gun =
        attached_part(attach_part_to_list_b(1, 1, owner, 12.0, -27.0, 0.0, nullptr, 1));
    ASSERT_NE(gun, nullptr) << "the lob gun was not attached";
    owner->phase = 0;
    std::vector<int32_t> at;
    double mouth_x = 0.0, mouth_y = 0.0;   // 62 along the barrel, 21 across it
    for (int32_t f = 0; f < 120; f++) {
        int32_t before = count_bullets(10);
        run_object(owner, 1);
        if (count_bullets(10) > before && at.empty()) {
            // The mouth is taken in the same frame as the first shell, using that frame's
            // base_angle. The barrel is 62 along and 21 across from the gun's position, with
            // body_dy added to y. Reading it later would give a different point if the gun turns.
            mouth_x = rotate_x(gun->x, 62.0, 21.0, gun->base_angle);
            mouth_y = rotate_y(gun->y + gun->body_dy, 62.0, 21.0, gun->base_angle);
        }
        for (int32_t n = count_bullets(10) - before; n > 0; n--) at.push_back(f);
    }
    ASSERT_FALSE(at.empty());
    // Three shells, 5 frames apart.
    EXPECT_EQ(at, (std::vector<int32_t>{at[0], at[0] + 5, at[0] + 10}));
    EXPECT_EQ(gun->side_b, 1);
    const EnemyBulletRecord* first = nullptr;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 10 && !first) first = &b;
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->x, mouth_x, 1e-6) << "the shell leaves the barrel's mouth";
    EXPECT_NEAR(first->y, mouth_y, 1e-6);
    // Each shell flies on its own lob: the later ones go farther.
    std::vector<double> vx;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 10) vx.push_back(b.vx);
    ASSERT_GE(vx.size(), 3u);
    EXPECT_LT(vx[0], vx[1]);
    EXPECT_LT(vx[1], vx[2]);
    double px = player_hit_circle_x(0), py = player_hit_circle_y(0);
    // The player's spot (px, py) was saved before this move, so the landings are judged against
    // where the player stood when the shells were fired.
    place_player(1200.0, PLAYER_STAND_Y);   // out of the shells' way
    // There is one entry per pool slot, indexed by b.slot. The value -1 means that shell has not
    // yet been seen falling through the player's height.
    std::vector<double> at_height(ENEMY_BULLET_POOL_SIZE, -1.0);
    for (int32_t f = 0; f < 200; f++) {
        // Only the bullets are stepped here, and the owner is not run, so no new shells can join.
        update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            bool down = b.state != 0 && b.kind == 10 && b.vy > 0.0 && b.y >= py;
            if (down && at_height[b.slot] < 0.0) at_height[b.slot] = b.x;
        }
    }
    // They come down through the player's height 96 px apart, the middle
    // one on the spot where the player stood.
    std::vector<double> xs;
    for (double x : at_height)
        if (x >= 0.0) xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 3u);
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(xs[k], px + 96.0 * (k - 1), 8.0) << "where shell " << k << " comes down";
}

TEST_F(Clusters, LobVolleyIsCancelledWhenTheBurstGunFires)
{
    make_owner(1);
    PartRecord* gun =
        attached_part(attach_part_to_list_b(1, 1, owner, 12.0, -27.0, 0.0, nullptr, 1));
    ASSERT_NE(gun, nullptr) << "the lob gun was not attached";
    owner->phase = 0;
    ASSERT_TRUE(wait_until(
        200, "the lob gun never started a volley", [&] { return gun->aux_s1 != 0; },
        [&] { run_object(owner, 1); }));
    ASSERT_GT(gun->aux_s1, 0);
    owner->counter_c = 1;   // the burst gun's volley
    run_object(owner, 1);
    EXPECT_EQ(gun->aux_s1, 0);
}

TEST_F(Clusters, ShellGunSweepsSixShellsUpFromAhead)
{
    make_owner(3);
    attach_part_to_list_b(1, 1, owner, 0.0, -32.0, 0.0, nullptr, 1);
    // The gun is read straight from list_b slot 1, because this test does not pass the return
    // value of attach_part_to_list_b through attached_part.
    PartRecord* gun = &part_pool[owner->list_b[1]];
    owner->phase = 0;
    std::vector<int32_t> at;
    int32_t f = 0;
    // The loop stops as soon as the phase leaves 0, leaving f at the sweep's end. run(10, 1)
    // reports frames from 0, hence the + f.
    for (; f < 220 && owner->phase == 0; f++)
        for (int32_t n : run(10, 1)) at.push_back(n + f);
    EXPECT_DOUBLE_EQ(gun->base_angle, 928.0) << "the sweep ends turned back to 928";
    // Runs the rest of the 220 frames so that shells fired after the turn changes are still
    // counted.
    for (int32_t n : run(10, 220 - f)) at.push_back(n + f);
    ASSERT_EQ(at.size(), 6u);
    std::set<int16_t> angles;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 10) {
            angles.insert(b.angle);
            EXPECT_EQ(b.speed, 7.9);
        }
    // The angles step by 30 on a 1024-unit circle: 960, 990, 1020, then 1050 wraps to 26, followed
    // by 56 and 86.
    EXPECT_EQ(angles, (std::set<int16_t>{960, 990, 1020, 26, 56, 86}));
    EXPECT_EQ(owner->phase, 1) << "each sweep advances the turn";
}

TEST_F(Clusters, FarPlayerHandsTheTurnToTheFan)
{
    make_owner(3);
    attach_part_to_list_b(1, 1, owner, 0.0, -32.0, 0.0, nullptr, 1);
    place_player(700.0, PLAYER_STAND_Y);
    owner->phase = 0;
    // With the player 400 px ahead, the phase goes from 0 to 2 without a single shell and without
    // stopping at 1.
    EXPECT_TRUE(run(10, 220).empty());
    EXPECT_EQ(owner->phase, 2);
}

TEST_F(Clusters, FanFiresNineShotsThenHandsBack)
{
    make_owner(3);
    // As the set-3 heavy walker carries it: the base in list A slot 4, the
    // three barrels on it in slots 1-3.
    int32_t base_index = attach_part(4, 1, 16.0, -40.0, 0.0, nullptr, 2, owner);
    ASSERT_GE(base_index, 0) << "the fan's base was not attached";
    owner->list_a[4] = (int16_t)base_index;
    owner->list_a_count = 5;
    PartRecord* base = &part_pool[base_index];
    base->bright = 192;
    const double dy[3] = {-6.0, 0.0, 6.0};
    for (int slot = 1; slot <= 3; slot++)
        attach_part_to_list_a(slot, 1, owner, 14.0 + (slot == 2 ? 2 : 0), dy[slot - 1], 160.0,
                              base, 3);
    owner->phase = 2;
    std::vector<int32_t> at = run(1, 400);
    // The three barrels fire together, 6 frames apart, spread -64, 0, +64
    // about the aim.
    ASSERT_FALSE(at.empty());
    const int32_t a = at[0];
    EXPECT_EQ(at, (std::vector<int32_t>{a, a, a, a + 6, a + 6, a + 6, a + 12, a + 12, a + 12}));
    std::vector<double> spread;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 1) {
            EXPECT_DOUBLE_EQ(b.base_speed, 1.9);
            // std::remainder with 1024 folds the difference into the range -512 to 512. For
            // example, an aim of 10 and a shot at 970 gives 960, which folds to -64.
            spread.push_back(std::remainder(b.angle - base->aux_d1, 1024.0));
        }
    std::sort(spread.begin(), spread.end());
    ASSERT_EQ(spread.size(), 9u);
    // n / 3 - 1 is -1 for n 0 to 2, 0 for n 3 to 5, and 1 for n 6 to 8. The sorted spread must
    // therefore be three shots at -64, three at 0 and three at +64.
    for (int n = 0; n < 9; n++) EXPECT_NEAR(spread[n], 64.0 * (n / 3 - 1), 1.0) << "shot " << n;
    EXPECT_EQ(owner->phase, 0);
    EXPECT_EQ(base->aux_s1, 0);
    EXPECT_EQ(part_pool[owner->list_a[1]].aux_d1, 0.0) << "the barrels closed again";
}
