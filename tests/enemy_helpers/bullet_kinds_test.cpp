// The generic bullet kinds: flight over a few frames, ends, beams, the
// searchlight and the debris emitters.
#include <gtest/gtest.h>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullet_kinds.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shots.h"
#include "support/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

typedef void BulletHandler(EnemyBulletRecord*);

// A record as spawn_bullet leaves it: defaults, then flight along the angle.
static EnemyBulletRecord* fresh_bullet(int index, int32_t kind, double x, double y,
                                       double speed, int16_t angle)
{
    EnemyBulletRecord* b = &enemy_bullet_pool[index];
    *b = EnemyBulletRecord{};
    for (int k = 0; k < BULLET_HIT_CIRCLES; k++) b->hit_radius[k] = -1;
    b->alpha = 255;
    b->scale = 100.0;
    b->damage = 32;
    b->map_mode = 1;
    b->hits = 1;
    b->cull_armed = 1;
    b->cull_margin = 64.0;
    b->view_margin = 16.0;
    b->beam_x = b->beam_y = NO_BEAM;
    b->beam_image = b->beam_width = -1;
    b->work_m = b->heading = -1.0;
    b->slot = (int16_t)index;
    b->kind = kind;
    b->state = 1;
    b->x = b->muzzle_x = x;
    b->y = b->muzzle_y = y;
    b->speed = b->base_speed = speed;
    b->angle = b->draw_angle = b->muzzle_angle = angle;
    b->vx = cos_at(angle) * speed;
    b->vy = sin_at(angle) * speed;
    b->hit_radius[0] = 2;
    b->frame = 4;
    return b;
}

// Frames as the dispatcher runs them: the handler, then the tick.
static void run_bullet(BulletHandler* handler, EnemyBulletRecord* b, int frames)
{
    for (int i = 0; i < frames && b->state != 0; i++) {
        handler(b);
        b->tick++;
    }
}

static void clear_sound_requests()
{
    for (int i = 0; i < SE_SLOT_COUNT; i++) se_requests[i] = se_cooldowns[i] = 0;
}

// Effects of a kind waiting in the pool (the tests do not run them).
static int effects_of_kind(int32_t kind)
{
    int n = 0;
    for (const EffectRecord& e : effect_pool) n += e.state != 0 && e.kind == kind;
    return n;
}

class BulletKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_world();
        clear_shots();
    }
};

