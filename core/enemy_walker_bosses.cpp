// What the walking bosses share (see enemy_walker_bosses.h).
//
// Fields used: aux_d0, the shared walk's move factor, is 0 at set-up.
#include "core/enemy_walker_bosses.h"

#include <cmath>

#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "player/effects/bursts.h"
#include "player/player.h"

// Timers at or above this count as a fresh alert in boss_walk_direction; lower positive timers
// only follow the remembered position.
constexpr int16_t FRESH_ALERT = 1521;   // alert timer of the first 80 frames
constexpr double STOP_DISTANCE = 16.0;

void set_up_walking_boss_body(ObjectRecord* body, int32_t hp, const int16_t (*circles)[3],
                              int32_t circle_count, double view_margin, int16_t half_width,
                              int16_t up, int16_t down, int16_t stance_width)
{
    body->state = STATE_ACTIVE;
    set_enemy_hp(body, hp);
    set_object_circles(body, circles, circle_count);
    body->view_margin = view_margin;
    body->cull_margin = 2.0 * view_margin;
    set_object_boxes(body, half_width, up, down, 8, up, down);
    body->stance_width = stance_width;
    body->push_factor = 0.0;
    body->aux_d0 = 0.0;
    body->frame = 0;
    // Lifts the body by its map box's downward extent less one tile; for example, down 40 moves y
    // up by 24, and down 8 moves it down by 8.
    body->y += 16 - down;
    face_player(body);
}

void break_walking_boss(ObjectRecord* body, int16_t wreck_state)
{
    burst_explosion_medium(1, body->x, body->y);
    drop_walker_wreck(body, wreck_state);
}

int16_t boss_walk_direction(ObjectRecord* body, double target_x)
{
    // Read before any change, so the caller gets the side the body had coming into this frame,
    // even when it now stands or has turned.
    int16_t before = body->dir_x;
    if (body->alert_timer >= FRESH_ALERT) {
        body->known_x = player_x;
        body->known_y = player_y;
        face_x(target_x, body);
        // Checked after face_x so a stop overrides the facing side; for example, x 100 and target
        // 112 are 12 px apart, so dir_x becomes 0.
        if (std::fabs(body->x - target_x) <= STOP_DISTANCE) body->dir_x = 0;
    } else if (body->alert_timer > 0) {
        // A zero timer takes neither branch and leaves dir_x as it was; a known_x equal to x picks
        // 1 here but the distance test then stops it.
        body->dir_x = body->known_x < body->x ? -1 : 1;
        if (std::fabs(body->x - body->known_x) <= STOP_DISTANCE) body->dir_x = 0;
    }
    return before;
}
