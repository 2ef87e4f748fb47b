// Area 42: the final boss's second form, the same mech now flying, with the
// beam-cannon frame that docks on it during the fight. It sinks into view,
// rises beside the player (whose mech is walked into place), flies up with
// the climb, rams the falling terrain, chases the player on their right,
// docks its cannon frame and dashes, then chases with every cannon firing.
// Beaten, it bursts in place and falls below the view: that ends the area on
// EASY and NORMAL; on HARD and INSANE its wreck releases six bits and the
// escort machine, whose death ends the area.
//
// Fields used:
//   step       the fight's phase (PHASE_* below and A42_2_* in area42_boss.h)
//   aux_d0     the flight speed along angle_f
//   phase      the rams taken (step -1), or the beam pod's and frame's command
//              words summed (step 100)
//   counter_a  the small cannon and lasers busy (their command words summed)
//   counter_b  the far fist flying; counter_c the near arm attacking
//   aux_d1, aux_d2  the height to rise to, or the docking point (x, y)
//   aux_d3, aux_d4  cleared after the dash; not read
// Parts: the weak point's aux_s1 1 arms it; the cover's aux_s1 2 opens it.
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage4/area42_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int16_t STATE_FALLING = 4;
constexpr int16_t MUSIC_SECOND_TRACK = 2;
constexpr double FALL_GRAVITY = 0.04800000041723251;   // 0.048 in single precision
constexpr double WRECK_DEPTH = 240.0;   // the wreck bursts this far below the view
constexpr double RELEASE_DX = -96.0, RELEASE_DY = -128.0;
constexpr int32_t FIRST_RAMS = 4;

enum : int16_t {
    PHASE_SINKING = -5,
    PHASE_WALK_LEFT = -4,
    PHASE_WALK_RIGHT = -3,
    PHASE_RAMMING = -1,
    PHASE_TO_DOCK = 41,
    PHASE_AT_DOCK = 42,
    PHASE_DASHING = 53,
};

static const A42PartSlot PARTS[] = {
    {false, 0, A42_PART_ARM, 37, -107, 128, -1, 0},        // 0 far upper arm
    {false, 1, A42_PART_ARM, 57, 0, 256, 0, 1},            // 1 far forearm
    {false, 4, A42_PART_RIFLE, 70, 0, 256, 1, 0},          // 2 far rifle
    {false, 2, A42_PART_HAND, 70, 0, 256, 2, 0},           // far fist
    {false, 3, A42_PART_BODY, 70, 0, 256, 2, 8},           // far fist flame
    {false, 9, A42_PART_BODY, 0, -93, 0, -1, 0},           // 5 body
    {false, 5, A42_PART_BODY, 6, 196, 0, 5, 2},            // main jet flame
    {false, 6, A42_PART_WEAK, -52, -5, 0, 5, 4},           // core
    {false, 7, A42_PART_WEAK, -52, -5, 0, 5, 0},           // weak point
    {false, 8, A42_PART_WEAK, -37, -14, 0, 5, 5},          // its cover
    {false, 10, A42_PART_BODY, 0, 73, 0, 5, 1},            // waist
    {false, 11, A42_PART_LASER, 27, -34, 512, 5, 0},       // lasers
    {false, 12, A42_PART_LASER, 27, -34, 512, 5, 0},
    {false, 17, A42_PART_CANNON, 1216, 0, 0, 5, 0},        // 13 the frame, sliding in
    {false, 13, A42_PART_CANNON, 0, -90, 32, 13, 1},       // small beam cannon
    {false, 14, A42_PART_POD, -184, -184, 512, 13, 0},     // gun pod
    {false, 15, A42_PART_POD, -80, 204, 512, 13, 1},       // beam pod
    {false, 16, A42_PART_POD, -112, 175, 0, 13, 2},        // missile launcher
    {false, 18, A42_PART_POD, -20, -205, 0, 13, 3},        // seven missile hatches
    {false, 19, A42_PART_POD, 23, -205, 0, 13, 3},
    {false, 20, A42_PART_POD, 66, -205, 0, 13, 3},
    {false, 21, A42_PART_POD, 109, -205, 0, 13, 3},
    {false, 22, A42_PART_POD, 1, -179, 0, 13, 3},
    {false, 23, A42_PART_POD, 44, -179, 0, 13, 3},
    {false, 24, A42_PART_POD, 87, -179, 0, 13, 3},
    {false, 25, A42_PART_POD, -184, -184, 0, 13, 7},       // pod overlays
    {false, 26, A42_PART_POD, -80, 204, 0, 13, 8},
    {false, 27, A42_PART_POD, -112, 174, 0, 13, 9},
    {false, 28, A42_PART_CANNON, -32, -145, 0, 13, 3},     // great beam cannon
    {true, 0, A42_PART_ARM, 37, -107, 128, -1, 0},         // 29 near upper arm
    {true, 1, A42_PART_ARM, 57, 0, 256, 29, 1},            // 30 near forearm
    {true, 4, A42_PART_RIFLE, 70, 0, 256, 30, 0},          // 31 near rifle
    {true, 2, A42_PART_HAND, 70, 0, 256, 31, 0},           // near hand weapon
    {true, 3, A42_PART_BODY, 70, 0, 256, 31, 8},           // near flame
    {true, 5, A42_PART_SHOULDER, 52, -152, 0, -1, 0},      // shoulder
};
constexpr int32_t PART_TOTAL = sizeof PARTS / sizeof PARTS[0];

