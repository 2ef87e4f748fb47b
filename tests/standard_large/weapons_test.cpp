// Large walker weapons: beam cannon volleys by difficulty and their aim,
// missile hatches and the body's missile fans, the set-2 emitter and gun,
// the set-3 twin and rocket guns, and what destroyed cannons leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "enemies/standard/large_walkers.h"
#include "large_world.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "support/run.h"
#include "support/world.h"

class WalkerWeapons : public ::testing::Test {
protected:
    void SetUp() override { reset_large_world(0); }

    // A standing, alerted owner facing the given side, carrying one weapon
    // of the current set in list B, set up by one run (null when the weapon
    // was not attached).
    PartRecord* lone_weapon(int32_t kind, int32_t image, bool facing_right)
    {
        owner = make_object(WALKER_SLOT, 336, WALKER_Y);
        owner->kind = 2;
        owner->facing_row = facing_right ? 3 : 0;
        owner->awareness = AWARE_ALERTED;
        owner->alert_timer = 1600;
        PartRecord* p = attached_part(
            attach_part_to_list_b(WALKER_WEAPON_FIRST, kind, owner, 40, -60, 0, nullptr, image));
        if (p) update_part(p);
        return p;
    }
    ObjectRecord* owner = nullptr;
};

// The sighting beam shows for S - 90 frames (S = 190 on EASY and NORMAL, 140
// on HARD and INSANE); the firing beam then runs its counter 54 .. 2.
TEST_F(WalkerWeapons, CannonVolleyByDifficulty)
{
    struct Case {
        int16_t difficulty;
        int32_t sighting_frames;
    };
    for (Case c : {Case{0, 100}, Case{1, 100}, Case{2, 50}, Case{3, 50}}) {
        SCOPED_TRACE(c.difficulty);
        reset_large_world(0);
        difficulty = c.difficulty;
        place_player(100, 230);
        ObjectRecord* o = make_large_walker(17, 0);
        alert_to_player(o);
        PartRecord* cannon = listed(o, true, WALKER_WEAPON_FIRST);
        arm_fire_timer(cannon, scale_by_difficulty(1, 200, 0), scale_by_difficulty(1, 65, 0));
        update_object(o, o->slot);
        ASSERT_GT(cannon->aux_s1, 0);
        EXPECT_EQ(count_bullets(9, 0, cannon), 1);  // the sighting beam
        EXPECT_EQ(count_bullets(9, 24, cannon), 0);
        int frames = 0;
        while (count_bullets(9, 24, cannon) == 0 && frames < 300) {
            update_object(o, o->slot);
            frames++;
            EXPECT_EQ(o->facing_row, 0);  // no turning during a volley
        }
        EXPECT_EQ(frames, c.sighting_frames);
        EXPECT_EQ(cannon->aux_s1, 54);
        EXPECT_EQ(cannon->aux_i4, 1);  // ends the sighting beam
        ASSERT_TRUE(wait_until(
            100, "the cannon's firing beam never ended", [&] { return cannon->aux_s1 <= 0; },
            [&] { update_object(o, o->slot); }));
        EXPECT_EQ(cannon->aux_i3, 40);  // slow turning follows
    }
}

// Set up straight ahead, an aiming weapon turns to the player within its
// arc: the cannons of sets 0 and 1, and the set-3 twin gun, drawn along its
// angle plus its sweep's rest offset of 80 (less it facing right).
TEST_F(WalkerWeapons, CannonAimsWithinItsArc)
{
    struct Case {
        int16_t set;
        int32_t kind;
        bool right;
        double player_x, player_y;
        double angle, drawn;
    };
    const Case cases[] = {
        {0, 3, false, 600, 100, 512, 512},    // player behind: straight ahead
        {0, 3, false, 250, -900, 640, 640},   // steeply above: the arc's end
        {0, 3, false, 250, 900, 384, 384},
        {0, 3, true, 600, -900, 896, 384},
        {0, 3, true, 100, -900, 0, 512},      // behind, facing right
        {1, 3, false, 250, -900, 544, 544},   // set 1's narrow arc
        {1, 3, false, 250, 900, 480, 480},
        {1, 3, true, 600, 900, 32, 544},
        {3, 3, false, 250, -900, 704, 784},   // set 3: 192 below, 128 above
        {3, 3, false, 250, 900, 384, 464},
        {3, 3, true, 600, -900, 832, 752},
        {3, 3, true, 600, 900, 128, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " right " << c.right << " player "
                                        << c.player_x << "," << c.player_y);
        reset_large_world(c.set);
        place_player(c.player_x, c.player_y);
        PartRecord* p = lone_weapon(c.kind, 0, c.right);
        ASSERT_NE(p, nullptr) << "the weapon was not attached";
        EXPECT_DOUBLE_EQ(p->base_angle, c.right ? 0.0 : 512.0) << "straight ahead at set-up";
        for (int f = 0; f < 60; f++) {
            p->fire_timer = 0;
            update_part(p);
        }
        EXPECT_DOUBLE_EQ(p->base_angle, c.angle);
        EXPECT_DOUBLE_EQ(p->angle, c.drawn);
    }
}

