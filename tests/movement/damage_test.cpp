// The damage rule: the minimum damage, invulnerability frames, destruction,
// area 17's event, the land-mine flag and the hit circles.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/map.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "player/player.h"
#include "support/movement_world.h"

namespace {

// Each row starts from a fresh world, sets HP and invulnerability, applies one hit, then checks
// both values. The two no-damage flags must read 0 exactly when the row's HP changed, and 1
// otherwise. So the -1 row, which costs a point, also clears them.
TEST(Damage, TheRuleTable)
{
    struct Case {
        int16_t damage;
        int32_t hp_before;
        int16_t invulnerable_before;
        int32_t hp_after;
        int16_t invulnerable_after;
    };
    const Case cases[] = {
        {1, 200, 0, 200, 0},      // 0 and 1 never hurt
        {0, 200, 0, 200, 0},
        {-2, 200, 0, 200, 0},     // nor anything below -1
        {-1, 200, 0, 199, 0},     // one point, quietly, still hittable
        {2, 200, 0, 198, 32},     // the least real hit
        {50, 200, 0, 150, 32},
        {50, 200, 5, 200, 5},     // invulnerable
        {300, 100, 0, 0, 32},     // never below 0
        {50, 0, 0, 0, 0},         // already destroyed
    };
    for (const Case &c : cases) {
        // The world is reset before the row's values are written. Each row therefore starts from
        // the same state, not from what the previous row's hit left behind.
        reset_movement_world(20, 20);
        player_hp = c.hp_before;
        player_invulnerable = c.invulnerable_before;
        damage_player(c.damage);
        EXPECT_EQ(player_hp, c.hp_after) << "damage " << c.damage;
        EXPECT_EQ(player_invulnerable, c.invulnerable_after) << "damage " << c.damage;
        // The expected flags come from the row, not from the code under test. The 0, 1, -2,
        // invulnerable and already-destroyed rows keep their HP, so they expect both flags at 1.
        bool hurt = c.hp_after != c.hp_before;
        EXPECT_EQ(area_no_damage, hurt ? 0 : 1) << "damage " << c.damage;
        EXPECT_EQ(boss_no_damage, hurt ? 0 : 1) << "damage " << c.damage;
    }
}

// The first hit takes 200 to 160 and gives 32 frames of invulnerability. Thirty-one frame starts
// bring that count to 1, so the next hit is still ignored. Only after the 32nd frame start does a
// hit cost another 40.
TEST(Damage, InvulnerabilityLastsThirtyTwoFrames)
{
    reset_movement_world(20, 20);
    damage_player(40);
    damage_player(40);   // the same frame: ignored
    EXPECT_EQ(player_hp, 160);
    for (int i = 0; i < 31; i++) player_frame_start();
    damage_player(40);
    EXPECT_EQ(player_hp, 160) << "still one frame of invulnerability";
    player_frame_start();
    damage_player(40);
    EXPECT_EQ(player_hp, 120);
}

// The hit circles stay where the mech was destroyed. Moving player_x and player_y to 900,50
// afterwards must leave each circle at x 300, and at y 200 plus its own vertical offset.
TEST(Damage, DestructionLeavesTheWreckAsEveryonesTarget)
{
    reset_movement_world(20, 20);
    place_player(300.0, 200.0, 0);
    player_facing = 1;
    damage_player(DAMAGE_KILL);
    EXPECT_EQ(player_hp, 0);
    EXPECT_EQ(player_death_timer, 1);
    EXPECT_EQ(player_motion, 3);
    EXPECT_EQ(player_facing, 0);
    EXPECT_EQ(player_body_height, 0);
    player_x = 900.0;
    player_y = 50.0;
    for (int i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        EXPECT_EQ(player_hit_circle_x(i), 300.0) << "circle " << i;
        EXPECT_EQ(player_hit_circle_y(i), 200.0 + player_hit_circle_dy(i)) << "circle " << i;
    }
}

// A kill clears area_cleared in both rows. The clear timer is zeroed when it stands at 50 but kept
// when it stands at 160.
TEST(Damage, DestructionCancelsTheAreaClearUntilTheTimeIsBooked)
{
    struct Case { int32_t clear_before, clear_after; };
    for (const Case &c : {Case{50, 0}, Case{160, 160}}) {
        SCOPED_TRACE(testing::Message() << "clear timer " << c.clear_before);
        reset_movement_world(20, 20);
        area_cleared = 1;
        clear_timer = c.clear_before;
        damage_player(DAMAGE_KILL);
        EXPECT_EQ(area_cleared, 0);
        EXPECT_EQ(clear_timer, c.clear_after);
    }
}

// In area 17 a kill leaves HP at the maximum and raises the event flag instead. It also leaves no
// invulnerability, so the next 50-point hit lands at once, taking the maximum of 200 to 150.
TEST(Damage, Area17TurnsAKillIntoItsEventAndLandMinesAreConsumed)
{
    reset_movement_world(20, 20);
    area_number = 17;
    damage_player(DAMAGE_KILL);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX);
    EXPECT_EQ(area_event_flag, 1);
    damage_player(50);
    EXPECT_EQ(player_hp, 150) << "ordinary hits still hurt in area 17";

    // Only the land-mine flag is checked here: a hit of 30 clears it. The HP that hit costs is not
    // examined.
    reset_movement_world(20, 20);
    landmine_blast = 1;
    damage_player(30);
    EXPECT_EQ(landmine_blast, 0);
}

// Row two: crouch 21 moves the head from -16 to 5, which is 21 down, and the body from 2 to 12,
// which is 10 down. The legs stay at 21, and the 5.5 bob has no effect while crouched.
TEST(HitCircles, CrouchingSinksTheHeadTwiceAsFarAsTheBody)
{
    reset_movement_world(20, 20);
    place_player(100.0, 100.0, 0);
    struct Case { int16_t crouch, land_timer; double bob; int16_t head, body, legs; };
    const Case cases[] = {
        {0, 0, 0.0, -16, 2, 21},
        {21, 0, 5.5, 5, 12, 21},     // crouching ignores the bob
        {0, 20, 3.7, -3, 8, 21},     // body offset trunc(10 + 3.7) = 13
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "crouch " << c.crouch << " land timer "
                                        << c.land_timer << " bob " << c.bob);
        player_crouch = c.crouch;
        player_land_timer = c.land_timer;
        player_bob = c.bob;
        EXPECT_EQ(player_hit_circle_dy(0), c.head);
        EXPECT_EQ(player_hit_circle_dy(1), c.body);
        EXPECT_EQ(player_hit_circle_dy(2), c.legs);
        // The circle's y is the mech's y of 100 plus the head offset of that row.
        EXPECT_EQ(player_hit_circle_y(0), 100.0 + c.head);
    }
}

}  // namespace
