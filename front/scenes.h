// The scene loops outside play: logo, story, stage and total results, game
// over and ending. Each returns the continue value (0: the window was closed).
#pragma once

#include <cstdint>

constexpr int STORY_MAX_LINES = 120;
constexpr int STAFF_MAX_LINES = 115;
constexpr int SCENE_TEXT_LINE = 64;           // characters per text line
constexpr int SCENE_TEXT_LINE_SIZE = SCENE_TEXT_LINE + 1;  // with the terminator
constexpr int32_t RESULT_TIME_BONUS = 2500000;
constexpr int32_t RESULT_HP_BONUS = 500000;
constexpr int32_t RESULT_NO_CONTINUE_BONUS = 500000;
constexpr int RESULT_LINE_SIZE = 64;

// The stage total is multiplied by numerator, then divided by denominator
// (integer arithmetic): EASY x1, NORMAL x1.5, HARD x2, INSANE x2.5.
struct DifficultyWeight {
    int32_t numerator;
    int32_t denominator;
};
extern const DifficultyWeight difficulty_weights[4];
// The LEVEL line of the stage result by difficulty.
extern const char* const result_level_texts[4];

// Every picture the scenes, the title and the save and load screens load for
// themselves (the shared images are in images.h), with the size the pictures
// are made for: a tiled sheet is columns x rows tiles of w x h; a whole
// picture has 1 x 1.
struct SceneImageFile {
    const char* path;
    int16_t w, h;
    int16_t columns, rows;
};
enum : int32_t {
    SI_LOGO, SI_STORY_BACK1, SI_STORY_BACK13, SI_STORY_BACK25, SI_STORY_BACK37,
    SI_STORY_WINDOW, SI_NOISE, SI_CURTAIN, SI_ENDING_FRAME, SI_ENDING_SKY,
    SI_ENDING_BACK_EASY, SI_ENDING_BACK_NORMAL, SI_ENDING_BACK_HARD, SI_ENDING_BACK_INSANE,
    SI_TITLE_BACK, SI_TITLE_OVERLAY, SI_TITLE_LOGO, SI_TITLE_LOGO_FLASH, SI_MENU_PLATE,
    SI_MENU_PLATE_LIT, SI_ARROW_LEFT, SI_ARROW_RIGHT,
    SI_LIST_ARROW_UP, SI_LIST_ARROW_DOWN, SI_OVERWRITE_DIALOG,
    SCENE_IMAGE_COUNT
};
extern const SceneImageFile scene_image_files[SCENE_IMAGE_COUNT];
constexpr int NOISE_TILES = 4;
constexpr int ARROW_TILES = 2;

int32_t load_scene_image(int32_t index);
// Cuts a tiled sheet into out (columns x rows handles).
void load_scene_tiles(int32_t index, int32_t* out);

// The scene loops; SCENE_TITLE covers the title's configuration pages.
enum : int32_t {
    SCENE_LOGO, SCENE_LOADING, SCENE_STORY, SCENE_AREA_RESULT, SCENE_TOTAL_RESULT,
    SCENE_GAME_OVER, SCENE_ENDING, SCENE_TITLE,
};
// When set, called once in every frame of a scene loop just before the
// frame ends; a scripted driver (the headless runs) presses its keys there,
// and they take effect from the next frame's input.
extern void (*scene_frame_script)(int32_t scene);

// The end of a scene frame: the script, then end_frame (0: leave).
uint8_t end_scene_frame(int32_t scene);
// The same after service_sound, as every scene frame but the loading one.
uint8_t finish_scene_frame(int32_t scene);

// Input tests of the scenes. A press is a hold count of exactly 1.
bool pad_button_pressed(int32_t pad_binding);  // a pad_bindings entry, pressed
bool pad_button_held(int32_t pad_binding);
// The pad's CONFIRM, RETURN or the left mouse button pressed.
bool menu_confirm_pressed();
// The RESET key held or ESC pressed: back to the title.
bool title_requested();

// A black box over the whole picture at alpha 0..255 (nothing at 0).
void draw_black_cover(int32_t alpha);
// An image centred at (x, y), scale 1, with its transparency.
void draw_centred(int32_t x, int32_t y, int32_t image);
// One image with alpha blending at a (opaque from 255).
void draw_image_alpha(int32_t x, int32_t y, int32_t image, int32_t alpha);
// "h:mm:ss" style text of a time in frames (60 per second) through a format
// taking hours, minutes and seconds.
void format_play_time(char* out, int32_t size, const char* format, int32_t frames);

uint8_t show_logo();
// first: 1 before an area's play, 0 for the closing story after the ending.
uint8_t show_story(int32_t area, uint8_t first);

// The stage result's bonuses and total, computed once on its first frame.
struct StageResult {
    int32_t destruction;                      // stage_score on entry
    int32_t time, par;                        // frames
    int32_t time_bonus, hp_bonus, no_continue_bonus;
    int32_t total;                            // the weighted stage total
};
StageResult compute_stage_result(int32_t destruction, int32_t time, int32_t par, int32_t hp,
                                 uint8_t continued, int32_t difficulty_index);
// stage: 0..3.
uint8_t show_area_result(int32_t stage);
uint8_t show_total_result();
// The FASTEST TIME the total result shows: the difficulty's record after
// this play was counted (this play's time when it set the record).
extern int32_t total_result_fastest_time;

// On return area_end_reason and area_number say what follows; restart_area
// receives the area an AREA RESTART goes back to.
uint8_t show_game_over(int16_t* restart_area);
uint8_t show_ending();

// The staff roll as read: lines, the head (lines 0..head_lines drawn in the
// system font; head_lines = line_count without a "+++" line) and the count.
struct StaffRoll {
    char lines[STAFF_MAX_LINES][SCENE_TEXT_LINE_SIZE];
    int32_t line_count;
    int32_t head_lines;
};
void read_staff_roll(const char* path, StaffRoll* roll);
// Story lines: at most max_lines of 64 characters, to the first empty line.
int32_t read_text_lines(const char* path, char (*lines)[SCENE_TEXT_LINE_SIZE],
                        int32_t max_lines);
