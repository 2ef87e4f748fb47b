// The area-35 walking boss: it rises out of the ground, leaps off the top
// of the screen, drops onto the player and then walks between six points
// of the arena while a 1400-frame cycle drives its weapons. The body takes
// no shots; its weak point decides the fight. Destroyed, it bursts, falls
// onto its collapsing legs and ends the area.
//
// Fields used: the body's words in the table of area35.h: step (intro
// phases below 0, combat phases 0-3), phase (intro: the saved body_dy;
// combat: the next walk target), counter_a (pause at a walk target),
// counter_b (salvo clock), counter_c (salvo pattern), aux_d1 (walk target
// x), aux_d2 and aux_d3 (intro moves and landing squat), aux_d0 and aux_d4
// (cleared); and the parts' command words (aux_s1) it sets and reads.
#include "core/dispatch_stage3.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/collision.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage3/area35.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

// Two extra states beyond the standard ones: the dispatcher sends STATE_DYING and BOSS_BURSTING to
// run_death, and BOSS_WRECK falls to its default case, so a wreck runs no code at all.
constexpr int16_t BOSS_BURSTING = 4;
constexpr int16_t BOSS_WRECK = 5;
constexpr double WALK_SPEED = 2.0;
// The combat cycle length; run_combat_cycle takes ticks modulo this to pick the combat step.
constexpr int32_t CYCLE = 1400;
// Walk targets and the landing x stay within this distance of the middle of the scroll limits.
constexpr int32_t ARENA_HALF = 512;
constexpr int32_t PAUSE_AT_TARGET = 60;
// The ground-piece kind offset by one layer's worth of spawn codes, so spawn_object creates it in
// layer 1.
constexpr int32_t SPAWN_CODE_PIECE = AREA35_GROUND_PIECE + SPAWN_CODES_PER_LAYER * 1;

