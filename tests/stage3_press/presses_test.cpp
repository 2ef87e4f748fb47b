#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/balance.h"
#include "core/objects.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"
#include "stage3_press/press_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

using Presses = PressWorks;

constexpr int POLE = 420;
constexpr int HEAD = OBJECT_LAYER_FIRST[3];   // the first free slot of layer 3's normal range

ObjectRecord* make_press(int16_t variant, double x = 320.0, double y = 300.0)
{
    ObjectRecord* o = spawn_at(POLE, 28, x, y, variant);
    update_object(o, POLE);
    return o;
}

// Runs pole and head for one frame in pool order.
void step(ObjectRecord* pole)
{
    ObjectRecord* head = &object_pool[HEAD];
    update_object(head, HEAD);
    update_object(pole, POLE);
}

// The press period by difficulty: 220 frames scaled by the third balance
// entry (per mille: 4500, 1900, 1300 and 1000 in the default table, so 990,
// 418, 286 and 220 frames), never below 220 even when a table scales it down.
struct PeriodCase {
    int16_t difficulty;
    int32_t entry2;   // the third balance entry's factor, per mille
    int32_t period;
};
const PeriodCase PERIODS[] = {
    {DIFFICULTY_EASY, 4500, 990},
    {DIFFICULTY_NORMAL, 1900, 418},
    {DIFFICULTY_HARD, 1300, 286},
    {DIFFICULTY_INSANE, 1000, 220},
    {DIFFICULTY_NORMAL, 500, 220},   // a table that would make it 110
};

// One case's world: the difficulty and its third balance factor, the
// factor put back when the row ends.
class PeriodRow {
public:
    explicit PeriodRow(const PeriodCase& c)
        : saved_(balance_table[0][c.difficulty][2]), difficulty_(c.difficulty)
    {
        reset_press_world();
        difficulty = c.difficulty;
        balance_table[0][c.difficulty][2] = c.entry2;
    }
    ~PeriodRow() { balance_table[0][difficulty_][2] = saved_; }

private:
    int32_t saved_;
    int16_t difficulty_;
};