// Each cannon lays its sighting beam and then its firing beam from its own
// muzzle along its barrel, the firing beam as wide as the cannon makes it; the
// set-0 cannon then cuts its count short.
TEST_F(WalkerWeapons, CannonBeamsLeaveTheirMuzzleAtTheirWidth)
{
    struct Case {
        int16_t set;
        int32_t period, moment;
        double muzzle;
        int32_t width, count_after;
    };
    for (Case c : {Case{0, 200, 65, 82.0, 24, 54}, Case{1, 320, 80, 50.0, 8, 89}}) {
        SCOPED_TRACE(c.set);
        reset_large_world(c.set);
        place_player(100, 230);
        PartRecord* cannon = lone_weapon(3, 0, false);
        ASSERT_NE(cannon, nullptr) << "the cannon was not attached";
        arm_fire_timer(cannon, scale_by_difficulty(1, c.period, 0),
                       scale_by_difficulty(1, c.moment, 0));
        ASSERT_TRUE(wait_until(
            200, "the cannon never fired its beam", [&] { return count_bullets(9) == 2; },
            [&] { update_part(cannon); }));
        EXPECT_EQ(cannon->aux_s1, c.count_after);
        EXPECT_EQ(count_bullets(9, 0, cannon), 1) << "the sighting beam";
        EXPECT_EQ(count_bullets(9, c.width, cannon), 1) << "the firing beam's width";
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state == 0 || b.kind != 9) continue;
            EXPECT_DOUBLE_EQ(b.work_j, c.muzzle) << "the muzzle along the barrel";
            EXPECT_DOUBLE_EQ(b.work_k, 0.0);
        }
    }
}

// A volley starts only while the body faces fully one way and the cannon
// lies within 128 px of the screen: 128 px past its edge starts one, 129 not.
TEST_F(WalkerWeapons, VolleyStartsOnlyFacingAheadAndNearTheScreen)
{
    struct Case {
        int16_t set;
        int32_t image;
        int16_t facing;
        double beyond;   // px past the screen's right edge
        bool starts;
    };
    const Case cases[] = {
        {0, 0, 0, -200.0, true}, {0, 0, 1, -200.0, false}, {2, 6, 0, -200.0, true},
        {2, 6, 1, -200.0, false}, {2, 6, 2, -200.0, false}, {2, 6, 3, -200.0, true},
        {2, 6, 0, 128.0, true},   {2, 6, 0, 129.0, false}, {0, 0, 0, 128.0, true},
        {0, 0, 0, 129.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " facing " << c.facing
                                        << " beyond " << c.beyond);
        reset_large_world(c.set);
        place_player(100, 230);
        PartRecord* cannon = lone_weapon(c.set == 2 ? 2 : 3, c.image, false);
        ASSERT_NE(cannon, nullptr) << "the cannon was not attached";
        cannon->fire_timer = 0;
        update_part(cannon);   // placed on its body
        owner->facing_row = c.facing;
        view_offset_x = 640.0 + c.beyond - cannon->x;
        if (c.set == 2) {
            cannon->fire_timer = 80;
        } else {
            arm_fire_timer(cannon, scale_by_difficulty(1, 200, 0), scale_by_difficulty(1, 65, 0));
        }
        update_part(cannon);
        EXPECT_EQ(cannon->aux_s1 > 0, c.starts) << "a volley started";
    }
}