// Attaches all 34 parts (15 in list A, 19 in list B). The table order keeps every parent_entry
// ahead of the parts that hang from it: each leg chains hip, then entries 1 and 2 (or 4 and 5),
// then 8 (or 9), then 6 (or 7), so entries 8 and 9 come before 6 and 7.
static bool attach_parts(ObjectRecord* o)
{
    struct Mount {
        int8_t list_b;
        int32_t entry, kind;
        double dx, dy, angle;
        // -1 passes a null parent to the attach call.
        int32_t parent_entry;  // entry in the same list, -1 none
        int32_t variant;
    };
    static const Mount mounts[] = {
        {0, 0, AREA35_PART_LEG, -116, 23, 256, -1, 0},
        {0, 1, AREA35_PART_LEG, 131, 0, 256, 0, 2},
        {0, 2, AREA35_PART_LEG, 131, 0, 256, 1, 4},
        {0, 3, AREA35_PART_LEG, 116, 23, 256, -1, 1},
        {0, 4, AREA35_PART_LEG, 131, 0, 256, 3, 3},
        {0, 5, AREA35_PART_LEG, 131, 0, 256, 4, 5},
        {0, 8, AREA35_PART_LEG, 236, 0, 0, 2, 6},
        {0, 9, AREA35_PART_LEG, 236, 0, 0, 5, 7},
        {0, 6, AREA35_PART_LEG, -20, 48, 0, 8, 8},
        {0, 7, AREA35_PART_LEG, 20, 48, 0, 9, 8},
        {0, AREA35_A_ARMOUR, AREA35_PART_ARMOUR, 0, 0, 0, -1, 0},
        {0, AREA35_A_CANNON_LEFT, AREA35_PART_CANNON, -60, 77, 256, -1, 0},
        {0, AREA35_A_CANNON_RIGHT, AREA35_PART_CANNON, 60, 77, 256, -1, 0},
        {0, AREA35_A_LAUNCHER, AREA35_PART_LAUNCHER, 0, 84, 256, -1, 0},
        {0, AREA35_A_LAMP, AREA35_PART_LAMP, 41, 0, 0, AREA35_A_LAUNCHER, 0},
        {1, 0, AREA35_PART_LEG, -122, 23, 768, -1, 0},
        {1, 1, AREA35_PART_LEG, 131, 0, 768, 0, 2},
        {1, 2, AREA35_PART_LEG, 131, 0, 768, 1, 4},
        {1, 3, AREA35_PART_LEG, 122, 23, 768, -1, 1},
        {1, 4, AREA35_PART_LEG, 131, 0, 768, 3, 3},
        {1, 5, AREA35_PART_LEG, 131, 0, 768, 4, 5},
        {1, 8, AREA35_PART_LEG, 236, 0, 0, 2, 6},
        {1, 9, AREA35_PART_LEG, 236, 0, 0, 5, 7},
        {1, 6, AREA35_PART_LEG, -20, 48, 0, 8, 8},
        {1, 7, AREA35_PART_LEG, 20, 48, 0, 9, 8},
        {1, AREA35_B_WEAK_POINT, AREA35_PART_WEAK_POINT, 0, 56, 0, -1, 0},
        {1, AREA35_B_EMITTER_LEFT, AREA35_PART_EMITTER, -130, -72, 256, -1, 0},
        {1, AREA35_B_EMITTER_RIGHT, AREA35_PART_EMITTER, 130, -72, 256, -1, 0},
        {1, 13, AREA35_PART_GUN, -47, 5, 384, -1, 0},
        {1, 14, AREA35_PART_GUN, 47, 5, 128, -1, 0},
        {1, 15, AREA35_PART_GUN, -33, 18, 384, -1, 0},
        {1, 16, AREA35_PART_GUN, 33, 18, 128, -1, 0},
        {1, 17, AREA35_PART_GUN, -22, 28, 384, -1, 0},
        {1, 18, AREA35_PART_GUN, 22, 28, 128, -1, 0},
    };
    for (const Mount& m : mounts) {
        PartRecord* parent = nullptr;
        if (m.parent_entry >= 0)
            parent = live_part_in_list(o, m.list_b, m.parent_entry);
        // The two attach calls report success differently: list B returns an index, 0 or above on
        // success; list A returns a pointer.
        bool ok = m.list_b ? attach_part_to_list_b(m.entry, m.kind, o, m.dx, m.dy, m.angle,
                                                   parent, m.variant) >= 0
                           : attach_part_to_list_a(m.entry, m.kind, o, m.dx, m.dy, m.angle,
                                                   parent, m.variant) != nullptr;
        // A full pool frees the boss (its parts go with it this frame).
        if (!ok) {
            // Returning false makes set_up stop before the walk target, intro phase and area flags
            // are set.
            o->state = STATE_FREE;
            return false;
        }
    }
    return true;
}

// Places a building or ground piece straight into the normal range of draw
// layer 1; nothing when the range is full.
static void place_in_layer1(int32_t kind, double x, double y, int16_t angle, int16_t frame,
                            uint8_t flag)
{
    // The last argument to place_in_layer1 is passed through as place_child_object's flag; angle_f
    // gets the same value as angle.
    ObjectRecord* c = place_child_object(1, kind, x, y, flag, 0, 0, 0, 0);
    if (!c) return;
    c->angle = angle;
    c->angle_f = angle;
    c->frame = frame;
}

// Ground pieces made this way stand on the arena ground line; the angle and frame go into
// spawn_object's arguments.
static void spawn_piece(double x, int32_t angle, int16_t frame)
{
    spawn_object(SPAWN_CODE_PIECE, angle, 0, 0, 0, 0, 0, frame, 0, 0, 0, 0, x,
                 AREA35_GROUND_Y);
}

