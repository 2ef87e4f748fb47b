// Spider walker bodies through the real object dispatcher: set-up, the
// standing point beside the player, the gait bob, the set-0 volley order,
// the ceiling walkers' push-out hold and the falling wrecks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/balance.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "player/player.h"
#include "spider_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/walk_speed.h"
#include "support/world.h"

class Spiders : public ::testing::Test {
protected:
    void SetUp() override { reset_spider_world(); }
    void TearDown() override { reset_spider_world(); }
};

static int32_t list_count(const ObjectRecord* o, bool list_b)
{
    int32_t n = 0;
    int32_t size = list_b ? o->list_b_count : o->list_a_count;
    for (int32_t i = 0; i < size; i++)
        if ((list_b ? o->list_b[i] : o->list_a[i]) >= 0) n++;
    return n;
}

TEST_F(Spiders, SetUpByBody)
{
    struct Case {
        int16_t set;
        int32_t kind;
        int32_t row;
        int32_t hp, score;
        double view_margin, cull_margin;
        int16_t r0, up, down;
        double push_factor;
        double y;                // after the shift onto the cell's floor (or ceiling)
        int32_t parts_a, parts_b;
    } cases[] = {
        {0, 4, SPIDER_STAND_ROW, 1280, 3500, 64, 128, 30, 16, 116, 0.0, 240 + 16 - 116, 10, 10},
        {1, 3, SPIDER_STAND_ROW, 560, 2300, 32, 64, 11, 16, 40, 0.5, 240 + 16 - 40, 6, 8},
        {2, 3, SPIDER_STAND_ROW, 128, 1100, 24, 48, 20, 16, 35, 0.5, 240 + 16 - 35, 6, 8},
        {2, 4, SPIDER_HANG_ROW, 128, 1100, 24, 48, 20, 35, 16, 0.5, 112 - 16 + 35, 6, 8},
        {2, 9, SPIDER_STAND_ROW, 640, 2500, 32, 64, 22, 16, 56, 0.5, 240 + 16 - 56, 7, 6},
        {2, 10, SPIDER_HANG_ROW, 640, 2500, 32, 64, 22, 56, 16, 0.5, 112 - 16 + 56, 7, 6},
        {2, 14, SPIDER_STAND_ROW, 2400, 4800, 48, 96, 24, 64, 80, 0.0, 240 + 16 - 80, 0, 15},
    };
    for (const Case& c : cases) {
        reset_spider_world();
        ObjectRecord* o = spawn_spider(c.set, c.kind, 10, c.row);
        std::string what = std::to_string(c.set) + "/" + std::to_string(c.kind);
        ASSERT_EQ(o->state, STATE_ACTIVE) << what;
        EXPECT_EQ(o->hp, c.hp) << what;
        EXPECT_EQ(o->max_hp, c.hp) << what;
        EXPECT_EQ(o->score, c.score) << what;
        EXPECT_EQ(o->view_margin, c.view_margin) << what;
        EXPECT_EQ(o->cull_margin, c.cull_margin) << what;
        EXPECT_EQ(o->hit_r[0], c.r0) << what;
        EXPECT_EQ(o->map_half_w, 8) << what;
        EXPECT_EQ(o->map_up, c.up) << what;
        EXPECT_EQ(o->map_down, c.down) << what;
        EXPECT_EQ(o->body_up, c.up) << what;
        EXPECT_EQ(o->body_down, c.down) << what;
        EXPECT_EQ(o->push_factor, c.push_factor) << what;
        EXPECT_DOUBLE_EQ(o->y, c.y) << what;
        EXPECT_EQ(list_count(o, false), c.parts_a) << what;
        EXPECT_EQ(list_count(o, true), c.parts_b) << what;
        int32_t owned = 0;   // no part held beyond those of its lists
        for (const PartRecord& p : part_pool) owned += p.state != STATE_FREE && p.owner == o;
        EXPECT_EQ(owned, c.parts_a + c.parts_b) << what;
    }
}