// After a volley the cannon follows the player at 0.4 a frame for 39 frames
// (its count of 40 runs down before it turns), then at 4.8 again.
TEST_F(WalkerWeapons, CannonAimsSlowlyAfterAVolley)
{
    place_player(100, 230);
    PartRecord* cannon = lone_weapon(3, 0, false);
    ASSERT_NE(cannon, nullptr) << "the cannon was not attached";
    arm_fire_timer(cannon, scale_by_difficulty(1, 200, 0), scale_by_difficulty(1, 65, 0));
    update_part(cannon);
    ASSERT_GT(cannon->aux_s1, 0) << "no volley started";
    ASSERT_TRUE(wait_until(
        400, "the cannon's volley never ended", [&] { return cannon->aux_s1 <= 0; },
        [&] { update_part(cannon); }));
    place_player(100, -900);   // high above: the aim moves to the arc's end
    std::vector<double> turns;
    for (int f = 0; f < 40; f++) {
        double before = cannon->base_angle;
        cannon->fire_timer = 0;
        update_part(cannon);
        turns.push_back(std::fabs(cannon->base_angle - before));
    }
    for (int f = 0; f < 39; f++) EXPECT_NEAR(turns[f], 0.4, 1e-9) << "slow turn, frame " << f;
    EXPECT_NEAR(turns[39], 4.8, 1e-9) << "full turn again";
}

// The set-2 gun fires one shot ahead per order of the body, 43 px out of its
// muzzle, but none while the body turns; a shot may start up to 80 px off
// the screen, not 81.
TEST_F(WalkerWeapons, Set2GunShootsAheadOnItsOrder)
{
    struct Case {
        bool right;
        int16_t facing;
        double beyond;   // muzzle px past the screen's edge ahead
        bool shoots;
    };
    const Case cases[] = {
        {false, 0, -300.0, true}, {true, 3, -300.0, true}, {false, 1, -300.0, false},
        {true, 2, -300.0, false}, {true, 3, 80.0, true},   {true, 3, 81.0, false},
        {false, 0, 80.0, true},   {false, 0, 81.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "right " << c.right << " facing " << c.facing
                                        << " beyond " << c.beyond);
        reset_large_world(2);
        place_player(c.right ? 900 : 100, 230);
        PartRecord* gun = lone_weapon(2, 7, c.right);
        ASSERT_NE(gun, nullptr) << "the gun was not attached";
        update_part(gun);
        double ahead = c.right ? 43.0 : -43.0;
        double mx = gun->x + ahead, my = gun->y + gun->body_dy;
        view_offset_x = c.right ? 640.0 + c.beyond - mx : -c.beyond - mx;
        owner->facing_row = c.facing;
        gun->aux_s1 = 1;
        update_part(gun);
        ASSERT_EQ(count_bullets(11), c.shoots ? 1 : 0) << "a shot on the order";
        EXPECT_EQ(gun->aux_s1, 0);
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state == 0 || b.kind != 11) continue;
            EXPECT_NEAR(b.x, mx, 1e-6) << "the muzzle ahead of the gun";
            EXPECT_NEAR(b.y, my, 1e-6);
            EXPECT_DOUBLE_EQ(b.base_speed, 3.2);
            EXPECT_EQ(b.angle, c.right ? 0 : 512);
        }
    }
}

// Once its body is no longer alerted an aiming weapon turns back straight
// ahead at 4.8 a frame.
TEST_F(WalkerWeapons, AimingWeaponsTurnBackAheadOnceUnaware)
{
    struct Case {
        int16_t set;
        int32_t image;
    };
    for (Case c : {Case{0, 0}, Case{3, 0}, Case{3, 3}}) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " image " << c.image);
        reset_large_world(c.set);
        place_player(250, -900);
        PartRecord* p = lone_weapon(3, c.image, false);
        ASSERT_NE(p, nullptr) << "the weapon was not attached";
        for (int f = 0; f < 60; f++) {
            p->fire_timer = 0;
            update_part(p);
        }
        double aimed = p->base_angle;
        ASSERT_GT(aimed, 512.0 + 48.0);
        owner->awareness = AWARE_UNAWARE;
        update_part(p);
        EXPECT_NEAR(p->base_angle, aimed - 4.8, 1e-9) << "its turn back";
        for (int f = 0; f < 40; f++) update_part(p);
        EXPECT_DOUBLE_EQ(p->base_angle, 512.0) << "straight ahead";
    }
}