static void set_up(ObjectRecord* o)
{
    // The map box reaches 288 below y; the fall phase lands the body by putting y at the ground
    // minus map_down.
    o->view_margin = 192.0;
    o->state = STATE_ACTIVE;
    o->cull_margin = 384.0;
    o->map_half_w = o->body_half_w = 8;
    o->map_up = o->body_up = 136;
    o->map_down = o->body_down = 288;
    o->push_factor = 0.0;
    o->aux_d0 = 0.0;
    // With no hp and HIT_NEITHER, shots cannot harm the body itself.
    o->max_hp = 0;
    o->hp = 0;
    o->x -= 16.0;
    // Moves the body up by 272 (288 down, 16 back) from where it was spawned.
    o->y += 16.0 - 288.0;
    o->hit_mode = HIT_NEITHER;
    o->frame = 0;
    face_player(o);
    // A boss that could not be built sets nothing of the area's: no
    // buildings, no drawing order, no music.
    if (!attach_parts(o)) return;
    // The first walk target is the spot where the body stands, so it does not move off before the
    // intro runs.
    o->aux_d1 = o->x;
    o->aux_d2 = 0.0;
    o->bright = 255;
    o->step = AREA35_PHASE_WAIT;
    // Both words are shared with run_salvos: area_event_state is the next gun pair,
    // area_event_flag counts frames of a held beam.
    area_event_state = 0;
    area_event_flag = 0;
    // The three buildings are placed only while the area is not marked cleared.
    if (area_cleared != 1) {
        place_in_layer1(AREA35_BUILDING, 576, 560, 1023, 0, 1);
        place_in_layer1(AREA35_BUILDING, 800, 384, 1, 0, 1);
        place_in_layer1(AREA35_BUILDING, 1024, 544, 1, 0, 1);
    }
    // Raised for the intro and cleared once the leap ends and the fall begins.
    final_scene_flag = 1;
    music_request = 0;
}

// Integer mean of the scroll limits; with limits 1024 and 3072 the middle is 2048 and the arena
// runs 1536 to 2560.
static int32_t arena_mid() { return (scroll_limit_left + scroll_limit_right) / 2; }

static double clamp_to_arena(double x)
{
    int32_t mid = arena_mid();
    if (x < mid - ARENA_HALF) return mid - ARENA_HALF;
    if (x > mid + ARENA_HALF) return mid + ARENA_HALF;
    return x;
}

// Which way a touching player is pushed: down between the near legs,
// sideways outside them.
static void set_push_direction(ObjectRecord* o)
{
    // The third segments of the near legs mark the span; if either is gone, push_dir_mode keeps
    // its last value.
    PartRecord* left = live_part_in_list(o, true, AREA35_B_NEAR_LEFT_THIRD);
    PartRecord* right = live_part_in_list(o, true, AREA35_B_NEAR_RIGHT_THIRD);
    if (!left || !right) return;
    // While the player is dying, the wreck position stands in for the player.
    double px = (player_death_timer > 0 ? player_wreck_x : player_x) + player_hit_dx[0];
    if (left->x <= px && px <= right->x) o->push_dir_mode = 256;
    else if (px < left->x) o->push_dir_mode = 0;
    else if (player_hit_circle_x(0) > right->x) o->push_dir_mode = 512;
}

// A missing part reads as 0, so once the left emitter is destroyed the body walks freely and
// starts no new salvos.
static int16_t command_of(ObjectRecord* o, int32_t entry)
{
    PartRecord* p = live_part_in_list(o, true, entry);
    return p ? p->aux_s1 : 0;
}

// Keyed to ticks since the rise began. The centre piece and the pair at ±96 are placed directly,
// and the pairs at ±192 to ±480 are spawned. Any tick the rise does not reach adds nothing.
static void rise_pieces(ObjectRecord* o)
{
    if (area_cleared == 1) return;
    double x = o->x;
    switch (o->ticks) {
    case 1: place_in_layer1(AREA35_GROUND_PIECE, x, AREA35_GROUND_Y, 0, 0, 0); break;
    case 8:
        place_in_layer1(AREA35_GROUND_PIECE, x - 96, AREA35_GROUND_Y, 448, 1, 0);
        place_in_layer1(AREA35_GROUND_PIECE, x + 96, AREA35_GROUND_Y, 64, 1, 0);
        break;
    case 16: spawn_piece(x - 192, 0, 2); spawn_piece(x + 192, 0, 2); break;
    case 32: spawn_piece(x - 288, 64, 1); spawn_piece(x + 288, 448, 1); break;
    case 48: spawn_piece(x - 384, 0, 2); spawn_piece(x + 384, 0, 2); break;
    case 64: spawn_piece(x - 480, 448, 3); spawn_piece(x + 480, 64, 3); break;
    default: break;
    }
}

