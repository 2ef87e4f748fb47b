// Area 42: the escort machine that the beaten final boss leaves behind on
// HARD and INSANE. A small flyer with the boss gauge: it brakes, then keeps
// to the player's right (or 160 px left of the player when it is on the
// left) inside the view, halting while its gun or laser fires. Its fall
// below the view ends the area as a boss death does. Its pieces are in
// area42_escort_parts.cpp.
//
// Fields used:
// step      0 braking, 1 chasing
// aux_d0    speed along angle_f
// aux_d1    distance kept right of the player (440 or 360)
// phase     which of the two distances comes next
// aux_s1    its gun's and laser's firing counts (see area42_escort_parts.cpp):
//           the machine halts while one is not 0
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage4/area42.h"
#include "enemies/stage4/area42_escort.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

namespace {

constexpr int32_t ESCORT_HP = 4000;
constexpr int16_t STATE_FALLING = 4;
constexpr int16_t BRAKING = 0;
constexpr int16_t CHASING = 1;
constexpr double START_SPEED = 3.2;
constexpr double FAR_DISTANCE = 440.0;
constexpr double NEAR_DISTANCE = 360.0;
constexpr double LEFT_DISTANCE = 160.0;
constexpr double FALL_GRAVITY = 0.04800000041723251;  // 0.048 in single precision
constexpr int32_t SMOKE_EFFECT = 3;
constexpr int32_t RING_EFFECT = 4;

struct PieceSpec {
    bool list_b;
    int32_t position;
    int32_t image;
    double dx, dy, angle;
    int32_t parent;   // position in the same list, -1 none
};

// In the order of attachment: each parent before its children.
constexpr PieceSpec PIECES[] = {
    {false, 1, ESCORT_LIMB_ROOT, 1, 3, 256, -1},
    {false, 2, ESCORT_LIMB_MIDDLE, 8, 0, 256, 1},
    {false, 3, ESCORT_LIMB_END, 9, 0, 256, 2},
    {false, 0, ESCORT_LIMB_TIP, 5, 0, 256, 3},
    {false, ESCORT_LASER_POSITION, ESCORT_LASER_EMITTER, 0, 0, 512, -1},
    {true, 1, ESCORT_LIMB_ROOT, 1, 3, 256, -1},
    {true, 2, ESCORT_LIMB_MIDDLE, 8, 0, 256, 1},
    {true, 3, ESCORT_LIMB_END, 9, 0, 256, 2},
    {true, 0, ESCORT_LIMB_TIP, 5, 0, 256, 3},
    {true, 4, ESCORT_UPPER_ARM, 0, -7, 256, -1},
    {true, ESCORT_GUN_POSITION, ESCORT_GUN, 10, 0, 256, 4},
};

// A failed attach frees the machine; the remaining pieces are still made.
void attach_pieces(ObjectRecord* o)
{
    for (const PieceSpec& p : PIECES) {
        PartRecord* parent = p.parent < 0 ? nullptr : part_in_list(o, p.list_b, p.parent);
        attach_part_to_list(o, p.list_b, p.position, AREA42_PART_ESCORT, p.dx, p.dy, p.angle,
                            parent, p.image);
    }
}

void set_up(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, ESCORT_HP);
    static const HitCircle circles[] = {{8, 0, -12}, {8, 2, 1}, {8, 4, 14}};
    set_hit_circles(o, circles, 3);
    o->view_margin = 24.0;
    o->cull_margin = -1.0;
    o->aux_d0 = START_SPEED;
    set_object_boxes(o, 16, 16, 16, 16, 16, 16);
    o->stance_width = 16;
    o->frame = 0;
    o->airborne = 1;
    o->push_out = 0;
    attach_pieces(o);
    o->angle_f = angle_to(o->x, o->y, player_hit_circle_x(0) + 240.0, player_hit_circle_y(0));
    o->aux_d1 = FAR_DISTANCE;
}

bool piece_firing(const ObjectRecord* o, bool list_b, int32_t position)
{
    const PartRecord* p = part_in_list(o, list_b, position);
    return p && p->aux_s1 != 0;
}

// This frame's move uses last frame's velocity plus the push received from
// the player; a push against the new velocity stops the machine.
void move(ObjectRecord* o)
{
    step_anim_direction(o, 0, piece_firing(o, true, ESCORT_GUN_POSITION) ? 0 : 1);
    double push_x = cos_at(o->recoil_dir) * o->recoil_speed;
    double push_y = sin_at(o->recoil_dir) * o->recoil_speed;
    o->x += o->vx + push_x;
    o->y += o->vy + push_y;
    o->vx = cos_at((int32_t)o->angle_f) * o->aux_d0;
    o->vy = sin_at((int32_t)o->angle_f) * o->aux_d0;
    if (push_x * o->vx < 0.0 || push_y * o->vy < 0.0) o->aux_d0 = 0.0;
}

struct Goal {
    double x, y;
    bool outside_view;
};