// Where each body carries its parts: every leg's root (its kind and
// offset), the knee and foot a segment's length along, and the head guns.
TEST_F(Spiders, PartsHangWhereTheBodyCarriesThem)
{
    struct Mount {
        bool list_b;
        int32_t pos, kind;
        double dx, dy;
        int32_t parent_pos;   // list-B position of the parent, -1 none
        double radius;
    };
    struct Leg {
        bool list_b;
        int32_t root, kind;
        double dx, dy, length;
    };
    struct Case {
        int16_t set;
        int32_t kind, row;
        std::vector<Leg> legs;
        std::vector<Mount> mounts;
    };
    const Case cases[] = {
        {0, 4, SPIDER_STAND_ROW,
         {{false, 0, 6, -16, 63, 30}, {false, 3, 6, 16, 63, 30}, {false, 6, 7, 0, 63, 30},
          {true, 0, 6, -16, 63, 30}, {true, 3, 6, 16, 63, 30}, {true, 6, 7, 0, 63, 30}},
         {{false, 9, 8, 0, 53, -1, 32}, {true, 9, 8, 21, 0, -1, 80}}},
        {1, 3, SPIDER_STAND_ROW,
         {{false, 0, 4, -11, 11, 18}, {false, 3, 4, 11, 11, 18},
          {true, 0, 4, -11, 11, 18}, {true, 3, 4, 11, 11, 18}},
         {{true, 6, 5, 5, -14, -1, 32}, {true, 7, 5, 20, 0, 6, 32}}},
        {2, 3, SPIDER_STAND_ROW,
         {{false, 0, 3, -9, 9, 13}, {false, 3, 3, 9, 9, 13},
          {true, 0, 3, -9, 9, 13}, {true, 3, 3, 9, 9, 13}},
         {{true, 6, 5, 2, -8, -1, 24}, {true, 7, 5, 12, 0, 6, 24}}},
        {2, 4, SPIDER_HANG_ROW,
         {{false, 0, 4, -9, -9, 13}, {false, 3, 4, 9, -9, 13},
          {true, 0, 4, -9, -9, 13}, {true, 3, 4, 9, -9, 13}},
         {{true, 6, 5, 2, 8, -1, 24}, {true, 7, 5, 12, 0, 6, 24}}},
        {2, 9, SPIDER_STAND_ROW,
         {{false, 0, 6, -12, 18, 20}, {false, 3, 6, 12, 18, 20},
          {true, 0, 6, -12, 18, 20}, {true, 3, 6, 12, 18, 20}},
         {{false, 6, 8, 0, 0, -1, 24}}},
        {2, 10, SPIDER_HANG_ROW,
         {{false, 0, 7, -12, -18, 20}, {false, 3, 7, 12, -18, 20},
          {true, 0, 7, -12, -18, 20}, {true, 3, 7, 12, -18, 20}},
         {{false, 6, 8, 0, 0, -1, 24}}},
        {2, 14, SPIDER_STAND_ROW,
         {{true, 0, 14, -26, 20, 31}, {true, 3, 14, 26, 20, 31},
          {true, 6, 14, -26, -20, 31}, {true, 9, 14, 26, -20, 31}},
         {{true, 14, 15, 0, 0, -1, 64}, {true, 12, 15, 20, -20, 14, 48},
          {true, 13, 15, 20, 20, 14, 48}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << "/" << c.kind);
        reset_spider_world();
        ObjectRecord* o = spawn_spider(c.set, c.kind, 10, c.row);
        for (const Leg& l : c.legs) {
            SCOPED_TRACE(testing::Message() << (l.list_b ? "B" : "A") << l.root);
            PartRecord* segment[3];
            for (int32_t k = 0; k < 3; k++) {
                segment[k] = spider_part(o, l.list_b, l.root + k);
                ASSERT_NE(segment[k], nullptr) << "segment " << k;
                EXPECT_EQ(segment[k]->kind, l.kind) << "segment " << k;
            }
            EXPECT_DOUBLE_EQ(segment[0]->offset_x, l.dx);
            EXPECT_DOUBLE_EQ(segment[0]->offset_y, l.dy);
            EXPECT_EQ(segment[0]->parent, nullptr);
            // Left legs take images 0, 2, 4, right ones 1, 3, 5 (the heavy
            // spider's ceiling legs 6 on); the set-0 centre leg 0, 1, 2.
            bool centre = c.set == 0 && l.kind == 7;
            int32_t side = l.dx > 0.0 ? 1 : 0;
            int32_t shift = c.kind == 14 && l.root >= 6 ? 6 : 0;
            for (int32_t k = 0; k < 3; k++)
                EXPECT_EQ(segment[k]->image, centre ? k : shift + 2 * k + side) << "segment " << k;
            for (int32_t k = 1; k < 3; k++) {
                EXPECT_DOUBLE_EQ(segment[k]->offset_x, l.length) << "segment " << k;
                EXPECT_DOUBLE_EQ(segment[k]->offset_y, 0.0) << "segment " << k;
                EXPECT_EQ(segment[k]->parent, segment[k - 1]) << "segment " << k;
            }
        }
        for (const Mount& m : c.mounts) {
            SCOPED_TRACE(testing::Message() << (m.list_b ? "B" : "A") << m.pos);
            PartRecord* p = spider_part(o, m.list_b, m.pos);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->kind, m.kind);
            EXPECT_DOUBLE_EQ(p->offset_x, m.dx);
            EXPECT_DOUBLE_EQ(p->offset_y, m.dy);
            EXPECT_EQ(p->parent, m.parent_pos < 0 ? nullptr : spider_part(o, true, m.parent_pos));
            EXPECT_DOUBLE_EQ(p->view_margin, m.radius);
        }
    }
}