TEST_F(Presses, PolePlacesItsHeadAndTakesItsOrientation)
{
    // Boxes: a vertical pole 8 wide and 88 up and down with a head 96 wide
    // and 8 up and down; a horizontal one the other way round.
    struct Case {
        int16_t variant;
        double x, y, low, high, head_dx, head_dy;
        int32_t crush;
        int16_t angle, pole_w, pole_h, head_w, head_h;
    } cases[] = {
        {0, 336, 308, 308, 468, 0, 96, 1, 0, 8, 88, 96, 8},
        {1, 336, 292, 132, 292, 0, -96, -1, 512, 8, 88, 96, 8},
        {2, 312, 316, 152, 312, -96, 0, -1, 256, 88, 8, 8, 96},
        {3, 328, 316, 328, 488, 96, 0, 1, 768, 88, 8, 8, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        reset_press_world();
        ObjectRecord* pole = make_press(c.variant);
        ObjectRecord* head = &object_pool[HEAD];
        ASSERT_EQ(head->state, STATE_NEW);
        EXPECT_EQ(head->kind, 28);
        EXPECT_EQ(head->counted, 0);
        EXPECT_EQ(pole->frame, 0);
        EXPECT_DOUBLE_EQ(pole->x, c.x);
        EXPECT_DOUBLE_EQ(pole->y, c.y);
        EXPECT_DOUBLE_EQ(pole->aux_d1, c.low);
        EXPECT_DOUBLE_EQ(pole->aux_d2, c.high);
        EXPECT_EQ(pole->counter_a, c.crush);
        EXPECT_EQ(pole->counter_c, c.crush);
        EXPECT_EQ(pole->angle, c.angle);
        EXPECT_EQ(pole->map_half_w, c.pole_w);
        EXPECT_EQ(pole->map_up, c.pole_h);
        EXPECT_EQ(pole->map_down, c.pole_h);
        EXPECT_EQ(pole->hp, SOLID_OBJECT_HP);
        step(pole);
        EXPECT_EQ(head->frame, 1);
        EXPECT_EQ(head->map_half_w, c.head_w);
        EXPECT_EQ(head->map_up, c.head_h);
        EXPECT_EQ(head->map_down, c.head_h);
        EXPECT_EQ(head->angle, c.angle);
        step(pole);
        EXPECT_DOUBLE_EQ(head->x, pole->x + c.head_dx);
        EXPECT_DOUBLE_EQ(head->y, pole->y + c.head_dy);
    }
}

TEST_F(Presses, NoFreeSlotForTheHeadFreesThePole)
{
    for (int s = OBJECT_LAYER_FIRST[3]; s < layer3_reserve; s++) {
        object_pool[s].state = STATE_ACTIVE;
        object_pool[s].kind = 5;
    }
    ObjectRecord* o = spawn_at(599, 28, 320.0, 120.0, 0);
    update_object(o, 599);
    EXPECT_EQ(o->state, STATE_FREE);
}

// Variant 1 on NORMAL: up at 3.2 from 31 frames after set-up, 160 px in 51
// frames (the last a crumb of doubles),
// the slam, 16 frames' pause, back down at 2.0 in 80 frames, rest.
TEST_F(Presses, StrokeTimeline)
{
    ObjectRecord* pole = make_press(1);
    ObjectRecord* head = &object_pool[HEAD];
    double high = pole->aux_d2, low = pole->aux_d1;
    int32_t first_move = -1, slam = -1, return_start = -1, rest = -1, slam_sound = -1;
    for (int32_t f = 1; f <= 200; f++) {
        clear_sounds();
        step(pole);
        if (se_requests[SE_THUD] && slam_sound < 0) slam_sound = f;
        if (first_move < 0 && pole->vy < 0) {
            first_move = f;
            EXPECT_DOUBLE_EQ(pole->vy, -3.2);
        }
        if (slam < 0 && first_move > 0 && pole->y <= low) slam = f;
        if (return_start < 0 && pole->vy > 0) {
            return_start = f;
            EXPECT_DOUBLE_EQ(pole->vy, 2.0);
        }
        if (rest < 0 && return_start > 0 && pole->vy == 0) rest = f;
    }
    EXPECT_EQ(first_move, 31);
    EXPECT_EQ(slam, 31 + 50);   // 160 px by 3.2 in doubles: 50 steps and the last crumb
    EXPECT_EQ(slam_sound, slam);
    EXPECT_DOUBLE_EQ(pole->y, high);
    EXPECT_EQ(return_start, slam + 16);   // 15 frames at rest between
    EXPECT_EQ(rest, return_start + 80);
    EXPECT_DOUBLE_EQ(head->y, pole->y - 96);
    EXPECT_DOUBLE_EQ(pole->known_y, pole->y);
}

// Its strokes start 31 frames after each beat, one period apart.
TEST_F(Presses, BeatNeverFasterThan220)
{
    for (const PeriodCase& c : PERIODS) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", factor " << c.entry2);
        PeriodRow row(c);
        ObjectRecord* pole = make_press(0);
        std::vector<int32_t> starts;
        double last_vy = 0;
        for (int32_t f = 1; f <= 3 * c.period + 40; f++) {
            step(pole);
            if (pole->vy > 0 && last_vy == 0) starts.push_back(f);
            last_vy = pole->vy;
        }
        EXPECT_EQ(starts, every(31, c.period, 3 * c.period + 41));
    }
}

// The arrow comes 60 frames before the beat, on EASY and NORMAL only.
TEST_F(Presses, WarningArrowOnlyOnEasyAndNormal)
{
    for (const PeriodCase& c : PERIODS) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", factor " << c.entry2);
        PeriodRow row(c);
        ObjectRecord* pole = make_press(0);
        int32_t shown_at = -1;
        for (int32_t f = 1; f <= c.period; f++) {
            step(pole);
            if (shown_at < 0 && count_indicators(INFO_DANGER) > 0) shown_at = f;
        }
        if (c.difficulty <= DIFFICULTY_NORMAL) {
            EXPECT_EQ(shown_at, c.period - 60);
            EXPECT_EQ(count_indicators(INFO_DANGER), 1);   // the head shows none
        } else {
            EXPECT_EQ(shown_at, -1);
        }
    }
}

TEST_F(Presses, HalfBeatModeStartsHalfAPeriodIn)
{
    ObjectRecord* pole = make_press(8);   // orientation 0, mode 2
    EXPECT_EQ(pole->step, 418 / 2);
    EXPECT_EQ(pole->counter_b, 1);
}