static void run_intro(ObjectRecord* o)
{
    switch (o->step) {
    case AREA35_PHASE_WAIT:
        // The resting body_dy is saved in phase so that it can be restored after the crouch and
        // again after the squat.
        if (o->ticks >= 96) {
            o->aux_d2 = -4.0;
            o->phase = o->body_dy;
            o->ticks = 0;
            o->step = AREA35_PHASE_RISE;
        }
        break;
    case AREA35_PHASE_RISE:
        start_screen_shake(4);
        o->y += o->aux_d2;
        // The rise keeps a speed of -4 until y is 560 or less, then approach eases aux_d2 toward
        // 0; the crouch begins only when it is exactly 0.
        if (o->y <= 560.0) o->aux_d2 = approach(o->aux_d2, 0.1, 0.0);
        rise_pieces(o);
        if (o->aux_d2 == 0.0) {
            o->vy = 0.0;
            o->ticks = 0;
            o->step = AREA35_PHASE_CROUCH;
        }
        break;
    case AREA35_PHASE_CROUCH:
        // Counted twice a frame (here and by the dispatcher).
        o->ticks++;
        if (o->ticks % 2 == 0) o->body_dy++;
        o->leg_dy = o->body_dy;
        // Because ticks advances twice a frame here, 48 is reached in about 24 frames.
        if (o->ticks >= 48) {
            o->vy = 0.0;
            // Upward launch speed; each frame of the leap then adds 0.08 to it.
            o->aux_d2 = -11.8;
            o->ticks = 0;
            o->step = AREA35_PHASE_LEAP;
        }
        break;
    case AREA35_PHASE_LEAP:
        o->y += o->aux_d2;
        o->aux_d2 += (double)0.08f;
        // The body is held at -270, above the view, until 64 ticks of the leap have passed; then
        // it is put above the player's x, kept within the arena, and drops.
        if (o->y <= -270.0) {
            o->y = -270.0;
            if (o->ticks >= 64) {
                o->body_dy = (int16_t)o->phase;
                o->vy = 0.0;
                o->step = AREA35_PHASE_FALL;
                o->x = clamp_to_arena(player_hit_circle_x(0));
                o->bright = 192;
                o->push_out = 0;
                final_scene_flag = 0;
            }
        }
        break;
    case AREA35_PHASE_FALL: {
        o->y += o->vy;
        o->vy += (double)0.24f;
        double ground = find_ground_below(nullptr, false, o->x, 0.0, 0, 0);
        // The feet touch when y is map_down above the ground found under x.
        if (o->y >= ground - o->map_down) {
            o->y = ground - o->map_down;
            // The squat starts at 4.8 and eases toward 0, and the depth grows by that shrinking
            // speed each frame; the squat ends when the speed is 0.
            o->aux_d2 = 4.8;
            o->phase = o->body_dy;
            o->aux_d3 = o->body_dy;
            start_screen_shake(64);
            request_se(SE_QUAKE1);
            o->step = AREA35_PHASE_SQUAT;
        }
        break;
    }
    case AREA35_PHASE_SQUAT:
        o->aux_d2 = approach(o->aux_d2, 0.1, 0.0);
        o->aux_d3 += o->aux_d2;
        o->body_dy = o->leg_dy = (int16_t)o->aux_d3;
        if (o->aux_d2 == 0.0) o->step = AREA35_PHASE_RECOVER;
        break;
    case AREA35_PHASE_RECOVER:
        o->body_dy--;
        o->leg_dy = o->body_dy;
        // Rises 1 a frame back to the saved sit-down. Clearing phase makes walk target 0 the
        // first, and step 0 starts combat.
        if (o->body_dy <= o->phase) {
            o->body_dy = (int16_t)o->phase;
            o->aux_d2 = o->aux_d3 = o->aux_d4 = 0.0;
            o->phase = 0;
            o->step = 0;
        }
        break;
    default: break;
    }
}