// A weapon's picture is drawn half a turn round from the second turning row
// on (the rows facing right).
TEST_F(WalkerWeapons, WeaponPictureTurnsHalfRoundFromTheSecondRow)
{
    place_player(250, 230);
    PartRecord* p = lone_weapon(3, 0, false);
    ASSERT_NE(p, nullptr) << "the cannon was not attached";
    for (int16_t facing = 0; facing < 4; facing++) {
        owner->facing_row = facing;
        p->fire_timer = 0;
        update_part(p);
        EXPECT_EQ(p->angle, wrap_angle((int32_t)p->base_angle + (facing >= 2 ? 512 : 0)))
            << "row " << facing;
    }
}

// The set-2 emitter and gun point straight ahead along the tilted body.
TEST_F(WalkerWeapons, FixedWeaponsPointAlongTheTiltedBody)
{
    struct Case {
        int32_t image;
        bool right;
        int16_t body_angle;
        double angle;
    };
    const Case cases[] = {{6, false, 32, 544.0}, {6, true, 992, 992.0},
                          {7, false, 992, 480.0}, {7, true, 32, 32.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "image " << c.image << " right " << c.right);
        reset_large_world(2);
        place_player(c.right ? 900 : 100, 230);
        PartRecord* p = lone_weapon(2, c.image, c.right);
        ASSERT_NE(p, nullptr) << "the weapon was not attached";
        owner->angle = c.body_angle;
        p->fire_timer = 0;
        update_part(p);
        EXPECT_DOUBLE_EQ(p->base_angle, c.angle);
    }
}

// The set-3 guns start a burst only within 32 px of the screen (33 is too far).
TEST_F(WalkerWeapons, Set3GunsStartOnlyNearTheScreen)
{
    struct Case {
        int32_t image, period;
        double beyond;   // px past the screen's right edge
        bool starts;
    };
    const Case cases[] = {{3, 100, 32.0, true}, {3, 100, 33.0, false}, {0, 120, 32.0, true},
                          {0, 120, 33.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "image " << c.image << " beyond " << c.beyond);
        reset_large_world(3);
        place_player(100, WALKER_Y - 60);
        PartRecord* gun = lone_weapon(3, c.image, false);
        ASSERT_NE(gun, nullptr) << "the gun was not attached";
        gun->fire_timer = 0;
        update_part(gun);   // placed on its body
        view_offset_x = 640.0 + c.beyond - gun->x;
        arm_fire_timer(gun, scale_by_difficulty(1, c.period, 0), 0);
        update_part(gun);
        EXPECT_EQ(gun->aux_s1 > 0, c.starts) << "a burst started";
    }
}

// The set-3 hatch opens only within 32 px of the screen (33 is too far);
// the set-1 hatch anywhere.
TEST_F(WalkerWeapons, Set3HatchOpensOnlyNearTheScreen)
{
    struct Case {
        int16_t set;
        double beyond;   // px past the screen's right edge
        bool opens;
    };
    for (Case c : {Case{3, 32.0, true}, Case{3, 33.0, false}, Case{1, 200.0, true}}) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " beyond " << c.beyond);
        reset_large_world(c.set);
        place_player(100, 230);
        PartRecord* hatch = lone_weapon(3, 1, false);
        ASSERT_NE(hatch, nullptr) << "the hatch was not attached";
        update_part(hatch);   // placed on its body
        view_offset_x = 640.0 + c.beyond - hatch->x;
        arm_fire_timer(hatch, scale_by_difficulty(1, 320, 0), scale_by_difficulty(1, 240, 0));
        update_part(hatch);
        EXPECT_EQ(hatch->aux_s1 > 0, c.opens) << "the hatch was ordered open";
    }
}