// Every body's hit circles (radius, dx, dy), and none after the last.
// The set-0 spider tramples a crushable object of the top layer that it
// touches; the other spiders leave it be.
TEST_F(Spiders, SetZeroTramplesCrushableObjects)
{
    for (bool set0 : {true, false}) {
        SCOPED_TRACE(set0 ? "set 0" : "set 1");
        reset_spider_world();
        ObjectRecord* o = set0 ? spawn_spider(0, 4, 10, SPIDER_STAND_ROW)
                               : spawn_spider(1, 3, 10, SPIDER_STAND_ROW);
        run_object(o, 30);   // settled on the floor, out of the spawn's push
        ASSERT_EQ(o->push_out, 0);
        ObjectRecord* box = make_object(OBJECT_LAYER_FIRST[3], o->x, o->y);
        raise_object_high_water(box->slot, 0);
        box->obj_class = CLASS_CRUSHABLE;
        box->hit_r[0] = 16;
        box->hit_r[1] = -1;
        run_object(o, 1);
        EXPECT_EQ(box->state == STATE_DYING, set0);
    }
}

TEST_F(Spiders, HitCirclesEndAfterTheLastOne)
{
    struct Case {
        int16_t set;
        int32_t kind, row;
        std::vector<std::array<int16_t, 3>> circles;
    } cases[] = {
        {0, 4, SPIDER_STAND_ROW, {{30, 30, -3}, {25, -27, 9}, {33, 7, 3}}},
        {1, 3, SPIDER_STAND_ROW, {{11, -16, -13}, {24, 0, -4}, {12, 0, 23}, {10, 0, 33}}},
        {2, 3, SPIDER_STAND_ROW, {{20, 0, 0}, {24, -12, 20}, {24, 12, 20}}},
        {2, 4, SPIDER_HANG_ROW, {{20, 0, 0}, {24, -12, -20}, {24, 12, -20}}},
        {2, 9, SPIDER_STAND_ROW, {{22, 0, -6}, {24, -12, 38}, {24, 12, 38}}},
        {2, 10, SPIDER_HANG_ROW, {{22, 0, 6}, {24, -12, -38}, {24, 12, -38}}},
        {2, 14, SPIDER_STAND_ROW,
         {{24, 0, 0}, {15, -26, -26}, {15, -26, 26}, {15, 26, -26}, {15, 26, 26}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << "/" << c.kind);
        reset_spider_world();
        ObjectRecord* o = spawn_spider(c.set, c.kind, 10, c.row);
        for (size_t i = 0; i < c.circles.size(); i++) {
            EXPECT_EQ(o->hit_r[i], c.circles[i][0]) << "circle " << i;
            EXPECT_EQ(o->hit_dx[i], c.circles[i][1]) << "circle " << i;
            EXPECT_EQ(o->hit_dy[i], c.circles[i][2]) << "circle " << i;
        }
        EXPECT_LT(o->hit_r[c.circles.size()], 0) << "no circle after the last";
    }
}

TEST_F(Spiders, SetZeroFrameFollowsFacing)
{
    place_player(600.0, 240.0);
    ObjectRecord* right = spawn_spider(0, 4, 5, SPIDER_STAND_ROW, 200);
    EXPECT_EQ(right->facing_row, 3);
    EXPECT_EQ(right->frame, 1);
    place_player(20.0, 240.0);
    ObjectRecord* left = spawn_spider(0, 4, 25, SPIDER_STAND_ROW, 201);
    EXPECT_EQ(left->facing_row, 0);
    EXPECT_EQ(left->frame, 0);
}

// Rows 0 and 1 face left, 2 and 3 right: an unaware spider mid-turn notices
// a player level with it on the side its row faces.
TEST_F(Spiders, NoticesOnTheSideItsRowFaces)
{
    for (int16_t row : {0, 1, 2, 3}) {
        SCOPED_TRACE(row);
        reset_spider_world();
        place_player(3000.0, 240.0);
        ObjectRecord* o = spawn_spider(1, 3, 10, SPIDER_STAND_ROW, 7);
        run_object(o, 10);
        o->awareness = AWARE_UNAWARE;
        o->alert_timer = 0;
        o->facing_row = row;
        o->ticks = 1;   // off the turning beat: the row holds this frame
        place_player(o->x - 150.0, 240.0);
        run_object(o, 1);
        EXPECT_EQ(o->awareness == AWARE_ALERTED, row <= 1);
    }
}

// A freshly alerted walker heads for the far trail point of the player,
// spread by its slot and the alert bonus, and stops within 16 px of it:
// each row's point from the player at 100, the walker one px either side of
// the 16 px on both sides.
TEST_F(Spiders, HeadsForSlotSpreadStandingPoint)
{
    struct Case {
        int16_t set;
        int32_t kind, slot;
        double point;
    } cases[] = {
        {1, 3, 7, 460.0},    // 24 + 144 - 48 = 120, + 240
        {1, 3, 0, 268.0},    // -24 + 0 - 48 = -72, + 240
        {0, 4, 7, 390.0},    // (2 - 1) x 4 / 2 + 3 x 4 - 4 = 10, + 280
        {0, 4, 0, 374.0},    // -2 + 0 - 4 = -6, + 280
        {2, 14, 7, 260.0},   // no slot spread: 160
    };
    struct Offset {
        double dx;
        int16_t dir;
    } offsets[] = {{-17.0, 1}, {-16.0, 0}, {16.0, 0}, {17.0, -1}};
    for (const Case& c : cases) {
        for (const Offset& off : offsets) {
            SCOPED_TRACE(testing::Message() << c.set << "/" << c.kind << " slot " << c.slot
                                            << " at " << c.point + off.dx);
            reset_spider_world();
            place_player(100.0, 240.0);
            ObjectRecord* o = spawn_spider(c.set, c.kind, 12, SPIDER_STAND_ROW, c.slot);
            o->x = c.point + off.dx;
            o->alert_timer = 1600;
            o->awareness = AWARE_ALERTED;
            o->waiting = 0;
            run_object(o, 1);
            ASSERT_GT(o->alert_timer, 1520) << "still freshly alerted";
            EXPECT_EQ(o->dir_x, off.dir);
            EXPECT_EQ(o->known_x, 100.0);
        }
    }
}

// An alerted set-1 spider walks at 3.2 px a frame, 0.4 slower or faster by
// its slot (slot % 3 - 1).
TEST_F(Spiders, WalkSpeedSpreadsBySlot)
{
    expect_walk_speeds(
        {{0, 2.8}, {7, 3.2}, {2, 3.6}}, 40, 30,
        [&](int32_t slot) {
            reset_spider_world();
            place_player(1500.0, 240.0);
            return spawn_spider(1, 3, 5, SPIDER_STAND_ROW, slot);
        },
        [&](ObjectRecord* o) {
            o->alert_timer = 1600;   // freshly alerted on every frame
            o->awareness = AWARE_ALERTED;
            run_object(o, 1);
        });
}

TEST_F(Spiders, AfterTheFreshSightingGoesToTheRememberedPlace)
{
    ObjectRecord* o = spawn_spider(1, 3, 12, SPIDER_STAND_ROW, 7);
    for (int32_t row = SPIDER_CEILING_ROW; row < SPIDER_FLOOR_ROW; row++) put_tile(15, row, 1);
    place_player(600.0, 240.0);   // behind the wall
    o->alert_timer = 1000;
    o->awareness = AWARE_AWARE;
    o->known_x = 600.0;
    run_object(o, 1);
    EXPECT_EQ(o->dir_x, 1);
    EXPECT_EQ(o->known_x, 600.0);
    o->known_x = o->x - 10.0;
    run_object(o, 1);
    EXPECT_EQ(o->dir_x, 0);
}

// The body rides the gait: g = |A cos(phase of the first list-B root)|.
TEST_F(Spiders, BodyBobFollowsTheGaitReference)
{
    struct Case {
        int16_t set;
        int32_t kind, row;
        int16_t phase;
        int16_t body_dy;
    } cases[] = {
        {1, 3, SPIDER_STAND_ROW, 0, 4 - 4},   {1, 3, SPIDER_STAND_ROW, 256, -4},
        {0, 4, SPIDER_STAND_ROW, 0, 8},       {2, 9, SPIDER_STAND_ROW, 0, 1},
        {2, 4, SPIDER_HANG_ROW, 0, 0},        {2, 10, SPIDER_HANG_ROW, 256, 4},
    };
    for (const Case& c : cases) {
        reset_spider_world();
        ObjectRecord* o = spawn_spider(c.set, c.kind, 10, c.row);
        run_object(o, 30);   // settle on the floor
        ASSERT_EQ(o->airborne, 0) << c.set << "/" << c.kind;
        o->timer = 0;
        spider_part(o, true, 0)->roll_phase = c.phase;
        run_object(o, 1);
        EXPECT_EQ(o->body_dy, c.body_dy) << c.set << "/" << c.kind;
    }
}

// The landing sink pushes a floor walker's body down and a ceiling walker's
// up.
TEST_F(Spiders, LandingDipAddsToTheBob)
{
    struct Case {
        int16_t set;
        int32_t kind, row;
        int16_t body_dy;
    } cases[] = {
        {1, 3, SPIDER_STAND_ROW, 10 - 4},
        {0, 4, SPIDER_STAND_ROW, 10},
        {2, 4, SPIDER_HANG_ROW, 4 - 10},
    };
    for (const Case& c : cases) {
        reset_spider_world();
        ObjectRecord* o = spawn_spider(c.set, c.kind, 10, c.row);
        run_object(o, 30);
        spider_part(o, true, 0)->roll_phase = 256;
        o->timer = 11;   // counted down to 10 before the body runs
        run_object(o, 1);
        EXPECT_EQ(o->body_dy, c.body_dy) << c.set << "/" << c.kind;
    }
}

// While its watched gun fires a spider stands still, and those that turn
// (all but kinds 9, 10 and 14 of set 2) may not turn.
TEST_F(Spiders, BusyGunHoldsTheWalker)
{
    struct Case {
        int16_t set;
        int32_t kind, row;
        bool list_b;
        int32_t gun;
        bool turns;
    } cases[] = {
        {0, 4, SPIDER_STAND_ROW, true, 9, true},   {1, 3, SPIDER_STAND_ROW, true, 7, true},
        {2, 3, SPIDER_STAND_ROW, true, 7, true},   {2, 9, SPIDER_STAND_ROW, false, 6, false},
        {2, 14, SPIDER_STAND_ROW, true, 14, false},
    };
    for (const Case& c : cases) {
        for (bool busy : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.set << "/" << c.kind << (busy ? " busy" : ""));
            reset_spider_world();
            place_player(600.0, 240.0);
            ObjectRecord* o = spawn_spider(c.set, c.kind, 5, c.row, 7);
            PartRecord* gun = spider_part(o, c.list_b, c.gun);
            ASSERT_NE(gun, nullptr);
            run_object(o, 10);   // out of the spawn's push
            auto frames = [&](int32_t n) {
                for (int i = 0; i < n; i++) {
                    if (busy) gun->aux_s1 = 1;
                    o->alert_timer = 1600;
                    o->awareness = AWARE_ALERTED;
                    o->waiting = 0;
                    run_object(o, 1);
                }
            };
            frames(10);   // a walk eases off to a stand within them
            double x = o->x;
            frames(6);
            EXPECT_EQ(o->x != x, !busy) << "it walks unless the gun is busy";
            if (!busy || !c.turns) continue;
            ASSERT_EQ(o->facing_row, 3);
            place_player(20.0, 240.0);   // behind it now
            for (int i = 0; i < 6; i++) {
                gun->aux_s1 = 1;
                o->alert_timer = 1600;
                run_object(o, 1);
                EXPECT_EQ(o->x, x);
                EXPECT_EQ(o->facing_row, 3) << "frame " << i;
            }
        }
    }
}

