// Area 32: the sinking platform and the hovering boss with its parts and
// spiral shots, driven through the real dispatchers over a small open world.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t PLATFORM = 24, BOSS = 25;
constexpr int32_t PLATFORM_SLOT = 300, BOSS_SLOT = 300;
constexpr int32_t COLS = 60, ROWS = 30;

// The open world of the area: no floor, the view at the map's corner.
void fresh_world()
{
    reset_hazard_world(COLS, ROWS);
        fill_row(HAZARD_FLOOR_ROW, 0, COLS - 1, 0);   // an open sky
        area_number = 32;
        standard_set = 2;
        difficulty = 1;
        area_cleared = 0;
        clear_timer = 0;
        ride_mode = 0;
        view_offset_x = 0.0;
        view_offset_y = 0.0;
        music_request = -1;
        boss_defeated = 0;
        scroll_unlock_pending = 0;
        place_player(320.0, 380.0);
        game_srand(1);
}

class Area32 : public ::testing::Test {
protected:
    void SetUp() override { fresh_world(); }
    void TearDown() override { reset_hazard_world(40, 10); }
};

ObjectRecord* start(int32_t slot, int32_t kind, double x, double y)
{
    ObjectRecord* o = spawn_at(slot, kind, x, y, 0);
    update_object(o, slot);
    return o;
}

PartRecord* part_a(ObjectRecord* o, int32_t position) { return &part_pool[o->list_a[position]]; }
PartRecord* part_b(ObjectRecord* o, int32_t position) { return &part_pool[o->list_b[position]]; }

int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) n++;
    return n;
}

// Live effects of the kind (decelerating or not) standing exactly at (x, y).
int32_t count_effects_at(int32_t kind, bool decelerating, double x, double y)
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == kind && (e.decelerating == 1) == decelerating && e.x == x &&
            e.y == y)
            n++;
    return n;
}

// Burst debris: decelerating effects of kinds 5-7.
int32_t count_debris()
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.decelerating == 1 && e.kind >= 5 && e.kind <= 7) n++;
    return n;
}

bool in_solid_list(int32_t slot)
{
    for (int32_t i = 0; i < solid_object_count; i++)
        if (solid_object_list[i] == slot) return true;
    return false;
}

// Runs the boss until its step is the wanted one; false when it never is.
bool run_until_step(ObjectRecord* boss, int16_t step, int32_t limit)
{
    for (int32_t i = 0; i < limit; i++) {
        if (boss->step == step) return true;
        update_object(boss, boss->slot);
    }
    return boss->step == step;
}

// ---------------------------------------------------------------- platform

TEST_F(Area32, PlatformHangsUntilStoodOnOrNamedAsParentThenSinksAway)
{
    struct Case { int32_t trigger; double view_down; };
    for (const Case& c : {Case{0, 0.0}, Case{1, 0.0}, Case{0, 120.0}}) {
        const int32_t trigger = c.trigger;
        SCOPED_TRACE(testing::Message() << (trigger == 0 ? "player stands on it" : "a child names it")
                                        << ", the view " << c.view_down << " px down");
        fresh_world();
        view_offset_y = -c.view_down;
        player_platform = -1;
        ObjectRecord* p = start(PLATFORM_SLOT, PLATFORM, 320.0, 200.0);
        ASSERT_EQ(p->state, STATE_ACTIVE);
        EXPECT_LT(p->hp, 0);   // never destroyed
        EXPECT_EQ(p->obj_class, CLASS_SOLID);
        EXPECT_EQ(p->map_half_w, 80);
        EXPECT_EQ(p->map_up, 16);
        EXPECT_EQ(p->map_down, 12);
        EXPECT_TRUE(in_solid_list(PLATFORM_SLOT));

        run_object(p, 50);
        EXPECT_DOUBLE_EQ(p->y, 200.0);   // never starts by itself
        EXPECT_EQ(p->phase, 0);

        if (trigger == 0) {
            player_platform = PLATFORM_SLOT;
        } else {
            ObjectRecord* child = make_object(200, 320.0, 100.0);
            raise_object_high_water(200, 0);
            child->parent_id = PLATFORM_SLOT;
        }
        run_object(p, 1);
        EXPECT_EQ(p->phase, 1);
        EXPECT_DOUBLE_EQ(p->y, 200.0);   // nothing moves on the frame it starts
        run_object(p, 1);
        EXPECT_NEAR(p->vy, 0.1, 1e-12);
        EXPECT_NEAR(p->y, 200.1, 1e-12);
        EXPECT_DOUBLE_EQ(p->known_y, 200.0);   // its position before the move

        int32_t frames = 0;
        while (p->state != STATE_FREE && frames < 400) {
            run_object(p, 1);
            frames++;
        }
        EXPECT_EQ(p->state, STATE_FREE);
        EXPECT_NEAR(p->vy, 4.8, 1e-9);
        const double bottom = c.view_down + 400.0;
        EXPECT_GT(p->y, bottom + 80.0);        // gone only once 80 px below the view
        EXPECT_LT(p->y - p->vy, bottom + 80.0 + 1.0);   // whole screen pixels
        run_object(p, 1);   // the dispatcher releases a freed record's entry
        EXPECT_FALSE(in_solid_list(PLATFORM_SLOT));
        player_platform = -1;
    }
}

