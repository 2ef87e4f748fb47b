// The logo's fades, the story screen (which areas show one and over which
// backdrop, where its lines stand, the reveal and its skip-ahead, the ways
// out), the text and staff-roll readers, and the stand-in texts and balance
// table the data generator writes.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/code_font.h"
#include "tools/standin/images_png.h"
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

// A picture of one colour, or of 2 x 2 tiles of the given colours.
void write_picture(const char* path, int w, int h, std::vector<uint32_t> tile_colours)
{
    std::vector<uint32_t> px((size_t)w * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            px[(size_t)y * w + x] = tile_colours.size() == 1
                                        ? tile_colours[0]
                                        : tile_colours[(y >= h / 2) * 2 + (x >= w / 2)];
    ASSERT_TRUE(standin_write_png(path, px.data(), w, h));
}

uint32_t pixel_at(int x, int y)
{
    int pitch;
    return KitGetScreenPixels(KIT_SCREEN_BACK, &pitch)[y * pitch + x] & 0xffffff;
}

// A white picture over a channel's value at alpha a, as the kit weighs it:
// w(x) = x + (x >> 7), the picture's weight b = 255 x w(a) >> 8, and the
// result (255 w(b) + under (256 - w(b))) >> 8. At alpha 192 over 48 that is
// 204, where 190 would give 202 and 194 give 205.
int white_over(int under, int alpha)
{
    auto w = [](int x) { return x + (x >> 7); };
    int b = 255 * w(alpha) >> 8;
    return (255 * w(b) + under * (256 - w(b))) >> 8;
}

constexpr uint32_t BACK1 = 0x102030, BACK13 = 0x203010, BACK25 = 0x301020, BACK37 = 0x302010;
constexpr uint32_t NOISE[4] = {0x404040, 0x505050, 0x606060, 0x707070};

// Story frames (after the loading frame) until a story ends without input.
int story_frames(const Script& s)
{
    int n = 0;
    for (int32_t scene : s.scenes) n += scene == SCENE_STORY;
    return n;
}

// The logo (white here) fades in from black over 32 frames, holds until
// frame 128 and fades out over 32 frames; frame_counter is k - 1 on frame k.
TEST_F(SceneTest, LogoFadesInHoldsAndFadesOut)
{
    write_picture("data/demo/logo.png", 320, 120, {0xffffff});
    struct Case {
        int32_t frame_counter, cover;         // the black's alpha over the logo
    } cases[] = {
        {0, 255}, {16, 128}, {31, 8}, {32, 0}, {128, 0}, {129, 8}, {144, 128}, {159, 248},
    };
    std::vector<uint32_t> centre, edges;
    Script script;
    script.step = [&](int32_t, int frame) {
        centre.push_back(pixel_at(320, 240));
        if (frame == 65) edges = {pixel_at(160, 180), pixel_at(479, 299), pixel_at(159, 180),
                                  pixel_at(479, 300)};
    };
    script_install(&script);
    EXPECT_EQ(show_logo(), 1);
    script_remove();
    std::remove("data/demo/logo.png");
    ASSERT_EQ(centre.size(), 160u);
    for (const Case& c : cases) {
        int shown = (int)(centre[c.frame_counter] & 0xff), expected = 255 - c.cover;
        EXPECT_NEAR(shown, expected, 2) << "the logo's brightness at frame_counter "
                                        << c.frame_counter << " under black at alpha " << c.cover;
    }
    const std::vector<uint32_t> centred = {0xffffff, 0xffffff, 0, 0};
    EXPECT_EQ(edges, centred) << "the logo centred on (320, 240)";
}

// Each story over its backdrop (the picture's colour at the corner on the
// story's first frame; area 43 shows the first noise tile) under the window
// (white here, 600 x 400 centred, at alpha 192), after the loading frame
// every area shows.
TEST_F(SceneTest, OnlyTheStoryAreasShowAStoryAndTheClosingOneOnlyAfterTheEnding)
{
    write_picture("data/demo/demoback1.png", 640, 480, {BACK1});
    write_picture("data/demo/demoback13.png", 640, 480, {BACK13});
    write_picture("data/demo/demoback25.png", 640, 480, {BACK25});
    write_picture("data/demo/demoback37.png", 640, 480, {BACK37});
    write_picture("data/noise.png", 320, 160, {NOISE[0], NOISE[1], NOISE[2], NOISE[3]});
    write_picture("data/demo/window.png", 600, 400, {0xffffff});
    struct RemovePictures {
        ~RemovePictures()
        {
            for (const char* path : {"data/demo/demoback1.png", "data/demo/demoback13.png",
                                     "data/demo/demoback25.png", "data/demo/demoback37.png",
                                     "data/noise.png", "data/demo/window.png"})
                std::remove(path);
        }
    } remove_pictures;
    struct Case {
        int32_t area;
        uint8_t first;
        bool shown;
        uint32_t backdrop;
    } cases[] = {
        {1, 1, true, BACK1}, {2, 1, false, 0}, {5, 1, false, 0}, {6, 1, true, BACK1},
        {42, 1, true, BACK37}, {43, 1, false, 0}, {43, 0, true, NOISE[0]}, {6, 0, false, 0},
        {11, 1, true, BACK1}, {13, 1, true, BACK13}, {18, 1, true, BACK13},
        {22, 1, true, BACK13}, {25, 1, true, BACK25}, {27, 1, true, BACK25},
        {35, 1, true, BACK25}, {37, 1, true, BACK37}, {40, 1, true, BACK37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " first " << (int)c.first);
        reset_scene_state();
        install_code_fonts();
        std::string loading;
        uint32_t backdrop = 0, left_of_window = 0, above_window = 0, window = 0;
        Script script;
        script.step = [&](int32_t, int frame) {
            if (frame == 1) loading = read_drawn_text(CODE_FONT_LARGE, 233, 231);
            if (frame == 2) {
                backdrop = pixel_at(0, 0);
                left_of_window = pixel_at(19, 40);
                above_window = pixel_at(20, 39);
                window = pixel_at(20, 40);
            }
            if (frame == 3) set_input(MOUSE + KIT_MOUSE_RIGHT, true);   // cancel
            if (frame == 4) set_input(MOUSE + KIT_MOUSE_RIGHT, false);
        };
        script_install(&script);
        EXPECT_EQ(show_story(c.area, c.first), 1);
        script_remove();
        remove_code_fonts();
        ASSERT_FALSE(script.scenes.empty());
        EXPECT_EQ(script.scenes[0], SCENE_LOADING);
        EXPECT_EQ(loading, "NOW LOADING");
        EXPECT_EQ(script.frames, c.shown ? 4 : 1);
        EXPECT_EQ(backdrop, c.backdrop) << "the backdrop's colour";
        EXPECT_EQ(left_of_window, c.backdrop) << "left of the window";
        EXPECT_EQ(above_window, c.backdrop) << "above the window";
        for (int shift : {0, 8, 16}) {
            int under = (int)(c.backdrop >> shift & 0xff);
            int over = c.shown ? white_over(under, 192) : 0;
            EXPECT_EQ((int)(window >> shift & 0xff), over) << "white window at alpha 192";
        }
        EXPECT_EQ(quit_requested, 0);
    }
}

// The closing story fills the screen with noise tiles, all showing tile
// (frame / 2) % 4.
TEST_F(SceneTest, ClosingStoryNoiseChangesTileEveryTwoFrames)
{
    write_picture("data/noise.png", 320, 160, {NOISE[0], NOISE[1], NOISE[2], NOISE[3]});
    std::vector<uint32_t> corners;
    Script script;
    script.step = [&](int32_t scene, int) {
        if (scene != SCENE_STORY) return;
        corners.push_back(pixel_at(0, 0));
        corners.push_back(pixel_at(639, 479));
        if (corners.size() == 18) set_input(MOUSE + KIT_MOUSE_RIGHT, true);
    };
    script_install(&script);
    EXPECT_EQ(show_story(43, 0), 1);
    script_remove();
    set_input(MOUSE + KIT_MOUSE_RIGHT, false);
    std::remove("data/noise.png");
    ASSERT_GE(corners.size(), 18u);
    for (int k = 0; k < 9; k++) {
        uint32_t tile = NOISE[k / 2 % 4];
        EXPECT_EQ(corners[2 * k], tile) << "top left on story frame " << k + 1;
        EXPECT_EQ(corners[2 * k + 1], tile) << "bottom right on story frame " << k + 1;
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
        {"up only while frame_counter is 8, then held", true, 8, 9, 258},
        {"up only while frame_counter is 9, then held", true, 9, 10, 47},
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

// Where the story's lines stand: line i at (45, 60 + 20 i) while the reveal
// is within the first 14 lines, then moved up a line for each line past 13,
// and nothing above y 60. A line of the text shows whole once the reveal
// has passed it; the line being revealed shows its first p % 64 characters.
// The reveal p grows by 2 on every other frame: 2 x (k / 2) on story frame k.
TEST_F(SceneTest, StoryLinesStandAtTheirRowsAndScrollPastLine13)
{
    std::rename("data/demo/demo11.txt", "data/demo/demo11.off");
    {
        std::string text;
        for (int i = 0; i < 20; i++) text += std::string(44, 'H') + "\r\n";
        write_file("data/demo/demo11.txt", text);
    }
    // Lit pixels of the 20 rows from y: whether any, the first lit row's
    // offset from y (capitals stand 1-4 rows below a line's top), and the
    // leftmost and rightmost.
    struct Band {
        bool lit = false;
        int top = -1, left = 640, right = -1;
    };
    auto band = [](int y) {
        Band b;
        for (int py = y; py < y + 20; py++)
            for (int px = 0; px < 640; px++)
                if (pixel_at(px, py) != 0) {
                    if (!b.lit) b.top = py - y;
                    b.lit = true;
                    b.left = std::min(b.left, px);
                    b.right = std::max(b.right, px);
                }
        return b;
    };
    struct Seen {
        int frame;
        std::vector<Band> bands;              // y = 40, 60, ..., 360
    };
    std::vector<Seen> seen;
    Script script;
    script.step = [&](int32_t scene, int) {
        if (scene != SCENE_STORY) return;
        int frame = (int)script.frames - 1;   // story frame: the loading frame came first
        if (frame != 100 && frame != 992 && frame != 1300) return;
        Seen s{frame, {}};
        for (int y = 40; y <= 360; y += 20) s.bands.push_back(band(y));
        seen.push_back(s);
        if (frame == 1300) set_input(MOUSE + KIT_MOUSE_RIGHT, true);
    };
    script_install(&script);
    EXPECT_EQ(show_story(11, 1), 1);
    script_remove();
    set_input(MOUSE + KIT_MOUSE_RIGHT, false);
    std::rename("data/demo/demo11.off", "data/demo/demo11.txt");
    ASSERT_EQ(seen.size(), 3u);

    // Story frame 100: reveal 100, line 0 whole at y 60, line 1's first 36
    // characters at y 80.
    const std::vector<Band>& early = seen[0].bands;
    for (int i = 0; i < (int)early.size(); i++)
        EXPECT_EQ(early[i].lit, i == 1 || i == 2) << "frame 100, band at y " << 40 + 20 * i;
    EXPECT_GE(early[1].top, 1) << "line 0's top at y 60";
    EXPECT_LE(early[1].top, 4) << "line 0's top at y 60";
    EXPECT_GE(early[1].left, 45);
    EXPECT_LE(early[1].left, 47) << "lines start at x 45";
    EXPECT_LT(early[2].right, early[1].right - 40) << "line 1 shows 36 of its 44 characters";
    EXPECT_GT(early[2].right, 45 + (early[1].right - 45) / 2);
    // Story frame 992: reveal 992, line 15 being revealed (32 characters):
    // the text moved up two lines, lines 2-14 whole at y 60-300, line 15 at 320.
    const std::vector<Band>& late = seen[1].bands;
    for (int i = 0; i < (int)late.size(); i++)
        EXPECT_EQ(late[i].lit, i >= 1 && i <= 14) << "frame 992, band at y " << 40 + 20 * i;
    EXPECT_EQ(late[14].top, early[1].top) << "line 15's top at y 320";
    EXPECT_LT(late[14].right, late[13].right - 40) << "line 15 shows 32 of its 44 characters";
    // Story frame 1300: the whole text revealed (1280) and moved up seven
    // lines, the last one whole at y 300.
    const std::vector<Band>& done = seen[2].bands;
    for (int i = 0; i < (int)done.size(); i++)
        EXPECT_EQ(done[i].lit, i >= 1 && i <= 13) << "frame 1300, band at y " << 40 + 20 * i;
    EXPECT_EQ(done[13].right, done[12].right) << "the last line whole";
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
