// The final boss's arms and weapons on the first form: the attack cycle, the
// hand weapon's three attacks, the rocket fist and the chest lasers. Bullets
// are left where they start (no bullet pass runs), so counts are shots fired.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "a42_world.h"
#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/progress.h"
#include "enemies/stage4/area42_boss.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t FAR_FOREARM = 1, FAR_FLAME = 3, FAR_RIFLE = 4, NEAR_FOREARM = 4, NEAR_HAND = 5;
constexpr int32_t LASER_1 = 13, LASER_2 = 14, WEAK_1 = 9;

class Weapons : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_area42(DIFFICULTY_HARD, 300.0);
        boss = start_first_form(840.0);
        area_event_value = AREA42_LIFT_ARRIVED;
    }
    // Frees a part with what hangs on it, so that it takes no part in a test.
    void remove(bool list_b, int32_t position) { listed(boss, list_b, position)->state = STATE_FREE; }
    ObjectRecord* boss = nullptr;
};

struct Shot {
    int32_t frame;
    int32_t kind;
    int32_t width;   // beams: 0 the aiming line
};

struct Casing {
    int32_t frame;
    int32_t size;   // the effect's frame, which sizes the casing
    bool operator==(const Casing& c) const { return frame == c.frame && size == c.size; }
};

std::ostream& operator<<(std::ostream& out, const Casing& c)
{
    return out << "frame " << c.frame << " size " << c.size;
}

// Runs the boss alone and lists the bullets that appear, by frame, and the
// spent casings (effect kind 8) it throws out when asked for them.
std::vector<Shot> run_and_list(ObjectRecord* o, int32_t frames, bool (*until)(ObjectRecord*),
                               std::vector<Casing>* casings = nullptr)
{
    std::vector<Shot> shots;
    std::vector<bool> seen(ENEMY_BULLET_POOL_SIZE, false);
    for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++)
        seen[i] = enemy_bullet_pool[i].state != STATE_FREE;
    std::vector<bool> seen_effect(EFFECT_POOL_SIZE, false);
    for (int32_t i = 0; i < EFFECT_POOL_SIZE; i++) seen_effect[i] = effect_pool[i].state != 0;
    for (int32_t f = 0; f < frames; f++) {
        run_object(o, 1);
        for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++) {
            const EnemyBulletRecord& b = enemy_bullet_pool[i];
            if (b.state == STATE_FREE || seen[i]) continue;
            seen[i] = true;
            shots.push_back({f, b.kind, b.work_a});
        }
        for (int32_t i = 0; casings && i < EFFECT_POOL_SIZE; i++) {
            const EffectRecord& e = effect_pool[i];
            if (e.state == 0 || seen_effect[i]) continue;
            seen_effect[i] = true;
            if (e.kind == 8) casings->push_back({f, e.frame});
        }
        if (until && until(o)) break;
    }
    return shots;
}

int32_t count(const std::vector<Shot>& shots, int32_t kind)
{
    int32_t n = 0;
    for (const Shot& s : shots) n += s.kind == kind;
    return n;
}

bool near_arm_done(ObjectRecord* o) { return listed(o, true, NEAR_FOREARM)->aux_s1 == 0; }

// A thruster flame's pictures while the fist flies: up to 11, then 11 and
// 12 in turn, two frames each (the first and last runs may be cut short).
void expect_flickers(const std::vector<int16_t>& images, const char* flight)
{
    SCOPED_TRACE(flight);
    std::vector<std::pair<int16_t, int32_t>> runs;   // picture, frames shown
    for (int16_t image : images) {
        if (image < 11) continue;
        if (!runs.empty() && runs.back().first == image) runs.back().second++;
        else runs.push_back({image, 1});
    }
    ASSERT_GE(runs.size(), 4u) << "the flame never flickered";
    for (size_t i = 1; i < runs.size(); i++) {
        EXPECT_EQ(runs[i].first, runs[i - 1].first == 11 ? 12 : 11) << "run " << i;
        if (i + 1 < runs.size()) { EXPECT_EQ(runs[i].second, 2) << "run " << i; }
    }
}

// Each mode: the shape, the number of shots and their spacing, and the
// spent casing thrown out with each gatling shot and with the shotgun's
// spread (none for the cluster shell); the near arm is free again afterwards.
TEST_F(Weapons, HandWeaponFiresEachAttackOnce)
{
    struct Case { int16_t mode; int32_t image, kind, shots, casing_size; } cases[] = {
        {1, 1, 20, 16, 2},   // gatling: 16 bullets 6 frames apart, a casing each
        {2, 5, 18, 1, 0},    // cluster: one shell, no casing
        {3, 6, 3, 7, 3},     // shotgun: one spread of seven, one large casing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attack " << c.mode);
        SetUp();
        remove(false, LASER_1);
        remove(false, LASER_2);
        listed(boss, true, NEAR_FOREARM)->aux_s1 = c.mode;
        PartRecord* hand = listed(boss, true, NEAR_HAND);
        std::vector<Casing> casings;
        std::vector<Shot> shots = run_and_list(boss, 400, near_arm_done, &casings);
        EXPECT_TRUE(near_arm_done(boss));
        EXPECT_EQ(count(shots, c.kind), c.shots);
        int32_t shape = hand->image >= 1 && hand->image <= 4 ? 1 : hand->image;
        EXPECT_EQ(shape, c.image);
        std::vector<int32_t> frames;
        for (const Shot& s : shots)
            if (s.kind == c.kind && (frames.empty() || frames.back() != s.frame)) frames.push_back(s.frame);
        for (size_t i = 1; i < frames.size(); i++) EXPECT_EQ(frames[i] - frames[i - 1], 6);
        std::vector<Casing> expected;
        if (c.casing_size > 0)
            for (int32_t f : frames) expected.push_back({f, c.casing_size});
        EXPECT_EQ(casings, expected) << "casings on the frames of the shots";
    }
}

