// The stage-1 boss mech: it keeps its distance, guards with its shield arm,
// fires bursts and missile volleys, dashes and drives its pile into a player
// in reach; destroyed, it lies as a wreck and (in area 11 only) ends the area.
#include <cmath>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/dispatch_stage1.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/progress.h"
#include "enemies/stage1/area11_mech.h"
#include "front/achievements.h"
#include "front/sound.h"
#include "platform/store.h"
#include "player/indicators.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t MECH_SLOT = 200;
constexpr int32_t MECH_FLOOR_ROW = 10;        // the floor's top at y 320
constexpr double PLAYER_X = 300.0;

ObjectRecord* start_mech(int16_t area = 11, int32_t kind = 24)
{
    reset_boss_world(area, PLAYER_X, 300.0);
    fill_row(MECH_FLOOR_ROW, 0, BOSS_WORLD_COLUMNS - 1, 1);
    boss_defeated = scroll_unlock_pending = 0;
    ObjectRecord* boss = spawn_at(MECH_SLOT, kind, 560.0, 304.0, 0);
    run_world_frame();
    return boss;
}

// One frame with the player unhurt and standing still.
void mech_frame()
{
    player_invulnerable = 1000;
    run_world_frame();
}

void run_mech(int32_t frames)
{
    for (int32_t f = 0; f < frames; f++) mech_frame();
}

PartRecord* mech_a(ObjectRecord* boss, int32_t position) { return mech_part(boss, false, position); }
PartRecord* mech_b(ObjectRecord* boss, int32_t position) { return mech_part(boss, true, position); }

int32_t new_mech_bullets_of_kind(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind && b.tick == 1) n++;
    return n;
}

// The achievement store in a scratch folder of its own.
class MechStoreTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        char name[] = "/tmp/mech_storeXXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        store_set_file_path((dir + "/store.dat").c_str());
        ASSERT_TRUE(SteamAPI_Init());
        ASSERT_TRUE(SteamUserStats()->RequestCurrentStats());
    }
    void TearDown() override
    {
        SteamAPI_Shutdown();
        store_set_file_path("option/store.dat");
        unlink((dir + "/store.dat").c_str());
        rmdir(dir.c_str());
    }
    static bool shield_achieved()
    {
        bool got = false;
        SteamUserStats()->GetAchievement("DESTROYSHIELD", &got);
        return got;
    }
};

}  // namespace

TEST(Area11Mech, SetsUpBodyPartsAndBossBar)
{
    ObjectRecord* boss = start_mech();
    EXPECT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_EQ(boss->hp, 11600);
    EXPECT_EQ(boss->max_hp, 11600);
    EXPECT_EQ(boss->score, 10700);
    EXPECT_EQ(boss->y, 304.0 + 16 - 79);
    const int16_t circles[5][3] = {{41, 0, -8}, {23, 0, 31}, {12, 0, 51}, {25, 0, 54}, {-1, 0, 0}};
    for (int32_t k = 0; k < 5; k++) {
        EXPECT_EQ(boss->hit_r[k], circles[k][0]) << k;
        if (circles[k][0] > 0) {
            EXPECT_EQ(boss->hit_dy[k], circles[k][2]) << k;
        }
    }
    EXPECT_EQ(boss->map_down, 79);
    EXPECT_EQ(boss->stance_width, 28);
    EXPECT_EQ(boss->cull_margin, 160.0);
    EXPECT_EQ(boss->swap_parts, 1);
    EXPECT_EQ(boss->facing_row, 0);            // the player is to its left
    EXPECT_EQ(music_request, 0);
    EXPECT_EQ(boss_bar_visible, 1);
    ASSERT_EQ(boss->list_a_count, 4);
    ASSERT_EQ(boss->list_b_count, 4);
    const int32_t kinds_a[4] = {24, 29, 26, 22};
    const int32_t kinds_b[4] = {24, 25, 27, 23};
    for (int32_t p = 0; p < 4; p++) {
        EXPECT_EQ(mech_a(boss, p)->kind, kinds_a[p]) << p;
        EXPECT_EQ(mech_b(boss, p)->kind, kinds_b[p]) << p;
    }
    EXPECT_EQ(mech_b(boss, MECH_B_POD)->parent, mech_b(boss, MECH_B_GUN));
    EXPECT_EQ(mech_b(boss, MECH_B_DASH)->parent, mech_b(boss, MECH_B_FRONT_LEG));
    bool target = false;
    for (const InfoIndicatorRecord& r : info_indicators)
        if (r.state != 0 && r.kind == INFO_TARGET && r.owner == boss) target = true;
    EXPECT_TRUE(target);

    mech_frame();
    PartRecord* shield = mech_a(boss, MECH_A_SHIELD);
    EXPECT_EQ(shield->hp, MECH_SHIELD_HP);
    EXPECT_EQ(shield->contact, MECH_ARMOUR_HOLDS);
    EXPECT_EQ(shield->side_a, 1);
    EXPECT_EQ(mech_b(boss, MECH_B_GUN)->side_b, 1);
}

