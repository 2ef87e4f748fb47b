// The stage-1 boss mech's body (area 11; the same routine runs the copy met
// in area 40): it walks toward the player and keeps its distance, dashes at
// the player, has its gun arm fire bursts and its pod launch missile
// volleys, and raises its shield arm when the player gets behind it.
// Destroyed, it falls as a wreck and lies burning for 64 frames; in area 11
// that ends the area.
//
// Fields used (see also area11_mech.h):
//   mech (object)
//     step       0 walking, 1 about to dash, 2 start the dash
//     phase      frames after a dash in which no dash may start (80); on
//                the ground as a wreck, the frames it has lain there
//     counter_a  busy value: gun arm order x 10 + missile pod order
//     counter_b  1 while the shield arm is not at rest
//     aux_d0     the walk's move factor, set to 1 as a dash starts
//     walk_flag  [0] dashing, [1] the request to end the dash
//   arm parts (read and ordered by the mech)
//     aux_s1     the part's order: the pod's 1 starts a missile volley, the
//                shield arm's 1 raises it (0 lowers it)
#include "core/dispatch_stage1.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/enemy_walker_bosses.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage1/area11_mech.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"

constexpr int32_t PART_LEG = 24;
constexpr int32_t PART_GUN = 25;
constexpr int32_t PART_SHIELD = 26;
constexpr int32_t PART_POD = 27;
constexpr int32_t PART_SHOULDER = 29;
constexpr int32_t PART_JET = 22;
constexpr int32_t PART_DASH = 23;

constexpr int32_t MECH_AREA = 11;           // the copy in area 40 ends nothing by itself
constexpr int16_t FRESH_ALERT = 1521;       // alert_timer from here: noticed within 80 frames
constexpr double STANDOFF = 280.0;
constexpr double GUARD_STANDOFF = 340.0;    // while the shield arm is up
constexpr double DASH_STANDOFF = 48.0;
constexpr double STOP_DISTANCE = 16.0;
constexpr int32_t VIEW_CONE = 192;
constexpr double WALK_SPEED = 2.8;
constexpr double DASH_SPEED = 4.8;          // + 0.6 per difficulty step
constexpr double DASH_KICK = 1.6;
constexpr double JUMP_SPEED = 8.0;
constexpr double NO_JUMP = 0.1;
constexpr int32_t DASH_REST = 80;
constexpr int32_t ATTACK_CLOCK = 300;
constexpr double LOW_PLAYER_Y = 480.0;      // below it the mech dashes more often
constexpr int32_t WRECK_SMOKE_AIR = 8;
constexpr int32_t WRECK_SMOKE_GROUND = 12;
constexpr int32_t WRECK_LIES = 64;

enum MechStep : int16_t { MECH_WALK = 0, MECH_PREPARE_DASH = 1, MECH_START_DASH = 2 };

PartRecord* mech_part(ObjectRecord* mech, bool list_b, int32_t position)
{
    if (!mech || position < 0) return nullptr;
    int16_t count = list_b ? mech->list_b_count : mech->list_a_count;
    if (position >= count) return nullptr;
    int16_t index = list_b ? mech->list_b[position] : mech->list_a[position];
    if (index < 0 || index >= PART_POOL_SIZE) return nullptr;
    PartRecord* part = &part_pool[index];
    return part->owner == mech ? part : nullptr;
}

static int16_t order_of(ObjectRecord* o, bool list_b, int32_t position)
{
    PartRecord* part = mech_part(o, list_b, position);
    return part ? part->aux_s1 : 0;
}

static bool is_dashing(const ObjectRecord* o) { return o->walk_flag[0] == 1; }

// ---- Set-up ---------------------------------------------------------------------

struct MechPart {
    bool list_b;
    int32_t position;
    int32_t kind;
    double dx, dy;
    double angle;
    int32_t parent_position;   // in list B; -1 none
    int32_t image;
};