// ---------------------------------------------------------------- boss set-up and flight

TEST_F(Area32, BossSetsUpItsTwelvePartsAndAsksForTheBossMusic)
{
    ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
    ASSERT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_EQ(boss->hp, 18800);
    EXPECT_EQ(boss->max_hp, 18800);
    EXPECT_EQ(boss->score, 13700);
    EXPECT_DOUBLE_EQ(boss->x, 320.0);
    EXPECT_DOUBLE_EQ(boss->aux_d1, 320.0);
    EXPECT_DOUBLE_EQ(boss->angle_f, 256.0);
    EXPECT_DOUBLE_EQ(boss->aux_d0, 3.2);
    EXPECT_EQ(boss->map_half_w, 116);
    EXPECT_EQ(boss->solid_index, -1);   // not a solid object
    EXPECT_EQ(music_request, 0);
    ASSERT_EQ(boss->list_a_count, 9);
    ASSERT_EQ(boss->list_b_count, 3);

    struct Expect {
        bool b;
        int32_t position, kind, parent;   // parent: list-A position, -1 none
    };
    const Expect table[] = {{false, 0, 29, 6}, {false, 1, 29, 7}, {false, 2, 24, 6},
                            {false, 3, 24, 7}, {false, 4, 26, 6}, {false, 5, 26, 7},
                            {false, 6, 25, -1}, {false, 7, 25, -1}, {false, 8, 27, -1},
                            {true, 0, 28, -1},  {true, 1, 28, -1},  {true, 2, 30, -1}};
    for (const Expect& e : table) {
        PartRecord* p = e.b ? part_b(boss, e.position) : part_a(boss, e.position);
        SCOPED_TRACE(e.position);
        EXPECT_EQ(p->kind, e.kind);
        EXPECT_EQ(p->owner, boss);
        EXPECT_EQ(p->parent, e.parent < 0 ? nullptr : part_a(boss, e.parent));
        EXPECT_EQ(p->bright, e.b ? 255 : 192);
    }

    update_object(boss, BOSS_SLOT);
    EXPECT_DOUBLE_EQ(boss->cull_margin, -1.0);   // never freed while it is awake
    EXPECT_EQ(boss_bar_visible, 1);
    EXPECT_EQ(part_a(boss, 8)->hp, 6400);
    EXPECT_EQ(part_a(boss, 8)->score, 8000);
    EXPECT_EQ(part_a(boss, 0)->hp, -1);          // the arms are never hurt
}