// Unaware, a walker that was set walking goes on at its slow pace: 1.8 for
// set 0, 1.6 for set 1 and set 2 kinds 3 and 4, 1.4 for set 2 kinds 9 and 10
// (slot 7 takes no spread). The ceiling twins walk the ceiling as the floor
// walkers walk the floor.
TEST_F(Spiders, UnawareWalkersAmbleOn)
{
    struct Case {
        int16_t set;
        int32_t kind, row;
        double speed;
    } cases[] = {
        {0, 4, SPIDER_STAND_ROW, 1.8}, {1, 3, SPIDER_STAND_ROW, 1.6},
        {2, 3, SPIDER_STAND_ROW, 1.6}, {2, 9, SPIDER_STAND_ROW, 1.4},
        {2, 4, SPIDER_HANG_ROW, 1.6},  {2, 10, SPIDER_HANG_ROW, 1.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << "/" << c.kind);
        expect_walk_speeds(
            {{7, c.speed}}, 40, 20,
            [&](int32_t slot) {
                reset_spider_world();
                place_player(3000.0, 240.0);   // it faces right, toward the player
                ObjectRecord* o = spawn_spider(c.set, c.kind, 5, c.row, slot);
                place_player(o->x, 3000.0);   // then far below it: never noticed
                o->dir_x = 1;
                return o;
            },
            [&](ObjectRecord* o) {
                run_object(o, 1);
                ASSERT_EQ(o->awareness, AWARE_UNAWARE);
            });
    }
}