TEST_F(Weapons, BeatingTheBossCutsAGatlingBurst)
{
    remove(false, LASER_1);
    remove(false, LASER_2);
    listed(boss, true, NEAR_FOREARM)->aux_s1 = 1;
    std::vector<Shot> shots = run_and_list(boss, 80, nullptr);
    int32_t fired = count(shots, 20);
    ASSERT_GT(fired, 0);
    ASSERT_LT(fired, 16);
    damage_part(listed(boss, false, WEAK_1), 26000);
    run_object(boss, 1);   // beaten at the end of this frame
    ASSERT_EQ(boss->state, STATE_DYING);
    shots = run_and_list(boss, 100, nullptr);
    EXPECT_LE(count(shots, 20), 1) << "at most the step of the frame it is beaten on";
    EXPECT_EQ(listed(boss, true, NEAR_HAND)->bend, 0);
    EXPECT_EQ(listed(boss, true, NEAR_FOREARM)->aux_s1, 0);
}

// The attack slots in turn. First form: gatling, the far arm's punch
// (shotgun once the weak point's gauge is below a third), cluster, shotgun.
// Second form: gatling, punch, shotgun, punch, and no punch in the final
// chase. The fight's first beat starts nothing.
TEST_F(Weapons, NearArmPicksTheAttacksInTurn)
{
    constexpr int32_t PUNCH = -1;
    struct Case { bool second; int16_t phase; bool weak_low; std::vector<int32_t> picks; } cases[] = {
        {false, 0, false, {1, PUNCH, 2, 3, 1}},
        {false, 0, true, {1, 3, 2, 3, 1}},
        {true, A42_2_CHASE, false, {1, PUNCH, 3, PUNCH, 1}},
        {true, A42_2_FINAL_CHASE, false, {1, 3, 1, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.second ? "second form" : "first form") << ", phase "
                                        << c.phase << (c.weak_low ? ", weak point low" : ""));
        SetUp();
        if (c.second) {
            boss = start_second_form(900.0, 2900.0);
            boss->step = c.phase;
            for (int32_t position : {11, 12, 13}) remove(false, position);   // lasers, cannon
        } else {
            remove(false, LASER_1);
            remove(false, LASER_2);
        }
        if (c.weak_low) listed(boss, false, WEAK_1)->hp = 8000;
        PartRecord* near = listed(boss, true, c.second ? 1 : NEAR_FOREARM);
        PartRecord* far = listed(boss, false, FAR_FOREARM);
        std::vector<int32_t> picks;
        int16_t near_was = 0, far_was = 0;
        // The cycle 260 and the beat 40 scaled by entry 2, HARD on the blended
        // row: factor 1165, 302 and 46 (truncated).
        const int32_t period = 302, beat = 46;
        for (int32_t f = 0; f < 6000 && picks.size() < 5; f++) {
            boss->aux_d0 = 0.0;   // the second form holds still
            run_object(boss, 1);
            if (near->aux_s1 != 0 && near_was == 0) picks.push_back(near->aux_s1);
            if (far->aux_s1 == 1 && far_was == 0) picks.push_back(PUNCH);
            if (picks.size() == 1) {
                EXPECT_GT(near->ticks, period + beat) << "not on the first beat";
            }
            near_was = near->aux_s1;
            far_was = far->aux_s1;
        }
        EXPECT_EQ(picks, c.picks);
    }
}