TEST_F(Area32, BossBrakesAfterWakingThenChasesAndStopsWhileTheRingCharges)
{
    ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
    double y0 = boss->y;
    update_object(boss, BOSS_SLOT);
    EXPECT_NEAR(boss->aux_d0, 3.1, 1e-12);
    EXPECT_DOUBLE_EQ(boss->y, y0);   // it moves by the speed of the frame before
    update_object(boss, BOSS_SLOT);
    EXPECT_NEAR(boss->y, y0 + 3.2, 1e-9);   // drifting down along 256 while braking
    ASSERT_TRUE(run_until_step(boss, 1, 40));
    EXPECT_DOUBLE_EQ(boss->aux_d0, 0.0);

    // The chase speeds it up; a charging emitter brakes it 0.1 a frame.
    PartRecord* emitter = part_b(boss, 2);
    for (int32_t i = 0; i < 30 && boss->aux_d0 < 0.5; i++) {
        emitter->aux_s1 = 0;
        update_object(boss, BOSS_SLOT);
    }
    ASSERT_GE(boss->aux_d0, 0.5);
    emitter->aux_s1 = 1;
    double before = boss->aux_d0;
    update_object(boss, BOSS_SLOT);
    EXPECT_NEAR(boss->aux_d0, before - 0.1, 1e-9);
    for (int32_t i = 0; i < 20 && boss->aux_d0 > 0.0; i++) update_object(boss, BOSS_SLOT);
    EXPECT_DOUBLE_EQ(boss->aux_d0, 0.0);

    // With the player's circle at (400, 380), right of its home (x 320), it
    // chases the point 64 short of it and 224 above: (336, 156). Standing
    // 100 left of that point, headed 100 off it, it turns by 4 a frame and
    // speeds up by a sixteenth of 1.8 plus 0.003 a step its heading is short
    // of 512 off the point.
    place_player(400.0, 380.0);
    place_player(800.0 - player_hit_circle_x(0), 760.0 - player_hit_circle_y(0));
    emitter->aux_s1 = 0;
    boss->x = 236.0;
    boss->y = 156.0;
    boss->aux_d0 = 0.0;
    boss->angle_f = 100.0;
    update_object(boss, BOSS_SLOT);
    EXPECT_DOUBLE_EQ(boss->angle_f, 96.0) << "chase turn rate";
    EXPECT_NEAR(boss->aux_d0, (1.8 + 0.003 * (512 - 96)) / 16.0, 1e-12) << "chase speed-up";
    // Standing, it faces the point at once: from 100 left of it along 0,
    // from 100 above it straight down (255: a zero x distance counts as a
    // hair right).
    struct Stand { double x, y, facing; };
    for (const Stand& st : {Stand{236.0, 156.0, 0.0}, Stand{336.0, 56.0, 255.0}}) {
        SCOPED_TRACE(testing::Message() << "standing at (" << st.x << ", " << st.y << ")");
        emitter->aux_s1 = 1;
        boss->x = st.x;
        boss->y = st.y;
        boss->aux_d0 = 0.0;
        boss->angle_f = 100.0;
        update_object(boss, BOSS_SLOT);
        EXPECT_DOUBLE_EQ(boss->angle_f, st.facing) << "standing, it faces its point";
    }
}

// The body leans by 1 every second frame toward 10 units per unit of its
// sideways speed; straight up or down it stays level.
TEST_F(Area32, BodyLeansWithItsSidewaysSpeed)
{
    ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
    run_object(boss, 8);   // braking, drifting straight down
    ASSERT_EQ(boss->step, 0);
    EXPECT_EQ(boss->angle, 0) << "lean while moving straight down";
    boss->angle_f = 0.0;     // now flying right at 3
    boss->aux_d0 = 3.0;
    run_object(boss, 8);
    EXPECT_EQ(boss->angle, 4) << "lean toward the sideways speed";
    boss->angle_f = 512.0;   // and back to the left
    boss->aux_d0 = 3.0;
    run_object(boss, 16);
    EXPECT_EQ(boss->angle, 1020) << "lean toward the sideways speed";
}