TEST_F(MechStoreTest, ShieldGuardsTowardThePlayerAndItsArmourBreaksAfter4400Damage)
{
    ObjectRecord* boss = start_mech();
    run_mech(10);
    PartRecord* shield = mech_a(boss, MECH_A_SHIELD);
    ASSERT_EQ(shield->aux_s1, 1);              // facing the player, both arms idle
    EXPECT_EQ(shield->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(boss->counter_b, 1);
    run_mech(20);
    ASSERT_EQ(shield->aux_s1, 1);
    EXPECT_EQ(shield->base_angle, 768.0) << "the guard stands upright";
    EXPECT_EQ(shield->offset_x, -20.0) << "the guard is drawn in";

    damage_part(shield, 4399);
    mech_frame();
    EXPECT_EQ(shield->contact, MECH_ARMOUR_HOLDS);
    EXPECT_FALSE(shield_achieved());
    damage_part(shield, 1);
    mech_frame();
    EXPECT_EQ(shield->contact, 1);
    EXPECT_EQ(shield->state, STATE_ACTIVE);    // broken, never destroyed
    EXPECT_TRUE(shield_achieved());
    run_mech(30);
    EXPECT_EQ(shield->aux_s1, 0);              // it can no longer be raised
    EXPECT_EQ(shield->hit_mode, HIT_NEITHER);
    EXPECT_GE(shield->image, 8);               // the damaged pictures
}

TEST_F(MechStoreTest, InAQuietAreaTheArmourBreaksWithoutTheAchievement)
{
    ObjectRecord* boss = start_mech();
    run_mech(10);
    PartRecord* shield = mech_a(boss, MECH_A_SHIELD);
    damage_part(shield, 4400);
    area_number = 12;
    part_area11_kind26(shield);
    EXPECT_EQ(shield->contact, 1);
    EXPECT_FALSE(shield_achieved());
}

TEST(Area11Mech, GunArmFiresBurstsOfEightShots)
{
    ObjectRecord* boss = start_mech();
    PartRecord* gun = mech_b(boss, MECH_B_GUN);
    int32_t shots = 0, bursts = 0;
    for (int32_t f = 0; f < 300; f++) {
        int16_t order = gun->aux_s1;
        mech_frame();
        if (order == 0 && gun->aux_s1 > 0) bursts++;
        shots += new_mech_bullets_of_kind(3);
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state == STATE_FREE || b.kind != 3 || b.tick != 1) continue;
            EXPECT_EQ(b.base_speed, 3.2) << "gun shot speed";
        }
    }
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(shots, 8);
    EXPECT_EQ(gun->aux_s1, 0);
}

// The gun arm kicks back 6 px along its barrel with each shot (eased by
// half a pixel at the end of the frame); between bursts it turns at 6.4 a
// frame toward its aim, and at 4.8 back ahead while the mech is unaware.
TEST(Area11Mech, GunArmKicksBackOnEachShotAndTurnsAtItsPaces)
{
    auto turned = [](double from, double to) {
        return std::fabs(std::fmod(to - from + 1536.0, 1024.0) - 512.0);
    };
    ObjectRecord* boss = start_mech();
    PartRecord* gun = mech_b(boss, MECH_B_GUN);
    double kick = 0.0, idle_step = 0.0;
    for (int32_t f = 0; f < 300; f++) {
        double before = gun->base_angle;
        bool idle = gun->aux_s1 == 0;
        int16_t facing = boss->facing_row;
        mech_frame();
        kick = std::fmax(kick, gun->recoil);
        // A turn mirrors the arm, as its first frame does the angle it starts at.
        if (f > 0 && idle && gun->aux_s1 == 0 && boss->facing_row == facing)
            idle_step = std::fmax(idle_step, turned(before, gun->base_angle));
    }
    EXPECT_DOUBLE_EQ(kick, 6.0 - 0.5) << "the kick of a shot";
    EXPECT_NEAR(idle_step, 6.4, 1e-9) << "the alerted turn between bursts";

    boss = start_mech();
    gun = mech_b(boss, MECH_B_GUN);
    player_x = player_trail_far_x = player_trail_near_x = 900.0;   // behind a wall
    for (int32_t row = 0; row < MECH_FLOOR_ROW; row++) put_tile(25, row, 1);
    boss->awareness = AWARE_UNAWARE;
    gun->base_angle = 512.0 - 96.0;   // raised, on the side it faces (left)
    double unaware_step = 0.0;
    for (int32_t f = 0; f < 40; f++) {
        double before = gun->base_angle;
        mech_frame();
        unaware_step = std::fmax(unaware_step, turned(before, gun->base_angle));
    }
    EXPECT_EQ(boss->awareness, AWARE_UNAWARE) << "the mech noticed the player";
    EXPECT_NEAR(unaware_step, 4.8, 1e-9) << "the unaware turn back ahead";
    EXPECT_DOUBLE_EQ(gun->base_angle, 512.0) << "the unaware gun's rest, straight ahead";
}