static void set_up(ObjectRecord* o)
{
    o->view_margin = 0.0;
    o->state = STATE_ACTIVE;
    o->cull_margin = -1.0;
    o->max_hp = o->hp = -1;
    o->push_factor = 0.0;
    set_object_boxes(o, 8, 16, 32, 24, 16, 32);
    o->stance_width = 8;
    o->frame = -1;
    o->y -= 16.0;
    face_player(o);
    a42_attach_parts(o, PARTS, PART_TOTAL);
    o->aux_d0 = 3.2;
    o->step = PHASE_SINKING;
    o->angle_f = 256.0;
    o->phase = 0;
    o->facing_row = 0;
    o->airborne = 1;
    area_event_flag = -1;
    o->push_out = 0;
    o->push_dir_mode = 512;
    area_scratch_b[1] = -240.0;
}

static int32_t view_middle() { return (scroll_limit_top + scroll_limit_bottom) / 2; }

static void read_weapons(ObjectRecord* o)
{
    if (o->step == A42_2_FINAL_CHASE)
        o->phase = a42_trigger(o, false, A42_2_A_BEAM_POD) + a42_trigger(o, false, A42_2_A_FRAME);
    o->counter_a = a42_trigger(o, false, A42_2_A_SMALL_CANNON) +
                   a42_trigger(o, false, A42_2_A_LASER_2) + a42_trigger(o, false, A42_2_A_LASER_1);
    o->counter_b = a42_trigger(o, false, A42_A_RIFLE);
    o->counter_c = a42_trigger(o, true, A42_2_B_FOREARM);
    PartRecord* weak = a42_part(o, false, A42_2_A_WEAK);
    if (weak && weak->aux_s1 == 0 && area_scratch_b[1] > -180.0) {
        weak->aux_s1 = 1;
        PartRecord* cover = a42_part(o, false, A42_2_A_COVER);
        if (cover) cover->aux_s1 = 2;
    }
}

// Rising with the player beside it: up to the height kept in aux_d1.
static void rise(ObjectRecord* o)
{
    o->aux_d0 = approach(o->aux_d0, 0.04, o->aux_d1 < o->y ? 1.6 : 0.0);
}

static void fly_up_with_the_climb(ObjectRecord* o)
{
    if (o->ticks < 390) {
        if (!is_off_screen(1, o->x, o->y, 224.0)) o->aux_d0 = approach(o->aux_d0, 0.05, 5.6);
        else if (area_event_flag < 0) o->aux_d0 = 1.6;
        else o->aux_d0 = area_scratch_a[0] - 8.0 > 8.0 ? area_scratch_a[0] - 8.0 : 1.6;
    } else {
        o->aux_d0 = approach(o->aux_d0, 0.05, area_scratch_a[0] + 0.8);
        if (area_scratch_a[0] <= 0.0) {
            o->aux_d0 = 0.8;
            o->step = PHASE_RAMMING;
        }
    }
    if (o->ticks == 120) area_event_flag = 0;
}

// Each platform that strikes the body knocks it back down; after the
// fourth it stops and the chase begins.
static void ram_the_terrain(ObjectRecord* o)
{
    if (o->phase == 0) o->aux_d0 = approach(o->aux_d0, 0.05, 0.0);
    else o->aux_d0 = approach(o->aux_d0, 0.18, o->phase < FIRST_RAMS ? 4.0 : 0.0);
    if (area_event_counter == 1) {
        area_event_counter = 0;
        o->aux_d0 = -4.8;
        o->phase += 1;
    }
    if (o->phase >= FIRST_RAMS && o->aux_d0 == 0.0) {
        o->phase = 0;
        o->aux_d1 = 0.0;
        o->step = A42_2_CHASE;
    }
}