TEST_F(Area32, BeyondItsBandItBrakesOnlyWhenFlyingFurtherOutStrictly)
{
    struct Case {
        double angle;
        bool brakes;
    };
    const Case cases[] = {{256.0, false}, {300.0, true}, {700.0, true}, {768.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        fresh_world();
        ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
        boss->aux_d1 = boss->x + 449.0;   // just beyond the left end of its band
        boss->step = 1;
        boss->aux_d0 = 1.0;
        boss->angle_f = c.angle;
        update_object(boss, BOSS_SLOT);
        if (c.brakes) {
            EXPECT_NEAR(boss->aux_d0, 0.9, 1e-12);
            EXPECT_DOUBLE_EQ(boss->angle_f, c.angle);
        } else {
            EXPECT_GT(boss->aux_d0, 1.0);
            EXPECT_NE(boss->angle_f, c.angle);
        }
    }
}

// ---------------------------------------------------------------- the spin

TEST_F(Area32, SpinStartsAtFrame600AndSwingsTowardsThePlayersSide)
{
    struct Case {
        double player_x;
        double first, second;
        int16_t arm_command;
    };
    const Case cases[] = {{60.0, 448.0, 832.0, 1}, {600.0, 576.0, 192.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_x);
        fresh_world();
        place_player(c.player_x, 380.0);
        ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
        boss->ticks = 560;
        ASSERT_TRUE(wait_until(
            100, "the boss never reached tick 600", [&] { return boss->ticks >= 600; },
            [&] {
                update_object(boss, BOSS_SLOT);
                ASSERT_LT(boss->step, 3);
            }));
        update_object(boss, BOSS_SLOT);   // the routine sees ticks 600
        EXPECT_EQ(boss->step, 3);

        se_requests[SE_BOSS_OPEN] = 0;
        ASSERT_TRUE(run_until_step(boss, 4, 60));
        EXPECT_EQ(se_requests[SE_BOSS_OPEN], 1);

        // The parts open it: covers, frames, arms; the first arm moves it on.
        ASSERT_TRUE(run_until_step(boss, 6, 120));
        EXPECT_EQ(part_a(boss, 2)->image, -1);   // links hidden while open
        EXPECT_DOUBLE_EQ(boss->aux_d2, c.first);
        EXPECT_DOUBLE_EQ(boss->aux_d3, c.second);
        EXPECT_EQ(part_a(boss, 0)->aux_s1, c.arm_command);
        EXPECT_EQ(part_a(boss, 1)->aux_s1, c.arm_command);
        EXPECT_EQ(part_a(boss, 6)->aux_s1, 2);   // the frames report open
        // Open, the side frames stand 28 out, turned out to 704 and 320.
        EXPECT_EQ(part_a(boss, 6)->roll_phase, 704);
        EXPECT_EQ(part_a(boss, 7)->roll_phase, 320);
        EXPECT_DOUBLE_EQ(part_a(boss, 6)->offset_x, -28.0);
        EXPECT_DOUBLE_EQ(part_a(boss, 7)->offset_x, 28.0);
        EXPECT_EQ(part_a(boss, 0)->roll_phase, 256);

        // It flies at a point 128 past the player and 200 above it, speeding
        // up by 0.4 a frame.
        EXPECT_DOUBLE_EQ(boss->aux_d0, 0.4 * 700 / 850 * 1.25) << "spin flight speed-up, on NORMAL";
        EXPECT_EQ(boss->counter_b,
                  (int32_t)player_hit_circle_x(0) + (c.arm_command ? 128 : -128));
        EXPECT_EQ(boss->counter_c, (int32_t)player_hit_circle_y(0) - 200) << "spin point height";

        // Live blades from the first return through the last one.
        PartRecord* arm = part_a(boss, 1);
        EXPECT_EQ(arm->hit_mode, HIT_SHOT_ONLY);
        // The first swing holds at its angle before swinging back at 24 a frame.
        int32_t held = 0;
        for (int32_t f = 0; f < 200 && boss->step == 6; f++) {
            update_object(boss, BOSS_SLOT);
            if (boss->phase > 0 || boss->step == 7) held++;
        }
        ASSERT_EQ(boss->step, 7);
        EXPECT_EQ(held, 16) << "first swing hold";
        update_object(boss, BOSS_SLOT);
        EXPECT_EQ(arm->hit_mode, HIT_TOUCH_AND_SHOT);
        EXPECT_EQ(arm->contact_value, 64);
        int32_t back = 1;
        for (int32_t f = 0; f < 200 && boss->step == 7; f++) {
            update_object(boss, BOSS_SLOT);
            back++;
        }
        EXPECT_EQ(back, 19) << "first return, 448 at 24 a frame";
        // The second swing holds 24 frames, then swings back at 8 a frame.
        held = 0;
        for (int32_t f = 0; f < 300 && boss->step == 8; f++) {
            update_object(boss, BOSS_SLOT);
            if (boss->phase > 0 || boss->step == 9) held++;
        }
        ASSERT_EQ(boss->step, 9);
        EXPECT_EQ(held, 24) << "second swing hold";
        update_object(boss, BOSS_SLOT);
        EXPECT_EQ(arm->hit_mode, HIT_TOUCH_AND_SHOT);  // still live while it swings back
        back = 1;
        for (int32_t f = 0; f < 200 && boss->step == 9; f++) {
            update_object(boss, BOSS_SLOT);
            back++;
        }
        EXPECT_EQ(back, 23) << "second return, 192 at 8 a frame (the tilt helps)";
        ASSERT_EQ(boss->step, 0);
        EXPECT_EQ(boss->angle, 0);
        update_object(boss, BOSS_SLOT);
        EXPECT_EQ(arm->hit_mode, HIT_SHOT_ONLY);
        EXPECT_EQ(arm->contact_value, 0);
        EXPECT_EQ(part_a(boss, 0)->hp, -1);
        // It closes again: the frames come back, the arms fold back to their
        // rest (480 for the left, 32 for the right) and the links show.
        run_object(boss, 120);
        EXPECT_EQ(part_a(boss, 0)->roll_phase, 480);
        EXPECT_EQ(part_a(boss, 1)->roll_phase, 32);
        EXPECT_EQ(part_a(boss, 6)->roll_phase, 0);
        EXPECT_DOUBLE_EQ(part_a(boss, 4)->offset_y, 23.0);
        EXPECT_EQ(part_a(boss, 4)->roll_phase, 64);
        EXPECT_EQ(arm->bright_fixed, 128);   // the closed arm's glow fades back
        // The links show again, flickering between images 0 and 1.
        bool link_image[2] = {};
        for (int32_t f = 0; f < 4; f++) {
            update_object(boss, BOSS_SLOT);
            int16_t image = part_a(boss, 2)->image;
            ASSERT_GE(image, 0);
            ASSERT_LE(image, 1) << "link image";
            link_image[image] = true;
        }
        EXPECT_TRUE(link_image[0] && link_image[1]);
    }
}

TEST_F(Area32, NoSpinStartsWhileTheAreaIsCleared)
{
    ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
    boss->ticks = 590;
    area_cleared = 1;
    run_object(boss, 20);
    EXPECT_LT(boss->step, 3);
}

// ---------------------------------------------------------------- weapons

TEST_F(Area32, RingsFireEightSpiralShotsAlternatingKindAndTurnedBy64)
{
    ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
    PartRecord* emitter = part_b(boss, 2);
    for (int32_t ring = 0; ring < 2; ring++) {
        SCOPED_TRACE(ring);
        clear_bullet_pool();
        emitter->aux_s1 = 1;
        run_object(boss, 31);
        EXPECT_EQ(count_bullets(16) + count_bullets(17), 0);
        EXPECT_GT(emitter->blend_param, 0);   // glowing up
        run_object(boss, 1);
        int32_t kind = ring == 0 ? 16 : 17;
        EXPECT_EQ(count_bullets(kind), 8);
        EXPECT_EQ(count_bullets(33 - kind), 0);
        int32_t seen = 0;
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state == STATE_FREE || b.kind != kind) continue;
            EXPECT_EQ((b.draw_angle - 64 * ring) % 128, 0);
            EXPECT_TRUE(b.cull_armed);
            EXPECT_DOUBLE_EQ(b.speed, 2.0 * 2.4 * 700 / 850 * 1.25) << "ring shot speed";
            seen |= 1 << ((b.draw_angle - 64 * ring) / 128);
        }
        EXPECT_EQ(seen, 0xff);
        EXPECT_EQ(emitter->aux_s1, 0);
    }
    EXPECT_DOUBLE_EQ(emitter->angle, 128.0);
    EXPECT_EQ(emitter->bend, 0);

    // None once the area is cleared, but the ring still turns and alternates.
    clear_bullet_pool();
    area_cleared = 1;
    emitter->aux_s1 = 1;
    run_object(boss, 32);
    EXPECT_EQ(count_bullets(16), 0);
    EXPECT_DOUBLE_EQ(emitter->angle, 192.0);
    EXPECT_EQ(emitter->bend, 1);
}

