// The ending after the last area: the sky slides down behind a frame while
// the head of the staff roll scrolls up in the system font; when the roll
// proper comes into view the difficulty's backdrop fades in over the sky, and
// it fades out again once the roll's last line is in view.
#include <cstring>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/hud.h"
#include "front/input.h"
#include "front/scenes.h"
#include "front/sound.h"
#include "platform/kit.h"

constexpr int32_t ENDING_ROLL_END = 15000;     // the roll's frames end here
constexpr int32_t ENDING_CLOSING = 14992;      // a confirm jumps here: 8 frames to go
constexpr int32_t ENDING_CONFIRM_FIRST = 17;
constexpr int32_t ENDING_END = 16000;
constexpr int32_t ENDING_PAUSE_SKIP_FIRST = 15017;
constexpr int32_t ENDING_PAUSE_SKIP_TO = 15992;
constexpr int32_t SKY_GONE = 1000;             // sky y once the backdrop replaced it
constexpr int32_t ROLL_LINE_SPACING = 30;

enum : int32_t { ENDING_HEAD, ENDING_ROLL, ENDING_LAST_LINE };

void read_staff_roll(const char* path, StaffRoll* roll)
{
    roll->line_count = read_text_lines(path, roll->lines, STAFF_MAX_LINES);
    roll->head_lines = roll->line_count;
    for (int32_t i = 0; i < roll->line_count; i++) {
        if (strncmp(roll->lines[i], "+++", 3) != 0) continue;
        roll->lines[i][0] = 0;
        if (roll->head_lines == roll->line_count) roll->head_lines = i;
    }
}

static int32_t step_toward(int32_t value, int32_t target, int32_t step)
{
    if (value < target) return value + step > target ? target : value + step;
    if (value > target) return value - step < target ? target : value - step;
    return value;
}

struct EndingState {
    int32_t t;                                 // frame count T
    double roll_position;                      // p, pixels scrolled
    int32_t sky_y, backdrop_x, alpha, phase;
};

// The visible roll lines; moves the phase on and closes the roll once its
// last line has reached y 64.
static void draw_staff_roll(const StaffRoll* roll, EndingState* e)
{
    uint32_t grey = KitGetColor(225, 225, 225);
    int32_t top = 490 - (int32_t)e->roll_position;
    for (int32_t i = 0; i < roll->line_count; i++) {
        int32_t y = top + ROLL_LINE_SPACING * i;
        if (y < 1 || y > 459) continue;
        if (i <= roll->head_lines) {
            KitDrawString(45, y, roll->lines[i], grey);
        } else {
            draw_text(45, y, roll->lines[i], 1);
            if (e->phase == ENDING_HEAD) e->phase = ENDING_ROLL;
        }
        if (i == roll->line_count - 1) e->phase = ENDING_LAST_LINE;
    }
    if (roll->line_count > 0 && top + ROLL_LINE_SPACING * (roll->line_count - 1) <= 64 &&
        e->t < ENDING_CLOSING)
        e->t = ENDING_CLOSING;
}

static void draw_ending_frame(const StaffRoll* roll, EndingState* e, const int32_t* images)
{
    enum { SKY, BACKDROP, FRAME, CURTAIN };
    if (e->sky_y < SKY_GONE) {
        KitDrawImage(366, e->sky_y, images[SKY], 1);
        if (e->t % 4 == 0) e->sky_y = step_toward(e->sky_y, 96, 1);
    }
    if (e->alpha > 0) {
        if (e->alpha == 255) e->sky_y = SKY_GONE;
        draw_image_alpha(e->backdrop_x, 96, images[BACKDROP], e->alpha);
        if (e->t % 5 == 0) e->backdrop_x = step_toward(e->backdrop_x, 22, 1);
    }
    KitDrawImage(0, 0, images[FRAME], 1);
    draw_staff_roll(roll, e);
    e->roll_position += 0.64;
    e->t++;
    if (e->phase == ENDING_ROLL) e->alpha = step_toward(e->alpha, 255, 4);
    else if (e->phase == ENDING_LAST_LINE) e->alpha = step_toward(e->alpha, 0, 1);
    KitDrawImage(0, -224, images[CURTAIN], 1);
    KitDrawImage(0, 320, images[CURTAIN], 1);
}

uint8_t show_ending()
{
    load_music_track(MUSIC_ENDING);
    play_music_layer(0);
    int32_t images[4] = {
        load_scene_image(SI_ENDING_SKY),
        load_scene_image(SI_ENDING_BACK_EASY + (difficulty & 3)),
        load_scene_image(SI_ENDING_FRAME),
        load_scene_image(SI_CURTAIN),
    };
    static StaffRoll roll;
    read_staff_roll("data/end/staff.txt", &roll);
    stop_all_se();

    EndingState e = {0, 96.0, -117, 366, 0, ENDING_HEAD};
    uint8_t ok = 1;
    bool left = false;
    while (e.t < ENDING_ROLL_END) {
        poll_input(1);
        draw_ending_frame(&roll, &e, images);
        ok = finish_scene_frame(SCENE_ENDING);
        if (menu_confirm_pressed() && e.t >= ENDING_CONFIRM_FIRST && e.t < ENDING_CLOSING)
            e.t = ENDING_CLOSING;
        if (title_requested() || !ok) {
            area_number = 0;
            left = true;
            break;
        }
    }
    // A short black pause before the results.
    while (!left && e.t < ENDING_END) {
        poll_input(1);
        e.t++;
        ok = finish_scene_frame(SCENE_ENDING);
        if (e.t >= ENDING_PAUSE_SKIP_FIRST && e.t < ENDING_PAUSE_SKIP_TO) e.t = ENDING_PAUSE_SKIP_TO;
        if (title_requested() || !ok) {
            area_number = 0;
            break;
        }
    }
    for (int32_t i = 0; i < 4; i++) KitDeleteImage(images[i], 0);
    return ok;
}
