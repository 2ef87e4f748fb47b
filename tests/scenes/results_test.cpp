// The result screens: the stage bonuses and weighted totals of known runs,
// a whole stage result with its records, confirm timing and refill, the
// total result's records and FASTEST TIME line, and the lines both screens
// show under their curtain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/input.h"
#include "front/records.h"
#include "front/scenes.h"
#include "platform/kit.h"
#include "player/player.h"
#include "player/weapons.h"
#include "scenes_fixture.h"
#include "support/code_font.h"

namespace {

constexpr int32_t PAR = 50400;                // stage 1's par time: 14 minutes

TEST(StageResult, BonusesAndWeightedTotals)
{
    struct Case {
        const char* name;
        int32_t destruction, time, hp;
        uint8_t continued;
        int32_t difficulty;
        int32_t time_bonus, hp_bonus, no_continue_bonus, total;
    } cases[] = {
        {"exactly par, full HP, EASY", 100000, PAR, 200, 0, 0, 0, 500000, 500000, 1100000},
        {"slower than par", 100000, PAR + 600, 200, 0, 0, 0, 500000, 500000, 1100000},
        {"half the par time", 0, PAR / 2, 0, 1, 0, 1250000, 0, 0, 1250000},
        {"100 HP gives half the HP bonus", 0, PAR, 100, 1, 0, 0, 250000, 0, 250000},
        {"1 HP", 0, PAR, 1, 1, 0, 0, 2500, 0, 2500},
        {"a continue withholds its bonus", 7, PAR, 0, 1, 2, 0, 0, 0, 14},
        // NORMAL multiplies by 3 before halving: 1001 * 3 / 2 = 1501.
        {"NORMAL halves after tripling", 1001, PAR, 0, 1, 1, 0, 0, 0, 1501},
        {"NORMAL odd sum of 1", 1, PAR, 0, 1, 1, 0, 0, 0, 1},
        {"INSANE", 1001, PAR, 0, 1, 3, 0, 0, 0, 2502},
        {"everything at once, HARD", 123456, PAR / 4, 150, 0, 2, 1875000, 375000, 500000,
         2 * (123456 + 1875000 + 375000 + 500000)},
        {"a capped destruction score stays in range", 99999999, 0, 200, 0, 3, 2500000,
         500000, 500000, 517499995 / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageResult r = compute_stage_result(c.destruction, c.time, PAR, c.hp, c.continued,
                                             c.difficulty);
        EXPECT_EQ(r.time_bonus, c.time_bonus);
        EXPECT_EQ(r.hp_bonus, c.hp_bonus);
        EXPECT_EQ(r.no_continue_bonus, c.no_continue_bonus);
        EXPECT_EQ(r.total, c.total);
    }
}

TEST_F(SceneTest, StageResultBooksTheTotalKeepsTheRecordAndRefillsTheMech)
{
    difficulty = 1;
    stage_score = 100000;
    total_score = 2000000;
    stage_time = PAR / 2;
    player_hp = 150;
    continue_used = 0;
    score_records[1][1] = 5;
    weapon_ammo[WEAPON_HANDGUN] = 10;
    weapon_ammo[WEAPON_SHOTGUN] = 10;         // of 80
    weapon_ammo[WEAPON_AS_RIFLE] = 590;       // of 600: stops at the maximum
    // A press in the first 32 frames does nothing; the one after closes the
    // screen 8 frames on.
    Script script;
    script.step = [](int32_t scene, int frame) {
        EXPECT_EQ(scene, SCENE_AREA_RESULT);
        if (frame == 10 || frame == 40) set_input(SCAN_RETURN, true);
        if (frame == 11 || frame == 41) set_input(SCAN_RETURN, false);
    };
    script_install(&script);
    EXPECT_EQ(show_area_result(1), 1);
    EXPECT_EQ(script.frames, 41 + 8);

    int32_t total = (100000 + 1250000 + 375000 + 500000) * 3 / 2;
    EXPECT_EQ(stage_score, total);
    EXPECT_EQ(total_score, 2000000 + total - 100000);
    EXPECT_EQ(score_records[1][1], total);
    EXPECT_EQ(quit_requested, 0);
    EXPECT_EQ(player_hp, 200);
    EXPECT_EQ(weapon_ammo[WEAPON_SHOTGUN], 50);
    EXPECT_EQ(weapon_ammo[WEAPON_AS_RIFLE], 600);
    EXPECT_EQ(weapon_ammo[WEAPON_HANDGUN], 10);
    EXPECT_EQ(weapon_ammo[WEAPON_GRENADE], WEAPON_NOT_OWNED);
}

TEST_F(SceneTest, StageResultLeftToTheTitleStillRefillsAndKeepsAHigherRecord)
{
    stage_score = 1000;
    total_score = 99999000;
    player_hp = 20;
    score_records[1][0] = 99999999;
    KitTestSetKey(SCAN_ESCAPE, 1);
    EXPECT_EQ(show_area_result(0), 1);
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(area_number, 0);
    EXPECT_EQ(total_score, 99999999);         // capped
    EXPECT_EQ(score_records[1][0], 99999999);
    EXPECT_EQ(player_hp, 120);
}

// A stage total past the score cap (INSANE weighs it by 2.5) is recorded at
// the cap, the most the record file reads back.
TEST_F(SceneTest, StageRecordPastTheScoreCapIsKeptAtTheCap)
{
    difficulty = 3;
    stage_score = SCORE_CAP;
    score_records[3][2] = 0;
    KitTestSetKey(SCAN_ESCAPE, 1);
    EXPECT_EQ(show_area_result(2), 1);
    EXPECT_EQ(score_records[3][2], SCORE_CAP);
}

// The FASTEST TIME line shows the difficulty's record once the play is
// counted: a slower play shows the record it did not beat.
TEST_F(SceneTest, TotalResultShowsTheRecordTimeAndRaisesTheHighScore)
{
    struct Case {
        const char* name;
        int32_t stored, play, shown;
    } cases[] = {
        {"no record yet", 0, 500000, 500000},
        {"faster than the record", 600000, 500000, 500000},
        {"slower than the record", 400000, 500000, 400000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        difficulty = 2;
        fastest_time[2] = c.stored;
        total_time = c.play;
        total_score = 777;
        high_score(2) = 500;
        Script script;
        script.step = [](int32_t scene, int frame) {
            EXPECT_EQ(scene, SCENE_TOTAL_RESULT);
            if (frame == 40) set_input(SCAN_RETURN, true);
            if (frame == 41) set_input(SCAN_RETURN, false);
        };
        script_install(&script);
        EXPECT_EQ(show_total_result(), 1);
        script_remove();
        EXPECT_EQ(script.frames, 41 + 8);
        EXPECT_EQ(total_result_fastest_time, c.shown);
        EXPECT_EQ(high_score(2), 777);
        EXPECT_EQ(quit_requested, 0);
    }
}

// A confirm counts from the result screens' 34th frame: a press tapped on
// frame k is seen on frame k + 1, and the screen closes 8 frames later.
// Without one the screen closes by itself.
TEST_F(SceneTest, ResultScreensTakeAConfirmFromTheirThirtyFourthFrame)
{
    struct Case {
        const char* name;
        int32_t stage;                        // -1: the total result
        int press_frames[2];                  // 0: none
        int frames;
    } cases[] = {
        {"stage result, seen on frame 33, then 41", 0, {32, 40}, 41 + 8},
        {"stage result, seen on frame 34", 0, {33, 0}, 34 + 8},
        {"total result, seen on frame 33, then 41", -1, {32, 40}, 41 + 8},
        {"total result, seen on frame 34", -1, {33, 0}, 34 + 8},
        // Without input the counter runs from 0 and the screen leaves once
        // it has passed 4999: on frame 5001.
        {"total result without input", -1, {0, 0}, 5001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        Script script;
        script.step = [&](int32_t, int frame) {
            for (int p : c.press_frames) {
                if (p > 0 && frame == p) set_input(SCAN_RETURN, true);
                if (p > 0 && frame == p + 1) set_input(SCAN_RETURN, false);
            }
        };
        script_install(&script);
        EXPECT_EQ(c.stage >= 0 ? show_area_result(c.stage) : show_total_result(), 1);
        script_remove();
        EXPECT_EQ(script.frames, c.frames);
    }
}

// The lines read back from the picture once the curtain has passed (frame
// 300); the curtain uncovers 1 px a frame from 192 px down, so the line at
// y 202 shows whole from frame 31.
TEST_F(SceneTest, ResultScreensShowTheirLines)
{
    struct Line {
        int y;
        const char* text;
    };
    struct Case {
        const char* name;
        int32_t stage;                        // -1: the total result
        int32_t difficulty, hp;
        uint8_t continued;
        int32_t record;                       // the stage record or the high score held
        std::vector<Line> lines;
    } cases[] = {
        {"stage 2, NORMAL, continued", 1, 1, 151, 1, 0,
         {{36, "AREA2 RESULT"},
          {90, "DESTRUCTION SCORE : 100000"},
          {118, "     PLAYING TIME : 0:07:00"},
          {146, "   ESTIMATED TIME : 0:14:00"},
          {174, "       TIME BONUS : 1250000"},
          {202, "               HP : 75/100"},
          {230, "         HP BONUS : 377500"},
          {258, " RETRY OR RESTART : DOING"},
          {286, "NO CONTINUE BONUS : 0"},
          {314, "            LEVEL : NORMAL (*1.5)"},
          {370, "      TOTAL SCORE : 2591250"},
          {426, " AREA2 HIGH SCORE : 2591250"}}},
        {"stage 4, INSANE, a higher record kept", 3, 3, 200, 0, 99999999,
         {{36, "AREA4 RESULT"},
          {146, "   ESTIMATED TIME : 0:16:00"},
          {202, "               HP : 100/100"},
          {258, " RETRY OR RESTART : NOT DOING"},
          {286, "NO CONTINUE BONUS : 500000"},
          {314, "            LEVEL : INSANE (*2.5)"},
          {426, " AREA4 HIGH SCORE : 99999999"}}},
        {"stage 1, EASY, 1 HP", 0, 0, 1, 0, 0,
         {{36, "AREA1 RESULT"},
          {202, "               HP : 1/100"},
          {314, "            LEVEL : EASY (*1)"},
          {370, "      TOTAL SCORE : 1852500"}}},
        {"stage 3, HARD", 2, 2, 100, 0, 0,
         {{146, "   ESTIMATED TIME : 0:17:00"},
          {174, "       TIME BONUS : 1470588"},
          {202, "               HP : 50/100"},
          {314, "            LEVEL : HARD (*2)"},
          {370, "      TOTAL SCORE : 4641176"}}},
        {"total result, a new high score", -1, 2, 200, 0, 500,
         {{36, "TOTAL RESULT"},
          {90, "     PLAYING TIME : 1:05:07"},
          {118, "            SCORE : 777"},
          {174, "     FASTEST TIME : 1:05:07"},
          {202, "       HIGH SCORE : 777"}}},
        {"total result below the high score", -1, 2, 200, 0, 5000,
         {{118, "            SCORE : 777"}, {202, "       HIGH SCORE : 5000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        install_code_fonts();
        difficulty = c.difficulty;
        stage_score = 100000;
        stage_time = 25200;                   // 7 minutes
        total_score = 777;
        total_time = 216000 + 3600 * 5 + 60 * 7 + 59;
        player_hp = c.hp;
        continue_used = c.continued;
        if (c.stage >= 0) score_records[c.difficulty][c.stage] = c.record;
        else high_score(c.difficulty) = c.record;
        std::vector<std::string> shown;
        std::string at_202[2];
        Script script;
        script.step = [&](int32_t, int frame) {
            if (frame == 30 || frame == 31)
                at_202[frame - 30] = read_drawn_text(CODE_FONT_LARGE, 45, 202);
            if (frame == 300) {
                for (const Line& l : c.lines)
                    shown.push_back(read_drawn_text(CODE_FONT_LARGE, 45, l.y));
                set_input(SCAN_RETURN, true);
            }
            if (frame == 301) set_input(SCAN_RETURN, false);
        };
        script_install(&script);
        EXPECT_EQ(c.stage >= 0 ? show_area_result(c.stage) : show_total_result(), 1);
        script_remove();
        remove_code_fonts();
        ASSERT_EQ(shown.size(), c.lines.size());
        for (size_t i = 0; i < shown.size(); i++)
            EXPECT_EQ(shown[i], c.lines[i].text) << "the line at y " << c.lines[i].y;
        EXPECT_EQ(at_202[0], "") << "the line at y 202 under the curtain on frame 30";
        EXPECT_NE(at_202[1], "") << "the line at y 202 uncovered on frame 31";
    }
}

TEST(PlayTime, HoursMinutesSeconds)
{
    char text[32];
    format_play_time(text, sizeof text, "%d:%02d:%02d", 216000 + 3600 * 5 + 60 * 7 + 59);
    EXPECT_STREQ(text, "1:05:07");
    format_play_time(text, sizeof text, "%d:%02d:%02d", 50400);
    EXPECT_STREQ(text, "0:14:00");
}

}  // namespace