TEST_F(Area32, SpiralShotStaysAtItsCentreTwoUpdatesThenOrbitsOnAWideningCircle)
{
    for (int32_t kind : {16, 17}) {
        SCOPED_TRACE(kind);
        clear_bullet_pool();
        EnemyBulletRecord* b = spawn_bullet(kind, BOSS_SLOT, BULLET_SCALED_SPEED,
                                            BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, 300.0, 200.0,
                                            2.4, 0, -1.0);
        ASSERT_NE(b, nullptr);
        const double scaled = 2.0 * 2.4 * 700 / 850 * 1.25;   // on NORMAL
        update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
        EXPECT_EQ(b->damage, 38);
        EXPECT_EQ(b->frame, kind == 16 ? 4 : 5);
        EXPECT_NEAR(b->speed, scaled * 0.5, 1e-12);
        update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
        EXPECT_DOUBLE_EQ(b->x, 300.0);
        EXPECT_DOUBLE_EQ(b->y, 200.0);
        update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
        // On a circle of two thirds of its step (1.6471 px), 2 steps round
        // from its heading, clockwise for kind 17 and the other way for 16.
        EXPECT_NEAR(b->x, 301.6469348030, 1e-9);
        EXPECT_NEAR(b->y, kind == 16 ? 199.9797880546 : 200.0202119454, 1e-9);
        EXPECT_EQ(b->work_b, kind == 16 ? 1020 : 4);
        EXPECT_EQ(b->draw_angle, kind == 16 ? 896 : 128);
    }
}

