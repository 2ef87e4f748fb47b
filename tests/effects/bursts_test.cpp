/*
 * Tests the explosion recipes: how many effect records each puts into each of the three effect
 * layers, how many enemy bullets of kind 15 or 14 it adds, and which directions and speeds those
 * fragments take along a five-direction fan. The fixture resets the effect world before every
 * test, and the table-driven tests reset it again for each case so counts never carry over. Fan
 * directions are read as an offset r from a base angle, negated for the two left-hand bases, so
 * one range check from 0 to 32 serves all five. The last test relies on a reset restarting the
 * same random draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/bullets.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "tests/effects/fx_world.h"

// Every test starts from an empty effect world, with slot 256 as the first slot of layer 1.
class Bursts : public ::testing::Test {
protected:
    void SetUp() override { reset_fx_world(); }
};

// What each recipe puts into the effect layers and the bullet pool.
TEST_F(Bursts, RecipesSpawnTheirPieces)
{
    // effects[i] is the expected record count in layer i; the two fragment fields count live
    // bullets of kinds 15 and 14.
    struct Case {
        const char* name;
        std::function<void()> burst;
        int32_t effects[3];
        int32_t fragments15, fragments14;
    } cases[] = {
        {"player", [] { burst_player_explosion(300, 200); }, {0, 18, 0}, 5, 0},
        {"large, layer 0, debris", [] { burst_explosion_large(0, 1, 300, 200); }, {21, 0, 0}, 5,
         0},
        {"large, layer 2, no debris", [] { burst_explosion_large(2, 0, 300, 200); },
         {0, 0, 11}, 5, 0},
        {"medium, debris", [] { burst_explosion_medium(1, 300, 200); }, {0, 18, 0}, 4, 0},
        {"medium, flag 2 is no debris", [] { burst_explosion_medium(2, 300, 200); },
         {0, 10, 0}, 4, 0},
        {"heavy", [] { burst_explosion_heavy(300, 200); }, {0, 18, 0}, 3, 0},
        {"small, debris", [] { burst_explosion(1, 300, 200); }, {0, 12, 0}, 2, 0},
        {"small", [] { burst_explosion(0, 300, 200); }, {0, 6, 0}, 2, 0},
        {"tiny", [] { burst_explosion_tiny(300, 200); }, {0, 6, 0}, 0, 0},
        {"alt large, debris", [] { burst_explosion_alt_large(1, 300, 200); }, {0, 21, 0}, 0, 5},
        {"alt medium, layer 2, debris", [] { burst_explosion_alt_medium(2, 1, 300, 200); },
         {0, 0, 18}, 0, 4},
        {"alt small, layer 0, debris", [] { burst_explosion_alt_small(0, 1, 300, 200); },
         {11, 1, 0}, 0, 2},
    };
    for (const Case& c : cases) {
        // Without this reset each case's counts would pile onto those of the cases before it.
        reset_fx_world();
        c.burst();
        for (int layer = 0; layer < 3; layer++)
            EXPECT_EQ(count_effects(layer), c.effects[layer]) << c.name << " layer " << layer;
        EXPECT_EQ(count_bullets(15), c.fragments15) << c.name;
        EXPECT_EQ(count_bullets(14), c.fragments14) << c.name;
    }
}

TEST_F(Bursts, PlayerExplosionThrowsDeceleratingFlamesAndAFanOfFragments)
{
    // Layer 1 fills from slot 256 in spawn order: 6 outer flames, 3 inner, 1 of kind 1, then 8
    // debris. That makes the 18 the recipe table expects for the player.
    burst_player_explosion(300, 200);
    // Six outer flames of blast kind 3 and three inner of kind 2, all slowing.
    for (int s = 256; s < 256 + 6; s++) {
        EXPECT_EQ(effect_pool[s].kind, 3) << "outer flame in slot " << s;
        EXPECT_EQ(effect_pool[s].decelerating, 1) << "outer flame in slot " << s;
        EXPECT_GE(effect_pool[s].speed, 4.8) << "outer flame in slot " << s;
        EXPECT_LE(effect_pool[s].speed, 7.1) << "outer flame in slot " << s;
    }
    for (int s = 262; s < 265; s++) EXPECT_EQ(effect_pool[s].kind, 2) << "inner flame " << s;
    EXPECT_EQ(effect_pool[265].kind, 1);
    for (int s = 266; s < 274; s++) {
        EXPECT_TRUE(effect_pool[s].kind == 6 || effect_pool[s].kind == 7) << "debris " << s;
        EXPECT_GE(effect_pool[s].angle, 640) << "debris " << s << " thrown upward";
        EXPECT_LE(effect_pool[s].angle, 896) << "debris " << s << " thrown upward";
    }
    // Fragments in a fan 64 apart, at the unscaled speed 6.4.
    const int32_t base[5] = {624, 688, 752, 816, 880};
    // Sign -1 turns a fragment below its base into a positive offset; for example, angle 600 on
    // base 624 gives r = 24.
    const int32_t sign[5] = {-1, -1, 1, 1, 1};
    for (int i = 0; i < 5; i++) {
        const EnemyBulletRecord& b = enemy_bullet_pool[i];
        int32_t r = (b.angle - base[i]) * sign[i];
        EXPECT_GE(r, 0) << i;
        EXPECT_LE(r, 32) << i;
        EXPECT_DOUBLE_EQ(b.speed, 6.4) << i;
        EXPECT_EQ(b.owner_slot, 0) << i;
        EXPECT_EQ(b.cull_armed, 1) << i;
        EXPECT_EQ(b.state, 1) << i;
    }
}

// Each enemy burst's fragments (the player's are checked above), in the
// order they take the bullet slots: which of the five fan directions
// (624 - r, 688 - r, 752 + r, 816 + r, 880 + r, r below 33) each takes and
// at what speed. The large burst on layer 0 throws them with the speed
// negated; the second set's are bullet kind 14.
TEST_F(Bursts, EachBurstThrowsItsFragmentsAlongTheFanAtItsSpeeds)
{
    struct Row {
        const char* name;
        std::function<void()> burst;
        int32_t kind;
        std::vector<int> fan;   // 0..4: the fan directions taken
        std::vector<double> speeds;
    } rows[] = {
        {"large, layer 0", [] { burst_explosion_large(0, 0, 300, 200); }, 15, {0, 1, 2, 3, 4},
         {-9.8, -9.8, -9.8, -9.8, -9.8}},
        {"large, layer 1", [] { burst_explosion_large(1, 0, 300, 200); }, 15, {0, 1, 2, 3, 4},
         {9.8, 9.8, 9.8, 9.8, 9.8}},
        {"large, layer 2", [] { burst_explosion_large(2, 0, 300, 200); }, 15, {0, 1, 2, 3, 4},
         {9.8, 9.8, 9.8, 9.8, 9.8}},
        {"medium", [] { burst_explosion_medium(1, 300, 200); }, 15, {0, 1, 3, 4},
         {9.2, 9.2, 9.2, 9.2}},
        {"heavy", [] { burst_explosion_heavy(300, 200); }, 15, {0, 2, 4}, {8.6, 8.6, 8.6}},
        {"small", [] { burst_explosion(0, 300, 200); }, 15, {0, 4}, {8.0, 8.0}},
        {"tiny", [] { burst_explosion_tiny(300, 200); }, 15, {}, {}},
        {"alt large", [] { burst_explosion_alt_large(0, 300, 200); }, 14, {0, 1, 2, 3, 4},
         {9.2, 8.0, 9.2, 8.0, 9.2}},
        {"alt medium", [] { burst_explosion_alt_medium(1, 0, 300, 200); }, 14, {0, 1, 3, 4},
         {8.0, 7.6, 8.0, 7.6}},
        {"alt small", [] { burst_explosion_alt_small(1, 0, 300, 200); }, 14, {0, 4},
         {7.2, 7.2}},
    };
    // The same fan as in the player test; a row's fan list picks which of these bases each
    // fragment slot uses.
    const int32_t base[5] = {624, 688, 752, 816, 880};
    const int32_t sign[5] = {-1, -1, 1, 1, 1};
    for (const Row& row : rows) {
        reset_fx_world();
        row.burst();
        int thrown = 0;
        // Every live bullet is counted whatever its kind, so a recipe that throws extra fragments
        // fails here before slots are indexed.
        for (const EnemyBulletRecord& b : enemy_bullet_pool) thrown += b.state != 0;
        // An ASSERT returns from the whole test, so a wrong count here skips the rows after it.
        ASSERT_EQ(thrown, (int)row.fan.size()) << row.name << ": fragments thrown";
        for (size_t i = 0; i < row.fan.size(); i++) {
            const EnemyBulletRecord& b = enemy_bullet_pool[i];
            int f = row.fan[i];
            int32_t r = (b.angle - base[f]) * sign[f];
            EXPECT_EQ(b.kind, row.kind) << row.name << ", fragment " << i;
            EXPECT_GE(r, 0) << row.name << ", fragment " << i << " at angle " << b.angle;
            EXPECT_LE(r, 32) << row.name << ", fragment " << i << " at angle " << b.angle;
            EXPECT_DOUBLE_EQ(b.speed, row.speeds[i]) << row.name << ", fragment " << i;
        }
    }
}

// The fan's five directions each spread over the 33 steps beyond their base:
// 624 and 688 toward the left, 752, 816 and 880 toward the right.
TEST_F(Bursts, FragmentDirectionsSpreadOver33StepsFromTheirBase)
{
    // Left-hand bases spread down and right-hand ones up: 624 gives 592 to 624, and 752 gives 752
    // to 784, 33 values each. 300 bursts are expected to reach both ends.
    const int32_t low[5] = {592, 656, 752, 816, 880}, high[5] = {624, 688, 784, 848, 912};
    int32_t lo[5] = {1024, 1024, 1024, 1024, 1024}, hi[5] = {0, 0, 0, 0, 0};
    for (int n = 0; n < 300; n++) {
        // Only the bullet pool is cleared, so each run's five fragments take slots 0 to 4 again.
        clear_bullet_pool();
        burst_explosion_large(1, 0, 300, 200);
        for (int i = 0; i < 5; i++) {
            lo[i] = std::min(lo[i], (int32_t)enemy_bullet_pool[i].angle);
            hi[i] = std::max(hi[i], (int32_t)enemy_bullet_pool[i].angle);
        }
    }
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(lo[i], low[i]) << "fragment " << i << ": its lowest direction";
        EXPECT_EQ(hi[i], high[i]) << "fragment " << i << ": its highest direction";
    }
}

TEST_F(Bursts, OnlyTheFirstSetThrowsFragmentsAfterTheAreaIsCleared)
{
    // With the area cleared, the first set (kind 15) still throws its two fragments.
    area_cleared = 1;
    burst_explosion(0, 300, 200);
    EXPECT_EQ(count_bullets(15), 2);
    burst_explosion_alt_small(1, 0, 300, 200);
    burst_explosion_alt_large(0, 300, 200);
    // Both bursts of the second set ran, so a count of 0 shows neither threw a kind-14 fragment.
    EXPECT_EQ(count_bullets(14), 0);
}

TEST_F(Bursts, AFullEffectLayerOrBulletPoolOnlyDropsPieces)
{
    // Slots 256 to 599 are the whole of layer 1, since layer 2 starts at 600. With them and every
    // bullet marked busy, the player burst has nowhere to put its pieces.
    for (int s = 256; s < 600; s++) effect_pool[s].state = 2;
    for (EnemyBulletRecord& b : enemy_bullet_pool) b.state = 2;
    burst_player_explosion(300, 200);   // completes without taking anything
    // An empty layer 0 shows the burst does not spill into another layer when its own is full.
    EXPECT_EQ(count_effects(0), 0);
    // The same burst twice from the same seed repeats its draws exactly.
    reset_fx_world();
    burst_explosion_medium(1, 300, 200);
    // A copy, because the reset below overwrites the slot.
    EffectRecord first = effect_pool[256];
    reset_fx_world();
    burst_explosion_medium(1, 300, 200);
    EXPECT_DOUBLE_EQ(effect_pool[256].x, first.x);
    EXPECT_DOUBLE_EQ(effect_pool[256].speed, first.speed);
    EXPECT_EQ(effect_pool[256].rotation, first.rotation);
}