// The hatch opens over 16 frames, stays open for 40, and the body launches a
// missile at each of its counts 10, 15, 20, 25 and 30, from a point above its
// body (upright here: the body held at angle 0).
TEST_F(WalkerWeapons, HatchOpeningLaunchesAFanOfMissiles)
{
    struct Case {
        int16_t set;
        double player_x;   // left or right of the walker: it faces that way
        int16_t angles[5];
        double dx, dy;     // the launch point from the body
    };
    const Case cases[] = {
        {1, 100, {576, 608, 640, 672, 704}, 2, -66},
        {3, 100, {768, 768, 768, 768, 768}, 0, -84},
        {1, 900, {832, 864, 896, 928, 960}, -2, -66},
        {3, 900, {768, 768, 768, 768, 768}, 0, -84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " player at " << c.player_x);
        reset_large_world(c.set);
        place_player(c.player_x, 230);
        ObjectRecord* o = make_large_walker(17, 0);
        alert_to_player(o);
        PartRecord* hatch = listed(o, true, WALKER_WEAPON_FIRST);
        bool right = c.player_x > o->x;
        if (!right) {
            ASSERT_EQ(hatch->image, 1);
        }
        double open = right ? 768.0 : 256.0;
        arm_fire_timer(hatch, scale_by_difficulty(1, 320, 0), scale_by_difficulty(1, 240, 0));
        int frames = 0, opened_at = -1;
        std::vector<int32_t> launched_on;   // the hatch's count the body saw
        do {
            int32_t count = hatch->aux_s1;
            std::vector<bool> was_free;
            for (const EnemyMissileRecord& m : enemy_missile_pool) was_free.push_back(m.state == 0);
            o->angle_f = 0.0;
            update_object(o, o->slot);
            frames++;
            if (opened_at < 0 && hatch->base_angle == open) opened_at = frames;
            for (size_t i = 0; i < was_free.size(); i++) {
                const EnemyMissileRecord& m = enemy_missile_pool[i];
                if (!was_free[i] || m.state == 0) continue;
                launched_on.push_back(count);
                EXPECT_DOUBLE_EQ(m.x - o->x, c.dx) << "launched at count " << count;
                EXPECT_DOUBLE_EQ(m.y - (o->y + o->leg_dy), c.dy) << "launched at count " << count;
            }
        } while (hatch->aux_s1 > 0 && frames < 200);
        EXPECT_EQ(opened_at, 16);
        EXPECT_EQ(frames, 16 + 40);
        EXPECT_EQ(launched_on, (std::vector<int32_t>{10, 15, 20, 25, 30}));
        std::vector<int16_t> angles;
        for (const EnemyMissileRecord& m : enemy_missile_pool)
            if (m.state != 0) angles.push_back((int16_t)m.angle);
        std::sort(angles.begin(), angles.end());
        ASSERT_EQ(angles.size(), 5u);
        for (int k = 0; k < 5; k++) EXPECT_EQ(angles[k], c.angles[k]);
        for (int f = 0; f < 16; f++) update_object(o, o->slot);
        EXPECT_DOUBLE_EQ(hatch->base_angle, 0.0);  // closed again
    }
}

TEST_F(WalkerWeapons, HatchHiddenWhileTheBodyTurns)
{
    reset_large_world(1);
    place_player(100, 230);
    PartRecord* hatch = lone_weapon(3, 1, false);
    ASSERT_NE(hatch, nullptr) << "the missile hatch was not attached";
    struct Case {
        int16_t facing;
        int32_t image;
    };
    for (Case c : {Case{0, 1}, Case{1, -1}, Case{2, -1}, Case{3, 2}}) {
        owner->facing_row = c.facing;
        update_part(hatch);
        EXPECT_EQ(hatch->image, c.image) << c.facing;
    }
    // Facing right its lid opens the other way, drawn on the tilted body.
    owner->angle = 32;
    arm_fire_timer(hatch, scale_by_difficulty(1, 320, 0), scale_by_difficulty(1, 240, 0));
    for (int f = 0; f < 16; f++) update_part(hatch);
    EXPECT_DOUBLE_EQ(hatch->base_angle, 768.0);
    EXPECT_DOUBLE_EQ(hatch->angle, 800.0) << "the lid drawn on the tilted body";
    owner->angle = 0;
    // Not alerted: no opening.
    owner->awareness = AWARE_AWARE;
    for (int f = 0; f < 60; f++) update_part(hatch);
    arm_fire_timer(hatch, scale_by_difficulty(1, 320, 0), scale_by_difficulty(1, 240, 0));
    update_part(hatch);
    EXPECT_EQ(hatch->aux_s1, 0);
}

