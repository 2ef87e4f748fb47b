// The game-over menu's choices and what its screen shows when, the ending's
// timing with its confirm and its pictures along the staff roll, and the
// closing scenes after the last area handing the program back to the title.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/input.h"
#include "front/records.h"
#include "front/scenes.h"
#include "platform/kit.h"
#include "scenes_fixture.h"
#include "support/code_font.h"
#include "tools/standin/images_png.h"

namespace {

TEST_F(SceneTest, GameOverChoicesDecideWhatFollows)
{
    struct Case {
        const char* name;
        int16_t area;
        int downs;                            // -1: ESC instead of a choice
        int32_t reason;
        int16_t area_after, restart;
    } cases[] = {
        {"RETRY", 7, 0, AREA_END_RESTART_SAME, 7, -1},
        {"AREA RESTART in area 24", 24, 1, AREA_END_RESTART_AT, 24, 13},
        {"AREA RESTART in area 13", 13, 1, AREA_END_RESTART_AT, 13, 13},
        {"AREA RESTART in area 12", 12, 1, AREA_END_RESTART_AT, 12, 1},
        {"AREA RESTART in area 25", 25, 1, AREA_END_RESTART_AT, 25, 25},
        {"AREA RESTART in area 40", 40, 1, AREA_END_RESTART_AT, 40, 37},
        {"QUIT", 9, 2, AREA_END_GAME_OVER, 0, -1},
        {"ESC", 9, -1, AREA_END_GAME_OVER, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        area_number = c.area;
        area_end_reason = AREA_END_GAME_OVER;
        total_score = 5000;
        high_score(1) = 100;
        int16_t restart = -1;
        TapList taps;
        for (int i = 0; i < c.downs; i++) taps.inputs.push_back(SCAN_DOWN);
        taps.inputs.push_back(c.downs < 0 ? HOLD | SCAN_ESCAPE : SCAN_RETURN);
        int chosen_frame = 0;
        Script script;
        script.step = [&](int32_t scene, int frame) {
            EXPECT_EQ(scene, SCENE_GAME_OVER);
            bool pending = taps.next < taps.inputs.size();
            // The menu takes a choice from its 17th frame.
            tap_step(&taps, frame >= 16);
            if (pending && taps.next == taps.inputs.size()) chosen_frame = frame;
        };
        script_install(&script);
        EXPECT_EQ(show_game_over(&restart), 1);
        script_remove();
        EXPECT_EQ(area_end_reason, c.reason);
        EXPECT_EQ(area_number, c.area_after);
        EXPECT_EQ(restart, c.restart);
        EXPECT_EQ(high_score(1), 5000);
        // A choice closes the screen 8 frames after the frame that saw it.
        EXPECT_EQ(script.frames, chosen_frame + 1 + (c.downs < 0 ? 0 : 8));
        set_input(SCAN_ESCAPE, false);
    }
}

// A confirm counts from the game over's 16th frame, the one before the menu
// shows: seen then, it chooses RETRY and closes the screen 8 frames later;
// seen on the 15th it is ignored, and the screen waits on (here for ESC on
// frame 40).
TEST_F(SceneTest, GameOverTakesAConfirmFromItsSixteenthFrame)
{
    struct Case {
        int seen;                             // the frame that sees the press
        int frames;
        int32_t reason;
    } cases[] = {
        {15, 40, AREA_END_GAME_OVER},
        {16, 16 + 8, AREA_END_RESTART_SAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "confirm seen on frame " << c.seen);
        reset_scene_state();
        area_number = 7;
        area_end_reason = AREA_END_GAME_OVER;
        Script script;
        script.step = [&](int32_t, int frame) {
            set_input(SCAN_RETURN, frame == c.seen - 1);
            if (frame == 39) set_input(SCAN_ESCAPE, true);
        };
        script_install(&script);
        int16_t restart = -1;
        EXPECT_EQ(show_game_over(&restart), 1);
        script_remove();
        set_input(SCAN_ESCAPE, false);
        KitProcessMessage();
        EXPECT_EQ(script.frames, c.frames);
        EXPECT_EQ(area_end_reason, c.reason);
    }
}

// The score line and "GAME OVER" from the first frame; the menu from the
// 17th, the chosen item highlighted, until the frame that sees the choice.
TEST_F(SceneTest, GameOverShowsItsMenuFromFrame17UntilTheChoice)
{
    install_code_fonts();
    area_number = 5;
    total_score = 5000;
    struct Seen {
        int frame;
        std::string score, title, retry, restart, quit;     // retry..quit: highlighted/normal
    };
    std::vector<Seen> seen;
    auto item = [](int y) {
        std::string lit = read_drawn_text(CODE_FONT_LARGE, 45, y);
        std::string plain = read_drawn_text(CODE_FONT_LARGE_NORMAL, 45, y);
        return lit.empty() ? plain.empty() ? std::string() : plain + "/normal" : lit + "/lit";
    };
    Script script;
    script.step = [&](int32_t, int frame) {
        if (frame == 1 || frame == 16 || frame == 17 || frame == 25 || frame == 31 || frame == 32)
            seen.push_back({frame, read_drawn_text(CODE_FONT_SMALL, 5, 5, 15),
                            read_drawn_text(CODE_FONT_LARGE, 45, 136), item(190), item(226),
                            item(262)});
        if (frame == 20) set_input(SCAN_DOWN, true);
        if (frame == 21) set_input(SCAN_DOWN, false);
        if (frame == 30) set_input(SCAN_RETURN, true);
        if (frame == 31) set_input(SCAN_RETURN, false);
    };
    script_install(&script);
    int16_t restart = -1;
    EXPECT_EQ(show_game_over(&restart), 1);
    script_remove();
    remove_code_fonts();
    EXPECT_EQ(script.frames, 31 + 8);
    const Seen expected[] = {
        {1, "SCORE+     5000", "GAME OVER", "", "", ""},
        {16, "SCORE+     5000", "GAME OVER", "", "", ""},
        {17, "SCORE+     5000", "GAME OVER", "RETRY/lit", "AREA RESTART/normal", "QUIT/normal"},
        {25, "SCORE+     5000", "GAME OVER", "RETRY/normal", "AREA RESTART/lit", "QUIT/normal"},
        {31, "SCORE+     5000", "GAME OVER", "RETRY/normal", "AREA RESTART/lit", "QUIT/normal"},
        {32, "SCORE+     5000", "GAME OVER", "", "", ""},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); i++) {
        const Seen &s = seen[i], &e = expected[i];
        SCOPED_TRACE(testing::Message() << "frame " << e.frame);
        EXPECT_EQ(s.score, e.score) << "the score line";
        EXPECT_EQ(s.title, e.title);
        EXPECT_EQ(s.retry, e.retry) << "RETRY at y 190";
        EXPECT_EQ(s.restart, e.restart) << "AREA RESTART at y 226";
        EXPECT_EQ(s.quit, e.quit) << "QUIT at y 262";
    }
}

TEST_F(SceneTest, ClosedWindowEndsTheGameOverMenu)
{
    int16_t restart = -1;
    Script script;
    script.step = [](int32_t, int frame) {
        if (frame == 20) KitTestQuit();
    };
    script_install(&script);
    EXPECT_EQ(show_game_over(&restart), 0);
    EXPECT_EQ(script.frames, 20);
    EXPECT_EQ(area_number, 0);
}

TEST_F(SceneTest, EndingRollsToItsEndOrClosesEightFramesAfterAConfirm)
{
    struct Case {
        const char* name;
        int press_frames[2];                  // 0: none
        int frames;
    } cases[] = {
        // The stand-in roll's last line (line 15) reaches y 64 on frame 1220;
        // 7 more frames of the roll, then the 25 frames of the black pause.
        {"no input", {0, 0}, 1220 + 7 + 25},
        // A confirm in the first 16 frames does nothing.
        {"confirm on frame 6, then 31", {5, 30}, 31 + 8 + 25},
        {"confirm on frame 16", {15, 0}, 1220 + 7 + 25},
        {"confirm on frame 17", {16, 0}, 17 + 8 + 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        Script script;
        script.step = [&](int32_t scene, int frame) {
            EXPECT_EQ(scene, SCENE_ENDING);
            for (int p : c.press_frames) {
                if (p > 0 && frame == p) set_input(SCAN_RETURN, true);
                if (p > 0 && frame == p + 1) set_input(SCAN_RETURN, false);
            }
        };
        script_install(&script);
        EXPECT_EQ(show_ending(), 1);
        script_remove();
        EXPECT_EQ(script.frames, c.frames);
        EXPECT_EQ(quit_requested, 0);
    }
}

// A short roll over plain pictures (a sky, NORMAL's backdrop, no frame or
// bands): the head's two lines and the emptied "+++" line, then four lines
// of the roll proper. Line i stands at y 394 - trunc(0.64 (k - 1)) + 30 i
// on frame k: the first roll line comes into view on frame 41, the last on
// frame 181, and that one reaches y 64 on frame 798.
TEST_F(SceneTest, EndingPicturesFollowTheRoll)
{
    constexpr uint32_t SKY = 0x3060c0, BACKDROP = 0xffffff, GREY = 0xe1e1e1;
    std::vector<uint32_t> sky(256 * 288, SKY), backdrop(600 * 288, BACKDROP);
    ASSERT_TRUE(standin_write_png("data/end/sky.png", sky.data(), 256, 288));
    ASSERT_TRUE(standin_write_png("data/end/ED_back02_.png", backdrop.data(), 600, 288));
    std::string staff;
    {
        std::ifstream f("data/end/staff.txt", std::ios::binary);
        std::stringstream text;
        text << f.rdbuf();
        staff = text.str();
    }
    {
        std::ofstream f("data/end/staff.txt", std::ios::binary);
        f << "HEAD A\r\nHEAD B\r\n+++\r\nROLL 1\r\nROLL 2\r\nROLL 3\r\nROLL 4\r\n";
    }
    install_code_fonts();
    difficulty = 1;

    auto pixel = [](int x, int y) {
        int pitch;
        return KitGetScreenPixels(KIT_SCREEN_BACK, &pitch)[y * pitch + x] & 0xffffff;
    };
    // A head line of the system font at (45, y): grey at its brightest, and
    // nothing left of x 45.
    auto grey_in = [&](int y) {
        uint32_t brightest = 0, left = 0;
        for (int py = y; py < y + 20; py++)
            for (int px = 0; px < 160; px++) {
                if (px < 45) left |= pixel(px, py);
                if ((pixel(px, py) & 0xff) > (brightest & 0xff)) brightest = pixel(px, py);
            }
        return brightest == GREY && left == 0;
    };
    struct Check {
        int frame;
        const char* what;
        std::function<bool()> holds;
    };
    const Check checks[] = {
        {1, "the head's first line in grey at y 394", [&] { return grey_in(394); }},
        {1, "the head not in the bitmap font",
         [&] { return read_drawn_text(CODE_FONT_LARGE, 45, 394).empty(); }},
        {40, "the sky's last row at y 180 (10 steps down from -117)",
         [&] { return pixel(600, 180) == SKY && pixel(600, 181) == 0; }},
        {40, "the sky's left edge at x 366",
         [&] { return pixel(366, 100) == SKY && pixel(365, 100) == 0; }},
        {40, "no backdrop before the roll proper", [&] { return pixel(600, 300) == 0; }},
        {105, "the sky drawn while the backdrop reaches 255",
         [&] { return pixel(400, 50) == SKY; }},
        {106, "the sky gone after it", [&] { return pixel(400, 50) == 0; }},
        {150, "the backdrop's left edge at x 345 (21 steps from 366), opaque",
         [&] { return pixel(345, 200) == BACKDROP && pixel(344, 200) == 0; }},
        {150, "the backdrop's top at y 96",
         [&] { return pixel(400, 96) == BACKDROP && pixel(400, 95) == 0; }},
        // White over black at alpha a reads back as a (the kit's weights
        // give 255 x (a + 1) >> 8 = a), so each frame's step of 1 shows.
        {300, "the backdrop fading out, at alpha 136",
         [&] { return pixel(620, 300) == 0x888888; }},
        {301, "the backdrop fading out, at alpha 135",
         [&] { return pixel(620, 300) == 0x878787; }},
        {300, "the roll's first line at y 293 in the bitmap font",
         [&] { return read_drawn_text(CODE_FONT_LARGE, 45, 293) == "ROLL 1"; }},
        {300, "the roll's last line at y 383",
         [&] { return read_drawn_text(CODE_FONT_LARGE, 45, 383) == "ROLL 4"; }},
        {300, "the head's second line in grey at y 233", [&] { return grey_in(233); }},
        {436, "the backdrop gone", [&] { return pixel(620, 300) == 0; }},
    };
    std::vector<std::string> failed;
    Script script;
    script.step = [&](int32_t, int frame) {
        for (const Check& c : checks)
            if (c.frame == frame && !c.holds())
                failed.push_back("frame " + std::to_string(frame) + ": " + c.what);
    };
    script_install(&script);
    EXPECT_EQ(show_ending(), 1);
    script_remove();
    remove_code_fonts();
    std::remove("data/end/sky.png");
    std::remove("data/end/ED_back02_.png");
    std::ofstream("data/end/staff.txt", std::ios::binary) << staff;
    EXPECT_EQ(script.frames, 798 + 7 + 25);
    for (const std::string& f : failed) ADD_FAILURE() << f;
}

TEST_F(SceneTest, EscapeDuringTheEndingGoesBackToTheTitle)
{
    area_number = 43;
    Script script;
    script.step = [](int32_t, int frame) {
        if (frame == 100) set_input(SCAN_ESCAPE, true);
    };
    script_install(&script);
    EXPECT_EQ(show_ending(), 1);
    EXPECT_EQ(script.frames, 101);            // no black pause after it
    EXPECT_EQ(area_number, 0);
}

// After area 43: the closing story, the ending, the fourth stage's result
// and the total result, then the program goes back to the title.
TEST_F(SceneTest, LastAreaLeadsThroughTheClosingScenesBackToTheTitle)
{
    difficulty = 0;
    area_end_reason = AREA_END_ALL_DONE;
    area_number = 0;
    stage_score = 1000;
    total_score = 3000;
    total_time = 200000;
    stage_time = 50000;
    std::vector<int32_t> order;
    int local = 0;
    Script script;
    script.step = [&](int32_t scene, int) {
        if (order.empty() || order.back() != scene) {
            order.push_back(scene);
            local = 0;
        }
        local++;
        // Cancel the story at once; confirm the others once they take it.
        int input = scene == SCENE_STORY ? MOUSE + KIT_MOUSE_RIGHT : SCAN_RETURN;
        if (local == 40) set_input(input, true);
        if (local == 41) set_input(input, false);
    };
    script_install(&script);
    finish_play();
    std::vector<int32_t> expected = {SCENE_LOADING, SCENE_STORY, SCENE_ENDING,
                                     SCENE_AREA_RESULT, SCENE_TOTAL_RESULT};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(game_running, 1);
    EXPECT_EQ(quit_requested, 0);
    EXPECT_EQ(area_number, 0);
    // The fourth stage's result books its bonuses: par 57600 frames, so a
    // time bonus of trunc(7600 / 57600 x 2500000) = 329861, with 500000 for
    // full HP and 500000 for no continue; EASY weighs the sum by 1, and the
    // score gains all but the 1000 already counted: 3000 + 1329861.
    EXPECT_EQ(total_score, 1332861);
    EXPECT_EQ(high_score(0), 1332861);
    EXPECT_EQ(total_result_fastest_time, 200000);   // the first record of EASY
}

}  // namespace