TEST(Area11Mech, PodLaunchesEightMissilesWhenTheArmIsFree)
{
    ObjectRecord* boss = start_mech();
    run_mech(10);
    PartRecord* pod = mech_b(boss, MECH_B_POD);
    PartRecord* gun = mech_b(boss, MECH_B_GUN);
    pod->aux_s1 = 1;
    for (int32_t f = 0; f < 30; f++) {
        gun->aux_s1 = 1;    // a burst runs
        mech_frame();
    }
    EXPECT_EQ(pod->aux_s1, 1) << "the pod opened while the gun arm fired";
    EXPECT_EQ(count_live_missiles(), 0);
    gun->aux_s1 = 0;
    int32_t frames = 0;
    while (pod->aux_s1 != 0 && frames < 200) {
        mech_frame();
        frames++;
    }
    EXPECT_EQ(pod->aux_s1, 0);
    EXPECT_EQ(pod->bend, 8);
    EXPECT_EQ(count_live_missiles(), 8);
    // Straight up, fanned a step at a time over six headings.
    std::multiset<double> headings;
    for (const EnemyMissileRecord& m : enemy_missile_pool) {
        if (m.state == STATE_FREE) continue;
        headings.insert(m.angle);
        EXPECT_EQ(m.kind, 3);
    }
    EXPECT_EQ(headings, (std::multiset<double>{768, 768, 769, 769, 770, 771, 772, 773}));
    EXPECT_EQ(pod->image, 3);                  // open; it closes again while idle
    run_mech(12);
    EXPECT_EQ(pod->image, 0);
    EXPECT_EQ(mech_a(boss, MECH_A_SHOULDER)->image, pod->image);
}

// A dash at the player brings it within the pile's reach in front of the
// mech: the pile extends and strikes once, then rests for 128 frames.
TEST(Area11Mech, DashIntoThePlayerDrivesThePile)
{
    ObjectRecord* boss = start_mech();
    run_mech(60);
    boss->step = 1;                            // the attack clock chose a dash
    PartRecord* shield = mech_a(boss, MECH_A_SHIELD);
    shield->ticks = 0;                         // frame k below runs on tick k - 1
    bool dashed = false, struck = false;
    int32_t frames = 0, strikes = 0, pile_from = -1, held = 0;
    int32_t out_at = -1, struck_at = -1;
    std::vector<int32_t> pile_steps;
    while (frames < 200 && !(struck && shield->aux_s1 == 0)) {
        int16_t step = shield->aux_i4;
        mech_frame();
        frames++;
        if (boss->walk_flag[0] == 1) dashed = true;
        if (shield->hit_mode == HIT_TOUCH_ONLY) {
            EXPECT_EQ(shield->contact_value, 64);
            EXPECT_EQ(shield->aux_i4, 6);
            struck = true;
            strikes++;
            struck_at = frames;
        }
        if (shield->aux_s1 != -1) continue;
        if (pile_from < 0 && shield->mirror_angle > 0) pile_from = shield->bend;
        if (shield->aux_i4 != step && step > 0) pile_steps.push_back(frames);
        if (shield->aux_i4 == 6) held++;
        if (out_at < 0 && shield->aux_i4 == 6) out_at = frames;
    }
    EXPECT_TRUE(dashed);
    EXPECT_TRUE(struck);
    EXPECT_EQ(strikes, 1);
    // 8 frames scaled by the blended NORMAL factor of area 11 (1495 per mille).
    EXPECT_EQ(pile_from, 11) << "the pile starts out on this punch frame";
    // It drives out a picture (1 to 6) on each tick that is a multiple of 3.
    ASSERT_EQ(pile_steps.size(), 5u);
    for (size_t k = 0; k < pile_steps.size(); k++)
        EXPECT_EQ(pile_steps[k], pile_steps[0] + 3 * (int32_t)k) << "pile picture " << k + 2;
    EXPECT_EQ((pile_steps[0] - 1) % 3, 0) << "first pile step on frame " << pile_steps[0];
    EXPECT_EQ(held, 32) << "frames the pile stays out";
    EXPECT_EQ(struck_at - out_at, 1) << "it strikes on the frame after it is fully out";
    EXPECT_EQ(se_request_count(SE_PILE), 1);
    EXPECT_EQ(shield->aux_s1, 0);
    EXPECT_EQ(shield->aux_i3, 128);            // the pile rests before it can strike again
    run_mech(10);
    EXPECT_EQ(shield->aux_i3, 118) << "the rest counts down a frame at a time";
}

