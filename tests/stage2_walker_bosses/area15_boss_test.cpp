// The area-15 boss: a walking mech that keeps its distance, raises its
// shield when it and the player face each other, fires fans from its gun
// battery, strikes with its hooked wire or pulls itself up on it, and burns
// out when destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/balance.h"
#include "core/enemy_helpers.h"
#include "core/hits.h"
#include "core/progress.h"
#include "enemies/stage2/area15_boss.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/walker_bosses_world.h"
#include "support/world.h"

constexpr int32_t AREA15_BOSS_SLOT = 200;
constexpr int32_t AREA15_FLOOR_ROW = 12;            // floor top at y 384
constexpr double AREA15_SPAWN_Y = 368.0;            // centre of the cell above the floor

static ObjectRecord* start_area15_boss(double boss_x, double player_x)
{
    reset_walker_world(15, AREA15_FLOOR_ROW, 0.0, player_x);
    ObjectRecord* boss = spawn_at(AREA15_BOSS_SLOT, 24, boss_x, AREA15_SPAWN_Y, 0);
    run_walker_frames(3);   // set-up, the parts' set-up, settled on the floor
    return boss;
}

static PartRecord* gun_base(ObjectRecord* b) { return boss_list_a(b, A15_ENTRY_GUN_BASE); }
static PartRecord* shield(ObjectRecord* b) { return boss_list_a(b, A15_ENTRY_SHIELD); }
static PartRecord* arm(ObjectRecord* b) { return boss_list_b(b, A15_ENTRY_ARM); }
static PartRecord* hook(ObjectRecord* b) { return boss_list_b(b, A15_ENTRY_WIRE_FIRST + 8); }

// Runs until the arm's mode is the one given (at most the frames given).
static bool run_until_arm_mode(ObjectRecord* boss, int16_t mode, int32_t frames)
{
    for (int32_t f = 0; f < frames; f++) {
        if (arm(boss)->aux_s1 == mode) return true;
        run_walker_frame();
    }
    return arm(boss)->aux_s1 == mode;
}

TEST(Area15Boss, SetsUpBodyAndParts)
{
    reset_walker_world(15, AREA15_FLOOR_ROW, 0.0, 150.0);
    ObjectRecord* boss = spawn_at(AREA15_BOSS_SLOT, 24, 450.0, AREA15_SPAWN_Y, 0);
    run_walker_frame();
    EXPECT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_EQ(boss->hp, 12800);
    EXPECT_EQ(boss->score, 11300);
    EXPECT_EQ(boss->y, AREA15_SPAWN_Y - 64);
    EXPECT_EQ(boss->map_down, 80);
    EXPECT_EQ(boss->stance_width, 48);
    EXPECT_EQ(boss->hit_r[3], 22);
    EXPECT_EQ(boss->hit_r[4], -1);
    EXPECT_EQ(boss->facing_row, 0);   // the player is on the left
    EXPECT_EQ(boss->swap_parts, 1);
    EXPECT_EQ(music_request, 0);

    ASSERT_EQ(boss->list_a_count, 7);
    ASSERT_EQ(boss->list_b_count, 11);
    const int32_t kinds_a[7] = {24, 27, 26, 26, 26, 26, 22};
    for (int32_t e = 0; e < 7; e++) EXPECT_EQ(boss_list_a(boss, e)->kind, kinds_a[e]) << e;
    for (int32_t e = 2; e <= 4; e++) EXPECT_EQ(boss_list_a(boss, e)->parent, gun_base(boss));
    EXPECT_EQ(boss_list_a(boss, A15_ENTRY_JET)->scale, 190.0);   // the flame's size
    for (int32_t e = 1; e <= 9; e++) {
        EXPECT_EQ(boss_list_b(boss, e)->kind, 28);
        EXPECT_EQ(boss_list_b(boss, e)->parent, arm(boss));
        EXPECT_EQ(boss_list_b(boss, e)->image, e == 9 ? 1 : 0);
    }
    EXPECT_EQ(arm(boss)->kind, 25);
    // Where each part is mounted (on the body, or the gun base for the barrels;
    // the shield moves off its mount at once, see below).
    struct Mount {
        PartRecord* part;
        double dx, dy;
    };
    for (const Mount& m : {Mount{boss_list_a(boss, A15_ENTRY_LEG_BACK), 0, 17},
                           Mount{gun_base(boss), 15, -39},
                           Mount{boss_list_a(boss, 2), 18, -9}, Mount{boss_list_a(boss, 3), 21, 0},
                           Mount{boss_list_a(boss, 4), 18, 9},
                           Mount{boss_list_a(boss, A15_ENTRY_JET), 21, -15},
                           Mount{boss_list_b(boss, A15_ENTRY_LEG_FRONT), 0, 17},
                           Mount{arm(boss), 15, -21}, Mount{hook(boss), -96, 8}}) {
        SCOPED_TRACE(::testing::Message() << "part kind " << m.part->kind << ", image "
                                          << m.part->image);
        EXPECT_EQ(m.part->offset_x, m.dx);
        EXPECT_EQ(m.part->offset_y, m.dy);
    }

    run_walker_frame();
    EXPECT_EQ(shield(boss)->hp, 20000);
    EXPECT_EQ(shield(boss)->contact, 2);
    EXPECT_EQ(shield(boss)->hit_dx[5], 89);
    EXPECT_EQ(boss_list_a(boss, 2)->aux_i3, 64);
    EXPECT_EQ(hook(boss)->contact_value, 32);
    EXPECT_EQ(boss_list_b(boss, A15_ENTRY_LEG_FRONT)->view_margin, 64.0);
}