TEST_F(Area32, TurretBurstFiresExactlyThreeShotsAtClock8_16_24)
{
    place_player(330.0, 380.0);   // below the boss, inside the turret's arc
    ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
    PartRecord* turret = part_a(boss, 8);
    int32_t frames = 0;
    while (turret->bend == 0 && frames < 560) {
        update_object(boss, BOSS_SLOT);
        frames++;
    }
    ASSERT_EQ(turret->bend, 2);   // already 2 at the end of the starting frame
    EXPECT_GE(turret->offset_y, 83.0);
    // Each shot leaves the muzzle, 33 out along the turret's angle, and
    // kicks the turret back by 6 (eased by 0.5 on that same frame).
    int32_t shots_at[33] = {};
    for (int32_t clock = 3; clock <= 32; clock++) {
        clear_bullet_pool();
        update_object(boss, BOSS_SLOT);
        shots_at[clock] = count_bullets(3);
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state == STATE_FREE || b.kind != 3) continue;
            const double dx = b.x - turret->x, dy = b.y - (turret->y + turret->body_dy);
            EXPECT_NEAR(std::hypot(dx, dy), 33.0, 1e-9) << "muzzle distance";
            const double steps = std::atan2(dy, dx) * 512.0 / M_PI;
            EXPECT_NEAR(wrap_angle_f(steps), (int32_t)turret->base_angle, 1e-6) << "muzzle bearing";
            EXPECT_DOUBLE_EQ(turret->recoil, 5.5) << "turret recoil";
            EXPECT_DOUBLE_EQ(b.speed, 2.0 * 2.5 * 700 / 850 * 1.25) << "turret shot speed";
        }
    }
    for (int32_t clock = 3; clock <= 32; clock++)
        EXPECT_EQ(shots_at[clock], (clock == 8 || clock == 16 || clock == 24) ? 1 : 0) << clock;
    EXPECT_EQ(turret->bend, 0);
}

TEST_F(Area32, TurretPointsStraightDownUntilFullyOut)
{
    ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
    PartRecord* turret = part_a(boss, 8);
    update_object(boss, BOSS_SLOT);
    turret->offset_y = 50.0;
    turret->base_angle = 200.0;
    place_player(100.0, 380.0);
    update_object(boss, BOSS_SLOT);
    EXPECT_DOUBLE_EQ(turret->offset_y, 52.0);
    EXPECT_NEAR(turret->base_angle, 204.8, 1e-9);   // turning to 256, not the player
    EXPECT_EQ(turret->bend, 0);
}

// ---------------------------------------------------------------- death