// A dash that ends by itself (not by ramming the player, whose push ends it
// before the mech's own update) is followed by 80 frames without a dash.
TEST(Area11Mech, NoDashWithinEightyFramesOfTheLastOne)
{
    ObjectRecord* boss = start_mech();
    run_mech(10);
    boss->walk_flag[0] = 1;
    boss->walk_flag[1] = 1;
    boss->vx = 0.0;
    mech_frame();
    EXPECT_EQ(boss->walk_flag[0], 0);
    EXPECT_EQ(boss->phase, 80);
    boss->step = 2;                            // a dash is due at once
    int32_t waited = 0;
    while (boss->walk_flag[0] == 0 && waited < 200) {
        boss->alert_timer = 1600;
        mech_frame();
        waited++;
    }
    EXPECT_EQ(boss->walk_flag[0], 1);
    EXPECT_EQ(waited, 80);
}

// Every 300 frames of its clock the mech chooses a dash or a volley; a volley
// that finds the pod busy, or the mech preparing a dash, is chosen again on
// the next frame.
TEST(Area11Mech, AttackClockDashesOrRetriesWhileThePodIsBusy)
{
    ObjectRecord* boss = start_mech();
    run_mech(10);
    PartRecord* pod = mech_b(boss, MECH_B_POD);
    int32_t dashes = 0, retries = 0;
    for (int32_t trial = 0; trial < 30; trial++) {
        boss->step = 0;
        pod->aux_s1 = 2;
        pod->mirror_angle = 0;                 // held at the start of its volley
        boss->fire_timer = 299;
        mech_frame();                          // the clock reaches 300
        boss->fire_timer = 300;
        pod->aux_s1 = 2;
        pod->mirror_angle = 0;
        mech_frame();
        if (boss->step == 1) {
            dashes++;
            EXPECT_EQ(boss->fire_timer, 1);
        } else {
            retries++;
            EXPECT_EQ(boss->fire_timer, 300);
        }
    }
    EXPECT_GT(dashes, 0);
    EXPECT_GT(retries, 0);

    // While a dash is being prepared a volley choice waits as well.
    retries = 0;
    for (int32_t trial = 0; trial < 30; trial++) {
        boss->step = 1;
        pod->aux_s1 = 0;
        boss->fire_timer = 300;
        mech_frame();
        EXPECT_EQ(pod->aux_s1, 0) << "volley ordered while a dash was being prepared";
        if (boss->fire_timer == 300) retries++;
    }
    EXPECT_GT(retries, 0);

    boss->step = 0;
    pod->aux_s1 = 0;
    for (int32_t trial = 0; trial < 10 && pod->aux_s1 == 0; trial++) {
        boss->step = 0;
        boss->fire_timer = 300;
        mech_frame();
    }
    EXPECT_NE(pod->aux_s1, 0);                 // a volley was ordered
}

