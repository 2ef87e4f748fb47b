// The stage result after areas 12, 24 and 36 and after the ending, which
// turns the stage's destruction score into the weighted stage total with its
// bonuses, and the total result at the end of a finished play. Both count
// their records on the first frame and then only show them, uncovered from
// the top by a black curtain.
#include <cstdio>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/achievements.h"
#include "front/hud.h"
#include "front/input.h"
#include "front/records.h"
#include "front/scenes.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/player.h"

constexpr int32_t CURTAIN_END = 672;         // the curtain has passed the picture
constexpr int32_t CURTAIN_BAND = 192;        // height of the gradient band
constexpr int32_t RESULT_CONFIRM_FIRST = 33;
constexpr int32_t RESULT_CONFIRM_LAST = 4991;
constexpr int32_t RESULT_CLOSING = 4992;     // a confirm jumps here: 8 frames to go
constexpr int32_t RESULT_LAST_FRAME = 4999;
constexpr int32_t PLAYER_HP_FULL = 200;

int32_t total_result_fastest_time;

static int32_t capped_score(int32_t score)
{
    return score > SCORE_CAP ? SCORE_CAP : score;
}

StageResult compute_stage_result(int32_t destruction, int32_t time, int32_t par, int32_t hp,
                                 uint8_t continued, int32_t difficulty_index)
{
    StageResult r = {};
    r.destruction = destruction;
    r.time = time;
    r.par = par;
    double time_ratio = par > 0 ? (double)(par - time) / par : 0.0;
    r.time_bonus = time_ratio > 0.0 ? (int32_t)(time_ratio * RESULT_TIME_BONUS) : 0;
    double hp_ratio = (double)hp / PLAYER_HP_FULL;
    r.hp_bonus = hp_ratio > 0.0 ? (int32_t)(hp_ratio * RESULT_HP_BONUS) : 0;
    r.no_continue_bonus = continued == 1 ? 0 : RESULT_NO_CONTINUE_BONUS;
    const DifficultyWeight& w = difficulty_weights[difficulty_index & 3];
    r.total = (destruction + r.time_bonus + r.hp_bonus + r.no_continue_bonus) * w.numerator /
              w.denominator;
    return r;
}

static void upload_total_score()
{
    static const int32_t details[4] = {0, 0, 0, 0};
    if (leaderboards) leaderboards->upload_score(details);
}

// The black curtain: the gradient band at c and black below it.
static void draw_curtain(int32_t curtain, int32_t c)
{
    if (c >= CURTAIN_END) return;
    KitDrawImage(0, c, curtain, 1);
    KitDrawBox(0, c + CURTAIN_BAND, 640, 480, KitGetColor(0, 0, 0), 1);
}

struct ResultLine {
    int32_t y;
    char text[RESULT_LINE_SIZE];
};

// The frame loop both result screens share; gives the last continue value.
static uint8_t run_result_screen(int32_t scene, const ResultLine* lines, int32_t count)
{
    int32_t curtain = load_scene_image(SI_CURTAIN);
    int32_t c = 0;
    uint8_t ok = 1;
    for (;;) {
        poll_input(1);
        for (int32_t i = 0; i < count; i++) draw_text(45, lines[i].y, lines[i].text, 1);
        draw_curtain(curtain, c);
        ok = finish_scene_frame(scene);
        if (menu_confirm_pressed() && c >= RESULT_CONFIRM_FIRST && c <= RESULT_CONFIRM_LAST)
            c = RESULT_CLOSING;
        if (title_requested() || !ok) {
            quit_requested = 1;
            area_number = 0;
            break;
        }
        if (c > RESULT_LAST_FRAME) break;
        c = (c + 1) % FRAME_COUNTER_WRAP;
    }
    KitDeleteImage(curtain, 0);
    return ok;
}

