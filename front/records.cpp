// Best scores and fastest times per difficulty, the screenshot counter and
// the screenshots themselves. Records are read on every pass of the outer
// loop and written as soon as they are raised; a screenshot never replaces a
// file, and a negative counter switches screenshots off.
#include "front/records.h"

#include <cstdio>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/options_io.h"
#include "platform/kit.h"

int32_t score_records[RECORD_DIFFICULTIES][SCORE_RECORD_ENTRIES];
int32_t fastest_time[RECORD_DIFFICULTIES];
int32_t screenshot_counter;

const char score_record_file_format[] = "option/score%d.dat";
const char fastest_time_file_format[] = "option/time%d.dat";
const char screenshot_counter_file[] = "option/savess.dat";
const char screenshot_file_format[] = "ScreenShots/SS%04d.bmp";

static bool valid_difficulty(int32_t d) { return d >= 0 && d < RECORD_DIFFICULTIES; }

void load_score_records()
{
    kit_hold_folder_listings();  // one listing of option/ for the four files
    char name[64];
    for (int32_t d = 0; d < RECORD_DIFFICULTIES; d++) {
        snprintf(name, sizeof name, score_record_file_format, d);
        NumberText text;
        if (!open_number_text(name, &text)) continue;
        // Entries in order until the text stops giving numbers; an entry
        // outside 0..SCORE_CAP keeps its value and the next is still read.
        for (int32_t e = 0; e < SCORE_RECORD_ENTRIES; e++) {
            int32_t v = 0;
            if (!read_text_int(&text, &v)) break;
            if (v >= 0 && v <= SCORE_CAP) score_records[d][e] = v;
        }
        close_number_text(&text);
    }
    kit_release_folder_listings();
}

void save_score_record()
{
    if (!valid_difficulty(difficulty)) return;
    const int32_t* row = score_records[difficulty];
    char name[64], line[96];
    snprintf(name, sizeof name, score_record_file_format, difficulty);
    int len = snprintf(line, sizeof line, "%d %d %d %d %d\r\n", row[0], row[1], row[2], row[3],
                       row[4]);
    write_file_whole(name, line, (size_t)len);
}

void load_fastest_times()
{
    kit_hold_folder_listings();  // one listing of option/ for the four files
    char name[64];
    for (int32_t d = 0; d < RECORD_DIFFICULTIES; d++) {
        snprintf(name, sizeof name, fastest_time_file_format, d);
        read_number_file(name, 0, PLAY_TIME_CAP, &fastest_time[d]);
    }
    kit_release_folder_listings();
}

void save_fastest_time()
{
    if (!valid_difficulty(difficulty)) return;
    fastest_time[difficulty] = total_time;
    char name[64];
    snprintf(name, sizeof name, fastest_time_file_format, difficulty);
    write_number_file(name, total_time);
}

// Taken screenshot names one press passes at most (a stat each); the next
// press goes on from there.
constexpr int32_t SCREENSHOT_NAMES_PER_PRESS = 100000;

// Screenshot numbers run from 0 to INT32_MAX - 1 and then start again at 0;
// a file holding 2147483647 starts at 0 too. A negative counter (a file
// holding -1) switches screenshots off for good: it is kept as read and
// written back unchanged.
static int32_t fit_screenshot_number(int32_t n) { return n == INT32_MAX ? 0 : n; }

void load_screenshot_counter()
{
    if (read_number_file(screenshot_counter_file, INT32_MIN, INT32_MAX, &screenshot_counter))
        screenshot_counter = fit_screenshot_number(screenshot_counter);
}

void save_screenshot_counter() { write_number_file(screenshot_counter_file, screenshot_counter); }

void save_screenshot()
{
    if (binding_menu_open == 1) return;
    int32_t button = pad_bindings[PADB_SCREEN_SHOT];
    if (button < 0 || button >= PAD_BUTTON_COUNT || pad_hold_counts[button] != 1) return;
    if (screenshot_counter < 0) return;  // screenshots switched off
    // The first number from the counter on whose file does not exist: a run
    // that ended before it wrote the counter leaves pictures under the numbers
    // the counter file still offers, and none of them is ever replaced. The
    // current target holds the whole 640 x 480 picture at this point of the
    // frame, also when it is shown stretched; a number is used up by a file
    // written or found there, not by a failed save (said on stderr).
    screenshot_counter = fit_screenshot_number(screenshot_counter);
    char name[64];
    snprintf(name, sizeof name, screenshot_file_format, screenshot_counter);
    if (!kit_make_parent_folders(name)) return;
    for (int32_t tries = 0; tries < SCREENSHOT_NAMES_PER_PRESS; tries++) {
        snprintf(name, sizeof name, screenshot_file_format, screenshot_counter);
        int result = kit_save_draw_screen_new(0, 0, KIT_PICTURE_W, KIT_PICTURE_H, name);
        if (result == KIT_NOT_SAVED) return;
        screenshot_counter = fit_screenshot_number(screenshot_counter + 1);
        if (result == KIT_SAVED) return;
    }
}