// Alerted, it heads for the point 300 px from the player on its own side,
// and for 64 px once the gun battery has fired four volleys.
TEST(Area15Boss, KeepsDistanceByVolleyCount)
{
    struct Case {
        int32_t volleys;
        int16_t dir;
    };
    for (Case c : {Case{0, 1}, Case{3, 1}, Case{4, -1}}) {
        ObjectRecord* boss = start_area15_boss(400.0, 150.0);
        alert_to_player(boss);
        boss->counter_b = c.volleys;
        run_walker_frame();
        EXPECT_EQ(boss->dir_x, c.dir) << c.volleys;
    }
}

// Once the first 80 frames of its alert are over, a body that cannot see the
// player walks to where it last knew him to be and stops within 16 px of
// it; while the alert is fresh that place follows the player, seen or not.
TEST(Area15Boss, SettledAlertHeadsForTheRememberedPlace)
{
    struct Case {
        double known_dx;   // the remembered x, from the body's
        int16_t dir;
    };
    for (Case c : {Case{-150.0, -1}, Case{150.0, 1}, Case{-30.0, -1}, Case{-17.0, -1},
                   Case{-16.0, 0}, Case{12.0, 0}, Case{16.0, 0}, Case{17.0, 1}}) {
        ObjectRecord* boss = start_area15_boss(450.0, 150.0);
        for (int32_t r = 6; r < AREA15_FLOOR_ROW; r++) put_tile(9, r, 1);   // hides the player
        boss->awareness = AWARE_AWARE;
        boss->alert_timer = 1000;
        boss->known_x = boss->x + c.known_dx;
        run_walker_frame();
        EXPECT_EQ(boss->dir_x, c.dir) << c.known_dx;
    }
    ObjectRecord* boss = start_area15_boss(450.0, 150.0);
    for (int32_t r = 6; r < AREA15_FLOOR_ROW; r++) put_tile(9, r, 1);
    alert_to_player(boss);
    place_player(120.0, AREA15_SPAWN_Y - 16.0);
    run_walker_frames(90);
    EXPECT_LT(boss->alert_timer, 1521);
    EXPECT_EQ(boss->known_x, 120.0) << "the place remembered at the end of the fresh alert";
}

