// The final boss's second form: its entry beside the player, the rams on the
// falling terrain, the docking of the cannon frame, the final chase with its
// cannons and pods, and its end on each difficulty.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "a42_world.h"
#include "core/balance.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/progress.h"
#include "enemies/stage4/area42_boss.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"

namespace {

constexpr int32_t WEAK_2 = 7, FRAME = 17, SMALL_CANNON = 13, GUN_POD = 14, GREAT_CANNON = 28;

class SecondForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_area42(DIFFICULTY_HARD, 400.0);
        area_event_value = AREA42_LIFT_ARRIVED;
        ride_mode = 0;
        player_vx = 0.0;
        music_layer_volume[1] = 100;
    }
};

// One frame of the boss alone; the player moves by the speed it is given.
void step(ObjectRecord* o)
{
    player_x += player_vx;
    player_trail_far_x = player_trail_near_x = player_x;
    run_object(o, 1);
}

TEST_F(SecondForm, SinksRisesBesideThePlayerFliesUpAndRamsTheTerrain)
{
    ObjectRecord* o = start_second_form(700.0, 3000.0);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(o->y, 2984.0);
    EXPECT_EQ(o->list_a_count, 29);
    EXPECT_EQ(o->list_b_count, 6);
    EXPECT_EQ(o->step, -5);
    EXPECT_DOUBLE_EQ(o->angle_f, 256.0);
    EXPECT_EQ(o->push_dir_mode, 512);
    EXPECT_EQ(area_event_flag, -1);
    EXPECT_DOUBLE_EQ(area_scratch_b[1], -240.0);

    for (int32_t i = 0; i < 40 && o->step == -5; i++) step(o);
    ASSERT_EQ(o->step, -4);
    EXPECT_EQ(ride_mode, 1);
    EXPECT_DOUBLE_EQ(o->angle_f, 768.0);
    EXPECT_EQ(se_requests[SE_BOSS_JET], 1);

    // The player's mech is walked left past 208, then right to 256.
    for (int32_t i = 0; i < 200 && o->step != A42_2_FLY_UP; i++) step(o);
    ASSERT_EQ(o->step, A42_2_FLY_UP);
    EXPECT_GE(player_hit_circle_x(0), 256.0);
    EXPECT_LT(player_hit_circle_x(0), 260.0);
    EXPECT_DOUBLE_EQ(player_vx, 0.0);
    EXPECT_EQ(o->ticks, 1);
    EXPECT_LT(o->y, 2984.0) << "it rose while the player was walked";

    area_scratch_a[0] = 9.6;
    for (int32_t i = 0; i < 120; i++) step(o);
    EXPECT_EQ(area_event_flag, 0);
    music_layer_volume[1] = 0;
    for (int32_t i = 0; i < 300; i++) step(o);
    EXPECT_EQ(o->step, A42_2_FLY_UP);
    EXPECT_EQ(music_request, 2) << "the second track once the first has faded";
    area_scratch_a[0] = 0.0;
    step(o);
    EXPECT_EQ(o->step, -1);

    // Four platforms strike it; each knocks it back down.
    for (int32_t ram = 1; ram <= 4; ram++) {
        for (int32_t i = 0; i < 30; i++) step(o);
        area_event_counter = 1;
        step(o);
        EXPECT_DOUBLE_EQ(o->aux_d0, -4.8) << ram;
        EXPECT_EQ(o->phase, ram);
        EXPECT_EQ(area_event_counter, 0);
    }
    for (int32_t i = 0; i < 60 && o->step == -1; i++) step(o);
    EXPECT_EQ(o->step, A42_2_CHASE);
}