// Right of the player (left of it while the machine is on the left), kept
// inside the scroll window by 64 px across and 96 px up and down.
Goal goal_of(const ObjectRecord* o)
{
    double px = player_hit_circle_x(0);
    Goal g{px + o->aux_d1, player_hit_circle_y(0), false};
    if (o->x < px) g.x = px - LEFT_DISTANCE;
    if (g.x < scroll_limit_left + 64) g.x = scroll_limit_left + 64;
    if (g.x > scroll_limit_right - 64) g.x = scroll_limit_right - 64;
    if (g.y < scroll_limit_top + 96) g.y = scroll_limit_top + 96;
    if (g.y > scroll_limit_bottom - 96) g.y = scroll_limit_bottom - 96;
    g.outside_view = g.x < scroll_limit_left || g.x > scroll_limit_right ||
                     g.y < scroll_limit_top || g.y > scroll_limit_bottom;
    return g;
}

void chase(ObjectRecord* o, const Goal& goal, int16_t g)
{
    o->angle_f = turn_towards(g, o->angle_f, 4.0);
    double d = angle_diff_f(g, o->angle_f);
    if (o->ticks % 150 == 0) game_rand();  // a draw that the pattern keeps
    if (o->ticks % 300 == 0) {
        o->aux_d1 = o->phase == 0 ? FAR_DISTANCE : NEAR_DISTANCE;
        o->phase ^= 1;
    }
    if (piece_firing(o, true, ESCORT_GUN_POSITION) ||
        piece_firing(o, false, ESCORT_LASER_POSITION)) {
        // It halts to fire, then faces the goal.
        o->aux_d0 = approach(o->aux_d0, 0.1, 0.0);
        if (o->aux_d0 == 0.0) o->angle_f = g;
    } else if (goal.outside_view) {
        o->aux_d0 = approach(o->aux_d0, 0.1, 1.6);
    } else {
        o->aux_d0 = approach(o->aux_d0, 0.1, 2.4 + 0.004 * std::fabs(512.0 - std::fabs(d)));
    }
}

void run(ObjectRecord* o)
{
    area_scratch_c[0] = o->x;
    area_scratch_c[1] = o->y;
    alert_to_player(o);
    if (o->waiting == 0) move(o);
    if (o->waiting == 1) return;
    Goal goal = goal_of(o);
    int16_t g = angle_to(o->x, o->y, goal.x, goal.y);
    if (o->step == BRAKING) {
        o->aux_d0 = approach(o->aux_d0, 0.05, 0.0);
        if (o->aux_d0 == 0.0) {
            o->step = CHASING;
            o->angle_f = g;
        }
    } else if (o->step == CHASING) {
        chase(o, goal, g);
    }
}

void trail_smoke(const ObjectRecord* o)
{
    if (o->ticks % 2 != 0) return;
    double x = o->x + game_rand() % 49 - 24;
    double y = o->y - 128 + game_rand() % 65 - 32;
    spawn_effect(SMOKE_EFFECT, 1, x, y, 0.0, 0, game_rand() % 1024, 1.0);
}

// Shot down: it bursts in place while it brakes, then falls.
void run_dying(ObjectRecord* o)
{
    burst_explosion_large(1, 1, o->x, o->y);
    o->vx = cos_at((int32_t)o->angle_f) * o->aux_d0;
    o->vy = sin_at((int32_t)o->angle_f) * o->aux_d0;
    o->aux_d0 = approach(o->aux_d0, 0.24, 0.0);
    if (o->aux_d0 == 0.0) {
        o->state = STATE_FALLING;
        return;
    }
    trail_smoke(o);
}

// Below the view it bursts and ends the fight as a boss death: with no way
// on, the area is cleared.
void end_fight(ObjectRecord* o)
{
    burst_explosion(1, o->x, o->y - 128);
    o->state = STATE_FREE;
    spawn_effect(RING_EFFECT, 0, o->x, o->y - 128, 0.0, 0, 0, 1.0);
    request_se(SE_BOSS_DEATH);
    bullet_purge_timer = 16;
    start_screen_shake(60);
    scroll_unlock_direction = -1;
    boss_defeated = 1;
    scroll_unlock_pending = 1;
    boss_cleanup = 1;
    children_alive = 0;
    // The count was just emptied: the machine must not give its own back
    // again and leave a negative count.
    o->counted = 0;
    open_scroll_when_cleared();
    stop_music();
}

void run_falling(ObjectRecord* o)
{
    o->y += o->vy;
    o->vy += FALL_GRAVITY;
    if (o->y >= scroll_limit_bottom + 96) end_fight(o);
    trail_smoke(o);
}

}  // namespace

void enemy_area42_kind26(ObjectRecord* o)
{
    if (music_layer_volume[1] == 0 && music_request < 2) music_request = 2;
    switch (o->state) {
    case STATE_NEW: set_up(o); break;
    case STATE_ACTIVE: run(o); break;
    case STATE_DYING: run_dying(o); break;
    case STATE_FALLING: run_falling(o); break;
    default: break;
    }
    show_boss_hp_bar(o);
}