// A jump code on its way lifts a floor spider of sets 1 and 2 about 130 px
// (8 px a frame under the walk's gravity; no ceiling here); while its gun
// fires the lift is only 0.1 and it walks over the code.
TEST_F(Spiders, JumpsAtAJumpCodeUnlessItsGunFires)
{
    struct Case {
        int16_t set;
        int32_t kind;
        bool list_b;
        int32_t gun;
        bool gun_fires;
        double rise;
    } cases[] = {
        {1, 3, true, 7, false, 129.4}, {2, 3, true, 7, false, 129.4},
        {2, 9, false, 6, false, 129.4}, {2, 3, true, 7, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << "/" << c.kind
                                        << (c.gun_fires ? " firing" : ""));
        reset_spider_world();
        fill_row(SPIDER_CEILING_ROW, 0, 39, 0);
        for (int32_t col = 8; col <= 9; col++) put_code(col, HAZARD_FLOOR_ROW, 45);
        place_player(900.0, 240.0);
        ObjectRecord* o = spawn_spider(c.set, c.kind, 5, SPIDER_STAND_ROW, 7);
        PartRecord* gun = spider_part(o, c.list_b, c.gun);
        ASSERT_NE(gun, nullptr);
        double stand = o->y, top = o->y;
        for (int f = 0; f < 150; f++) {
            o->alert_timer = 1600;
            o->awareness = AWARE_ALERTED;
            if (c.gun_fires) {
                gun->aux_s1 = 1;
                o->vx = 2.0;   // kept walking over the code
            }
            run_object(o, 1);
            top = std::fmin(top, o->y);
        }
        EXPECT_GT(o->x, 320.0) << "it went over the code";
        EXPECT_NEAR(stand - top, c.rise, 2.0) << "the height of its jump";
    }
}

