// The status panel's time and its time-limit warning (while the drain's
// counter runs, red covers the panel at alpha |sin(16 x counter)| x 192,
// angles in 1024ths of a turn, so it pulses twice in the counter's 64
// frames), the pause menu's items, and the bitmap-font text and number
// routines, read back through code glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/hud.h"
#include "front/images.h"
#include "front/records.h"
#include "platform/kit.h"
#include "player/player.h"
#include "support/code_font.h"
#include "tests/draw/draw_fixture.h"
#include "tests/draw/play_scene.h"

namespace {

uint32_t pixel_at(int x, int y)
{
    int pitch;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    return px[y * pitch + x] & 0xffffff;
}

} // namespace

TEST(StatusPanel, TimeLimitFlashPulsesRedOverThePanel)
{
    start_draw_fixture();
    build_play_scene();
    struct Case {
        int32_t counter, alpha;
    } cases[] = {
        {0, 0}, {1, 18}, {8, 135}, {16, 192}, {24, 135}, {32, 0}, {48, 192}, {63, 18},
    };
    // The panel's corners and middle, and the field just above it.
    const int points[][2] = {{0, 400}, {639, 479}, {320, 440}, {320, 399}};
    for (const Case& c : cases) {
        hud_flash_counter = 0;
        clear_picture();
        draw_hud();
        if (c.alpha > 0) {
            KitSetBlendMode(KIT_BLEND_ALPHA, c.alpha);
            KitDrawBox(0, 400, 640, 480, KitGetColor(255, 0, 0), 1);
            KitSetBlendMode(KIT_BLEND_NONE, 0);
        }
        uint32_t expected[4];
        for (int i = 0; i < 4; i++) expected[i] = pixel_at(points[i][0], points[i][1]);
        hud_flash_counter = c.counter;
        clear_picture();
        draw_hud();
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(pixel_at(points[i][0], points[i][1]), expected[i])
                << "flash counter " << c.counter << " at (" << points[i][0] << ", "
                << points[i][1] << "): the panel should be covered red at alpha " << c.alpha;
    }
    hud_flash_counter = 0;
    release_all_images();
}

TEST(StatusPanel, TimeLeftShowsMinutesAndTwoDigitSeconds)
{
    start_draw_fixture();
    build_play_scene();
    install_code_fonts();
    struct Case {
        int16_t frames;
        const char *minutes, *seconds;        // the mini cells from (64, 458) and (78, 458)
    } cases[] = {
        {18000, " 5", " 00"}, {5000, " 1", " 23"}, {599, " 0", " 09"}, {600, " 0", " 10"},
    };
    for (const Case& c : cases) {
        area_time_left = c.frames;
        clear_picture();
        draw_hud();
        EXPECT_EQ(read_drawn_text(CODE_FONT_MINI, 64, 458, 2), c.minutes)
            << "minutes of " << c.frames << " frames left";
        EXPECT_EQ(read_drawn_text(CODE_FONT_MINI, 78, 458, 3), c.seconds)
            << "seconds of " << c.frames << " frames left";
    }
    remove_code_fonts();
    release_all_images();
}

// HI-SCORE shows the larger of the difficulty's stored best and the score:
// a best above the score stays on show until the score passes it, and only
// the running difficulty's best counts. Its number fills cells 9 to 17 of
// the line's 18, after the label.
TEST(StatusPanel, HiScoreShowsTheBestOfTheRecordAndTheScore)
{
    start_draw_fixture();
    install_code_fonts();
    int32_t saved_records[RECORD_DIFFICULTIES][SCORE_RECORD_ENTRIES];
    memcpy(saved_records, score_records, sizeof saved_records);
    struct Case {
        const char* name;
        int16_t difficulty;
        int32_t score, best_easy, best_hard;
        const char* hi_score;                 // cells 9 to 17 from (240, 5)
        const char* score_shown;              // cells 9 to 14 from (5, 5)
    } cases[] = {
        {"a best above the score", 2, 1200, 0, 56000, "    56000", "  1200"},
        {"a best below the score", 2, 1200, 0, 900, "     1200", "  1200"},
        {"a best equal to the score", 2, 1200, 0, 1200, "     1200", "  1200"},
        {"another difficulty's best", 2, 1200, 99000, 0, "     1200", "  1200"},
        {"EASY's own best", 0, 1200, 99000, 0, "    99000", "  1200"},
        {"no difficulty", 4, 1200, 99000, 56000, "     1200", "  1200"},
    };
    for (const Case& c : cases) {
        memset(score_records, 0, sizeof score_records);
        high_score(0) = c.best_easy;
        high_score(2) = c.best_hard;
        difficulty = c.difficulty;
        total_score = c.score;
        clear_picture();
        draw_score_line();
        EXPECT_EQ(read_drawn_text(CODE_FONT_SMALL, 240, 5, 9), "HI-SCORE+") << c.name;
        EXPECT_EQ(read_drawn_text(CODE_FONT_SMALL, 240 + 11 * 9, 5, 9), c.hi_score)
            << c.name << ": the HI-SCORE number with a score of " << c.score;
        EXPECT_EQ(read_drawn_text(CODE_FONT_SMALL, 5 + 11 * 9, 5, 6), c.score_shown)
            << c.name << ": the SCORE number";
    }
    memcpy(score_records, saved_records, sizeof saved_records);
    difficulty = 0;
    total_score = 0;
    remove_code_fonts();
}