// Keeps to the player's right: turns toward the point, fastest when it lies
// ahead; brakes (and then faces the point) while the fist or the given
// weapons are busy.
static void chase(ObjectRecord* o, double reach, double top, double bottom, double base,
                  double gain, bool brake)
{
    double tx = player_hit_circle_x(0) + reach;
    if (tx > scroll_limit_right - 16) tx = scroll_limit_right - 16;
    double ty = player_hit_circle_y(0) + 93.0;
    if (ty < top) ty = top;
    if (ty > bottom) ty = bottom;
    double d = angle_to(o->x, o->y, tx, ty);
    o->angle_f = turn_towards(d, o->angle_f, 4.0);
    double e = std::fabs(angle_diff_f(d, o->angle_f));
    double v = base + gain * std::fabs(512.0 - e);
    if (o->counter_a >= 1 || o->counter_c >= 1) v /= 2.0;
    if (brake) {
        o->aux_d0 = approach(o->aux_d0, 0.1, 0.0);
        if (o->aux_d0 == 0.0) o->angle_f = d;
    } else {
        o->aux_d0 = approach(o->aux_d0, v / 16.0, v);
    }
}

static void first_chase(ObjectRecord* o)
{
    const PartRecord* weak = a42_part(o, false, A42_2_A_WEAK);
    if ((weak && weak->hp <= weak->max_hp * 7 / 10) || area_scratch_b[1] > 1000.0)
        o->step = A42_2_STOP;
    chase(o, 440.0, scroll_limit_top + 48.0, scroll_limit_bottom - 48.0, 0.8, 0.006,
          o->counter_b != 0 || o->phase != 0);
}

static void hold_dock_height(ObjectRecord* o)
{
    o->y = approach(o->y, 1.6, view_middle() + 93.0);
}

static void run_phase(ObjectRecord* o)
{
    switch (o->step) {
    case PHASE_SINKING:
        o->aux_d0 = approach(o->aux_d0, 0.1, 0.0);
        if (o->aux_d0 == 0.0) {
            o->step = PHASE_WALK_LEFT;
            o->aux_d1 = o->y - 128.0;
            ride_mode = 1;
            o->angle_f = 768.0;
            request_se(SE_BOSS_JET);
        }
        break;
    case PHASE_WALK_LEFT:
        rise(o);
        if (player_hit_circle_x(0) > 208.0) player_vx = -3.0;
        else o->step = PHASE_WALK_RIGHT;
        break;
    case PHASE_WALK_RIGHT:
        rise(o);
        if (player_hit_circle_x(0) < 256.0) {
            player_vx = 3.0;
        } else {
            player_vx = 0.0;
            o->step = A42_2_FLY_UP;
            o->ticks = 0;
        }
        break;
    case A42_2_FLY_UP:
        fly_up_with_the_climb(o);
        break;
    case PHASE_RAMMING:
        ram_the_terrain(o);
        break;
    case A42_2_CHASE:
        first_chase(o);
        break;
    case A42_2_STOP:
        o->aux_d0 = approach(o->aux_d0, 0.2, 0.0);
        if (o->aux_d0 == 0.0 && o->counter_a == 0 && o->counter_b == 0 && o->counter_c == 0) {
            o->step = PHASE_TO_DOCK;
            o->aux_d1 = scroll_limit_left + 560.0;
            o->aux_d2 = view_middle() + 93.0;
            o->angle_f = angle_to(o->x, o->y, o->aux_d1, o->aux_d2);
        }
        break;
    case PHASE_TO_DOCK:
        o->aux_d0 = approach(o->aux_d0, 0.2, 4.8);
        o->aux_d2 = view_middle() + 93.0;
        if (std::hypot(o->x - o->aux_d1, o->y - o->aux_d2) < 8.0) o->step = PHASE_AT_DOCK;
        break;
    case PHASE_AT_DOCK:
        o->aux_d0 = approach(o->aux_d0, 0.5, 0.0);
        if (o->aux_d0 == 0.0) o->step = A42_2_DOCKING;
        hold_dock_height(o);
        break;
    case A42_2_DOCKING:
        o->angle_f = 512.0;
        hold_dock_height(o);
        break;
    case A42_2_DASH:
        o->aux_d0 = 6.4;
        o->step = PHASE_DASHING;
        hold_dock_height(o);
        request_se(SE_QUAKE1);
        break;
    case PHASE_DASHING:
        o->aux_d0 = approach(o->aux_d0, 0.24, 0.0);
        hold_dock_height(o);
        if (o->aux_d0 == 0.0) {
            o->aux_d1 = o->aux_d2 = o->aux_d3 = o->aux_d4 = 0.0;
            o->phase = o->counter_a = o->counter_b = o->counter_c = 0;
            o->step = A42_2_CANNON_LOWERING;
        }
        break;
    case A42_2_FINAL_CHASE: {
        int32_t mid = view_middle();
        chase(o, 540.0, mid - 35.0, mid + 221.0, 0.75, 0.005, o->phase != 0 || o->counter_b != 0);
        break;
    }
    default:
        break;   // the cannon lowers and turns, and starts the final chase
    }
}