// Kinds 9 and 10 open the launcher's hatch a frame on each count of the
// launcher that is a multiple of 3, up to frame 3, and close it a frame on
// each of their own ticks that is one, once the launcher rests.
TEST_F(Spiders, LauncherHatchOpensOnEveryThirdCount)
{
    for (int32_t kind : {9, 10}) {
        SCOPED_TRACE(kind);
        reset_spider_world();
        place_player(3000.0, 240.0);
        ObjectRecord* o = spawn_spider(2, kind, 10, kind == 9 ? SPIDER_STAND_ROW : SPIDER_HANG_ROW);
        PartRecord* launcher = spider_part(o, false, 6);
        ASSERT_EQ(o->frame, 0);
        std::vector<int16_t> opening;   // the body's frame after it saw counts 1 to 12
        for (int32_t count = 1; count <= 12; count++) {
            launcher->aux_s1 = (int16_t)count;
            run_object(o, 1);
            opening.push_back(o->frame);
        }
        EXPECT_EQ(opening, (std::vector<int16_t>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}));
        std::vector<int32_t> closed_on;   // its ticks on the frames the hatch closed a step
        for (int32_t f = 0; f < 12; f++) {
            launcher->aux_s1 = 0;
            int32_t ticks = o->ticks;
            int16_t frame = o->frame;
            run_object(o, 1);
            if (o->frame < frame) closed_on.push_back(ticks % 3);
        }
        EXPECT_EQ(closed_on, (std::vector<int32_t>{0, 0, 0}));
        EXPECT_EQ(o->frame, 0);
    }
}