static void walk(ObjectRecord* o, int16_t remembered, double speed)
{
    walk_with_map_collision(o, WALK_GROUP_LARGE, remembered, 8, WALK_FREE, WALK_ANY_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, speed, 0.0);
    o->airborne = 0;
    PartRecord* hip = live_part_in_list(o, true, AREA35_B_NEAR_LEFT_HIP);
    // bob runs 0 to 16 with the near hip's roll, so body_dy swings between timer-16 and timer;
    // without the hip it stays at timer.
    int32_t bob = hip ? (int32_t)std::fabs(16.0 * cos_at(hip->roll_phase)) : 16;
    o->body_dy = (int16_t)(o->timer + bob - 16);
}

static void choose_walk_target(ObjectRecord* o)
{
    // Runs only on a frame when counter_a is exactly 60, which run_alive sets on arrival. The
    // range check also guards against phase holding a saved body_dy during the intro.
    if (o->counter_a != PAUSE_AT_TARGET || o->phase < 0 || o->phase > 5) return;
    int32_t mid = arena_mid();
    double p = player_hit_circle_x(0);
    switch (o->phase) {
    // Example with middle 2048 and player x 1700: targets 0 to 5 are 1536 (1316 raised to the left
    // edge), 2084, 1700, 1536, 2560 and 2048.
    case 0: o->aux_d1 = std::max(p - 384.0, (double)(mid - ARENA_HALF)); break;
    case 1: o->aux_d1 = std::min(p + 384.0, (double)(mid + ARENA_HALF)); break;
    case 2: o->aux_d1 = clamp_to_arena(p); break;
    case 3: o->aux_d1 = mid - ARENA_HALF; break;
    case 4: o->aux_d1 = mid + ARENA_HALF; break;
    default: o->aux_d1 = mid; break;
    }
    o->phase = o->phase == 5 ? 0 : o->phase + 1;
}

static void run_salvos(ObjectRecord* o)
{
    if (command_of(o, AREA35_B_EMITTER_LEFT) == AREA35_LASER_HOLD) {
        // While the left beam is held, a salvo starts on the second held frame and then every n
        // frames, but only when no salvo is running. The pattern runs 1 to 7 and wraps.
        int32_t n = scale_by_difficulty(2, 150, 0);
        if (n > 0 && area_event_flag % n == 1 && o->counter_b == 0) {
            o->counter_b = 1;
            o->counter_c = o->counter_c >= 7 ? 1 : o->counter_c + 1;
            area_event_state = 0;
        }
        area_event_flag++;
    } else {
        area_event_flag = 0;
    }
    // Once started, a salvo runs to its end even if the hold ends. Every `every` frames it fires
    // the next gun pair (0, 1, then 2), and after the third pair counter_b returns to 0.
    if (o->counter_b > 0) {
        o->counter_b++;
        int32_t every = scale_by_difficulty(2, 40, 0);
        if (every > 0 && o->counter_b % every == 0) {
            int32_t pair = area_event_state < 2 ? area_event_state : 2;
            for (int32_t k = 0; k < 2; k++) {
                PartRecord* gun = live_part_in_list(o, true, AREA35_B_GUN_FIRST + 2 * pair + k);
                if (gun) gun->aux_s1 = 1;
            }
            area_event_state++;
            if (area_event_state >= 3) o->counter_b = 0;
        }
    }
    PartRecord* launcher = live_part_in_list(o, false, AREA35_A_LAUNCHER);
    PartRecord* lamp = live_part_in_list(o, false, AREA35_A_LAMP);
    if (launcher) {
        // The lamp mirrors the launcher's word; clearing the launcher at 32 restarts its count.
        if (lamp) lamp->aux_s1 = launcher->aux_s1;
        if (launcher->aux_s1 >= 32) launcher->aux_s1 = 0;
    }
}

static void run_combat_cycle(ObjectRecord* o)
{
    int32_t t = o->ticks % CYCLE;
    int16_t before = o->step;
    // t 0-650 gives step 0, 651-700 step 1, 701-1350 step 2 and 1351-1399 step 3.
    o->step = t <= 650 ? 0 : t <= 700 ? 1 : t <= 1350 ? 2 : 3;
    // The emitters get their start value only on the frame the step changes to 2, so the laser
    // sequence runs once per cycle.
    if (o->step == AREA35_PHASE_LASERS && before != AREA35_PHASE_LASERS) {
        for (int32_t e : {AREA35_B_EMITTER_LEFT, AREA35_B_EMITTER_RIGHT}) {
            PartRecord* em = live_part_in_list(o, true, e);
            if (em) em->aux_s1 = AREA35_LASER_START;
        }
    }
    run_salvos(o);
}