// Set 2: the body orders the gun's shots while the emitter rests; the
// emitter holds at S + 60 while the gun reloads, then lays its beams.
TEST_F(WalkerWeapons, EmitterWaitsForTheGunsReload)
{
    reset_large_world(2);
    place_player(100, 230);
    ObjectRecord* o = make_large_walker(17, 0);
    alert_to_player(o);
    PartRecord* emitter = listed(o, false, WALKER_WEAPON_FIRST);
    PartRecord* gun = listed(o, false, WALKER_WEAPON_FIRST + 1);

    // The body's order: one shot of kind 11, recoil and reload.
    o->fire_timer = 2 * scale_by_difficulty(1, 40, 0);
    o->cooldown = 0;
    update_object(o, o->slot);
    EXPECT_EQ(count_bullets(11), 1);
    EXPECT_EQ(gun->aux_s1, 0);
    EXPECT_DOUBLE_EQ(gun->recoil, 6.0 - 0.5);
    // Slot 200 is no fifth slot: 40 scaled by entry 0, 40 x 3610 / 1000.
    const int32_t reload = 144;
    EXPECT_EQ(gun->bend, reload);

    const int32_t s = 190;   // 140 x 19 / 14 on NORMAL
    emitter->fire_timer = 80;
    update_object(o, o->slot);
    EXPECT_EQ(emitter->aux_s1, s + 60);
    int held = 1;
    while (emitter->aux_s1 == s + 60 && held < 500) {
        EXPECT_EQ(count_bullets(9), 0);
        update_object(o, o->slot);
        held++;
    }
    EXPECT_EQ(held, reload + 1);  // until it sees the gun's reload run out
    EXPECT_EQ(emitter->aux_s1, s);
    EXPECT_EQ(o->fire_timer, 1);  // held at 0 (then counted) while the emitter works
    update_object(o, o->slot);
    EXPECT_EQ(count_bullets(9, 0, emitter), 1);
    ASSERT_TRUE(wait_until(
        200, "the emitter's count never came down to 90", [&] { return emitter->aux_s1 <= 90; },
        [&] { update_object(o, o->slot); }));
    update_object(o, o->slot);
    EXPECT_EQ(count_bullets(9, 30, emitter), 1);
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 9) {
            EXPECT_DOUBLE_EQ(b.work_j, 40.0) << "the emitter's muzzle along its barrel";
        }
    EXPECT_DOUBLE_EQ(gun->recoil, 8.0 - 0.5);
    EXPECT_EQ(count_bullets(11), 1);
}