TEST_F(Area32, DeadBossFallsCrashesAtTheScrollBottomAndEndsNothing)
{
    ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
    run_object(boss, 3);
    PartRecord* frame = part_a(boss, 6);
    PartRecord* arm = part_a(boss, 0);
    PartRecord* turret = part_a(boss, 8);
    scroll_limit_bottom = 200;
    ASSERT_EQ(boss_bar_visible, 1);
    boss->state = STATE_DYING;
    clear_effects();
    update_object(boss, BOSS_SLOT);
    EXPECT_EQ(boss->state, 4);
    // The dying frame: a small burst on the body, with debris.
    EXPECT_EQ(count_effects_at(2, false, boss->x, boss->y), 1) << "dying burst on the body";
    EXPECT_EQ(count_debris(), 6) << "dying burst's debris";
    EXPECT_EQ(boss_bar_visible, 0) << "the hit-point bar goes on the dying frame";
    EXPECT_DOUBLE_EQ(boss->cull_margin, 192.0);
    EXPECT_EQ(arm->state, STATE_DYING);
    // The arms break up along their blades: still blasts on effect layer 0,
    // kind 1 at (93, 12) and (133, 12) out along each blade and kind 2 at
    // (173, 15) (the 12 and 15 toward the arm's own side), turned by it.
    struct Blade { double x, y; };
    const Blade blades[2] = {{part_a(boss, 0)->x, part_a(boss, 0)->y},
                             {part_a(boss, 1)->x, part_a(boss, 1)->y}};
    clear_effects();
    update_object(boss, BOSS_SLOT);
    EXPECT_EQ(arm->state, STATE_FREE);        // the arms break up
    struct Blast { int32_t kind; double reach; };
    for (int32_t side = 0; side < 2; side++) {
        for (const Blast& b : {Blast{1, std::hypot(93.0, 12.0)}, Blast{1, std::hypot(133.0, 12.0)},
                               Blast{2, std::hypot(173.0, 15.0)}}) {
            int32_t found = 0;
            for (int32_t i = EFFECT_LAYER_FIRST[0]; i < EFFECT_LAYER_FIRST[1]; i++) {
                const EffectRecord& e = effect_pool[i];
                if (e.state == 0 || e.kind != b.kind || e.decelerating) continue;
                if (std::fabs(std::hypot(e.x - blades[side].x, e.y - blades[side].y) - b.reach) < 1e-6)
                    found++;
            }
            EXPECT_EQ(found, 1) << "arm " << side << ": a kind-" << b.kind << " blast " << b.reach
                                << " px out";
        }
    }
    EXPECT_DOUBLE_EQ(boss->vy, (double)0.24f) << "the wreck's fall gravity";
    EXPECT_EQ(turret->state, 4);              // the turret wreck rides along
    EXPECT_EQ(frame->state, STATE_DYING);     // the frames ride along eased

    // Falling, it smokes every other frame: a puff on the body on every
    // fourth tick, one up to 40 px off it on the ticks between.
    int32_t frames = 0, askew = 0, first_tick = boss->ticks, crash_tick = -1;
    std::vector<int32_t> on_body_ticks, near_ticks;
    while (boss->state == 4 && frames < 100) {
        clear_effects();
        const int32_t tick = boss->ticks;
        update_object(boss, BOSS_SLOT);
        frames++;
        if (boss->state != 4) {
            crash_tick = tick;
            break;
        }
        const int32_t on_body = count_effects_at(1, false, boss->x, boss->y);
        int32_t near = 0;
        for (const EffectRecord& e : effect_pool) {
            if (e.state == 0 || e.kind != 2) continue;
            near++;
            EXPECT_LE(std::fabs(e.x - boss->x), 40.0) << "smoke puff x";
            EXPECT_LE(std::fabs(e.y - boss->y), 40.0) << "smoke puff y";
            if (e.x - boss->x != e.y - boss->y) askew++;
        }
        ASSERT_LE(on_body + near, 1) << "one puff a frame";
        if (on_body) on_body_ticks.push_back(tick);
        if (near) near_ticks.push_back(tick);
    }
    std::vector<int32_t> every_fourth, between;
    for (int32_t t = first_tick; t < crash_tick; t++) {
        if (t % 4 == 0) every_fourth.push_back(t);
        if (t % 4 == 2) between.push_back(t);
    }
    EXPECT_EQ(on_body_ticks, every_fourth) << "puffs on the body";
    EXPECT_EQ(near_ticks, between) << "puffs near the body";
    ASSERT_EQ(boss->state, 5);
    EXPECT_GT(near_ticks.size(), 2u);
    EXPECT_GT(askew, 0) << "the smoke's x and y offsets are drawn apart";
    // The crash: a heavy burst where the body hits the bottom, debris always.
    EXPECT_EQ(count_effects_at(1, false, boss->x, boss->y), 1) << "crash burst on the body";
    EXPECT_EQ(count_debris(), 8) << "crash burst's debris";
    EXPECT_GE(boss->y, 200.0);
    EXPECT_EQ(boss->frame, -1);
    EXPECT_EQ(shake_active, 1);
    EXPECT_EQ(shake_length, 16);
    EXPECT_EQ(music_request, -1);
    EXPECT_EQ(frame->state, STATE_FREE);      // gone with the crash
    update_object(boss, BOSS_SLOT);
    EXPECT_EQ(boss->state, STATE_FREE);
    EXPECT_EQ(turret->state, STATE_FREE);     // the wreck goes with the body
    EXPECT_EQ(boss_defeated, 0);
    EXPECT_EQ(scroll_unlock_pending, 0);
    EXPECT_EQ(area_cleared, 0);
}

TEST_F(Area32, BossRebounds_FromOneSolidButDiesSqueezedBetweenTwoOrASolidAndTheMap)
{
    enum Squeeze { ONE_SOLID, TWO_SOLIDS, SOLID_AND_WALL };
    for (Squeeze c : {ONE_SOLID, TWO_SOLIDS, SOLID_AND_WALL}) {
        SCOPED_TRACE(c);
        fresh_world();
        ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
        run_object(boss, 2);   // under way, braking along 256
        double speed = boss->aux_d0;
        double x = boss->x;
        make_solid(400, x - 116.0 - 20.0 + 4.0, boss->y, 20, x - 150.0, boss->y);
        if (c == TWO_SOLIDS)
            make_solid(401, x + 116.0 + 20.0 - 4.0, boss->y, 20, x + 150.0, boss->y);
        if (c == SOLID_AND_WALL)
            for (int32_t row = 0; row < 10; row++) put_tile(14, row, 1);
        boss->vx = -1.0;         // last frame's step, partly toward the left solid
        boss->angle_f = 200.0;
        const double x0 = boss->x, y0 = boss->y, vx = boss->vx, vy = boss->vy;
        const double heading = boss->angle_f;
        update_object(boss, BOSS_SLOT);
        if (c == ONE_SOLID) {
            EXPECT_EQ(boss->state, STATE_ACTIVE);
            EXPECT_NEAR(boss->aux_d0, (speed - 0.1) * 0.5, 1e-9);   // a rebound halves it
            EXPECT_EQ(boss->bob_phase, (int16_t)boss->angle_f);
            // It steps back by last frame's move, its heading mirrored off the side.
            EXPECT_DOUBLE_EQ(boss->x, x0 - vx) << "rebound step back";
            EXPECT_DOUBLE_EQ(boss->y, y0 - vy) << "rebound step back";
            EXPECT_DOUBLE_EQ(boss->angle_f, 2 * 256.0 - heading) << "rebound heading";
        } else {
            EXPECT_EQ(boss->state, STATE_DYING);   // as if its hit points were gone
        }
    }
}