static const MechPart mech_parts[8] = {
    {false, MECH_A_BACK_LEG, PART_LEG, 0, 16, 256, -1, 0},
    {false, MECH_A_SHOULDER, PART_SHOULDER, 8, -32, 0, -1, 0},
    {false, MECH_A_SHIELD, PART_SHIELD, 8, 0, 0, -1, 0},
    {false, MECH_A_JET, PART_JET, 28, -4, 160, -1, 210},
    {true, MECH_B_FRONT_LEG, PART_LEG, 0, 16, 768, -1, 0},
    {true, MECH_B_GUN, PART_GUN, 8, -16, 0, -1, 0},
    {true, MECH_B_POD, PART_POD, 0, 16, 0, MECH_B_GUN, 0},
    {true, MECH_B_DASH, PART_DASH, 24, 78, 0, MECH_B_FRONT_LEG, 100},
};

static void set_up_mech(ObjectRecord* o)
{
    static const int16_t circles[4][3] = {{41, 0, -8}, {23, 0, 31}, {12, 0, 51}, {25, 0, 54}};
    set_up_walking_boss_body(o, MECH_HP, circles, 4, 80.0, 2, 16, 79, 28);
    for (const MechPart& p : mech_parts) {
        PartRecord* parent =
            p.parent_position >= 0 ? mech_part(o, true, p.parent_position) : nullptr;
        if (!attach_part_to_list(o, p.list_b, p.position, p.kind, p.dx, p.dy, p.angle, parent,
                                 p.image)) {
            abandon_set_up(o);
            return;
        }
    }
    spawn_info_indicator(INFO_TARGET, 0.0, 0.0, 0, o, nullptr, 0, 0);
    o->swap_parts = 1;
    music_request = 0;
    show_boss_hp_bar(o);
}

// ---- Walking ----------------------------------------------------------------------

static double standoff(ObjectRecord* o)
{
    if (!is_dashing(o) && o->step == MECH_WALK) {
        if (notice_timer_state(o) != 0) return 0.0;
        return o->counter_b == 1 ? GUARD_STANDOFF : STANDOFF;
    }
    return o->alert_timer >= FRESH_ALERT ? DASH_STANDOFF : 0.0;
}

static int16_t toward(double from, double to) { return from <= to ? 1 : -1; }

static void choose_direction(ObjectRecord* o, double aim_x, bool was_dashing)
{
    if (o->alert_timer >= 1 && o->alert_timer < FRESH_ALERT) {
        o->dir_x = std::fabs(o->x - o->known_x) <= STOP_DISTANCE ? 0 : toward(o->x, o->known_x);
        return;
    }
    if (o->alert_timer < FRESH_ALERT) return;
    if (o->step < MECH_START_DASH || o->phase > 0) {
        o->known_x = player_x;
        o->known_y = player_y;
        face_x(aim_x, o);
        if (std::fabs(o->x - aim_x) <= STOP_DISTANCE) o->dir_x = 0;
        if (o->step == MECH_PREPARE_DASH) {
            o->dir_x = 0;
            o->walk_flag[1] = 0;
        }
        return;
    }
    if (!was_dashing) face_x(o->known_x, o);
    if (o->dir_x != toward(o->x, o->known_x)) return;
    if (!was_dashing) o->walk_flag[1] = 0;
    o->walk_flag[0] = 1;
    o->step = MECH_WALK;
    o->aux_d0 = 1.0;
    if (o->vx * o->dir_x < 0.0) o->vx = DASH_KICK * o->dir_x;
}

static void order_shield(ObjectRecord* o)
{
    PartRecord* shield = mech_part(o, false, MECH_A_SHIELD);
    if (!is_dashing(o) && o->step == MECH_WALK) {
        bool arms_idle = order_of(o, true, MECH_B_GUN) == 0 && order_of(o, true, MECH_B_POD) == 0;
        if (shield) {
            if (arms_idle && object_faces_player(o, 0)) {
                if (shield->aux_s1 == 0) shield->aux_s1 = 1;
            } else if (shield->aux_s1 > 0) {
                shield->aux_s1 = 0;
            }
        }
    }
    if (is_dashing(o) && shield && shield->aux_s1 > 0) shield->aux_s1 = 0;
    if (o->step == MECH_PREPARE_DASH && o->counter_a == 0 && o->facing_row % 3 == 0) {
        o->step = MECH_START_DASH;
        face_x(o->known_x, o);
        o->walk_flag[1] = 0;
    }
}

