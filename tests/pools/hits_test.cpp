/*
 * Tests the hit and damage code. It covers the strict circle-overlap check, circle and segment
 * tests against an object's hit circles and its parts, the push and recoil of player contact, and
 * contact through the body box. It also covers how damage lowers HP, destroys objects and parts,
 * and adds score. The fixture builds one object in slot 300 at (100, 100) with a single hit
 * circle. The table test calls SetUp again for each case, so every case starts from that same
 * object.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/game_state.h"
#include "core/hits.h"
#include "core/player_move.h"
#include "player/player.h"
#include "tests/pools/pools_world.h"

class Hits : public ::testing::Test {
protected:
    // This points into the pool and is replaced by every SetUp call.
    ObjectRecord* o = nullptr;
    void SetUp() override
    {
        reset_pools_world();
        // One circle of radius 10, 20 px ahead of the body (to the left when
        // facing left); 40000 HP does not fit 16 bits.
        o = place_object(300, 100.0, 100.0);
        o->hit_r[0] = 10;
        o->hit_dx[0] = -20;
        o->hp = 40000;
        // Contact tests return this value, while shot and beam tests return the HP.
        o->contact_damage = 7;
    }
    void TearDown() override { reset_pools_world(); }
};

TEST_F(Hits, CirclesMustOverlapStrictly)
{
    // The centres are 30 apart and the radii sum to 10 + 20 = 30, so exact touching counts as no
    // overlap. Two circles on the same centre overlap even when one has radius 0.
    EXPECT_FALSE(circles_overlap(0, 0, 30, 0, 10, 20));   // exactly touching
    EXPECT_TRUE(circles_overlap(0, 0, 29.9, 0, 10, 20));
    EXPECT_TRUE(circles_overlap(0, 0, 0, 0, 0, 1));
}

// Every test in one table: what it is, the call, the result it must give.
TEST_F(Hits, CircleAndSegmentTests)
{
    PartRecord* p = nullptr;
    // with_part places a part at (150, 100), 50 px right of the body. It gives the part a hit
    // mode, a contact flag and a facing. A contact on the part returns contact_value 3, and a hit
    // on it returns hp 70000.
    auto with_part = [&](int16_t hit_mode, int16_t contact, int16_t facing) {
        p = place_part(o, 0, 150.0, 100.0);
        p->hit_mode = hit_mode;
        p->contact = contact;
        p->facing = facing;
        p->contact_value = 3;
        p->hp = 70000;
    };
    // shot and contact test a circle of radius 4 against the object in the two modes. The four
    // trailing pointers are passed as null.
    auto shot = [&](double x, double y) {
        return circle_hits_object(HIT_MODE_SHOT, 4, x, y, o, nullptr, nullptr, nullptr, nullptr);
    };
    auto contact = [&](double x, double y) {
        return circle_hits_object(HIT_MODE_CONTACT, 4, x, y, o, nullptr, nullptr, nullptr,
                                  nullptr);
    };
    // The start point is passed by address because a hit moves it, as
    // BeamPointMovesToWhereTheCircleIsMet checks.
    auto beam = [&](double x1, double y1, double x2, double y2) {
        return segment_hits_object(&x1, &y1, x2, y2, 2, o);
    };
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::function<int32_t()> test;
        int32_t expected;
    } cases[] = {
        {"a shot on the circle gives the whole HP", [] {}, [&] { return shot(80, 100); }, 40000},
        {"beside the circle nothing", [] {}, [&] { return shot(120, 100); }, NO_HIT},
        // The circle (80, 100) r 10 and the shot's 4 overlap below 14 px apart.
        {"a shot 13 px off the centre hits", [] {}, [&] { return shot(93, 100); }, 40000},
        {"a shot 14 px off only touches", [] {}, [&] { return shot(94, 100); }, NO_HIT},
        {"facing right mirrors the circle", [&] { o->facing_row = 3; },
         [&] { return shot(120, 100); }, 40000},
        {"the angle turns the circle", [&] { o->angle = 256; },
         [&] { return shot(100, 80); }, 40000},
        {"body_dy moves the circle", [&] { o->body_dy = 30; }, [&] { return shot(80, 130); },
         40000},
        {"contact gives the contact damage", [] {}, [&] { return contact(80, 100); }, 7},
        {"shot only: contact misses the body", [&] { o->hit_mode = HIT_SHOT_ONLY; },
         [&] { return contact(80, 100); }, NO_HIT},
        {"shot only: contact reaches a touching part",
         [&] { o->hit_mode = HIT_SHOT_ONLY; with_part(HIT_TOUCH_ONLY, 1, 0); },
         [&] { return contact(150, 100); }, 3},
        {"neither, and no parts: never touched", [&] { o->hit_mode = HIT_NEITHER; },
         [&] { return contact(80, 100); }, NO_HIT},
        {"embedded in a wall: nothing", [&] { o->push_out = 2; },
         [&] { return shot(80, 100); }, NO_HIT},
        {"solid objects are not hit", [&] { o->obj_class = CLASS_SOLID; },
         [&] { return shot(80, 100); }, NO_HIT},
        {"a shot reaches an aim-point part as the body",
         [&] { with_part(HIT_TOUCH_AND_SHOT, 0, 0); },
         [&] { return shot(150, 100); }, 40000},
        {"a shot leaves a hittable part to the part dispatcher",
         [&] { with_part(HIT_TOUCH_AND_SHOT, 1, 0); },
         [&] { return shot(150, 100); }, NO_HIT},
        {"a part gives its whole HP", [&] { with_part(HIT_TOUCH_AND_SHOT, 1, 3); },
         [&] { return circle_hits_part(4, 150, 100, p, nullptr, nullptr, nullptr); }, 70000},
        {"a turning part cannot be hit", [&] { with_part(HIT_TOUCH_AND_SHOT, 1, 1); },
         [&] { return circle_hits_part(4, 150, 100, p, nullptr, nullptr, nullptr); }, NO_HIT},
        {"a part of an embedded owner cannot be hit",
         [&] { with_part(HIT_TOUCH_AND_SHOT, 1, 0); o->push_out = -2; },
         [&] { return circle_hits_part(4, 150, 100, p, nullptr, nullptr, nullptr); }, NO_HIT},
        {"a beam across the circle gives the whole HP", [] {},
         [&] { return beam(0, 111, 200, 111); }, 40000},
        {"a beam grazing it, 12 px off", [] {}, [&] { return beam(0, 112, 200, 112); }, 40000},
        {"a beam passing by", [] {}, [&] { return beam(0, 113, 200, 113); }, NO_HIT},
        {"a beam across an aim-point part", [&] { with_part(HIT_TOUCH_AND_SHOT, 0, 0); },
         [&] { return beam(150, 0, 150, 200); }, 40000},
        {"a beam does not reach a hittable part through the object",
         [&] { with_part(HIT_TOUCH_AND_SHOT, 1, 0); },
         [&] { return beam(150, 0, 150, 200); }, NO_HIT},
        {"a beam on a part", [&] { with_part(HIT_TOUCH_AND_SHOT, 1, 0); },
         [&] {
             // A local start point is needed because segment_hits_part may move it.
             double x1 = 150.0, y1 = 0.0;
             return segment_hits_part(&x1, &y1, 150.0, 200.0, 1, p);
         },
         70000},
    };
    // SetUp resets the whole world each time, so a part placed by one case never reaches the next.
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        EXPECT_EQ(c.test(), c.expected) << c.what;
    }
}

TEST_F(Hits, BeamPointMovesToWhereTheCircleIsMet)
{
    // The start point ends at (80, 100), the segment's point nearest the circle's centre, not the
    // circle's edge at x 70.
    double x1 = 0.0, y1 = 100.0;
    ASSERT_EQ(segment_hits_object(&x1, &y1, 200.0, 100.0, 0, o), 40000);
    EXPECT_DOUBLE_EQ(x1, 80.0);
    EXPECT_DOUBLE_EQ(y1, 100.0);
}

TEST_F(Hits, PlayerContactPushesAndRecoils)
{
    // The object left of the player pushes it right (angle 0) and recoils left.
    o->hit_r[0] = 30;
    // The body sits 35 px left of the player and its circle has radius 30 around the body itself.
    o->hit_dx[0] = 0;
    o->x = player_x - 35;
    o->y = player_y;
    o->push_extra = -3.0;
    o->contact_damage = 0;
    // This walk flag word must be cleared by the contact, as checked below.
    set_walk_flag_word(o, 0x0101);
    // object_touches_player returns the contact damage, here 0, on contact and -1 with no contact,
    // as the last check of this test shows.
    EXPECT_EQ(object_touches_player(player_x, player_y, o), 0);  // contact without damage
    EXPECT_EQ(knockback_angle, 0);
    EXPECT_DOUBLE_EQ(knockback_speed, 0.8);
    EXPECT_DOUBLE_EQ(knockback_vx, 0.0);  // clamped to the push direction
    EXPECT_DOUBLE_EQ(o->recoil_speed, 0.8);
    // With angle 0 pushing right and 768 up, 512 points left, opposite the push.
    EXPECT_EQ(o->recoil_dir, 512);
    EXPECT_EQ(walk_flag_word(o), 0);

    // A contact value above 1 pushes harder and the object stands firm.
    push_player_from_object(nullptr, o, 2, player_x, player_y);
    // Contact value 2 raises the push from 0.8 to 1.2 and leaves the object with no recoil.
    EXPECT_DOUBLE_EQ(knockback_speed, 1.2);
    EXPECT_DOUBLE_EQ(o->recoil_speed, 0.0);

    // Without a push factor the player is pushed at least as fast as the body came.
    o->push_factor = 0.0;
    o->push_dir_mode = -1;  // away in y: the object is not above the player: up
    // prev_y is 5 px below y, so the body rose 5 px since its last frame, which gives the
    // knockback speed of 5.0.
    o->prev_y = o->y + 5.0;
    push_player_from_object(nullptr, o, 0, player_x, player_y);
    EXPECT_EQ(knockback_angle, 768);
    EXPECT_DOUBLE_EQ(knockback_speed, 5.0);

    o->x = player_x + 500;
    EXPECT_EQ(object_touches_player(player_x, player_y, o), -1);
}

TEST_F(Hits, BodyBoxTouchesWithoutCircles)
{
    // A first radius of -1 means no circles, so contact falls back to the body box. That box spans
    // x from player_x to player_x + 20 and y from player_y + 20 to player_y + 40.
    o->hit_r[0] = -1;
    o->x = player_x + 10;
    o->y = player_y + 40;
    o->body_half_w = 10;
    o->body_up = 20;
    o->body_down = 0;
    o->hit_mode = HIT_TOUCH_ONLY;
    EXPECT_EQ(object_touches_player(player_x, player_y, o), 7);  // the player's feet at y + 32
    // HIT_SHOT_ONLY takes the body out of contact, so the same overlap reports -1.
    o->hit_mode = HIT_SHOT_ONLY;
    EXPECT_EQ(object_touches_player(player_x, player_y, o), -1);
}

TEST_F(Hits, DamageObject)
{
    o->hp = 10;
    o->score = 300;
    // A hit of 0 damage leaves the HP unchanged. The hit of 3 after it leaves 7 and sets the flash
    // to 128.
    damage_object(o, 0, -1, -1);
    EXPECT_EQ(o->hp, 10);
    damage_object(o, 3, -1, -1);
    EXPECT_EQ(o->hp, 7);
    EXPECT_EQ(o->flash, 128);
    EXPECT_EQ(o->state, STATE_ACTIVE);

    // A hit of 7 on 7 HP lands exactly on 0, destroys the object, adds its 300 score to both
    // totals and clears landmine_blast.
    landmine_blast = 1;
    damage_object(o, 7, -1, -1);  // landing on 0 destroys
    EXPECT_EQ(o->state, STATE_DYING);
    EXPECT_EQ(total_score, 300);
    EXPECT_EQ(stage_score, 300);
    EXPECT_EQ(landmine_blast, 0);
    // Destroyed already: a second hit in the same frame does not score again.
    damage_object(o, 5, -1, -1);
    EXPECT_EQ(total_score, 300);
    // The HP stays at 0 and does not go negative.
    EXPECT_EQ(o->hp, 0);

    ObjectRecord* shield = place_object(301, 0, 0);
    // An HP of -1 is not lowered by damage and gets no flash.
    shield->hp = -1;
    damage_object(shield, 50, -1, -1);
    EXPECT_EQ(shield->hp, -1);
    EXPECT_EQ(shield->flash, 0);

    ObjectRecord* weak = place_object(302, 0, 0);
    weak->hp = 5;
    // Damage far past the HP still destroys the object.
    damage_object(weak, 500, -1, -1);
    EXPECT_EQ(weak->state, STATE_DYING);
}

TEST_F(Hits, DamagePartScoresOnce)
{
    PartRecord* p = place_part(o, 0, 0, 0);
    p->hp = 5;
    p->score = 400;
    // 99999900 + 400 would be 100000300, but total_score is expected to stop at 99999999 while
    // stage_score gets the full 400.
    total_score = 99999900;
    damage_part(p, 2);
    EXPECT_EQ(p->hp, 3);
    EXPECT_EQ(p->flash, 128);
    damage_part(p, 3);
    EXPECT_EQ(p->state, STATE_DYING);
    EXPECT_EQ(total_score, 99999999);
    EXPECT_EQ(stage_score, 400);
    // A hit on a part that is already dying adds no score.
    damage_part(p, 3);
    EXPECT_EQ(stage_score, 400);
}

TEST_F(Hits, PartScoreFromHp)
{
    PartRecord* p = place_part(o, 0, 0, 0);
    // With flag 1 the score comes from the HP: 400 gives 2000 (five times), 40000 gives 20000
    // rather than 200000, and 0, 3 and -500 each give 100. With flag 0 the previous score of 77 is
    // kept.
    struct { int32_t hp; uint8_t flag; int32_t score; } cases[] = {
        {400, 1, 2000}, {0, 1, 100}, {3, 1, 100}, {-500, 1, 100}, {40000, 1, 20000},
        {400, 0, 77},
    };
    for (auto c : cases) {
        p->score = 77;
        set_part_score_from_hp(p, c.hp, c.flag);
        EXPECT_EQ(p->score, c.score) << c.hp;
    }
}