// Shots of every sort that meet a side frame while the boss opens stop
// there, but the frame never breaks: both arms swing out and the body
// moves on to its spin.
TEST_F(Area32, FramesStopShotsWithoutBreakingSoTheSpinFollowsTheOpening)
{
    const int32_t kinds[] = {SHOT_HOMING, SHOT_HANDGUN, SHOT_RAIL_SLUG, SHOT_PLAYER_BLAST};
    for (int32_t kind : kinds) {
        SCOPED_TRACE(kind);
        fresh_world();
        clear_shots();
        ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
        boss->hp = boss->max_hp = 100000000;   // the shots that reach the body
        boss->step = 3;                        // braking before the spin
        PartRecord* frames[2] = {part_a(boss, 6), part_a(boss, 7)};
        for (int32_t f = 0; f < 200 && boss->step < 6; f++) {
            for (int32_t i = 0; i < 2; i++) {
                PartRecord* frame = frames[i];
                put_player_shot(i, kind, 3, frame->x, frame->y, 0, 1.0, 0, -1);
                run_shots(i, i + 1);
                shot_x[i] = frame->x;
                shot_y[i] = frame->y;
                shot_seek_state[i] = 1;
            }
            update_object(boss, BOSS_SLOT);
        }
        EXPECT_EQ(boss->step, 6);
        for (PartRecord* frame : frames) {
            EXPECT_EQ(frame->state, STATE_ACTIVE);
            EXPECT_EQ(frame->hp, -1);
        }
        clear_shots();
    }
}

TEST_F(Area32, BossChargesItsEmitterOnItsFireBeatAndSideGunsFireHalfAPeriodAfterTheTurret)
{
    place_player(330.0, 380.0);
    ObjectRecord* boss = start(BOSS_SLOT, BOSS, 304.0, 120.0);
    PartRecord* emitter = part_b(boss, 2);
    PartRecord* turret = part_a(boss, 8);
    PartRecord* gun = part_b(boss, 0);
    std::vector<int32_t> charged, turret_fired, gun_fired;
    for (int32_t i = 0; i < 1200; i++) {
        int32_t turret_timer = turret->fire_timer, gun_timer = gun->fire_timer;
        int32_t body_timer = boss->fire_timer;
        bool emitter_idle = emitter->aux_s1 == 0;
        bool turret_idle = turret->bend == 0, gun_idle = gun->bend == 0;
        update_object(boss, BOSS_SLOT);
        if (emitter_idle && emitter->aux_s1 > 0) charged.push_back(body_timer);
        if (turret_idle && turret->bend > 0) turret_fired.push_back(turret_timer);
        if (gun_idle && gun->bend > 0) gun_fired.push_back(gun_timer);
    }
    // On NORMAL the ring's beat is 160 scaled, 304 frames of the body's fire
    // timer, and the guns' 128 scaled, 243 frames of their own; the side
    // guns fire half of it (64 scaled, 121) after the turret's beat. The
    // spin from tick 600 takes the ring's beat at 608 and the turret's at 729.
    EXPECT_EQ(charged, (std::vector<int32_t>{304, 912}));
    EXPECT_EQ(turret_fired, (std::vector<int32_t>{243, 486, 972}));
    ASSERT_FALSE(gun_fired.empty());
    for (int32_t t : gun_fired) EXPECT_EQ(t % 243, 121) << "side gun fired on its fire timer " << t;
    ASSERT_GT(count_bullets(1), 0);   // the side guns' shot kind
    for (const EnemyBulletRecord& b : enemy_bullet_pool) {
        if (b.state == STATE_FREE || b.kind != 1) continue;
        EXPECT_DOUBLE_EQ(b.speed, 2.0 * 2.1 * 700 / 850 * 1.25) << "side gun shot speed";
    }
}

}  // namespace