// With the player behind it for more than 32 frames it walks away from him,
// but toward the band x 560-592: left from 592 on, right up to 560. Before
// that it keeps heading for the player.
TEST(Area15Boss, PlayerBehindTurnsItTowardArenaBand)
{
    struct Case {
        double boss_x, player_x;
        int16_t behind;   // frames the player has been behind it so far
        int16_t dir;
    };
    for (Case c : {Case{300.0, 100.0, 32, 1}, Case{576.0, 100.0, 32, 1},
                   Case{700.0, 100.0, 32, -1}, Case{500.0, 620.0, 32, 1},
                   Case{592.0, 100.0, 32, -1}, Case{591.0, 100.0, 32, 1},
                   Case{560.0, 700.0, 32, 1}, Case{561.0, 700.0, 32, -1},
                   Case{300.0, 100.0, 31, -1}}) {
        SCOPED_TRACE(::testing::Message() << "body at " << c.boss_x << ", player at "
                                          << c.player_x << ", behind for " << c.behind);
        ObjectRecord* boss = start_area15_boss(c.boss_x, c.player_x);
        // Facing away from the player, unaware of him.
        boss->facing_row = c.player_x < c.boss_x ? 3 : 0;
        boss->anim_row = boss->facing_row == 3 ? 5 : 0;
        boss->alert_timer = 0;
        boss->counter_a = c.behind;
        boss->x = c.boss_x;   // wherever its first frames took it
        run_walker_frame();
        EXPECT_EQ(boss->counter_a, c.behind + 1);
        EXPECT_EQ(boss->dir_x, c.dir);
    }
}