TEST(Area11Mech, WreckLiesSixtyFourFramesAndEndsOnlyArea11)
{
    struct Case {
        int16_t area;
        int32_t kind;
        uint8_t ends;
    };
    const Case cases[] = {{11, 24, 1}, {40, 28, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        ObjectRecord* boss = start_mech(c.area, c.kind);
        run_mech(10);
        damage_object(boss, 11600, -1, -1);
        EXPECT_EQ(boss->state, STATE_DYING);
        mech_frame();
        EXPECT_EQ(boss->state, MECH_WRECK);
        EXPECT_EQ(boss->map_down, 0);
        int32_t on_ground = 0, frames = 0;
        while (boss->state == MECH_WRECK && frames < 400) {
            mech_frame();
            frames++;
            if (boss->state == MECH_WRECK && !boss->airborne) on_ground++;
        }
        EXPECT_EQ(boss->state, STATE_FREE) << c.area;
        EXPECT_EQ(on_ground, 63) << c.area;   // freed on its 64th frame on the ground
        EXPECT_EQ(boss_defeated, c.ends) << c.area;
        EXPECT_EQ(scroll_unlock_pending, c.ends) << c.area;
        EXPECT_EQ(boss_cleanup, c.ends) << c.area;
        EXPECT_EQ(music_request, c.ends ? -1 : 0) << c.area;
    }
}

// A dash eases up to 4.8 a frame plus 0.6 for each difficulty step.
TEST(Area11Mech, DashRunsFasterOnEachDifficulty)
{
    for (int16_t diff = 0; diff < 4; diff++) {
        ObjectRecord* boss = start_mech();
        difficulty = diff;
        run_mech(60);
        boss->step = 1;
        double top = 0.0;
        for (int32_t f = 0; f < 100; f++) {
            mech_frame();
            top = std::max(top, std::fabs(boss->vx));
        }
        EXPECT_DOUBLE_EQ(top, 4.8 + 0.6 * diff) << "difficulty " << diff;
    }
}

// With the player high on the map the clock picks a dash about one time in
// three (a busy pod turns every other pick into a retry).
TEST(Area11Mech, AttackClockDashesOneTimeInThreeWhileThePlayerIsHigh)
{
    ObjectRecord* boss = start_mech();
    run_mech(10);
    PartRecord* pod = mech_b(boss, MECH_B_POD);
    int32_t dashes = 0;
    const int32_t trials = 300;
    for (int32_t trial = 0; trial < trials; trial++) {
        boss->step = 0;
        boss->fire_timer = 300;
        pod->aux_s1 = 2;
        pod->mirror_angle = 0;
        mech_frame();
        if (boss->step == 1) dashes++;
    }
    EXPECT_GT(dashes, trials / 4) << "dashes in " << trials << " picks";
    EXPECT_LT(dashes, trials * 5 / 12) << "dashes in " << trials << " picks";
}

// The copy met in area 40 launches that area's missiles.
TEST(Area11Mech, PodInArea40LaunchesItsOwnMissiles)
{
    ObjectRecord* boss = start_mech(40, 28);
    run_mech(10);
    PartRecord* pod = mech_b(boss, MECH_B_POD);
    pod->aux_s1 = 1;
    for (int32_t f = 0; f < 200 && pod->aux_s1 != 0; f++) mech_frame();
    ASSERT_EQ(count_live_missiles(), 8);
    for (const EnemyMissileRecord& m : enemy_missile_pool) {
        if (m.state == STATE_FREE) continue;
        EXPECT_EQ(m.kind, 5);
    }
}

// A dash that starts while the mech backs away kicks it toward the player at
// once instead of easing out of the backward walk.
TEST(Area11Mech, DashStartKicksTowardThePlayer)
{
    ObjectRecord* boss = start_mech();
    run_mech(60);
    boss->step = 2;
    boss->vx = 2.0;                            // backing away, the player on its left
    for (int32_t f = 0; f < 20 && boss->walk_flag[0] == 0; f++) {
        boss->vx = 2.0;
        mech_frame();
    }
    ASSERT_EQ(boss->walk_flag[0], 1);
    EXPECT_LT(boss->vx, -1.0) << "dash start kick";
}

// The legs carry the body: a 12-px bob with the back leg's stride while the
// mech faces straight out (none while it turns), half the landing sink, and
// a crouch that each leg moves a step every 3 frames toward 8 while dashing
// (back to 0 after) and adds to the body's height.
TEST(Area11Mech, LegsBobTheBodyAndCrouchItWhileDashing)
{
    ObjectRecord* boss = start_mech();
    PartRecord* back = mech_a(boss, MECH_A_BACK_LEG);
    PartRecord* front = mech_b(boss, MECH_B_FRONT_LEG);
    back->ticks = front->ticks = 0;            // frame f runs on tick f
    std::set<int16_t> rows;
    int16_t top_crouch = 0, top_bob = 0, top_sink = 0;
    std::vector<int32_t> crouch_steps;
    for (int32_t f = 0; f < 340; f++) {
        if (f == 60) boss->step = 1;             // a dash toward the player
        if (f == 200) player_x = 900.0;          // the mech turns round
        if (f == 300) boss->y -= 60.0;           // and falls back onto the floor
        int16_t crouch = boss->aux_s1;
        mech_frame();
        ASSERT_EQ(boss->state, STATE_ACTIVE);
        rows.insert(boss->facing_row);
        int16_t bob = boss->facing_row % 3 == 0
                          ? (int16_t)std::fabs(12.0 * cos_at(back->roll_phase))
                          : 0;
        // Each leg adds the crouch as it leaves it: on a step frame the back
        // leg's value is halfway.
        int16_t back_crouch = (int16_t)((crouch + boss->aux_s1) / 2);
        EXPECT_EQ(boss->body_dy, bob + boss->timer / 2 + back_crouch + boss->aux_s1)
            << "frame " << f << " row " << boss->facing_row;
        EXPECT_EQ(boss->bob_phase, back->roll_phase) << "frame " << f;
        if (boss->aux_s1 != crouch) {
            EXPECT_EQ(std::abs(boss->aux_s1 - crouch), 2) << "frame " << f;
            crouch_steps.push_back(f);
        }
        top_crouch = std::max(top_crouch, boss->aux_s1);
        top_bob = std::max(top_bob, bob);
        top_sink = std::max(top_sink, boss->timer);
    }
    EXPECT_EQ(top_crouch, 8);
    EXPECT_EQ(boss->aux_s1, 0) << "the crouch is gone once the dash is over";
    // Four steps down and four back up, each on consecutive ticks that are
    // multiples of 3.
    ASSERT_EQ(crouch_steps.size(), 8u);
    for (int32_t k = 0; k < 8; k++) {
        EXPECT_EQ(crouch_steps[k] % 3, 0) << "crouch step on frame " << crouch_steps[k];
        if (k % 4 != 0) {
            EXPECT_EQ(crouch_steps[k] - crouch_steps[k - 1], 3) << "crouch step " << k;
        }
    }
    EXPECT_EQ(top_bob, 12);
    EXPECT_EQ(top_sink, 20);
    EXPECT_TRUE(rows.count(1) && rows.count(2) && rows.count(3)) << "the mech turned";
}

// The shoulder rides the body 32 px up and 8 px toward its back, mirrored as
// the mech turns and lowered with the body's bob; it shows the pod's picture
// (a frame late: the pod moves after it) and goes as soon as the mech dies.
TEST(Area11Mech, ShoulderRidesTheBodyAndShowsThePodsPicture)
{
    ObjectRecord* boss = start_mech();
    PartRecord* shoulder = mech_a(boss, MECH_A_SHOULDER);
    PartRecord* pod = mech_b(boss, MECH_B_POD);
    EXPECT_EQ(shoulder->hit_mode, HIT_NEITHER);
    EXPECT_EQ(shoulder->contact, 0);
    EXPECT_EQ(shoulder->side_a, 1);
    std::set<int16_t> bobs, pictures;
    std::set<double> sides;
    for (int32_t f = 0; f < 360; f++) {
        if (f == 60) boss->step = 1;             // a dash, then a walk in strides
        if (f == 160) pod->aux_s1 = 1;           // a volley opens the pod
        if (f == 280) player_x = 900.0;          // the mech turns round
        int16_t pod_picture = pod->image;
        int16_t crouch = boss->aux_s1;
        mech_frame();
        ASSERT_EQ(boss->state, STATE_ACTIVE);
        ASSERT_EQ(shoulder->state, STATE_ACTIVE);
        double side = boss->facing_row >= 2 ? -8.0 : 8.0;
        EXPECT_DOUBLE_EQ(shoulder->x, boss->x + side) << "frame " << f;
        EXPECT_EQ(shoulder->facing, boss->facing_row) << "drawn turned with the body, frame " << f;
        if (boss->aux_s1 == 0 && crouch == 0) {
            // Out of a crouch (which the front leg adds after the shoulder has
            // moved) the shoulder sits at the body's full height.
            EXPECT_DOUBLE_EQ(shoulder->y, boss->y - 32.0 + boss->body_dy) << "frame " << f;
            bobs.insert(boss->body_dy);
        }
        EXPECT_EQ(shoulder->image, pod_picture) << "frame " << f;
        sides.insert(side);
        pictures.insert(shoulder->image);
    }
    EXPECT_EQ(sides.size(), 2u) << "the mech turned";
    EXPECT_GT(bobs.size(), 3u) << "the body bobbed";
    EXPECT_TRUE(pictures.count(3)) << "the pod opened";
    damage_object(boss, MECH_HP, -1, -1);
    mech_frame();
    EXPECT_EQ(shoulder->state, STATE_FREE);
}

// Alerted and guarding, the mech backs off to 340 px from the player: it
// stops walking within 16 px of that point and coasts on 6 to 10 px. While it
// turns round its guard is down and it heads for 280 px instead.
TEST(Area11Mech, KeepsItsDistanceWiderWhileGuarding)
{
    ObjectRecord* boss = start_mech();
    boss->x = 800.0;
    run_mech(150);
    EXPECT_EQ(boss->counter_b, 1) << "the guard is up";
    EXPECT_EQ(boss->vx, 0.0);
    EXPECT_GE(boss->x, PLAYER_X + 340.0 + 16.0 - 10.0);
    EXPECT_LE(boss->x, PLAYER_X + 340.0 + 16.0 - 6.0);

    struct Row {
        double player_ahead;   // how far right of the mech the player appears
        int16_t heading;       // the walk it chooses while turning, guard down
    };
    const Row rows[] = {{250.0, -1}, {266.0, 0}, {294.0, 0}, {310.0, 1}};
    for (const Row& r : rows) {
        boss = start_mech();
        run_mech(60);
        player_x = player_trail_far_x = player_trail_near_x = boss->x + r.player_ahead;
        int32_t seen = 0;
        for (int32_t f = 0; f < 20; f++) {
            bool guard_down = boss->counter_b == 0;   // as the frame starts
            mech_frame();
            if (!guard_down || boss->facing_row % 3 == 0) continue;
            EXPECT_EQ(boss->dir_x, r.heading) << "player " << r.player_ahead << " px ahead";
            seen++;
        }
        EXPECT_GT(seen, 0) << "no frame of the turn with the guard down";
    }
}

// Once the player is out of sight the mech walks to where it last saw the
// player and stops walking within 16 px of it (coasting on 6 to 10 px);
// with the player forgotten it keeps walking the way it was going.
TEST(Area11Mech, UnalertedItWalksToWhereItLastSawThePlayer)
{
    struct Row {
        int16_t alert;
        double last_seen;
        double rest_from, rest_to;
    };
    const Row rows[] = {
        {1000, 400.0, 416.0 - 10.0, 416.0 - 6.0},   // ahead of it, on its left
        {1000, 700.0, 684.0 + 6.0, 684.0 + 10.0},   // behind it, on its right
        {0, 400.0, 0.0, 380.0},              // forgotten: it walks on past
    };
    for (const Row& r : rows) {
        ObjectRecord* boss = start_mech();
        player_x = player_trail_far_x = player_trail_near_x = 900.0;   // behind a wall
        for (int32_t row = 0; row < MECH_FLOOR_ROW; row++) put_tile(25, row, 1);
        boss->awareness = AWARE_UNAWARE;
        boss->known_x = r.last_seen;
        boss->dir_x = -1;
        for (int32_t f = 0; f < 120; f++) {
            if (r.alert > 0) boss->alert_timer = r.alert;
            mech_frame();
        }
        EXPECT_EQ(boss->alert_timer, r.alert > 0 ? r.alert - 1 : 0) << "the mech noticed the player";
        EXPECT_GE(boss->x, r.rest_from) << "alert " << r.alert << " last seen " << r.last_seen;
        EXPECT_LE(boss->x, r.rest_to) << "alert " << r.alert << " last seen " << r.last_seen;
    }
}

// A dash the clock has chosen starts only once both arms are idle and the
// mech faces straight out: it waits out a missile volley and a turn.
TEST(Area11Mech, ChosenDashWaitsForTheArmsAndTheTurn)
{
    ObjectRecord* boss = start_mech();
    run_mech(60);
    PartRecord* pod = mech_b(boss, MECH_B_POD);
    pod->aux_s1 = 1;
    mech_frame();                              // the mech counts the pod busy
    boss->step = 1;
    int32_t volley_over = -1, dash_at = -1;
    for (int32_t f = 0; f < 200 && dash_at < 0; f++) {
        bool busy = pod->aux_s1 != 0;
        mech_frame();
        if (busy) {
            EXPECT_EQ(boss->step, 1) << "the dash started during the volley, frame " << f;
        } else if (volley_over < 0) {
            volley_over = f;
        }
        if (boss->walk_flag[0] == 1) dash_at = f;
    }
    EXPECT_GT(volley_over, 20) << "the volley ran";
    EXPECT_GE(dash_at, volley_over) << "the dash waited for the volley";

    boss = start_mech();
    run_mech(60);
    player_x = player_trail_far_x = player_trail_near_x = boss->x + 300.0;
    for (int32_t f = 0; f < 20 && boss->facing_row == 0; f++) mech_frame();
    ASSERT_EQ(boss->facing_row, 1) << "the turn began";
    boss->step = 1;
    std::set<int16_t> rows;
    dash_at = -1;
    for (int32_t f = 0; f < 100 && dash_at < 0; f++) {
        mech_frame();
        rows.insert(boss->facing_row);
        if (boss->facing_row % 3 != 0) {
            EXPECT_EQ(boss->step, 1) << "the dash started mid-turn, row " << boss->facing_row;
        }
        if (boss->walk_flag[0] == 1) dash_at = f;
    }
    EXPECT_TRUE(rows.count(2)) << "the mech turned";
    EXPECT_GE(dash_at, 0) << "the dash came after the turn";
    EXPECT_EQ(boss->facing_row, 3);
}

// The gun arm opens a burst every 96 frames (scaled by difficulty), or every
// 144 while the guard is raised; a broken guard is lowered again each frame
// before the gun looks, so it no longer slows the gun.
TEST(Area11Mech, GunBurstsComeOnTheirIntervalSlowerWhileGuarding)
{
    struct Row {
        bool broken;
        int32_t interval;
    };
    // 144 and 96 frames scaled by the blended NORMAL factor of area 11
    // (1495 per mille).
    const Row rows[] = {{false, 215}, {true, 143}};
    for (const Row& r : rows) {
        ObjectRecord* boss = start_mech();
        PartRecord* gun = mech_b(boss, MECH_B_GUN);
        if (r.broken) {
            run_mech(10);
            damage_part(mech_a(boss, MECH_A_SHIELD), 4400);
        }
        std::vector<int32_t> bursts;
        for (int32_t f = 0; f < 700; f++) {
            int16_t order = gun->aux_s1;
            boss->fire_timer = 0;              // no dash or volley meanwhile
            mech_frame();
            if (order == 0 && gun->aux_s1 > 0) bursts.push_back(f);
        }
        ASSERT_GE(bursts.size(), 3u) << r.interval;
        for (size_t k = 1; k < bursts.size(); k++)
            EXPECT_EQ(bursts[k] - bursts[k - 1], r.interval)
                << "burst " << k << (r.broken ? ", guard broken" : ", guarding");
    }
}

// The pod's missiles leave from 24 px above it (28 once the mech has turned
// right), the first of a volley 10 px to the left of the rest.
TEST(Area11Mech, PodMissilesLeaveFromItsTopTheFirstTenPixelsLeft)
{
    struct Row {
        double player_x;
        int16_t row;
        double rise;
    };
    const Row rows[] = {{PLAYER_X, 0, 24.0}, {900.0, 3, 28.0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "player at x " << r.player_x);
        ObjectRecord* boss = start_mech();
        run_mech(60);
        player_x = player_trail_far_x = player_trail_near_x = r.player_x;
        run_mech(30);
        ASSERT_EQ(boss->facing_row, r.row);
        PartRecord* pod = mech_b(boss, MECH_B_POD);
        pod->aux_s1 = 1;
        int32_t launched = 0, last_step = -1;
        int16_t picture = pod->image;
        // The pod opens a picture every 3 frames of the volley and, once it
        // is over, closes one every 3 frames.
        auto check_picture = [&](int32_t f) {
            if (pod->image == picture) return;
            EXPECT_EQ(std::abs(pod->image - picture), 1) << "frame " << f;
            if (last_step >= 0) {
                EXPECT_EQ(f - last_step, 3) << "pod picture " << pod->image << " row " << r.row;
            }
            last_step = f;
            picture = pod->image;
        };
        for (int32_t f = 0; f < 200 && pod->aux_s1 != 0; f++) {
            bool live[ENEMY_MISSILE_POOL_SIZE];
            for (int32_t i = 0; i < ENEMY_MISSILE_POOL_SIZE; i++)
                live[i] = enemy_missile_pool[i].state != STATE_FREE;
            mech_frame();
            for (int32_t i = 0; i < ENEMY_MISSILE_POOL_SIZE; i++) {
                const EnemyMissileRecord& m = enemy_missile_pool[i];
                if (live[i] || m.state == STATE_FREE) continue;
                double back = launched == 0 ? 10.0 : 0.0;
                EXPECT_DOUBLE_EQ(m.x, pod->x - back) << "missile " << launched << " row " << r.row;
                EXPECT_DOUBLE_EQ(m.y, pod->y + pod->body_dy - r.rise)
                    << "missile " << launched << " row " << r.row;
                launched++;
            }
            check_picture(f);
        }
        EXPECT_EQ(launched, 8) << r.row;
        EXPECT_EQ(pod->image, 3) << "open";
        last_step = -1;
        for (int32_t f = 0; f < 20; f++) {
            mech_frame();
            check_picture(f);
        }
        EXPECT_EQ(pod->image, 0) << "closed";
    }
}