static void fight(ObjectRecord* o)
{
    o->cull_margin = -1.0;
    o->vx = cos_at(o->angle_f) * o->aux_d0;
    o->vy = sin_at(o->angle_f) * o->aux_d0;
    o->x += o->vx;
    o->y += o->vy;
    alert_to_player(o);
    if (o->step == A42_2_CHASE || o->step == A42_2_STOP || o->step == A42_2_FINAL_CHASE)
        read_weapons(o);
    run_phase(o);
}

// The smoke and fire that trail the wreck: draws the rotation, then the
// offsets down and across.
static void trail_effect(const ObjectRecord* o, int32_t kind)
{
    int32_t r1 = game_rand() % 1024;
    int32_t r2 = game_rand() % 129;
    int32_t r3 = game_rand() % 97;
    spawn_effect(kind, 1, o->x - 48 + r3, o->y - 192 + r2, 0.0, 0, r1, 1.0);
}

static void burst_in_place(ObjectRecord* o)
{
    burst_explosion_large(1, 1, o->x, o->y);
    o->vx = cos_at(o->angle_f) * o->aux_d0;
    o->vy = sin_at(o->angle_f) * o->aux_d0;
    o->aux_d0 = approach(o->aux_d0, 0.24, 0.0);
    if (o->aux_d0 == 0.0) {
        o->state = STATE_FALLING;
        return;
    }
    if (o->ticks % 4 == 0) trail_effect(o, 1);
    else if (o->ticks % 4 == 2) trail_effect(o, 2);
}

// EASY and NORMAL: the boss's death ends the area.
static void end_area()
{
    raise_boss_end(-1);
    children_alive = 0;
    open_scroll_when_cleared();
    stop_music();
}

// HARD and INSANE: the bits and the escort machine fight on. The escort's
// death ends the area; when it cannot be placed the area ends here instead,
// or it could never be won.
static void release_the_escort(const ObjectRecord* o)
{
    static const int16_t BIT_ANGLES[6] = {64, 256, 448, 576, 768, 960};
    double x = o->x + RELEASE_DX, y = o->y + RELEASE_DY;
    ObjectRecord* escort = nullptr;
    if (area_cleared != 1) {
        for (int16_t a : BIT_ANGLES) {
            ObjectRecord* bit = place_child_object(2, AREA42_KIND_BIT, x, y, 0, 0, 0, 0, 0);
            if (!bit) continue;
            bit->angle = a;
            bit->angle_f = a;
        }
        escort = place_child_object(2, AREA42_KIND_ESCORT, x, y, 0, 0, 0, 0, 1);
    }
    spawn_object_simple(AREA42_KIND_CLOSING_FLASH + SPAWN_CODES_PER_LAYER * 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        0.0, 0.0);
    if (!escort) end_area();
}

static void fall(ObjectRecord* o)
{
    o->y += o->vy;
    o->vy += FALL_GRAVITY;
    if (o->y < scroll_limit_bottom + WRECK_DEPTH) {
        if (o->ticks % 4 == 0) trail_effect(o, 0);
        else if (o->ticks % 4 == 2) trail_effect(o, 1);
        return;
    }
    burst_explosion_large(1, 1, o->x, o->y - 128);
    o->state = STATE_FREE;
    spawn_effect(4, 0, o->x, o->y - 128, 0.0, 0, 0, 1.0);
    request_se(SE_BOSS_DEATH);
    bullet_purge_timer = 16;
    start_screen_shake(60);
    if (difficulty < DIFFICULTY_HARD) end_area();
    else release_the_escort(o);
}

void enemy_area42_kind25(ObjectRecord* o)
{
    if (music_layer_volume[1] == 0 && music_request < MUSIC_SECOND_TRACK && o->ticks >= 360)
        music_request = MUSIC_SECOND_TRACK;
    switch (o->state) {
    case STATE_NEW:
        set_up(o);
        break;
    case STATE_ACTIVE:
        fight(o);
        break;
    case STATE_DYING:
        burst_in_place(o);
        break;
    case STATE_FALLING:
        fall(o);
        break;
    default:
        break;
    }
}