class SetZeroVolley : public Spiders {
protected:
    ObjectRecord* o = nullptr;
    PartRecord* gun = nullptr;
    void SetUp() override
    {
        Spiders::SetUp();
        place_player(500.0, 240.0);
        o = spawn_spider(0, 4, 5, SPIDER_STAND_ROW);
        run_object(o, 20);
        gun = spider_part(o, true, 9);
    }
    // One frame with the fire gates open; returns the gun's command after it.
    int16_t try_order()
    {
        gun->aux_s1 = 0;
        o->alert_timer = 1600;
        o->awareness = AWARE_ALERTED;
        o->fire_timer = scale_by_difficulty(1, 120, 0);
        o->cooldown = 0;
        o->x = o->prev_x;
        run_object(o, 1);
        return gun->aux_s1;
    }
};

TEST_F(SetZeroVolley, OrdersAVolleyWhenEveryGateIsOpen)
{
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(o->facing_row, 3);
    EXPECT_GT(try_order(), 0);
}

TEST_F(SetZeroVolley, NoOrderWhileWaitingTurningOrFar)
{
    ASSERT_NE(gun, nullptr);
    view_offset_x = -700.0;   // off screen it keeps waiting
    o->waiting = 1;
    EXPECT_EQ(try_order(), 0);
    view_offset_x = 0.0;
    o->waiting = 0;

    place_player(o->x + 400.0, 240.0);
    EXPECT_EQ(try_order(), 0) << "a player 400 px off is out of range";
    place_player(o->x + 399.0, 240.0);
    EXPECT_GT(try_order(), 0) << "a player within 400 px is in range";

    place_player(o->x + 200.0, 240.0);
    o->facing_row = 1;
    o->ticks = 1;             // not on a turning beat
    EXPECT_EQ(try_order(), 0);
    EXPECT_EQ(o->facing_row, 1);

    o->facing_row = 3;
    EXPECT_GT(try_order(), 0);
}

