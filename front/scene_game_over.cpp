// The game-over menu after the mech's destruction: RETRY the area, AREA
// RESTART from the stage's first area, or QUIT to the title. It waits for a
// choice without a time limit and closes 8 frames after it.
#include "core/balance.h"
#include "core/game_state.h"
#include "front/achievements.h"
#include "front/hud.h"
#include "front/images.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/records.h"
#include "front/scenes.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"

// The menu counter c climbs from 0 to 16 without the menu, stays at 16 while the menu is drawn,
// and after a choice runs from 992; the loop returns once c passes 999, so 8 more frames are shown
// after the choice.
constexpr int32_t GAME_OVER_MENU_FIRST = 16;   // the menu shows from this frame
constexpr int32_t GAME_OVER_CLOSING = 992;     // a choice jumps here: 8 frames to go
constexpr int32_t GAME_OVER_LAST_FRAME = 999;

enum : int16_t { GAME_OVER_RETRY, GAME_OVER_AREA_RESTART, GAME_OVER_QUIT, GAME_OVER_ITEMS };

static const char* const game_over_items[GAME_OVER_ITEMS] = {"RETRY", "AREA RESTART", "QUIT"};

static void draw_game_over_menu(int16_t item)
{
    for (int16_t i = 0; i < GAME_OVER_ITEMS; i++)
        draw_text(45, 190 + 36 * i, game_over_items[i], i == item ? 1 : 0);
    if (mouse_mode == 1)
        draw_centred(cursor_x, cursor_y, cursor_images[frame_counter / 4 % 4]);
}

// RETRY and AREA RESTART only set area_end_reason, and AREA RESTART also writes the stage's first
// area through restart_area when it is given; QUIT clears area_number and leaves area_end_reason
// as it was.
static void choose_game_over_item(int16_t item, int16_t* restart_area)
{
    switch (item) {
    case GAME_OVER_RETRY:
        area_end_reason = AREA_END_RESTART_SAME;
        break;
    case GAME_OVER_AREA_RESTART:
        if (restart_area) *restart_area = stage_first_area(area_number);
        area_end_reason = AREA_END_RESTART_AT;
        break;
    case GAME_OVER_QUIT:
        area_number = 0;
        break;
    }
}

uint8_t show_game_over(int16_t* restart_area)
{
    load_music_track(MUSIC_GAME_OVER);
    play_music_layer(0);
    mouse_mode = 0;
    stop_all_se();
    // The high score is updated and saved before the menu appears, so it stands whatever the
    // player then picks.
    int32_t d = difficulty & 3;
    if (total_score > high_score(d)) {
        high_score(d) = total_score;
        save_score_record();
    }
    static const int32_t details[4] = {0, 0, 0, 0};
    if (leaderboards) leaderboards->upload_score(details);

    int32_t c = 0;
    int16_t item = 0;
    for (;;) {
        update_menu_cursor();
        poll_input(1);
        // A choice is taken only when item is 0 or more, so a negative value from menu_cursor is
        // never chosen.
        item = menu_cursor(-1, 190, item, GAME_OVER_ITEMS, 36, 1);
        draw_score_line();
        draw_text(45, 136, "GAME OVER", 1);
        // The menu is drawn only while c holds at 16; during the first 16 frames and the 8 closing
        // frames only the score and GAME OVER show.
        if (c < GAME_OVER_MENU_FIRST || c >= GAME_OVER_CLOSING) c++;
        else draw_game_over_menu(item);
        uint8_t ok = finish_scene_frame(SCENE_GAME_OVER);
        if (menu_confirm_pressed() && item >= 0 && c >= GAME_OVER_MENU_FIRST &&
            c < GAME_OVER_CLOSING) {
            c = GAME_OVER_CLOSING;
            choose_game_over_item(item, restart_area);
        }
        // Leaving for the title or losing the window returns at once, without the closing frames,
        // and clears area_number even after a choice.
        if (title_requested() || !ok) {
            area_number = 0;
            return ok;
        }
        if (c > GAME_OVER_LAST_FRAME) return ok;
    }
}