// Mode 3 rests until the player comes within 96 in x, then strikes once at
// 1.2 times the speed after the trigger delay and beats from then on.
TEST_F(Presses, WaitingPressArmsOnApproach)
{
    ObjectRecord* pole = make_press(12);   // orientation 0, mode 3
    EXPECT_EQ(pole->step, -1);
    EXPECT_EQ(pole->counter_b, 0);
    place_player(pole->x + 97 - player_hit_dx[0], 200.0);   // just out of reach
    for (int32_t f = 0; f < 300; f++) step(pole);
    EXPECT_EQ(pole->step, -1);
    EXPECT_DOUBLE_EQ(pole->vy, 0.0);

    place_player(pole->x + 96 - player_hit_dx[0], 200.0);
    double start_y = pole->y;
    int32_t moved_at = -1;
    for (int32_t f = 1; f <= 600 && moved_at < 0; f++) {
        step(pole);
        if (pole->y != start_y) moved_at = f;
    }
    EXPECT_EQ(moved_at, 102 + 30);   // the delay, 40 scaled on NORMAL, and the stroke's lead
    EXPECT_NEAR(pole->y - start_y, 1.2 * 3.2, 1e-9);
    ASSERT_TRUE(wait_until(
        200, "the first stroke never ended", [&] { return pole->vy <= 0; }, [&] { step(pole); }));
    EXPECT_DOUBLE_EQ(pole->aux_d3, 1.0);   // later strokes at the plain speed
}

// Where a stroke ends at the low limit: horizontal presses always land on it,
// vertical ones only on NORMAL; past it they rest where they stopped, and the
// next stroke still ends exactly on the high limit.
TEST_F(Presses, LowLimitLandingByOrientationAndDifficulty)
{
    struct Case {
        int16_t variant, difficulty;
        bool exact;
    } cases[] = {
        {1, DIFFICULTY_NORMAL, true}, {1, DIFFICULTY_HARD, false},
        {1, DIFFICULTY_EASY, false},  {2, DIFFICULTY_HARD, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant * 10 + c.difficulty);
        reset_press_world();
        difficulty = c.difficulty;
        ObjectRecord* pole = make_press(c.variant);
        bool vertical = c.variant <= 1;
        double* at = vertical ? &pole->y : &pole->x;
        double low = pole->aux_d1, high = pole->aux_d2;
        ASSERT_TRUE(wait_until(
            400, "the press never ended its stroke", [&] { return pole->counter_a != -1; },
            [&] { step(pole); }));
        if (c.exact)
            EXPECT_DOUBLE_EQ(*at, low);
        else
            EXPECT_LT(*at, low);
        ASSERT_TRUE(wait_until(
            400, "the press never ended its return", [&] { return pole->counter_a != 1; },
            [&] { step(pole); }));
        EXPECT_DOUBLE_EQ(*at, high);
    }
}

// A vertical press that strikes upward past its limit on HARD comes back
// down the whole way every beat; it never creeps up beat after beat.
TEST_F(Presses, UpwardPressDoesNotCreep)
{
    difficulty = DIFFICULTY_HARD;
    ObjectRecord* pole = make_press(1);
    double low = pole->aux_d1, high = pole->aux_d2;
    double top = high;
    for (int32_t f = 0; f < 5 * 286; f++) {   // five beats on HARD
        step(pole);
        top = std::min(top, pole->y);
    }
    EXPECT_GT(top, low - 4.8);
    ASSERT_TRUE(wait_until(
        400, "the press never ended its stroke", [&] { return pole->counter_a != -1; },
        [&] { step(pole); }));
    ASSERT_TRUE(wait_until(
        400, "the press never ended its return", [&] { return pole->counter_a != 1; },
        [&] { step(pole); }));
    EXPECT_DOUBLE_EQ(pole->y, high);
}

TEST_F(Presses, HeadEndsWithItsPole)
{
    ObjectRecord* pole = make_press(0);
    step(pole);
    ObjectRecord* head = &object_pool[HEAD];
    ASSERT_EQ(head->state, STATE_ACTIVE);
    pole->state = STATE_FREE;
    update_object(head, HEAD);
    EXPECT_EQ(head->state, STATE_FREE);
}

}  // namespace