TEST_F(BulletKinds, FlightOverThreeFrames)
{
    const double g = (1 + 3) * (double)0.24f / 6;        // difficulty NORMAL
    const double light_g = (1 + 3) * (double)0.08f / 6;
    struct Case {
        const char* name;
        BulletHandler* handler;
        double speed;
        int16_t angle;
        double x, y;  // after three frames from (100, 100)
        int16_t damage, radius;
        double cull, view;
        int32_t sound;
    };
    const Case cases[] = {
        {"kind 0 accelerates", bullet_kind00, 10, 0, 100.6, 100, 30, 3, 64, 16, SE_ENEMY_SHOT2},
        {"kind 1 straight", bullet_kind01, 4, 0, 112, 100, 30, 3, 64, 16, SE_ENEMY_SHOT2},
        {"kind 3 straight down", bullet_kind03, 2, 256, 100, 106, 34, 5, 64, 16, SE_ENEMY_SHOT2},
        {"kind 4 rocket", bullet_set1_kind04, 4, 0, 112, 100, 0, 4, 192, 37, SE_ENEMY_SHOT1},
        {"kind 4 set 3 shell", bullet_set3_kind04, 3, 0, 100 + 9 * 1.28 * 7 / 9, 100 + 6 * light_g,
         32, 4, 160, 16, SE_ENEMY_SHOT1},
        {"kind 6 grenade", bullet_kind06, 3, 0, 109, 100 + 6 * g, 0, 4, 64, 16, SE_GRENADE_LAUNCH},
        {"kind 10 fire shell", bullet_set1_kind10, 3, 0, 107, 100 + 6 * g, 32, 4, 320, 8, SE_ENEMY_SHOT1},
        {"kind 10 set 2 grenade", bullet_set2_kind10, 3, 0, 109, 100 + 6 * g, 0, 4, 64, 16, SE_GRENADE_LAUNCH},
        {"kind 10 set 4 fire bomb", bullet_set4_kind10, 3, 0, 107, 100 + 6 * g, 0, 4, 320, 8, SE_ENEMY_SHOT1},
        {"kind 11 heavy", bullet_kind11, 4, 512, 88, 100, 56, 6, 80, 64, SE_ENEMY_SHOT0},
        {"kind 12 heavy", bullet_set1_kind12, 4, 512, 88, 100, 48, 5, 80, 64, SE_ENEMY_SHOT0},
        {"kind 13 set 3 bouncer", bullet_set3_kind13, 4, 0, 112, 100, 32, 4, 160, 37, SE_ENEMY_SHOT1},
    };
    for (const Case& c : cases) {
        EnemyBulletRecord* b = fresh_bullet(0, 1, 100, 100, c.speed, c.angle);
        clear_sound_requests();
        run_bullet(c.handler, b, 3);
        EXPECT_EQ(se_requests[c.sound], 1) << c.name << ": its launch sound";
        EXPECT_EQ(b->state, 2) << c.name;
        EXPECT_NEAR(b->x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(b->y, c.y, 1e-9) << c.name;
        EXPECT_EQ(b->damage, c.damage) << c.name;
        EXPECT_EQ(b->hit_radius[0], c.radius) << c.name;
        EXPECT_EQ(b->cull_margin, c.cull) << c.name;
        EXPECT_EQ(b->view_margin, c.view) << c.name;
    }

    // Lobbed kinds turn their sprite along the path.
    EnemyBulletRecord* b = fresh_bullet(0, 6, 100, 100, 3, 0);
    run_bullet(bullet_kind06, b, 3);
    EXPECT_EQ(b->draw_angle, angle_to(0, 0, b->vx, b->vy));
    EXPECT_GT(b->draw_angle, 0);
}

// A vanishing kind puts its blast, or its flash (effect kind 2), on its
// first vanishing frame only.
TEST_F(BulletKinds, BlastOrFlashOnTheFirstVanishingFrameOnly)
{
    struct Case {
        const char* name;
        BulletHandler* handler;
        double blast;  // 0: none
        bool flash;
    };
    const Case cases[] = {
        {"kind 1 small shot", bullet_kind01, 0, false},
        {"kind 4 rocket", bullet_set1_kind04, 1.5, false},
        {"kind 6 grenade", bullet_kind06, 1.2, false},
        {"kind 10 set 2 grenade", bullet_set2_kind10, 0.8, false},
        {"kind 10 set 4 fire bomb", bullet_set4_kind10, 0.55, false},
        {"kind 10 fire shell", bullet_set1_kind10, 0, false},
        {"kind 11 heavy", bullet_kind11, 0, true},
        {"kind 12 heavy", bullet_set1_kind12, 0, true},
    };
    for (const Case& c : cases) {
        clear_shots();
        std::memset(effect_pool, 0, sizeof effect_pool);
        EnemyBulletRecord* b = fresh_bullet(0, 6, 200, 150, 3, 0);
        run_bullet(c.handler, b, 1);
        int flashes_before = effects_of_kind(2);
        b->state = 3;
        run_bullet(c.handler, b, 2);
        if (c.blast > 0) {
            EXPECT_EQ(shot_kind[SHOT_ENEMY_FIRST], SHOT_ENEMY_BLAST) << c.name;
            EXPECT_EQ(shot_size[SHOT_ENEMY_FIRST], c.blast) << c.name << ": blast size";
            EXPECT_EQ(shot_x[SHOT_ENEMY_FIRST], b->x) << c.name;
        } else {
            EXPECT_EQ(shot_state[SHOT_ENEMY_FIRST], SHOT_FREE) << c.name << ": no blast";
        }
        EXPECT_EQ(shot_state[SHOT_ENEMY_FIRST + 1], SHOT_FREE) << c.name << ": one blast";
        EXPECT_EQ(effects_of_kind(2) - flashes_before, c.flash ? 1 : 0) << c.name << ": flashes";
    }
}

// Trails over the ticks 0..15: smoke (kind 26) every third tick 15 px behind
// the rocket, sparks (16) every fifth, the bouncer's kind 17 every fifth.
TEST_F(BulletKinds, TrailsComeOnTheirTicks)
{
    struct Case {
        const char* name;
        BulletHandler* handler;
        int32_t effect;
        std::vector<int> ticks;
    };
    const Case cases[] = {
        {"kind 4 rocket", bullet_set1_kind04, 26, {0, 3, 6, 9, 12, 15}},
        {"kind 10 fire shell", bullet_set1_kind10, 16, {0, 5, 10, 15}},
        {"kind 10 set 4 fire bomb", bullet_set4_kind10, 16, {0, 5, 10, 15}},
        {"kind 12 set 3 homing", bullet_set3_kind12, 16, {0, 5, 10, 15}},
        {"kind 13 set 3 bouncer", bullet_set3_kind13, 17, {0, 5, 10, 15}},
        {"kind 1 small shot", bullet_kind01, 16, {}},
    };
    for (const Case& c : cases) {
        std::memset(effect_pool, 0, sizeof effect_pool);
        place_player(100, 400);
        EnemyBulletRecord* b = fresh_bullet(0, 4, 100, 100, 4, 0);
        std::vector<int> ticks;
        for (int tick = 0; tick < 16; tick++) {
            int before = effects_of_kind(c.effect);
            run_bullet(c.handler, b, 1);
            if (effects_of_kind(c.effect) > before) ticks.push_back(tick);
        }
        EXPECT_EQ(ticks, c.ticks) << c.name << ": the ticks that left a trail effect";
    }
    std::memset(effect_pool, 0, sizeof effect_pool);
    EnemyBulletRecord* b = fresh_bullet(0, 4, 100, 100, 4, 0);
    run_bullet(bullet_set1_kind04, b, 1);
    const EffectRecord& smoke = effect_pool[EFFECT_LAYER_FIRST[1]];
    EXPECT_EQ(smoke.kind, 26);
    EXPECT_NEAR(smoke.x, 104 - 15, 1e-9) << "rocket smoke 15 px behind it";
}

TEST_F(BulletKinds, HomingLosesItsTurnRateAfter160Ticks)
{
    place_player(100, 400);
    EnemyBulletRecord* b = fresh_bullet(0, 12, 100, 100, 2, 0);
    run_bullet(bullet_set3_kind12, b, 1);
    double rate = divide_by_difficulty(8.0, 2);
    EXPECT_EQ(b->work_d, rate);
    EXPECT_EQ(b->angle, (int16_t)rate);  // turned toward the player below
    run_bullet(bullet_set3_kind12, b, 160);
    EXPECT_EQ(b->work_d, rate);
    run_bullet(bullet_set3_kind12, b, 40);
    EXPECT_NEAR(b->work_d, rate / 2, 1e-9);
    run_bullet(bullet_set3_kind12, b, 40);
    EXPECT_NEAR(b->work_d, 0.0, 1e-9);

    // It homes on the player's hit circle 0: flying straight at it, it does not turn.
    place_player(300, 200);
    b = fresh_bullet(0, 12, player_hit_circle_x(0) - 200, player_hit_circle_y(0), 2, 0);
    run_bullet(bullet_set3_kind12, b, 3);
    EXPECT_EQ(b->angle, 0) << "homing shot flying at the player's hit circle 0";
}

TEST_F(BulletKinds, BouncerEndsOnItsEighthBounce)
{
    EnemyBulletRecord* b = fresh_bullet(0, 13, 100, 100, 2, 0);
    run_bullet(bullet_set3_kind13, b, 1);
    EXPECT_EQ(b->map_mode, BULLET_MAP_BOUNCE);
    EXPECT_EQ(b->work_a, 3);  // set to 2, counted once
    b->work_b = 7;
    run_bullet(bullet_set3_kind13, b, 1);
    EXPECT_EQ(b->state, 2);
    b->work_b = 8;
    run_bullet(bullet_set3_kind13, b, 1);
    EXPECT_EQ(b->state, 3);
}

TEST_F(BulletKinds, DebrisEmittersPickTheirRowBySpeed)
{
    struct Case {
        BulletHandler* handler;
        double speed;
        int32_t effect, interval;
        double divisor;  // of its fall step: the first draw from seed 1 is 41,
                         // so 15 + 41 % 6, 25 + 41 % 8 or 35 + 41 % 10 by row
    };
    const Case cases[] = {{bullet_kind14, 8.6, 12, 4, 20},  {bullet_kind14, 9.2, 11, 5, 26},
                          {bullet_kind14, 9.2000001, 10, 6, 36}, {bullet_kind15, 2.0, 3, 4, 20},
                          {bullet_kind15, -9.2, 2, 5, 26},  {bullet_kind15, 12.0, 1, 6, 36}};
    for (const Case& c : cases) {
        EnemyBulletRecord* b = fresh_bullet(0, 14, 300, 200, c.speed, 768);
        game_srand(1);
        run_bullet(c.handler, b, 1);
        EXPECT_EQ(b->work_a, c.effect) << c.speed;
        EXPECT_EQ(b->work_b, c.interval) << c.speed;
        EXPECT_EQ(b->frame, -1) << c.speed;
        EXPECT_EQ(b->hits, 0) << c.speed;
        // It rises at 1.5 times its speed, slowed by its own fall step.
        double s = c.speed < 0 ? -c.speed : c.speed;
        EXPECT_NEAR(b->y, 200 - 1.5 * s + s / c.divisor, 1e-9) << c.speed;
    }
    // Sideways at two thirds of its speed; freed on the frame its added fall
    // reaches its launch's rise, throwing its effect on every fourth tick before.
    {
        std::memset(effect_pool, 0, sizeof effect_pool);
        EnemyBulletRecord* b = fresh_bullet(0, 14, 300, 200, 8, 896);
        run_bullet(bullet_kind14, b, 1);
        EXPECT_NEAR(b->x, 300 + 8 * cos_at(896) * 2 / 3, 1e-9) << "emitter's sideways speed";
        int life = (int)std::ceil(std::fabs(b->work_f) / b->work_d);
        std::vector<int32_t> ticks, expected;
        for (int32_t tick = 1; tick < life - 1; tick++) {
            int before = effects_of_kind(12);
            run_bullet(bullet_kind14, b, 1);
            if (effects_of_kind(12) > before) ticks.push_back(tick);
            if (tick % 4 == 0) expected.push_back(tick);
        }
        EXPECT_EQ(ticks, expected) << "emitter effects on every fourth tick";
        EXPECT_NE(b->state, 0) << "emitter freed before frame " << life;
        run_bullet(bullet_kind14, b, 1);
        EXPECT_EQ(b->state, 0) << "emitter not freed on frame " << life;
    }
    // Kind 15 keeps the sign of the requested speed for its trail's layer.
    std::memset(effect_pool, 0, sizeof effect_pool);
    EnemyBulletRecord* b = fresh_bullet(0, 15, 300, 200, -5, 768);
    run_bullet(bullet_kind15, b, 1);
    EXPECT_EQ(b->work_c, 0);
    EXPECT_EQ(b->speed, 5.0);
    EXPECT_EQ(effect_pool[EFFECT_LAYER_FIRST[0]].kind, 3) << "kind 15 trail of a negative speed";
    EXPECT_EQ(effect_pool[EFFECT_LAYER_FIRST[1]].state, 0) << "kind 15 trail of a negative speed";
    b = fresh_bullet(0, 15, 300, 200, 5, 768);
    run_bullet(bullet_kind15, b, 1);
    EXPECT_EQ(b->work_c, 1);
    // Created far off screen: freed at once.
    b = fresh_bullet(0, 14, 2000, 200, 5, 768);
    run_bullet(bullet_kind14, b, 1);
    EXPECT_EQ(b->state, 0);
}

class Beams : public BulletKinds {
protected:
    ObjectRecord* gunner = nullptr;
    PartRecord* gun = nullptr;
    void SetUp() override
    {
        BulletKinds::SetUp();
        gunner = make_object(200, 100, 100);
        gun = make_part(0, gunner, 100, 100);
        gun->base_angle = 0;
        gun->aux_s1 = 32;
    }
    EnemyBulletRecord* fire_beam(int16_t width)
    {
        EnemyBulletRecord* b = fresh_bullet(10, 9, 100, 100, 0, 0);
        b->owner = gun;
        b->owner_slot = 200;
        b->work_a = width;
        return b;
    }
};

TEST_F(Beams, StrengthSetsAlphaAndDamage)
{
    EnemyBulletRecord* b = fire_beam(24);
    run_bullet(bullet_kind09, b, 1);
    EXPECT_EQ(b->state, 2);
    EXPECT_EQ(b->alpha, 255);
    EXPECT_EQ(b->damage, 50);  // 24 x 32 / 64 + 38.4
    EXPECT_EQ(b->hit_radius[0], 4);
    EXPECT_EQ(b->work_g, 32.0);
    EXPECT_EQ(b->beam_x, 132.0);

    gun->aux_s1 = -4;  // the strength's size counts
    run_bullet(bullet_kind09, b, 1);
    EXPECT_EQ(b->alpha, 32);
    EXPECT_EQ(b->damage, 6);
    EXPECT_EQ(b->state, 2);

    gun->aux_s1 = 31;  // alpha 248: 50.4 x 248 / 255
    run_bullet(bullet_kind09, b, 1);
    EXPECT_EQ(b->damage, 49);

    gun->aux_s1 = 2;  // alpha 16: the beam fades out
    run_bullet(bullet_kind09, b, 1);
    EXPECT_EQ(b->state, 3);
    run_bullet(bullet_kind09, b, 1);
    EXPECT_EQ(b->state, 3);
    run_bullet(bullet_kind09, b, 1);
    EXPECT_EQ(b->state, 0);

    // The aiming line ends as soon as its part fires.
    gun->aux_s1 = 32;
    b = fire_beam(0);
    run_bullet(bullet_kind09, b, 2);
    EXPECT_EQ(b->beam_width, 8);
    EXPECT_EQ(b->alpha, 255);
    EXPECT_EQ(b->state, 2);
    gun->aux_i4 = 1;
    run_bullet(bullet_kind09, b, 1);
    EXPECT_EQ(b->state, 0);
}

// The firing beam leaves its part's mount point (y plus its body_dy), puts
// a piece 32 px out each frame unless the area is cleared, and loops its
// muzzle flash through ages 0..3 on even ticks.
TEST_F(Beams, FiringBeamSendsPiecesAndLoopsItsFlash)
{
    gun->body_dy = 10;
    EnemyBulletRecord* b = fire_beam(24);
    std::vector<int16_t> ages;
    for (int f = 0; f < 10; f++) {
        run_bullet(bullet_kind09, b, 1);
        ages.push_back(b->age);
    }
    EXPECT_EQ(b->y, 110.0);
    EXPECT_EQ(ages, (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 0, 0, 1, 1})) << "beam flash ages";
    int pieces = 0;
    for (const EnemyBulletRecord& p : enemy_bullet_pool) {
        if (p.state == 0 || p.kind != 8) continue;
        pieces++;
        EXPECT_EQ(p.x, 132.0) << "beam piece put 32 px out";
        EXPECT_EQ(p.y, 110.0);
    }
    EXPECT_EQ(pieces, 10);

    area_cleared = 1;
    int before = pieces;
    run_bullet(bullet_kind09, b, 1);
    pieces = 0;
    for (const EnemyBulletRecord& p : enemy_bullet_pool) pieces += p.state != 0 && p.kind == 8;
    EXPECT_EQ(pieces, before) << "a beam in a cleared area sends no piece";
    area_cleared = 0;
}

