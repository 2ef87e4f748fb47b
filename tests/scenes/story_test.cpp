// The story screen (which areas show one, the reveal and its skip-ahead, the
// ways out), the text and staff-roll readers, and the stand-in texts and
// balance table the data generator writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/input.h"
#include "front/scenes.h"
#include "platform/kit.h"
#include "scenes_fixture.h"
#include "tools/standin/standin.h"

namespace {

void write_file(const char* path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
}

std::string read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Story frames (after the loading frame) until a story ends without input.
int story_frames(const Script& s)
{
    int n = 0;
    for (int32_t scene : s.scenes) n += scene == SCENE_STORY;
    return n;
}

TEST_F(SceneTest, OnlyTheStoryAreasShowAStoryAndTheClosingOneOnlyAfterTheEnding)
{
    struct Case {
        int32_t area;
        uint8_t first;
        bool shown;
    } cases[] = {
        {1, 1, true}, {2, 1, false}, {5, 1, false}, {6, 1, true}, {42, 1, true},
        {43, 1, false}, {43, 0, true}, {6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " first " << (int)c.first);
        reset_scene_state();
        Script script;
        script.step = [](int32_t, int frame) {
            if (frame == 3) set_input(MOUSE + KIT_MOUSE_RIGHT, true);   // cancel
            if (frame == 4) set_input(MOUSE + KIT_MOUSE_RIGHT, false);
        };
        script_install(&script);
        EXPECT_EQ(show_story(c.area, c.first), 1);
        script_remove();
        ASSERT_FALSE(script.scenes.empty());
        EXPECT_EQ(script.scenes[0], SCENE_LOADING);
        EXPECT_EQ(script.frames, c.shown ? 4 : 1);
        EXPECT_EQ(quit_requested, 0);
    }
}

TEST_F(SceneTest, HeldConfirmFastForwardsOnlyOnceReleasedAfterFrame8)
{
    struct Case {
        const char* name;
        bool held_before;                     // held from the screen before
        int release_frame, press_frame;       // story frames; 0: never
        int frames;
    } cases[] = {
        // 3 lines = 192 reveal units, one character per frame, then 64 more.
        {"no input", false, 0, 0, 258},
        {"held from the screen before", true, 0, 0, 258},
        {"released after frame 8, then held", true, 20, 30, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_scene_state();
        if (c.held_before) KitTestSetMouseButton(KIT_MOUSE_LEFT, 1);
        Script script;
        // Script frame 1 is the loading frame: story frame k is script frame k + 1.
        script.step = [&](int32_t, int frame) {
            if (c.release_frame > 0 && frame == c.release_frame + 1)
                set_input(MOUSE + KIT_MOUSE_LEFT, false);
            if (c.press_frame > 0 && frame == c.press_frame + 1)
                set_input(MOUSE + KIT_MOUSE_LEFT, true);
        };
        script_install(&script);
        EXPECT_EQ(show_story(6, 1), 1);
        script_remove();
        EXPECT_EQ(story_frames(script), c.frames);
        EXPECT_EQ(quit_requested, 0);
    }
}

TEST_F(SceneTest, StoryWithoutItsTextEndsByItself)
{
    std::rename("data/demo/demo11.txt", "data/demo/demo11.off");
    Script script;
    script_install(&script);
    EXPECT_EQ(show_story(11, 1), 1);
    std::rename("data/demo/demo11.off", "data/demo/demo11.txt");
    EXPECT_EQ(story_frames(script), 66);
}

TEST_F(SceneTest, EscapeReturnsToTheTitleAndAClosedWindowEndsTheProgram)
{
    Script script;
    script.step = [](int32_t, int frame) {
        if (frame == 5) set_input(SCAN_ESCAPE, true);
    };
    script_install(&script);
    EXPECT_EQ(show_story(13, 1), 1);
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(area_number, 0);

    reset_scene_state();
    set_input(SCAN_ESCAPE, false);
    area_number = 13;
    script.step = [](int32_t, int frame) {
        if (frame == 3) KitTestQuit();
    };
    script.frames = 0;
    EXPECT_EQ(show_story(13, 1), 0);
    EXPECT_EQ(area_number, 0);
}

// ---------------------------------------------------------------- text files

TEST_F(SceneTest, TextLinesEndAtAnEmptyLineAndLongLinesSplitAt64)
{
    static char lines[STORY_MAX_LINES][SCENE_TEXT_LINE_SIZE];
    std::string sixty_four(64, 'x'), seventy(70, 'y');
    std::string many;
    for (int i = 0; i < 125; i++) many += "line\r\n";
    struct Case {
        const char* name;
        std::string text;
        int32_t count;
        const char* last;
    } cases[] = {
        {"CR LF lines", "one\r\ntwo\r\n", 2, "two"},
        {"empty first line", "\r\nafter\r\n", 0, nullptr},
        {"empty line in the middle", "one\r\n\r\nthree\r\n", 1, "one"},
        {"64 characters fit whole", sixty_four + "\r\nnext\r\n", 2, "next"},
        {"70 characters continue on the next line", seventy + "\r\n", 2, "yyyyyy"},
        {"at most 120 lines", many, 120, "line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("lines.txt", c.text);
        int32_t n = read_text_lines("lines.txt", lines, STORY_MAX_LINES);
        EXPECT_EQ(n, c.count);
        if (c.last) {
            EXPECT_STREQ(lines[n - 1], c.last);
        }
    }
    EXPECT_EQ(strlen(lines[0]), 4u);
    write_file("lines.txt", sixty_four + "\r\n");
    ASSERT_EQ(read_text_lines("lines.txt", lines, STORY_MAX_LINES), 1);
    EXPECT_EQ(std::string(lines[0]), sixty_four);
    EXPECT_EQ(read_text_lines("no_such_file.txt", lines, STORY_MAX_LINES), 0);
}

// Staff lines of 64 characters are read whole into lines that hold them and
// their terminator.
TEST_F(SceneTest, StaffRollSplitsAtThePlusLineAndReadsFullLines)
{
    static StaffRoll roll;
    std::string full(64, 'S');
    write_file("staff.txt", "HEAD\r\n" + full + "\r\n+++ roll\r\nA\r\nB\r\n");
    read_staff_roll("staff.txt", &roll);
    EXPECT_EQ(roll.line_count, 5);
    EXPECT_EQ(roll.head_lines, 2);
    EXPECT_EQ(std::string(roll.lines[1]), full);
    EXPECT_STREQ(roll.lines[2], "");          // the "+++" line shows empty
    EXPECT_STREQ(roll.lines[4], "B");

    write_file("staff.txt", "ONLY\r\nHEAD\r\n");
    read_staff_roll("staff.txt", &roll);
    EXPECT_EQ(roll.line_count, 2);
    EXPECT_EQ(roll.head_lines, 2);            // all in the system font

    std::string many;
    for (int i = 0; i < 130; i++) many += full + "\r\n";
    write_file("staff.txt", many);
    read_staff_roll("staff.txt", &roll);
    EXPECT_EQ(roll.line_count, STAFF_MAX_LINES);
}

// ---------------------------------------------------------------- stand-in data

TEST_F(SceneTest, StandinTextsFollowTheGameTextFormat)
{
    std::vector<std::string> files = {"data/demo/demo43_1.txt", "data/demo/demo43_2.txt",
                                      "data/demo/trapped.txt", "data/end/staff.txt"};
    for (int area : {1, 6, 11, 13, 18, 22, 25, 27, 35, 37, 40, 42})
        files.push_back("data/demo/demo" + std::to_string(area) + ".txt");
    for (int item = 1; item <= 6; item++)
        files.push_back("data/demo/PauseMenu" + std::to_string(item) + ".txt");
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        std::string text = read_file(path);
        ASSERT_FALSE(text.empty());
        size_t start = 0, lines = 0;
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
            EXPECT_GT(end, start) << "no empty line";
            EXPECT_LE(end - start, 64u);
            EXPECT_EQ(text.find('\n', start), end + 1);
            start = end + 2;
            lines++;
        }
        size_t max_lines = path.find("PauseMenu") != std::string::npos ? 4u
                           : path.find("trapped") != std::string::npos ? 3u
                                                                        : 120u;
        EXPECT_LE(lines, max_lines);
    }
    static StaffRoll roll;
    read_staff_roll("data/end/staff.txt", &roll);
    EXPECT_GT(roll.head_lines, 0);
    EXPECT_LT(roll.head_lines, roll.line_count - 1);
    static char lines[STORY_MAX_LINES][SCENE_TEXT_LINE_SIZE];
    EXPECT_GT(read_text_lines("data/demo/demo1.txt", lines, STORY_MAX_LINES), 14);  // scrolls
}

TEST_F(SceneTest, StandinBalanceTableHoldsTheDefaultsWhereTheGameReadsThem)
{
    // Before any load the table holds the built-in defaults.
    int32_t defaults[DIFFICULTY_COUNT][BALANCE_ENTRIES];
    memcpy(defaults, balance_table[0], sizeof defaults);
    ASSERT_TRUE(standin_write_balance("data"));
    std::string text = read_file("data/balance.txt");
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 38u);
    for (int e = 0; e < BALANCE_ENTRIES; e++)
        for (int d = 0; d < DIFFICULTY_COUNT; d++)
            EXPECT_EQ(atoi(lines[6 * e + 1 + d].c_str()), defaults[d][e]) << e << " " << d;
    EXPECT_EQ(atoi(lines[37].c_str()), BALANCE_DEFAULT_BLEND);

    balance_table[0][0][0] = 1;
    load_balance();
    EXPECT_EQ(memcmp(balance_table[0], defaults, sizeof defaults), 0);
    EXPECT_EQ(balance_blend, BALANCE_DEFAULT_BLEND);
    EXPECT_EQ(balance_table[1][0][0], 4222);
}

}  // namespace