// Both lasers sit on the chest, 27 ahead of the body's centre and 34 above
// it, and aim their beams from there.
TEST_F(SecondForm, BothLasersSitTogetherOnItsChest)
{
    ObjectRecord* o = start_second_form(900.0, 2900.0);
    o->step = A42_2_CHASE;
    step(o);
    PartRecord* body = listed(o, false, 9);
    ASSERT_EQ(body->angle, 0.0);
    ASSERT_EQ(body->facing, 0);
    for (int32_t position : {A42_2_A_LASER_1, A42_2_A_LASER_2}) {
        SCOPED_TRACE(testing::Message() << "laser at list position " << position);
        const PartRecord* laser = listed(o, false, position);
        EXPECT_DOUBLE_EQ(laser->x, body->x + 27.0);
        EXPECT_DOUBLE_EQ(laser->y, body->y - 34.0);
    }
}

// From the first chase to the final one: the stop, the flight to the
// docking point, the frame sliding in, the dash and the lowered cannon.
TEST_F(SecondForm, DocksItsCannonFrameDashesAndOpensTheFinalChase)
{
    ObjectRecord* o = start_second_form(900.0, 2900.0);
    o->step = A42_2_CHASE;
    o->aux_d0 = 0.0;
    area_scratch_b[1] = -100.0;
    step(o);
    PartRecord* weak = listed(o, false, WEAK_2);
    EXPECT_EQ(weak->aux_s1, 2) << "the rising level opened the weak point";
    EXPECT_EQ(weak->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(weak->hp, 31000);

    weak->hp = 31000 * 7 / 10;
    step(o);
    EXPECT_EQ(o->step, A42_2_STOP);
    // It stops, and waits there while a laser is busy.
    PartRecord* laser = listed(o, false, A42_2_A_LASER_1);
    for (int32_t i = 0; i < 60; i++) {
        laser->aux_s1 = 20;
        step(o);
    }
    EXPECT_EQ(o->step, A42_2_STOP) << "it left its stop while a laser was busy";
    laser->aux_s1 = 0;
    // Stopped level with the docking point (560 into the view, 93 below its
    // middle), 100 px right of it: it heads straight left, speeding up 0.2 a
    // frame to 4.8, a frame's move taking the speed of the frame before.
    // 24 frames cover 0.2 * (0 + ... + 23) = 55.2, the 25th 4.8 more: 60;
    // 7 more at 4.8 leave 6.4, within 8 of the point. It brakes 0.5 a frame
    // from there: 4.8 + 4.3 + ... + 0.3 = 25.5 further, 540.9 into the view.
    int32_t mid = (scroll_limit_top + scroll_limit_bottom) / 2;
    ASSERT_DOUBLE_EQ(o->aux_d0, 0.0);
    o->x = scroll_limit_left + 660.0;
    o->y = mid + 93.0;
    for (int32_t i = 0; i < 600 && o->step != A42_2_DOCKING; i++) step(o);
    ASSERT_EQ(o->step, A42_2_DOCKING);
    EXPECT_NEAR(o->x, scroll_limit_left + 540.9, 1e-9) << "braked past the point";
    EXPECT_DOUBLE_EQ(o->y, mid + 93.0);

    PartRecord* frame = listed(o, false, FRAME);
    EXPECT_DOUBLE_EQ(frame->offset_x, 1216.0 - 9.6) << "it slid in the frame the docking began";
    // Knocked off its docking height, it comes back 1.6 a frame.
    o->y = mid + 93.0 + 4.0;
    step(o);
    EXPECT_DOUBLE_EQ(o->y, mid + 93.0 + 2.4);
    step(o);
    EXPECT_DOUBLE_EQ(o->y, mid + 93.0 + 0.8);
    step(o);
    EXPECT_DOUBLE_EQ(o->y, mid + 93.0);
    int32_t frames = 3;
    for (; frames < 200 && o->step == A42_2_DOCKING; frames++) step(o);
    // 1216 less the first frame's 9.6 leaves 1206.4: 125 slides leave 6.4, the 126th ends it.
    EXPECT_EQ(frames, 126);
    EXPECT_DOUBLE_EQ(frame->offset_x, 0.0);
    EXPECT_EQ(o->step, A42_2_DASH);
    step(o);
    EXPECT_EQ(se_requests[SE_QUAKE1], 1);
    EXPECT_DOUBLE_EQ(o->aux_d0, 6.4);
    double dash_from = o->x;
    for (int32_t i = 0; i < 60 && o->step != A42_2_CANNON_LOWERING; i++) step(o);
    ASSERT_EQ(o->step, A42_2_CANNON_LOWERING);
    // 6.4 a frame less 0.24 a frame, left: 27 moves, 27 * 6.4 - 0.24 * (0 + ... + 26).
    EXPECT_NEAR(o->x, dash_from - (172.8 - 84.24), 1e-9);
    EXPECT_DOUBLE_EQ(o->y, mid + 93.0) << "held at its docking height through the dash";

    PartRecord* cannon = listed(o, false, SMALL_CANNON);
    frames = 0;
    for (; frames < 200 && o->step == A42_2_CANNON_LOWERING; frames++) step(o);
    EXPECT_EQ(o->step, A42_2_FINAL_CHASE);
    // Lowered 90 at 4 a frame (down on its 23rd step), its wait count reaching
    // 25 on the 24th frame after, which turns it 1 of its 32, and 31 more
    // turns; the first step came in the frame the dash ended, before these.
    EXPECT_EQ(frames, 23 + 24 + 31 - 1);
    EXPECT_DOUBLE_EQ(cannon->offset_y, 0.0);
    EXPECT_DOUBLE_EQ(cannon->angle, 0.0);
}

// The cannons and pods fire only in the final chase, only from their 281st
// frame, and the level-aimed ones only with the player level with them.
TEST_F(SecondForm, CannonsAndPodsFireOnlyInTheFinalChase)
{
    struct Case { int16_t phase; bool level; bool fires; } cases[] = {
        {A42_2_CHASE, true, false},
        {A42_2_FINAL_CHASE, false, false},
        {A42_2_FINAL_CHASE, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << (c.level ? ", level" : ""));
        SetUp();
        ObjectRecord* o = start_second_form(900.0, 2900.0);
        PartRecord* pod = listed(o, false, GUN_POD);
        listed(o, false, FRAME)->offset_x = 0.0;
        o->aux_d0 = 0.0;
        o->step = c.phase;
        for (int32_t i = 0; i < 279; i++) {
            step(o);
            player_y = pod->y - player_hit_circle_dy(0);
        }
        EXPECT_EQ(count_bullets_of_kind(11), 0);
        int32_t missiles = 0;
        for (int32_t i = 0; i < 600; i++) {
            o->aux_d0 = 0.0;
            step(o);
            // Level with the gun pod, or far above everything.
            player_y = c.level ? pod->y - player_hit_circle_dy(0) : o->y - 800.0;
            missiles = std::max(missiles, count_live_missiles());
        }
        EXPECT_EQ(count_bullets_of_kind(11) > 0, c.fires) << c.phase << c.level;
        EXPECT_EQ(missiles > 0, c.phase == A42_2_FINAL_CHASE) << "launcher and hatches keep time";
        clear_missile_pool();
    }
}

// Each beam cannon, with the player level with its muzzle: the aiming line,
// then the beam when its countdown reaches its frame (eased on EASY).
TEST_F(SecondForm, BeamCannonsAimThenFireAfterTheirCountdowns)
{
    struct Case {
        int16_t difficulty;
        int32_t cannon, other;
        double muzzle_dy;
        int32_t width, gap;
    } cases[] = {
        // The small cannon: countdown 90 (122 on EASY), the beam at 50.
        {DIFFICULTY_HARD, SMALL_CANNON, GREAT_CANNON, -57.0, 32, 40},
        {DIFFICULTY_EASY, SMALL_CANNON, GREAT_CANNON, -57.0, 32, 72},
        // The great cannon: countdown 210 (285 on EASY), the beam at 170.
        {DIFFICULTY_HARD, GREAT_CANNON, SMALL_CANNON, -2.0, 64, 40},
        {DIFFICULTY_EASY, GREAT_CANNON, SMALL_CANNON, -2.0, 64, 115},
    };
    for (const Case& c : cases) {
        reset_area42(c.difficulty, 400.0);
        area_event_value = AREA42_LIFT_ARRIVED;
        ride_mode = 0;
        music_layer_volume[1] = 100;
        ObjectRecord* o = start_second_form(900.0, 2900.0);
        listed(o, false, FRAME)->offset_x = 0.0;
        o->step = A42_2_FINAL_CHASE;
        listed(o, false, c.other)->state = STATE_FREE;
        listed(o, false, A42_2_A_BEAM_POD)->state = STATE_FREE;
        PartRecord* cannon = listed(o, false, c.cannon);
        int32_t line_at = -1, beam_at = -1;
        std::vector<bool> seen(ENEMY_BULLET_POOL_SIZE, false);
        for (int32_t f = 0; f < 600 && beam_at < 0; f++) {
            o->aux_d0 = 0.0;
            player_y = cannon->y + c.muzzle_dy - player_hit_circle_dy(0);
            step(o);
            for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++) {
                const EnemyBulletRecord& b = enemy_bullet_pool[i];
                if (b.state == STATE_FREE || seen[i] || b.kind != 9) continue;
                seen[i] = true;
                if (b.work_a == 0 && line_at < 0) line_at = f;
                if (b.work_a == c.width) beam_at = f;
            }
        }
        ASSERT_GE(line_at, 0) << c.cannon << " never aimed";
        ASSERT_GE(beam_at, 0) << c.cannon << " never fired";
        EXPECT_EQ(beam_at - line_at, c.gap) << "frames from the aiming line to the beam, cannon "
                                            << c.cannon << ", difficulty " << c.difficulty;
    }
}