TEST_F(Beams, BeamsWithoutTheirOwnerFreeThemselves)
{
    EnemyBulletRecord* b = fire_beam(24);
    b->owner = nullptr;
    run_bullet(bullet_kind09, b, 1);
    EXPECT_EQ(b->state, 0);

    b = fire_beam(24);
    run_bullet(bullet_kind09, b, 1);
    gun->state = STATE_FREE;
    run_bullet(bullet_kind09, b, 1);
    EXPECT_EQ(b->state, 0);

    EnemyBulletRecord* light = fresh_bullet(11, 13, 100, 100, 0, 0);
    run_bullet(bullet_set2_kind13, light, 1);
    EXPECT_EQ(light->state, 0);

    EnemyBulletRecord* piece = fresh_bullet(12, 8, 100, 100, 0, 0);
    run_bullet(bullet_kind08, piece, 1);
    EXPECT_EQ(piece->state, 0);
}

TEST_F(Beams, BeamStopsAtTheFirstSurvivingObjectInSlotOrder)
{
    layer_high[3] = 390;
    layer3_high = 390;
    struct Case {
        int32_t far_hp;  // the object in slot 388, at x 300
        double end_x;
        int32_t near_hp_after;  // the object in slot 389, at x 200, hp 1000
    };
    const Case cases[] = {{1000, 300, 1000}, {30, 200, 950}};
    for (const Case& c : cases) {
        ObjectRecord* far_one = make_object(OBJECT_LAYER_FIRST[3], 300, 100);
        ObjectRecord* near_one = make_object(389, 200, 100);
        far_one->hit_r[0] = near_one->hit_r[0] = 10;
        far_one->hp = c.far_hp;
        near_one->hp = 1000;
        EnemyBulletRecord* b = fire_beam(24);
        run_bullet(bullet_kind09, b, 1);
        b->work_g = 600;  // long enough to cross both
        run_bullet(bullet_kind09, b, 1);
        EXPECT_NEAR(b->beam_x, c.end_x, 1e-9) << c.far_hp;
        EXPECT_NEAR(b->work_g, c.end_x - 100, 1e-9) << c.far_hp;
        EXPECT_EQ(near_one->hp, c.near_hp_after) << c.far_hp;
    }
}