// A walker placed inside a block (map flag 1) holds where its push out ends.
TEST_F(Spiders, CeilingWalkerHoldsWhereThePushOutEnds)
{
    for (int32_t kind : {4, 10}) {
        reset_spider_world();
        ObjectRecord* o = spawn_spider(2, kind, 10, 5);   // in the open, nothing to hang on
        o->map_flag = 1;
        o->phase = 2;          // pushed out last frame
        o->push_out = 0;       // no longer this frame
        o->airborne = 1;   // falling as the push ends: it holds with no landing dip
        o->vy = 2.0;
        o->timer = 5;
        run_object(o, 1);
        EXPECT_EQ(o->vy, 0.0) << kind;
        EXPECT_EQ(o->airborne, 0) << kind;
        EXPECT_EQ(o->was_airborne, 0) << kind;
        EXPECT_EQ(o->timer, 0) << kind;
        EXPECT_EQ(o->phase, 0) << kind;

        o->map_flag = 0;
        run_object(o, 2);
        EXPECT_NE(o->airborne, 0) << kind;   // without the flag it falls
    }
}

TEST_F(Spiders, DyingBodyBecomesAFallingWreckThatLands)
{
    struct Case {
        int16_t set;
        int32_t kind;
    } cases[] = {{0, 4}, {1, 3}, {2, 3}, {2, 9}, {2, 14}};
    for (const Case& c : cases) {
        reset_spider_world();
        ObjectRecord* o = spawn_spider(c.set, c.kind, 10, SPIDER_STAND_ROW);
        run_object(o, 30);
        double y = o->y + o->body_dy;
        o->state = STATE_DYING;
        run_object(o, 1);
        EXPECT_EQ(o->state, 4) << c.set << "/" << c.kind;
        EXPECT_DOUBLE_EQ(o->y, y) << c.set << "/" << c.kind;
        EXPECT_EQ(o->body_dy, 0);
        EXPECT_EQ(o->airborne, 1);
        EXPECT_EQ(o->map_down, 0);
        EXPECT_GT(count_live_effects(), 0);
        for (int i = 0; i < 60 && o->state == 4; i++) run_object(o, 1);
        EXPECT_EQ(o->state, STATE_FREE) << c.set << "/" << c.kind;
    }
}

// The set-1 wreck travels with the scene once the ground under it lies at or
// below the published front height less 16.
TEST_F(Spiders, SetOneWreckRidesWithTheScene)
{
    struct Case {
        double line;
        double moved;
    } cases[] = {{-1.0, 0.0},  {300.0, 0.0}, {273.0, 0.0},
                 {272.0, 3.0}, {270.0, 3.0}, {200.0, 3.0}};   // the ground lies at 256
    for (const Case& c : cases) {
        reset_spider_world();
        ObjectRecord* o = spawn_spider(1, 3, 10, SPIDER_STAND_ROW);
        run_object(o, 30);
        kill_line_y = c.line;
        ride_vx = 3.0;
        o->vx = 0.0;
        o->state = STATE_DYING;
        run_object(o, 1);
        double x = o->x;
        run_object(o, 1);
        EXPECT_DOUBLE_EQ(o->x - x, c.moved) << c.line;
    }
    ride_vx = 0.0;
}

// The heavy spider sleeps until it comes on screen, then is alerted every
// frame, even with the player out of sight.
TEST_F(Spiders, HeavySpiderWakesOnScreenAndNeverLosesThePlayer)
{
    standard_set = 2;
    ObjectRecord* o = spawn_at_cell(200, 14, 10, SPIDER_STAND_ROW, 0);
    o->waiting = 1;
    view_offset_x = -2000.0;
    run_object(o, 5);
    EXPECT_EQ(o->waiting, 1);
    EXPECT_EQ(o->awareness, AWARE_UNAWARE);

    view_offset_x = 0.0;
    for (int32_t row = SPIDER_CEILING_ROW; row < SPIDER_FLOOR_ROW; row++) put_tile(15, row, 1);
    place_player(600.0, 240.0);   // behind the wall
    run_object(o, 1);
    EXPECT_EQ(o->waiting, 0);
    for (int i = 0; i < 100; i++) {
        run_object(o, 1);
        ASSERT_EQ(o->alert_timer, 1600) << i;
        ASSERT_EQ(o->awareness, AWARE_ALERTED) << i;
    }
    EXPECT_EQ(o->known_x, 600.0);
}