static void run_alive(ObjectRecord* o)
{
    if (o->counter_a > 0) o->counter_a--;
    set_push_direction(o);
    // The facing before alert_to_player and face_x run; walk receives it, and a body with no_push
    // at 1 keeps it.
    int16_t remembered = o->dir_x;
    alert_to_player(o);
    o->known_x = player_x;
    o->known_y = player_y;
    face_x(o->aux_d1, o);
    // Within 16 of the target the body stops and counter_a is set to 60; decremented at the top of
    // each frame, it holds the body still for 60 frames before the next walk.
    if (std::fabs(o->x - o->aux_d1) <= 16.0) {
        o->dir_x = 0;
        o->counter_a = PAUSE_AT_TARGET;
    }
    double speed =
        o->counter_a > 0 || command_of(o, AREA35_B_EMITTER_LEFT) > 0 ? 0.0 : WALK_SPEED;
    if (o->no_push == 1) o->dir_x = remembered;

    // While step is below 0 the intro moves the body instead of walk, and the combat cycle is not
    // run.
    bool intro = o->step < 0;
    if (intro) run_intro(o);
    else walk(o, remembered, speed);
    choose_walk_target(o);
    if (!intro) run_combat_cycle(o);
}

static void run_death(ObjectRecord* o)
{
    // On the first dying frame the body becomes a wreck image and bursts once; state BOSS_BURSTING
    // keeps later frames out of this block.
    if (o->state == STATE_DYING) {
        o->body_dy = o->leg_dy = 0;
        o->ticks = 0;
        o->state = BOSS_BURSTING;
        o->frame = 1;
        o->vy = 0.0;
        burst_explosion_large(1, 1, o->x, o->y);
        request_se(SE_ROBO_DOWN);
        return;
    }
    if (o->ticks < 64) {
        if (o->ticks % 16 == 0) {
            // Random bursts within about 48 up or down and 64 to either side, one every 16 ticks
            // until tick 64.
            double dy = game_rand() % 97 - 48;
            double dx = game_rand() % 129 - 64;
            burst_explosion_medium(1, o->x + dx, o->y + dy);
        }
        return;
    }
    if (o->ticks == 64) {
        // The map box shrinks to 64 below y and the body is made airborne, so it drops onto its
        // legs.
        o->airborne = 1;
        o->map_down = 64;
        o->body_down = 0;
    }
    uint8_t was_airborne = o->airborne;
    fall_as_wreck(0, o);
    // Takes 0.06 off each frame's fall speed, so the wreck drops more slowly.
    o->vy -= (double)0.06f;
    if (o->airborne) {
        if (o->ticks % 16 == 0) burst_explosion_medium(1, o->x, o->y);
        return;
    }
    // The closing bursts and area-end flags run only on the frame the wreck lands.
    if (!was_airborne) return;
    burst_explosion_large(1, 1, o->x, o->y);
    burst_explosion_medium(1, o->x - 128, o->y);
    burst_explosion_medium(1, o->x + 128, o->y);
    o->state = BOSS_WRECK;
    spawn_effect(4, 0, o->x, o->y, 0.0, 0, 0, 1.0);
    request_se(SE_BOSS_DEATH);
    // Ends the fight: bullets are purged, the scroll is unlocked, the boss counts as defeated and
    // the music stops.
    bullet_purge_timer = 16;
    start_screen_shake(60);
    scroll_unlock_direction = 0;
    boss_defeated = 1;
    scroll_unlock_pending = 1;
    boss_cleanup = 1;
    stop_music();
}

void enemy_area35_kind24(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW: set_up(o); break;
    case STATE_ACTIVE: run_alive(o); break;
    case STATE_DYING:
    case BOSS_BURSTING: run_death(o); break;
    default: break;
    }
}