// Every 300 frames: a dash (more likely while the player is low on the map)
// or a missile volley, retried every frame while the pod is busy.
static void run_attack_clock(ObjectRecord* o)
{
    if (o->fire_timer == ATTACK_CLOCK) {
        bool dash = player_hit_circle_y(0) <= LOW_PLAYER_Y ? game_rand() % 3 == 0
                                                            : game_rand() % 4 >= 1;
        PartRecord* pod = mech_part(o, true, MECH_B_POD);
        if (dash) {
            o->step = MECH_PREPARE_DASH;
            o->fire_timer = 0;
        } else if (o->step == MECH_WALK && pod && pod->aux_s1 == 0) {
            pod->aux_s1 = 1;
            o->fire_timer = 0;
        } else {
            o->fire_timer--;
        }
    }
    if (o->fire_timer > ATTACK_CLOCK) o->fire_timer = 0;
}

static void walk_mech(ObjectRecord* o)
{
    if (o->phase > 0) o->phase--;
    int16_t start_dir = o->dir_x;
    bool was_dashing = is_dashing(o);

    double aim_x = clamp_x_to_screen(0.0, 0, o->x, standoff(o));
    notice_player(o, VIEW_CONE, o->facing_row <= 1 ? 512 : 0);
    choose_direction(o, aim_x, was_dashing);

    step_anim_direction6(o, 0, 1, 3);
    if (o->no_push) o->dir_x = start_dir;
    if (o->dir_x != start_dir || o->airborne || o->dir_x == 0) o->walk_flag[1] = 1;

    bool busy = o->counter_a > 0;
    double speed = is_dashing(o) ? DASH_SPEED + 0.6 * difficulty : WALK_SPEED;
    if (busy || o->step == MECH_PREPARE_DASH) speed = 0.0;
    double jump = busy ? NO_JUMP : JUMP_SPEED;
    if (order_of(o, true, MECH_B_GUN) != 0 || order_of(o, true, MECH_B_POD) != 0) jump = NO_JUMP;
    walk_with_map_collision(o, WALK_GROUP_SMALL, start_dir, 0, o->walk_flag[0], WALK_ANY_GROUND,
                            WALK_ON_FLOOR, WALK_NO_TURN, speed, jump);
    if (o->dir_x != start_dir) o->walk_flag[1] = 1;
    if (was_dashing && !is_dashing(o)) o->phase = DASH_REST;

    if (o->waiting) return;
    order_shield(o);
    run_attack_clock(o);

    PartRecord* shield = mech_part(o, false, MECH_A_SHIELD);
    o->counter_a = order_of(o, true, MECH_B_GUN) * 10 + order_of(o, true, MECH_B_POD);
    bool shield_rests = shield && shield->aux_s1 == 0 && (shield->image == 1 || shield->image == 9);
    o->counter_b = shield_rests ? 0 : 1;
    show_boss_hp_bar(o);
}

// ---- Destruction --------------------------------------------------------------------

static void destroy_mech(ObjectRecord* o)
{
    break_walking_boss(o, MECH_WRECK);
    stop_se(SE_DASH_LOOP);
    show_boss_hp_bar(o);
}

static void lie_as_wreck(ObjectRecord* o)
{
    fall_as_wreck(1, o);
    if (o->airborne) {
        o->phase = 0;
        if (o->ticks % WRECK_SMOKE_AIR == 0)
            spawn_effect(1, 1, o->x, o->y, 0.0, 0, game_rand() % 1024, 1.0);
    } else {
        o->phase++;
        if (o->phase % WRECK_SMOKE_GROUND == 0) {
            double ex = o->x + game_rand() % 41 - 20;
            double ey = o->y + game_rand() % 41 - 20;
            spawn_effect(1, 1, ex, ey, 0.0, 0, 0, 1.0);
        }
        if (o->phase >= WRECK_LIES) {
            burst_explosion_medium(1, o->x, o->y);
            o->state = STATE_FREE;
            if (area_number == MECH_AREA) {
                scroll_unlock_direction = 0;
                boss_defeated = 1;
                scroll_unlock_pending = 1;
                boss_cleanup = 1;
                stop_music();
            }
        }
    }
    show_boss_hp_bar(o);
}

void enemy_area11_kind24(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW: set_up_mech(o); break;
    case STATE_ACTIVE: walk_mech(o); break;
    case STATE_DYING: destroy_mech(o); break;
    case MECH_WRECK: lie_as_wreck(o); break;
    default: break;
    }
}