// Shot down it brakes and then falls, trailing smoke and fire from a band
// 48 px either side of it and 64 to 192 px above it: every fourth tick one
// kind and two ticks later the other (kinds 1 and 2 while it brakes, 0 and 1
// as it falls).
TEST_F(SecondForm, ShotDownItTrailsSmokeAndFireAboveItOnItsBeat)
{
    ObjectRecord* o = start_second_form(500.0, 3000.0);
    o->step = A42_2_CHASE;
    listed(o, false, FRAME)->offset_x = 0.0;
    step(o);
    damage_part(listed(o, false, WEAK_2), 31000);
    step(o);
    std::vector<int32_t> was(EFFECT_POOL_SIZE);
    int32_t braking = 0, falling = 0;
    for (int32_t i = 0; i < 400 && o->state != STATE_FREE; i++) {
        for (int32_t k = 0; k < EFFECT_POOL_SIZE; k++) was[k] = effect_pool[k].state;
        int16_t state = o->state;
        int32_t tick = o->ticks;
        step(o);
        // Past the parts' own bursts as it breaks up, and the frame's as
        // it falls away; while the trail is still on the view.
        if (o->state != state || tick < 6 || tick == 15 || tick > 56) continue;
        std::vector<int32_t> trail;
        for (int32_t k = 0; k < EFFECT_POOL_SIZE; k++) {
            const EffectRecord& e = effect_pool[k];
            if (was[k] != 0 || e.state == 0 || e.speed != 0.0 || e.y > o->y - 63.0) continue;
            trail.push_back(e.kind);
            EXPECT_GE(e.x, o->x - 48.0) << "tick " << tick;
            EXPECT_LE(e.x, o->x + 48.0) << "tick " << tick;
            EXPECT_GE(e.y, o->y - 192.0) << "tick " << tick;
        }
        std::vector<int32_t> expected;
        bool brakes = state == STATE_DYING;
        if (tick % 4 == 0) expected = {brakes ? 1 : 0};
        if (tick % 4 == 2) expected = {brakes ? 2 : 1};
        EXPECT_EQ(trail, expected) << (brakes ? "braking" : "falling") << ", tick " << tick;
        (brakes ? braking : falling)++;
    }
    EXPECT_EQ(braking, 8);
    EXPECT_EQ(falling, 41);
}