// With its weapons idle, it turns round to a player who went behind it, one
// of its six facing pictures on every third tick.
TEST(Area15Boss, TurnsRoundToThePlayerBehindIt)
{
    ObjectRecord* boss = start_area15_boss(450.0, 150.0);
    ASSERT_EQ(boss->anim_row, 0) << "facing left, toward the player";
    player_arm_shift = -48;   // no shield
    place_player(700.0, AREA15_SPAWN_Y - 16.0);
    std::vector<int32_t> rows;   // the picture row after each frame
    for (int32_t f = 0; f < 20; f++) {
        run_walker_frame();
        rows.push_back(boss->anim_row);
    }
    EXPECT_EQ(rows, (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4,
                                          4, 4, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(boss->facing_row, 3) << "facing right";
    for (PartRecord* p : {arm(boss), shield(boss)})
        EXPECT_EQ(p->facing, 3) << "a part of kind " << p->kind << " left facing the other way";
}

TEST(Area15Boss, ShieldRisesWhenBossAndPlayerFaceEachOther)
{
    for (int16_t shift : {48, -48}) {
        ObjectRecord* boss = start_area15_boss(450.0, 150.0);
        player_arm_shift = shift;   // +48: the player faces right, toward the boss
        PartRecord* s = shield(boss);
        std::vector<int32_t> images;   // the shield's picture after each frame
        for (int32_t f = 0; f < 24; f++) {
            run_walker_frame();
            images.push_back(s->image);
        }
        if (shift > 0) {
            const std::vector<int32_t> raising = {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                                  2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
            EXPECT_EQ(images, raising) << "raised a picture every third frame, up to 2";
            EXPECT_EQ(boss->step, 1);
            EXPECT_EQ(s->aux_s1, 1);
            EXPECT_EQ(s->base_angle, 768.0);
            EXPECT_EQ(s->offset_x, -8.0);
            EXPECT_EQ(s->image, 2);
            EXPECT_EQ(s->hit_mode, HIT_TOUCH_AND_SHOT);
        } else {
            EXPECT_EQ(boss->step, 0);
            EXPECT_EQ(s->aux_s1, 0);
            EXPECT_EQ(s->offset_x, 16.0);
            EXPECT_EQ(s->image, 0);
            EXPECT_EQ(s->hit_mode, HIT_NEITHER);
        }
    }
}

TEST(Area15Boss, ShieldBreaksAfter4600DamageAndStaysDown)
{
    ObjectRecord* boss = start_area15_boss(450.0, 150.0);
    player_arm_shift = 48;
    run_walker_frames(24);
    PartRecord* s = shield(boss);
    damage_part(s, 4599);
    run_walker_frame();
    EXPECT_EQ(s->contact, 2);
    damage_part(s, 1);
    run_walker_frame();
    int32_t debris = 0;   // pieces of kinds 5-7, slowing down
    for (const EffectRecord& e : effect_pool)
        debris += e.state != 0 && e.decelerating && e.kind >= 5 && e.kind <= 7;
    EXPECT_EQ(debris, 8) << "the pieces the break's burst threw";
    run_walker_frames(29);
    EXPECT_EQ(s->state, STATE_ACTIVE);
    EXPECT_EQ(s->contact, 1);
    EXPECT_EQ(s->hit_mode, HIT_NEITHER);
    EXPECT_EQ(s->aux_s1, 0);
    EXPECT_EQ(s->image, 3);
    EXPECT_EQ(s->offset_x, 16.0);
}

// A volley: the gun base turns to its aim, the barrels spread and each
// fires three shots 6 frames apart, in fans of +-64 and +-32 by turns. The
// body counts the volleys up to 4 and back to 0 on the fifth. While the area
// is cleared nothing is fired, but the volley still ends.
TEST(Area15Boss, GunBatteryFiresFanVolley)
{
    for (bool cleared : {false, true}) {
        ObjectRecord* boss = start_area15_boss(450.0, 150.0);
        player_arm_shift = -48;   // no shield
        alert_to_player(boss);
        run_walker_frames(2);
        PartRecord* gun = gun_base(boss);
        for (int32_t volley = 1; volley <= 5; volley++) {
            SCOPED_TRACE(std::string(cleared ? "area cleared, " : "") + "volley " +
                         std::to_string(volley));
            gun->fire_timer = scale_by_difficulty(2, 96, 0) + scale_by_difficulty(2, 32, 0);
            gun->cooldown = 0;
            area_cleared = 0;
            run_walker_frame();
            ASSERT_EQ(gun->aux_s1, A15_GUN_TURNING) << "the gun base did not start turning";
            EXPECT_EQ(boss->counter_b, volley % 5) << "volleys counted by the body";
            EXPECT_EQ(gun->aux_i3, volley % 3) << "the gun base's own volley count";
            area_cleared = cleared ? 1 : 0;
            reset_launch_counts();
            int16_t spread = -1;
            std::vector<int32_t> fans;   // the frames of the volley on which a fan left
            int32_t spread_at = -1;      // the frame the barrels stood spread
            for (int32_t f = 1; f <= 120 && gun->aux_s1 != 0; f++) {
                run_walker_frame();
                if (spread_at < 0 && gun->aux_s1 == A15_GUN_SPREAD) spread_at = f;
                int16_t angles[4];
                int32_t n = last_frame_launch_angles(3, angles, 4);
                if (n == 0) continue;
                EXPECT_EQ(n, 3) << "shots on frame " << f;
                fans.push_back(f);
                if (spread < 0) spread = *std::max_element(angles, angles + n) -
                                         *std::min_element(angles, angles + n);
            }
            EXPECT_EQ(gun->aux_s1, 0) << "the volley did not end within 120 frames";
            EXPECT_EQ(launched_bullets(3), cleared ? 0 : 9) << "shots fired in the volley";
            if (!cleared) {
                EXPECT_EQ(spread, volley % 2 == 1 ? 128 : 64) << "the fan's spread";
                // Once spread (how soon depends on the gun base's turn), the
                // barrels count beats of 6 frames and fire together on beats 1-3.
                ASSERT_GE(spread_at, 0) << "the barrels never spread";
                for (int32_t& f : fans) f -= spread_at;
                EXPECT_EQ(fans, (std::vector<int32_t>{13, 19, 25}))
                    << "the fans' frames, from the spread";
            }
            // The next volley spreads the other width.
            EXPECT_EQ(boss_list_a(boss, 2)->aux_i3, volley % 2 == 1 ? 32 : 64)
                << "the next volley's half spread";
        }
    }
}

// Shot up on the gun battery's request: the arm points up, the hook flies
// to the top of the screen, the boss is pulled up while the wire is reeled
// in, and lands again.
TEST(Area15Boss, WireShotPullsBossUp)
{
    ObjectRecord* boss = start_area15_boss(450.0, 150.0);
    player_arm_shift = -48;
    boss->counter_b = 3;
    boss->phase = A15_REQUEST_WIRE;
    run_walker_frame();
    EXPECT_EQ(boss->phase, A15_REQUEST_TAKEN);
    EXPECT_EQ(arm(boss)->aux_s1, A15_ARM_TURN_UP);
    ASSERT_TRUE(run_until_arm_mode(boss, A15_ARM_WIRE_RISING, 40));
    EXPECT_EQ(arm(boss)->base_angle, 768.0);
    EXPECT_EQ(se_request_count(SE_WIRE), 0);
    run_walker_frame();
    EXPECT_EQ(se_request_count(SE_WIRE), 1);
    EXPECT_EQ(hook(boss)->hit_mode, HIT_TOUCH_ONLY);
    EXPECT_EQ(boss->counter_b, 0);
    ASSERT_TRUE(run_until_arm_mode(boss, A15_ARM_BODY_RISING, 30));
    EXPECT_LE(hook(boss)->y, 64.0);
    reset_launch_counts();
    std::vector<int32_t> spray;   // the shield's tick after each frame it fired on
    auto step = [&] {
        int32_t shots = launched_bullets(1);
        run_walker_frame();
        if (launched_bullets(1) > shots) spray.push_back(shield(boss)->ticks);
    };
    step();
    EXPECT_EQ(boss->phase, A15_REQUEST_RISE);
    double y0 = boss->y;
    step();
    EXPECT_DOUBLE_EQ(boss->y, y0 - 8.1);
    EXPECT_EQ(boss->airborne, 1);
    for (int32_t f = 0; f < 200 && (boss->airborne || arm(boss)->aux_s1 != 0); f++) step();
    EXPECT_EQ(arm(boss)->aux_s1, A15_ARM_IDLE);
    EXPECT_EQ(boss->phase, A15_REQUEST_NONE);
    EXPECT_EQ(boss->airborne, 0);
    // On the way up the lowered shield sprayed shots down at the player
    // until he was well below it, and stopped.
    EXPECT_EQ(spray, (std::vector<int32_t>{33, 37}))
        << "one on every 4th tick of the rise, cut short";
    EXPECT_EQ(launched_bullets(1), (int32_t)spray.size());
    EXPECT_EQ(shield(boss)->aux_i3, 0);
    EXPECT_LT(boss->y, 305.0);
    EXPECT_EQ(se_request_count(SE_WIRE), 1);
}

// With the player well above the boss, a shot of the gun battery becomes a
// wire request on an even random number; the arm takes it in the same frame.
TEST(Area15Boss, GunAsksForWireWhenPlayerIsWellAbove)
{
    ObjectRecord* boss = start_area15_boss(450.0, 150.0);
    place_player(300.0, 120.0);
    player_arm_shift = -48;
    alert_to_player(boss);
    PartRecord* gun = gun_base(boss);
    int32_t tries = 0;
    while (boss->phase == A15_REQUEST_NONE && tries < 20) {
        gun->aux_s1 = A15_GUN_RESTING;
        gun->fire_timer = scale_by_difficulty(2, 96, 0) + scale_by_difficulty(2, 32, 0);
        gun->cooldown = 0;
        run_walker_frame();
        tries++;
    }
    EXPECT_EQ(boss->phase, A15_REQUEST_TAKEN);
    EXPECT_EQ(gun->aux_s1, A15_GUN_RESTING);
    EXPECT_EQ(arm(boss)->aux_s1, A15_ARM_TURN_UP);
    EXPECT_EQ(arm(boss)->aux_d1, player_hit_circle_x(0));
    EXPECT_EQ(gun->fire_timer, 1);   // held at 0 while the request runs
}

// A request on a frame when the body is turning is dropped.
TEST(Area15Boss, WireRequestDroppedWhileTurning)
{
    ObjectRecord* boss = start_area15_boss(450.0, 150.0);
    boss->phase = A15_REQUEST_WIRE;
    boss->facing_row = 1;
    update_part(arm(boss));
    EXPECT_EQ(arm(boss)->aux_s1, A15_ARM_IDLE);
    EXPECT_EQ(boss->phase, A15_REQUEST_NONE);
}

// A player close in front, facing the boss, is struck at: the hook flies
// out at 16.2 px a frame to 256 px, is held 16 frames, comes back at 8.1,
// and the arm rests 64 frames and cools down 48.
TEST(Area15Boss, ArmStrikesAtPlayerCloseInFront)
{
    ObjectRecord* boss = start_area15_boss(450.0, 340.0);
    player_arm_shift = 48;
    run_walker_frame();
    ASSERT_EQ(arm(boss)->aux_s1, A15_ARM_AIM_STRIKE);
    ASSERT_TRUE(run_until_arm_mode(boss, A15_ARM_WIRE_OUT, 60));
    PartRecord* h = hook(boss);
    double dx = h->offset_x;
    run_walker_frame();
    EXPECT_NEAR(h->offset_x - dx, -16.2, 1e-9);
    EXPECT_EQ(h->hit_mode, HIT_TOUCH_ONLY);
    ASSERT_TRUE(run_until_arm_mode(boss, A15_ARM_WIRE_HELD, 20));
    EXPECT_LE(h->offset_x, -256.0);
    run_walker_frames(17);
    dx = h->offset_x;
    EXPECT_EQ(h->hit_mode, HIT_NEITHER);
    run_walker_frame();
    EXPECT_NEAR(h->offset_x - dx, 8.1, 1e-9);
    ASSERT_TRUE(run_until_arm_mode(boss, A15_ARM_WIRE_BACK, 40));
    run_walker_frames(63);
    EXPECT_EQ(arm(boss)->aux_s1, A15_ARM_WIRE_BACK);
    run_walker_frame();
    EXPECT_EQ(arm(boss)->aux_s1, A15_ARM_IDLE);
    EXPECT_EQ(arm(boss)->aux_i3, 48);
    EXPECT_EQ(se_request_count(SE_WIRE), 1);
}

TEST(Area15Boss, DestroyedBodyBurnsOutAndStopsMusic)
{
    ObjectRecord* boss = start_area15_boss(450.0, 150.0);
    damage_object(boss, 12800, -1, -1);
    run_walker_frame();
    EXPECT_EQ(boss->state, 4);
    EXPECT_EQ(boss->map_down, 0);
    EXPECT_EQ(se_request_count(SE_ENEMY_DEATH1), 1);
    EXPECT_GE(count_boss_effects(1), 1) << "the burst as it breaks";
    ASSERT_TRUE(wait_until(200, "the wreck never landed", [&] { return !boss->airborne; },
                           run_walker_frame));
    // On the ground it burns: a blast on every 12th count, freed past 64.
    std::vector<int32_t> blasts;
    int32_t frames = 0;
    while (boss->state == 4 && frames < 200) {
        int32_t before = count_boss_effects(1);
        run_walker_frame();
        frames++;
        if (boss->state == 4 && count_boss_effects(1) > before) blasts.push_back(boss->phase);
    }
    EXPECT_EQ(boss->state, STATE_FREE);
    EXPECT_EQ(blasts, (std::vector<int32_t>{12, 24, 36, 48, 60}));
    EXPECT_EQ(frames, 64) << "frames after landing (which counts 1): freed at 65";
    EXPECT_EQ(music_request, -1);
    EXPECT_EQ(boss_bar_visible, 0);
}