// The far arm winds up and strikes, and the rifle flies as a fist: on the
// first form until it hits the arena's wall or floor, on the second at most
// 640 px out, slowing after 390; it stands and comes back to the arm. Beaten
// while it is out, it comes back at once.
TEST_F(Weapons, RocketFistFliesOutAndReturns)
{
    struct Case { bool second, beaten; } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.second ? "second form" : "first form")
                                        << (c.beaten ? ", beaten while out" : ""));
        SetUp();
        if (c.second) {
            boss = start_second_form(900.0, 2900.0);
            boss->step = A42_2_CHASE;
        }
        listed(boss, false, FAR_FOREARM)->aux_s1 = 1;
        PartRecord* rifle = listed(boss, false, FAR_RIFLE);
        int32_t f = 0;
        for (; f < 300 && rifle->aux_s1 == 0; f++) {
            boss->aux_d0 = 0.0;
            run_object(boss, 1);
        }
        ASSERT_EQ(rifle->aux_s1, -1);
        EXPECT_GE(f, 65) << "the wind-up counts 65 frames first";
        EXPECT_EQ(se_requests[SE_FIST], 1);
        EXPECT_EQ(rifle->hit_mode, HIT_TOUCH_AND_SHOT);
        EXPECT_EQ(rifle->contact_value, 64);
        if (c.beaten) {
            run_object(boss, 5);
            damage_part(listed(boss, false, WEAK_1), 26000);
            run_object(boss, 3);
            EXPECT_EQ(rifle->aux_s1, -2) << "the fist turned back at once";
            continue;
        }
        PartRecord* flame = listed(boss, false, FAR_FLAME);
        std::vector<int16_t> out_images, back_images;
        for (f = 0; f < 300 && rifle->aux_d1 != 0.0; f++) {
            boss->aux_d0 = 0.0;
            run_object(boss, 1);
            out_images.push_back(flame->image);
        }
        expect_flickers(out_images, "flying out");
        EXPECT_DOUBLE_EQ(flame->offset_x, -50.0) << "behind the fist on the way out";
        if (c.second) {
            EXPECT_GT(rifle->offset_x, 390.0);
            EXPECT_LE(rifle->offset_x, 640.0);
        } else {
            double tip_x = rifle->x + 90.0 * cos_at(rifle->angle);
            double tip_y = rifle->y + 90.0 * sin_at(rifle->angle);
            EXPECT_TRUE(tip_x <= 192.0 || tip_y >= A42_FLOOR_Y) << tip_x << "," << tip_y;
            EXPECT_EQ(shake_length, 64);
        }
        for (f = 0; f < 300 && rifle->aux_s1 != 0; f++) {
            boss->aux_d0 = 0.0;
            run_object(boss, 1);
            if (rifle->aux_s1 == -2 && rifle->aux_d1 > 0.0) back_images.push_back(flame->image);
        }
        expect_flickers(back_images, "flying back");
        EXPECT_DOUBLE_EQ(flame->offset_x, 50.0) << "ahead of the fist on the way back";
        EXPECT_EQ(rifle->aux_s1, 0);
        EXPECT_DOUBLE_EQ(rifle->offset_x, 66.0);
        EXPECT_EQ(listed(boss, false, FAR_FOREARM)->aux_s1, 0);
        EXPECT_EQ(rifle->hit_mode, HIT_NEITHER);
    }
}

// The lasers: nothing before their 281st frame; then, on their beats, the
// aiming line and the beam 40 frames later (79 on EASY); five shots in every
// seven beats; sounds but no beams once the area is cleared.
TEST_F(Weapons, LasersAimThenFireOnTheirBeats)
{
    // period: 280 scaled by entry 2 on the blended row (HARD, factor 1165:
    // 326; EASY plays as NORMAL in this area, 1495: 418); first: the first
    // frame from 281 on at the beat, 100 scaled (116, 149), into the cycle.
    struct Case { int16_t difficulty; bool cleared; int32_t gap, period, first; } cases[] = {
        {DIFFICULTY_HARD, false, 40, 326, 326 + 116},
        {DIFFICULTY_EASY, false, 79, 418, 418 + 149},
        {DIFFICULTY_HARD, true, 40, 326, 326 + 116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty
                                        << (c.cleared ? ", area cleared" : ""));
        reset_area42(c.difficulty, 300.0);
        boss = start_first_form(840.0);
        area_event_value = AREA42_LIFT_ARRIVED;
        remove(true, NEAR_FOREARM);   // no arm attack holds the lasers back
        remove(false, LASER_2);
        area_cleared = c.cleared;
        // The first laser (odd list position) beats 100 frames into the cycle.
        const int32_t period = c.period, first = c.first;
        int32_t charges = 0;
        std::vector<Shot> shots;
        std::vector<bool> seen(ENEMY_BULLET_POOL_SIZE, false);
        PartRecord* laser = listed(boss, false, LASER_1);
        for (int32_t f = 1; f < first + 7 * period; f++) {   // seven beats
            run_object(boss, 1);
            charges += se_requests[SE_ENEMY_CHARGE];
            se_requests[SE_ENEMY_CHARGE] = 0;
            se_cooldowns[SE_ENEMY_CHARGE] = 0;
            for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++) {
                const EnemyBulletRecord& b = enemy_bullet_pool[i];
                if (b.state == STATE_FREE || seen[i] || b.kind != 9) continue;
                seen[i] = true;
                shots.push_back({laser->ticks - 1, b.kind, b.work_a});
            }
        }
        EXPECT_EQ(charges, 5);
        if (c.cleared) {
            EXPECT_TRUE(shots.empty());
            continue;
        }
        ASSERT_EQ(shots.size(), 10u);
        EXPECT_EQ(shots[0].frame, first);
        for (size_t i = 0; i < shots.size(); i += 2) {
            EXPECT_EQ(shots[i].width, 0);
            EXPECT_EQ(shots[i + 1].width, 28);
            EXPECT_EQ(shots[i + 1].frame - shots[i].frame, c.gap) << "shot " << i;
        }
    }
}

}  // namespace