uint8_t show_area_result(int32_t stage)
{
    stop_all_se();
    stop_music();
    int32_t s = stage & 3;
    int32_t d = difficulty & 3;
    StageResult r = compute_stage_result(stage_score, stage_time, estimated_times[s], player_hp,
                                         continue_used, d);
    total_score = capped_score(total_score + (r.total - r.destruction));
    stage_score = capped_score(stage_score + (r.total - r.destruction));
    // The record keeps scores as the record file reads them back: capped.
    if (score_records[d][s] < capped_score(r.total)) {
        score_records[d][s] = capped_score(r.total);
        save_score_record();
    }
    upload_total_score();

    int32_t hp_shown = player_hp / 2 < 1 ? 1 : player_hp / 2;
    ResultLine lines[12] = {{36, ""}, {90, ""}, {118, ""}, {146, ""}, {174, ""}, {202, ""},
                            {230, ""}, {258, ""}, {286, ""}, {314, ""}, {370, ""}, {426, ""}};
    snprintf(lines[0].text, RESULT_LINE_SIZE, "AREA%d RESULT", s + 1);
    snprintf(lines[1].text, RESULT_LINE_SIZE, "DESTRUCTION SCORE : %d", r.destruction);
    format_play_time(lines[2].text, RESULT_LINE_SIZE, "     PLAYING TIME : %d:%02d:%02d", r.time);
    format_play_time(lines[3].text, RESULT_LINE_SIZE, "   ESTIMATED TIME : %d:%02d:%02d", r.par);
    snprintf(lines[4].text, RESULT_LINE_SIZE, "       TIME BONUS : %d", r.time_bonus);
    snprintf(lines[5].text, RESULT_LINE_SIZE, "               HP : %d/100", hp_shown);
    snprintf(lines[6].text, RESULT_LINE_SIZE, "         HP BONUS : %d", r.hp_bonus);
    snprintf(lines[7].text, RESULT_LINE_SIZE, "%s",
             continue_used == 1 ? " RETRY OR RESTART : DOING" : " RETRY OR RESTART : NOT DOING");
    snprintf(lines[8].text, RESULT_LINE_SIZE, "NO CONTINUE BONUS : %d", r.no_continue_bonus);
    snprintf(lines[9].text, RESULT_LINE_SIZE, "%s", result_level_texts[d]);
    snprintf(lines[10].text, RESULT_LINE_SIZE, "      TOTAL SCORE : %d", r.total);
    snprintf(lines[11].text, RESULT_LINE_SIZE, " AREA%d HIGH SCORE : %d", s + 1,
             score_records[d][s]);

    uint8_t ok = run_result_screen(SCENE_AREA_RESULT, lines, 12);
    refill_after_stage();
    return ok;
}

uint8_t show_total_result()
{
    stop_all_se();
    stop_music();
    int32_t d = difficulty & 3;
    // The FASTEST TIME line shows the difficulty's record once this play is
    // counted: this play's time when it is the new record, else the old one.
    if (total_time < fastest_time[d] || fastest_time[d] <= 0) {
        save_fastest_time();
        total_result_fastest_time = total_time;
    } else {
        total_result_fastest_time = fastest_time[d];
    }
    if (total_score > high_score(d)) {
        high_score(d) = total_score;
        save_score_record();
    }
    upload_total_score();
    unlock_achievement(d == 0 ? ACH_GAMECLEAR_EASY : ACH_GAMECLEAR_NORMAL);

    int32_t best = high_score(d) > total_score ? high_score(d) : total_score;
    ResultLine lines[5] = {{36, "TOTAL RESULT"}, {90, ""}, {118, ""}, {174, ""}, {202, ""}};
    format_play_time(lines[1].text, RESULT_LINE_SIZE, "     PLAYING TIME : %d:%02d:%02d",
                     total_time);
    snprintf(lines[2].text, RESULT_LINE_SIZE, "            SCORE : %d", total_score);
    format_play_time(lines[3].text, RESULT_LINE_SIZE, "     FASTEST TIME : %d:%02d:%02d",
                     total_result_fastest_time);
    snprintf(lines[4].text, RESULT_LINE_SIZE, "       HIGH SCORE : %d", best);
    return run_result_screen(SCENE_TOTAL_RESULT, lines, 5);
}