TEST_F(WalkerWeapons, Set3GunsFireTheirBursts)
{
    reset_large_world(3);
    place_player(100, WALKER_Y - 60);

    // Rocket gun: one rocket on the 8th count, the burst over at 16.
    PartRecord* rocket = lone_weapon(3, 3, false);
    ASSERT_NE(rocket, nullptr) << "the rocket gun was not attached";
    arm_fire_timer(rocket, scale_by_difficulty(1, 100, 0), 0);
    int frames = 0;
    do {
        update_part(rocket);
        frames++;
        if (frames == 6) {
            EXPECT_EQ(count_bullets(4), 0);
        }
        if (frames == 7) {
            EXPECT_EQ(count_bullets(4), 1);
        }
    } while (rocket->aux_s1 > 0 && frames < 50);
    EXPECT_EQ(frames, 15);
    ASSERT_EQ(count_bullets(4), 1);
    for (const EnemyBulletRecord& b : enemy_bullet_pool) {
        if (b.state != 0 && b.kind == 4) {
            EXPECT_DOUBLE_EQ(b.base_speed, 2.8) << "rocket speed";
        }
    }

    // A burst starts only while the gun is within 64 of its aim.
    for (int f = 0; f < 40; f++) update_part(rocket);
    ASSERT_EQ(rocket->aux_s1, 0);
    double settled = rocket->base_angle;
    for (double off : {64.0, 63.0}) {
        rocket->base_angle = settled + off;
        arm_fire_timer(rocket, scale_by_difficulty(1, 100, 0), 0);
        update_part(rocket);
        EXPECT_EQ(rocket->aux_s1 > 0, off < 64.0) << "gun " << off << " off its aim";
        rocket->aux_s1 = 0;
    }

    // Twin gun: pairs of bullets while the sweep runs from 80 to -80.
    reset_large_world(3);
    place_player(100, WALKER_Y - 60);
    PartRecord* twin = lone_weapon(3, 0, false);
    ASSERT_NE(twin, nullptr) << "the twin gun was not attached";
    for (int f = 0; f < 12; f++) update_part(twin);
    EXPECT_DOUBLE_EQ(twin->aux_d1, 80.0);
    arm_fire_timer(twin, scale_by_difficulty(1, 120, 0), 0);
    frames = 0;
    std::vector<int32_t> pairs_on;   // the burst's count on each frame a pair leaves
    do {
        int32_t before = count_bullets(3);
        update_part(twin);
        frames++;
        int32_t added = count_bullets(3) - before;
        if (added == 0) continue;
        EXPECT_EQ(added, 2) << "bullets on frame " << frames;
        pairs_on.push_back(twin->aux_s1);
    } while (twin->aux_s1 > 0 && frames < 500);
    // The blended NORMAL row scales 15 to 27 (15 x 1858 / 1000): a pair on
    // each multiple of 27. The sweep of 160 at 2.4 x 1000 / 1858 = 1.2917 a
    // frame reaches -80 after 124 frames and ends the burst on the next.
    EXPECT_EQ(pairs_on, (std::vector<int32_t>{27, 54, 81, 108}));
    EXPECT_EQ(frames, 125);
    int32_t bullets = count_bullets(3);
    EXPECT_GE(bullets, 2);
    // Each pair leaves 58 along the barrel, 9 to either side of it.
    std::vector<const EnemyBulletRecord*> pair;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 3 && pair.size() < 2) pair.push_back(&b);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NEAR(std::hypot(pair[0]->x - pair[1]->x, pair[0]->y - pair[1]->y), 18.0, 1e-6)
        << "the pair's spread across the barrel";
    EXPECT_NEAR(std::hypot((pair[0]->x + pair[1]->x) / 2 - twin->x,
                           (pair[0]->y + pair[1]->y) / 2 - (twin->y + twin->body_dy)),
                58.0, 1e-6)
        << "the pair's muzzle along the barrel";
    EXPECT_DOUBLE_EQ(pair[0]->base_speed, 1.9);
    EXPECT_EQ(bullets % 2, 0);
    // Facing left the sweep runs from above its aim to below it.
    std::vector<int16_t> sweep;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 3) sweep.push_back(b.angle);
    ASSERT_GE(sweep.size(), 4u);
    EXPECT_GT(angle_diff(sweep.front(), (int32_t)twin->base_angle), 0) << "the sweep's start";
    EXPECT_LT(angle_diff(sweep.back(), (int32_t)twin->base_angle), 0) << "the sweep's end";
    EXPECT_LE(twin->aux_d1, -80.0);

    // After the area is cleared a burst stops where it was.
    twin->aux_d1 = 80;
    arm_fire_timer(twin, scale_by_difficulty(1, 120, 0), 0);
    update_part(twin);
    int16_t command = twin->aux_s1;
    ASSERT_GT(command, 0);
    area_cleared = 1;
    for (int f = 0; f < 10; f++) update_part(twin);
    EXPECT_EQ(twin->aux_s1, command);
    EXPECT_EQ(count_bullets(3), bullets);
}

TEST_F(WalkerWeapons, DestroyedCannonsLeaveBlasts)
{
    struct Case {
        int16_t set;
        int32_t blasts;
    };
    for (Case c : {Case{0, 3}, Case{1, 2}}) {
        SCOPED_TRACE(c.set);
        reset_large_world(c.set);
        place_player(100, 230);
        PartRecord* cannon = lone_weapon(3, 0, false);
        ASSERT_NE(cannon, nullptr) << "the cannon was not attached";
        update_part(cannon);
        cannon->base_angle = 512.0;
        memset(effect_pool, 0, sizeof effect_pool);
        cannon->state = STATE_DYING;
        update_part(cannon);
        EXPECT_EQ(cannon->state, STATE_FREE);
        std::vector<double> xs;
        for (const EffectRecord& e : effect_pool)
            if (e.state != 0 && e.kind == 2) xs.push_back(e.x - cannon->x);
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ((int32_t)xs.size(), c.blasts);
        for (int n = 0; n < c.blasts; n++) EXPECT_NEAR(xs[n], -40.0 * (c.blasts - 1 - n), 1e-9);
    }
}