// Quiet areas offer RESUME and RETURN with the help of item 0 or 5; the
// others RESUME and five more items, 28 px apart, with the help of the
// chosen item. Help item h is written here as 3 (h + 1) letters, so the
// width of its first line (white, at y 300) tells which one is shown.
TEST(StatusPanel, PauseMenuItemsAndHelpByArea)
{
    start_draw_fixture();
    build_play_scene();
    install_code_fonts();
    static char saved_help[PAUSE_HELP_ITEMS][PAUSE_HELP_LINES][TEXT_LINE_SIZE];
    memcpy(saved_help, pause_help_texts, sizeof saved_help);
    memset(pause_help_texts, 0, sizeof saved_help);
    for (int h = 0; h < PAUSE_HELP_ITEMS; h++)
        memset(pause_help_texts[h][0], 'H', (size_t)(3 * (h + 1)));
    auto help_right = [] {
        int pitch, right = -1;
        const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
        for (int y = 300; y < 320; y++)
            for (int x = 0; x < 640; x++)
                if ((px[y * pitch + x] & 0xffffff) == 0xffffff) right = std::max(right, x);
        return right;
    };
    // The width of each help item's first line, drawn alone.
    std::vector<int> help_widths;
    for (int h = 0; h < PAUSE_HELP_ITEMS; h++) {
        clear_picture();
        KitDrawString(45, 300, pause_help_texts[h][0], KitGetColor(255, 255, 255));
        help_widths.push_back(help_right());
    }
    struct Case {
        int16_t area;
        int32_t cursor;
        const char* items[6];                 // at y 110 + 28 i; lower case: not highlighted
        int help;
    } cases[] = {
        {1, 1, {"resume", "RETURN", "", "", "", ""}, 5},
        {43, 0, {"RESUME", "return", "", "", "", ""}, 0},
        {28, 1, {"resume", "RETURN", "", "", "", ""}, 5},
        {2, 4, {"resume", "restart", "area restart", "save", "LOAD", "return"}, 4},
        {14, 5, {"resume", "restart", "area restart", "save", "load", "RETURN"}, 5},
    };
    for (const Case& c : cases) {
        area_number = c.area;
        pause_active = 1;
        pause_cursor = c.cursor;
        clear_picture();
        draw_hud();
        for (int i = 0; i < 6; i++) {
            std::string lit = read_drawn_text(CODE_FONT_LARGE, 45, 110 + 28 * i);
            std::string plain = read_drawn_text(CODE_FONT_LARGE_NORMAL, 45, 110 + 28 * i);
            for (char& ch : plain) ch = (char)tolower(ch);
            EXPECT_EQ(lit + plain, c.items[i])
                << "area " << c.area << " cursor " << c.cursor << ": item at y " << 110 + 28 * i;
        }
        EXPECT_EQ(help_right(), help_widths[c.help])
            << "area " << c.area << " cursor " << c.cursor << ": help item " << c.help;
    }
    pause_active = 0;
    area_number = 2;
    memcpy(pause_help_texts, saved_help, sizeof saved_help);
    remove_code_fonts();
    release_all_images();
}

TEST(BitmapText, CharactersCellsAndRightAlignedNumbers)
{
    start_draw_fixture();
    install_code_fonts();
    struct Case {
        const char* name;
        std::function<void()> draw;
        CodeFont font;
        int x, y;
        const char* shown;                    // the cells from (x, y)
    } cases[] = {
        {"lower case in capitals", [] { draw_text(45, 100, "Area az", 1); }, CODE_FONT_LARGE, 45,
         100, "AREA AZ"},
        {"codes 91 to 96 share one glyph", [] { draw_text(45, 100, "[\\]^_`", 1); },
         CODE_FONT_LARGE, 45, 100, "[[[[[["},
        {"skipped bytes keep their place", [] { draw_text(45, 100, "A\x01" "B{C\xc3" "D", 1); },
         CODE_FONT_LARGE, 45, 100, "A B C D"},
        {"normal text in the second font", [] { draw_text(45, 100, "RETRY", 0); },
         CODE_FONT_LARGE_NORMAL, 45, 100, "RETRY"},
        {"not in the highlighted font", [] { draw_text(45, 100, "RETRY", 0); },
         CODE_FONT_LARGE, 45, 100, ""},
        {"number ends at its last place", [] { draw_number(100, 200, 123, 5, 1); },
         CODE_FONT_LARGE, 100, 200, "   123"},
        {"zero shows one digit", [] { draw_number(100, 200, 0, 3, 0); }, CODE_FONT_LARGE_NORMAL,
         100, 200, "   0"},
        {"at most places + 1 digits", [] { draw_number(100, 200, 12345, 2, 1); },
         CODE_FONT_LARGE, 100, 200, "345"},
        {"small text", [] { draw_small_text(240, 5, "Hi-score+"); }, CODE_FONT_SMALL, 240, 5,
         "HI-SCORE+"},
        {"small number", [] { draw_small_number(5, 5, 12345, 14); }, CODE_FONT_SMALL, 5, 5,
         "          12345"},
        {"mini number", [] { draw_mini_number(127, 462, 42, 3); }, CODE_FONT_MINI, 127, 462,
         "  42"},
    };
    for (const Case& c : cases) {
        clear_picture();
        c.draw();
        EXPECT_EQ(read_drawn_text(c.font, c.x, c.y), c.shown) << c.name;
    }
    remove_code_fonts();
}