TEST_F(Beams, BeamCutsAtThePlayerAndStays)
{
    place_player(250, 116);  // the head circle sits on the beam at (250, 100)
    EnemyBulletRecord* b = fire_beam(24);
    run_bullet(bullet_kind09, b, 1);
    b->work_g = 600;
    run_bullet(bullet_kind09, b, 1);
    EXPECT_NEAR(b->beam_x, 250.0, 1e-9);
    EXPECT_NEAR(b->work_g, 150.0, 1e-9);
    EXPECT_LT(player_hp, PLAYER_HP_MAX);
    EXPECT_EQ(b->state, 2);
}

// The beam meets the objects on its line before the mech: a sturdy object
// between the gun and the mech shields it, and the beam that passes the mech
// still burns an object behind it before the mech cuts it short.
TEST_F(Beams, ObjectsOnTheLineAreMetBeforeTheMech)
{
    layer_high[3] = 389;
    layer3_high = 389;
    struct Case {
        const char* name;
        double object_x;  // hp 1000, the mech's head circle at (250, 100)
        double end_x;
        bool mech_hurt;
    };
    const Case cases[] = {
        {"object between the gun and the mech", 200, 200, false},
        {"object behind the mech", 300, 250, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place_player(250, 116);
        player_hp = PLAYER_HP_MAX;
        player_invulnerable = 0;
        ObjectRecord* o = make_object(OBJECT_LAYER_FIRST[3], c.object_x, 100);
        o->hit_r[0] = 10;
        o->hp = 1000;
        EnemyBulletRecord* b = fire_beam(24);
        run_bullet(bullet_kind09, b, 1);
        b->work_g = 600;  // long enough to reach both
        run_bullet(bullet_kind09, b, 1);
        EXPECT_EQ(o->hp, 950) << "the object takes the beam's 50";
        EXPECT_NEAR(b->beam_x, c.end_x, 1e-9);
        EXPECT_EQ(player_hp < PLAYER_HP_MAX, c.mech_hurt) << "mech hp " << player_hp;
    }
}

TEST_F(Beams, PiecesFlowAlongTheBeam)
{
    EnemyBulletRecord* beam = fresh_bullet(10, 9, 100, 100, 0, 0);
    beam->state = 2;
    beam->work_g = 320;
    beam->beam_width = 24;
    beam->alpha = 200;
    EnemyBulletRecord* piece = fresh_bullet(12, 8, 132, 100, 0, 0);
    piece->parent = beam;
    piece->frame = 0;
    run_bullet(bullet_kind08, piece, 1);
    EXPECT_EQ(piece->x, 132.0);
    EXPECT_EQ(piece->alpha, 200);
    EXPECT_EQ(piece->scale, 49.5);
    EXPECT_EQ(piece->hits, 0);
    run_bullet(bullet_kind08, piece, 7);
    EXPECT_EQ(piece->x, 356.0);
    run_bullet(bullet_kind08, piece, 1);
    EXPECT_EQ(piece->state, 0);  // reached the beam's far end

    // Its picture loops from its first image through three more, every fourth
    // tick, from a random one of the four.
    beam->work_g = 2000;
    piece = fresh_bullet(12, 8, 132, 100, 0, 0);
    piece->parent = beam;
    piece->frame = 5;
    game_srand(1);
    std::vector<int32_t> frames;
    for (int f = 0; f < 20; f++) {
        run_bullet(bullet_kind08, piece, 1);
        frames.push_back(piece->frame);
    }
    const std::vector<int32_t> loop = {7, 7, 7, 7, 8, 8, 8, 8, 5, 5,
                                       5, 5, 6, 6, 6, 6, 7, 7, 7, 7};
    EXPECT_EQ(frames, loop) << "beam piece pictures, a tick each, from image 5";
}

TEST_F(Beams, SearchlightRaisesTheAlarmOncePerAlarm)
{
    gunner->dir_x = 1;
    gun->x = 100;
    gun->y = 200;
    place_player(150, 216);  // head circle on the beam at (150, 200)
    struct Case {
        int32_t warm_up;
        bool detects;
    };
    const Case cases[] = {{0, false}, {200, true}};
    for (const Case& c : cases) {
        alarm_timer = 0;
        detected_count = 0;
        area_undetected = 1;
        gun->aux_i3 = c.warm_up;
        EnemyBulletRecord* light = fresh_bullet(11, 13, 100, 200, 0, 0);
        light->owner = gun;
        run_bullet(bullet_set2_kind13, light, 5);
        EXPECT_EQ(alarm_timer, c.detects ? 1 : 0) << c.warm_up;
        EXPECT_EQ(detected_count, c.detects ? 1 : 0) << c.warm_up;
        EXPECT_EQ(area_undetected, c.detects ? 0 : 1) << c.warm_up;
        if (!c.detects) {
            EXPECT_NEAR(light->beam_x, 100 + (0.8 * difficulty + 2.6) * 32, 1e-9);
            EXPECT_LE(light->beam_image, 4);
        }
    }
    // While the alarm is on another searchlight ends at once and counts nothing.
    EnemyBulletRecord* light = fresh_bullet(11, 13, 100, 200, 0, 0);
    light->owner = gun;
    run_bullet(bullet_set2_kind13, light, 2);
    EXPECT_EQ(light->state, 0);
    EXPECT_EQ(detected_count, 1);
}

// The searchlight's reach follows the sensor's step (image mod 4) against the
// side its object looks to: set at (0.8 x difficulty + 2.6) x 32 by step 0,
// then 8 px a frame toward 0 or toward (5 - 0.8 x difficulty) x 32. Warmed up
// (128 watch counts) it is 12 wide and shows images 5..8, else 2 and 1..4,
// a step every third tick.
TEST_F(Beams, SearchlightReachWidthAndImages)
{
    place_player(500, 380);  // off the light
    const double start = (0.8 * difficulty + 2.6) * 32, far = (5 - 0.8 * difficulty) * 32;
    struct Case {
        int16_t image, side;
        int frames;    // of the step
        double reach;
    };
    const Case cases[] = {{1, 1, 3, start - 24}, {2, -1, 3, start - 24}, {2, 1, 3, start + 24},
                          {1, -1, 3, start + 24}, {0, 1, 3, start},  {3, -1, 3, start},
                          {1, 1, 20, 0},          {2, 1, 20, far}};
    ASSERT_GT(far, start + 24);
    for (const Case& c : cases) {
        gunner->dir_x = c.side;
        gun->image = 0;
        gun->aux_i3 = 0;
        EnemyBulletRecord* light = fresh_bullet(11, 13, 100, 100, 0, 0);
        light->owner = gun;
        run_bullet(bullet_set2_kind13, light, 1);
        gun->image = (int16_t)(4 + c.image);
        run_bullet(bullet_set2_kind13, light, c.frames);
        EXPECT_NEAR(light->beam_x, 100 + c.reach, 1e-9) << "searchlight reach after " << c.frames
            << " frames at step " << c.image << " looking " << c.side;
    }
    // Aimed straight down, the reach runs down from the muzzle.
    gunner->dir_x = 1;
    gun->image = 0;
    gun->aux_i3 = 0;
    gun->base_angle = 256;
    EnemyBulletRecord* down = fresh_bullet(11, 13, 100, 100, 0, 0);
    down->owner = gun;
    run_bullet(bullet_set2_kind13, down, 1);
    EXPECT_EQ(down->beam_x, 100.0);
    EXPECT_NEAR(down->beam_y, 100 + start, 1e-9) << "searchlight reach aimed down";
    gun->base_angle = 0;
    struct Warm {
        int32_t count;
        int16_t width, first_image;
    };
    const Warm warms[] = {{127, 2, 1}, {128, 12, 5}};
    for (const Warm& w : warms) {
        gun->image = 0;
        gun->aux_i3 = w.count;
        EnemyBulletRecord* light = fresh_bullet(11, 13, 100, 100, 0, 0);
        light->owner = gun;
        std::vector<int16_t> images;
        for (int f = 0; f < 12; f++) {
            run_bullet(bullet_set2_kind13, light, 1);
            images.push_back(light->beam_image);
        }
        const int16_t i = w.first_image;
        EXPECT_EQ(images, (std::vector<int16_t>{i, i, i, (int16_t)(i + 1), (int16_t)(i + 1),
                                                (int16_t)(i + 1), (int16_t)(i + 2), (int16_t)(i + 2),
                                                (int16_t)(i + 2), (int16_t)(i + 3), (int16_t)(i + 3),
                                                (int16_t)(i + 3)}))
            << "searchlight images after " << w.count << " watch counts";
        EXPECT_EQ(light->beam_width, w.width) << "searchlight width after " << w.count;
    }
}