// The end by difficulty: EASY and NORMAL end the area with the boss; HARD
// and INSANE release six bits and the escort, which ends it instead, and
// when the escort cannot be placed the area ends with the boss after all.
TEST_F(SecondForm, ItsFallEndsTheAreaOrReleasesTheEscort)
{
    struct Case { int16_t difficulty; bool layer_full; bool ends; } cases[] = {
        {DIFFICULTY_EASY, false, true},
        {DIFFICULTY_NORMAL, false, true},
        {DIFFICULTY_HARD, false, false},
        {DIFFICULTY_INSANE, false, false},
        {DIFFICULTY_HARD, true, true},
    };
    for (const Case& c : cases) {
        reset_area42(c.difficulty, 400.0);
        music_request = 0;
        ObjectRecord* o = start_second_form(500.0, 3000.0);
        o->step = A42_2_CHASE;
        listed(o, false, FRAME)->offset_x = 0.0;   // docked, on the view
        if (c.layer_full)
            for (int32_t s = OBJECT_LAYER_FIRST[2]; s < layer2_reserve; s++) object_pool[s].state = STATE_ACTIVE;
        step(o);
        damage_part(listed(o, false, WEAK_2), 31000);
        step(o);
        step(o);
        ASSERT_EQ(o->state, STATE_DYING) << c.difficulty;
        PartRecord* frame = listed(o, false, FRAME);
        PartRecord* pod = listed(o, false, GUN_POD);
        for (int32_t i = 0; i < 100 && o->state == STATE_DYING; i++) step(o);
        ASSERT_EQ(o->state, 4);
        step(o);
        EXPECT_EQ(frame->state, 4) << "the frame falls away";
        EXPECT_EQ(pod->state, STATE_FREE) << "the pods burst";
        double frame_x = frame->x;
        step(o);
        EXPECT_DOUBLE_EQ(frame->x, frame_x + 2.4);
        double fall_to = scroll_limit_bottom + 240.0;
        for (int32_t i = 0; i < 400 && o->state == 4; i++) step(o);
        ASSERT_EQ(o->state, STATE_FREE);
        EXPECT_GE(o->y, fall_to);
        EXPECT_EQ(bullet_purge_timer, 16);

        EXPECT_EQ(area_cleared, c.ends ? 1 : 0) << c.difficulty;
        EXPECT_EQ(boss_defeated, c.ends ? 1 : 0) << c.difficulty;
        EXPECT_EQ(music_request, c.ends ? -1 : 0) << c.difficulty;
        int32_t bits = 0, escorts = 0;
        static const int16_t BIT_ANGLES[6] = {64, 256, 448, 576, 768, 960};
        for (int32_t s = OBJECT_LAYER_FIRST[2]; s < OBJECT_LAYER_FIRST[3]; s++) {
            const ObjectRecord& r = object_pool[s];
            if (r.state != STATE_NEW) continue;
            EXPECT_DOUBLE_EQ(r.x, o->x - 96.0);
            EXPECT_DOUBLE_EQ(r.y, o->y - 128.0);
            if (r.kind == AREA42_KIND_BIT) {
                EXPECT_EQ(r.angle, BIT_ANGLES[bits]);
                EXPECT_DOUBLE_EQ(r.angle_f, BIT_ANGLES[bits]);
                bits++;
            }
            if (r.kind == AREA42_KIND_ESCORT) {
                escorts++;
                EXPECT_EQ(r.counted, 1);
            }
        }
        EXPECT_EQ(bits, c.ends ? 0 : 6) << c.difficulty;
        EXPECT_EQ(escorts, c.ends ? 0 : 1) << c.difficulty;
        EXPECT_EQ(children_alive, c.ends ? 0 : 1) << c.difficulty;
        int32_t flashes = 0;
        for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[2]; s++)
            flashes += object_pool[s].state == STATE_NEW && object_pool[s].kind == AREA42_KIND_CLOSING_FLASH;
        EXPECT_EQ(flashes, c.difficulty >= DIFFICULTY_HARD ? 1 : 0) << c.difficulty;
    }
}

}  // namespace
