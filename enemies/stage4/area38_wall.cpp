// Area 38: the fortified wall at the end of the ground fight. It shuts the
// camera in the map's third wave, sends grenadiers at fixed times, calls the
// allied air strike after 1500 frames and bursts when the strike has hit,
// clearing its cells and opening the camera to the right.
//
// Fields used:
// Wall (object kind 32): phase 1 once the camera has been shut in front of it.
// Grenadier (kind 33):   aux_d0 the shared walk's move factor (0 at set-up);
//                        its launcher's aux_s1 the frames of a shot (0 idle).
#include "core/dispatch_stage4.h"

#include <algorithm>
#include <cmath>

#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/angles.h"
#include "core/view.h"
#include "player/player.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/stage4/area38.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"

namespace {

constexpr int32_t PART_CANNON = 26;
constexpr int32_t KIND_GRENADIER = 33;
constexpr int16_t FIGHT_WAVE = 3;
constexpr int32_t SHUT_RIGHT = 4864, SHUT_LEFT = 4192, OPEN_RIGHT = 7520;
constexpr int32_t CALL_STRIKE_AFTER = 1500;
constexpr int32_t BURST_FRAMES = 96;
constexpr double GRENADIER_X = 4960.0, GRENADIER_Y = 608.0;
constexpr int32_t GRENADIER_TIMES[] = {320, 820, 1320, 1380, 1410, 1440, 1460, 1490};

struct Cannon {
    int16_t dy;
    int32_t image;
};
constexpr Cannon CANNONS[] = {{-96, 0}, {-32, 1}, {32, 0}};

void set_up_wall(ObjectRecord* record)
{
    record->view_margin = 160.0;
    record->cull_margin = 320.0;
    record->x += 112;
    record->y += 160;
    record->hit_mode = HIT_NEITHER;
    record->frame = 0;
    record->facing_row = 0;
    scroll_limit_right = scroll_target_right = SHUT_RIGHT;
    for (int32_t i = 0; i < 3; i++) {
        if (!attach_part_to_list(record, false, i, PART_CANNON, 0, CANNONS[i].dy, 512, nullptr,
                                 CANNONS[i].image))
            return;
    }
    record->state = STATE_ACTIVE;
}

void hold_the_line(ObjectRecord* record)
{
    if (spawn_wave != FIGHT_WAVE) {
        record->ticks = 0;
        return;
    }
    if (record->phase == 0) {
        // The camera is shut in front of the wall and cannot go back.
        record->phase = 1;
        scroll_target_left = SHUT_LEFT;
        scroll_limit_left = std::min((int32_t)(-view_offset_x), SHUT_LEFT);
    }
    if (area_event_state >= 2) {
        record->state = STATE_DYING;
        record->ticks = 0;
        return;
    }
    for (int32_t t : GRENADIER_TIMES) {
        if (record->ticks == t && area_cleared != 1)
            place_child_object(1, KIND_GRENADIER, GRENADIER_X, GRENADIER_Y, 0, 0, 0, 0, 0);
    }
    if (area_event_state < 1 && record->ticks > CALL_STRIKE_AFTER) area_event_state = 1;
}

void burst(ObjectRecord* record)
{
    if (record->ticks == 1) {
        burst_explosion_large(1, 0, record->x, record->y);
        request_se(SE_ENEMY_DEATH1);
    }
    if (record->ticks % 16 == 0) {
        double x = record->x + game_rand() % 65 - 32;
        double y = record->y + game_rand() % 289 - 144;
        burst_explosion_medium(0, x, y);
    }
    if (record->ticks >= BURST_FRAMES) {
        burst_explosion_large(1, 0, record->x, record->y);
        spawn_effect(4, 0, record->x, record->y, 0.0, 0, 0, 1.0);
        record->state = 4;
        empty_part_list(record, false);
        empty_part_list(record, true);
    }
}

void clear_cells(ObjectRecord* record)
{
    for (const auto& cell : AREA38_WALL_CLEARED_CELLS)
        set_map_tile(0, record->column + cell[0], record->row + cell[1]);
    record->state = 5;
    record->frame = 1;
}

}  // namespace

// The fortified wall (object kind 32).
void enemy_area38_kind32(ObjectRecord* record)
{
    // A change of wave never removes the wall.
    record->wave = spawn_wave;
    switch (record->state) {
    case STATE_NEW:
        set_up_wall(record);
        break;
    case STATE_ACTIVE:
        hold_the_line(record);
        break;
    case STATE_DYING:
        burst(record);
        break;
    case 4:
        clear_cells(record);
        break;
    case 5:
        scroll_limit_right = approach_int(24, scroll_limit_right, OPEN_RIGHT);
        scroll_target_right = scroll_limit_right;
        break;
    default:
        break;
    }
}

// A grenadier sent from behind the wall: it walks to where its lob reaches
// the player until the wall bursts or the allied cannon fire passes it.
namespace {

constexpr int32_t PART_LEG = 0, PART_LAUNCHER = 13;
constexpr double LOB_SPEED = 7.6;

void set_up_grenadier(ObjectRecord* o)
{
    static const int16_t circles[3][3] = {{19, 2, -15}, {14, 2, 12}, {14, 2, 28}};
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, 96);
    set_object_circles(o, circles, 3);
    o->aux_d0 = 0.0;
    set_object_boxes(o, 2, 16, 40, 8, 16, 40);
    o->stance_width = 2;
    o->view_margin = 40.0;
    o->cull_margin = 80.0;
    o->frame = 0;
    o->y += 16 - 40;
    face_player(o);
    if (!attach_part_to_list(o, false, 0, PART_LEG, 0, 8, 256, nullptr, 0)) return;
    if (!attach_part_to_list(o, true, 0, PART_LEG, 0, 8, 768, nullptr, 0)) return;
    attach_part_to_list(o, true, 1, PART_LAUNCHER, 3, -24, 0, nullptr, 0);
}

void walk_grenadier(ObjectRecord* o)
{
    if (area_event_state >= 2 || o->x < area_scratch_c[1]) {
        o->state = STATE_DYING;
        return;
    }
    int16_t saved_dir = o->dir_x;
    double range = notice_timer_state(o) == 0 ? ballistic_range(LOB_SPEED, player_y - o->y) : 0.0;
    double t = clamp_x_to_screen(2.0 * o->map_half_w, 0, o->x, range);
    alert_to_player(o);
    o->known_x = t;
    o->known_y = player_y;
    face_x(t, o);
    if (std::fabs(o->x - t) <= 4.0) o->dir_x = 0;
    PartRecord* launcher = part_in_list(o, true, 1, true);
    step_anim_direction(o, 0, !launcher || launcher->aux_s1 == 0 ? 1 : 0);
    if (o->no_push == 1) o->dir_x = saved_dir;
    walk_with_map_collision(o, WALK_GROUP_SMALL, saved_dir, 0, WALK_FREE, WALK_ANY_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, 1.6 + 0.4 * (o->slot % 3 - 1), 0.0);
}

void grenadier_gone(ObjectRecord* o)
{
    if (!is_off_screen(1, o->x, o->y, o->view_margin)) burst_explosion(1, o->x, o->y);
    o->state = STATE_FREE;
    request_se(SE_ENEMY_DEATH1);
}

}  // namespace

void enemy_area38_kind33(ObjectRecord* o)
{
    if (o->state == STATE_NEW) set_up_grenadier(o);
    else if (o->state == STATE_ACTIVE) walk_grenadier(o);
    else if (o->state == STATE_DYING) grenadier_gone(o);
}
