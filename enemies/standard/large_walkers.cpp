// Large walkers (object kind 2 of every set): a heavy body on two
// three-segment legs that strides to a point beside the player, turns round
// slowly, carries its weapons, and falls as a burning wreck when destroyed.
//
// Fields used:
//   body (object)
//     phase      1 choosing its direction (at a stride's end, with both knees
//                straight), 0 walking on the way it chose
//     counter_a  image variants: the body's frame offset, 6 x the spawn
//                parameter
//     aux_s7     the walk's last direction (kept while not choosing)
//     aux_s4     ground angle of the walk: it turns only on level ground
//     aux_d0     move factor of the shared walk (0 at set-up)
//   parts (read by the body)
//     aux_s1     a weapon's command, 0 idle (the missile hatch launches on
//                10, 15 ... 30); the near leg root's stride pause
//     bend       the middle leg segments' knee bend (0 straight)
#include "enemies/standard/large_walkers.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "player/effects/bursts.h"
#include "player/missiles/missiles.h"
#include "player/player.h"

constexpr int16_t FRESH_ALERT = 1520;       // alert_timer above this: noticed within 80 frames
constexpr int32_t FRESH_ALERT_SPREAD = 360;
constexpr int32_t NOTICE_CONE = 192;
constexpr double ARRIVED = 16.0;            // close enough to the point it walks to
constexpr int32_t TURN_PERIOD = 5;          // one facing row every 5 frames
constexpr int16_t TURNING_LIFT = 96;        // body drawn this far above its box bottom mid-turn
constexpr double TILT_RATE = 1.6;
constexpr int32_t AREA_WITH_EXIT_LINE = 30;
constexpr double EXIT_WALKER_X = 2560.0;
constexpr double EXIT_PLAYER_X = 2400.0;
constexpr int32_t WRECK_SMOKE_PERIOD = 16;

struct WalkerMount {
    bool list_b;
    int32_t kind;
    double dx, dy, angle;
    int32_t image;
};

// One set's walker. Legs are attached first (list A, then list B), then the
// weapons in the order given.
struct LargeWalkerBuild {
    int32_t hp;
    HitCircle circles[5];
    int32_t circle_count;
    double leg_a[2], leg_b[2];  // lengths of the root and the middle segment
    WalkerMount weapons[3];
    int32_t weapon_count;
    double speed, calm_speed;   // walking speed alerted or aware, and unaware
    bool image_variant;         // the spawn parameter picks the body frames
    int32_t tilt_left_lo, tilt_left_hi, tilt_right_lo;  // body tilt arc (right ends at 64)
};

static const LargeWalkerBuild walker_builds[4] = {
    {2400,
     {{40, -16, -16}, {8, -8, -8}, {8, 8, 8}, {40, 8, 16}, {24, 41, -60}},
     5,
     {74, 86},
     {74, 86},
     {{true, 3, 47, -73, 0, 0}},
     1,
     3.8,
     1.9,
     true,
     0, 0, 0},
    {3600,
     {{36, 30, -37}, {22, -20, -31}, {22, 9, 1}},
     3,
     {64, 48},
     {64, 48},
     {{false, 3, -40, -27, 0, 0}, {false, 22, 22, -19, 160, 110}, {true, 3, 17, -65, 0, 1}},
     3,
     4.2,
     2.1,
     false,
     448, 576, 960},
    {3800,
     {{21, -69, -12}, {32, -22, -20}, {48, 15, -26}, {30, -38, -19}},
     4,
     {32, 51},
     {32, 51},
     {{false, 2, -65, -32, 512, 6}, {false, 2, -65, -32, 512, 7}},
     2,
     4.2,
     2.1,
     false,
     448, 640, 896},
    {5000,
     {{32, -31, -51}, {26, 28, -59}, {27, 0, 3}},
     3,
     {45, 60},
     {46, 60},
     {{true, 3, 30, -91, 0, 1}, {true, 3, 0, -56, 0, 0}},
     2,
     4.2,
     2.1,
     true,
     448, 576, 960},
};

// Set-0 variant: another weapon kind and leg kind.
constexpr int32_t SET0_VARIANT_WEAPON_KIND = 20;
constexpr int32_t SET0_VARIANT_WEAPON_IMAGE = 1;
constexpr int32_t SET0_VARIANT_LEG_KIND = 17;
constexpr int32_t SET3_VARIANT_GUN_IMAGE = 3;
constexpr int32_t LEG_KIND = 2;

PartRecord* large_walker_part(ObjectRecord* walker, bool list_b, int32_t position)
{
    PartRecord* part = part_in_list(walker, list_b, position, true);
    return part && part->state != STATE_FREE ? part : nullptr;
}

static int32_t command_of(ObjectRecord* walker, bool list_b, int32_t position)
{
    const PartRecord* part = large_walker_part(walker, list_b, position);
    return part ? part->aux_s1 : 0;
}

int32_t large_walker_aim_spread(int32_t slot, int16_t alert_timer)
{
    int32_t spread = (slot / 3 % 3 - 1) * 32 / 2 + (slot % 4) * 32 - 32;
    if (alert_timer > FRESH_ALERT) spread += FRESH_ALERT_SPREAD;
    return spread;
}

static bool faces_left(const ObjectRecord* o) { return o->facing_row <= 1; }
static bool mid_turn(const ObjectRecord* o) { return o->facing_row == 1 || o->facing_row == 2; }

// A leg of three segments in one list, starting at the list's rest angle.
static void attach_leg(ObjectRecord* o, bool list_b, int32_t kind, const double length[2])
{
    double angle = list_b ? 768.0 : 256.0;
    PartRecord* parent = nullptr;
    for (int32_t segment = 0; segment < 3; segment++) {
        double dx = segment == 0 ? 0.0 : length[segment - 1];
        parent = attach_part_to_list(o, list_b, segment, kind, dx, 0.0, angle, parent, segment);
    }
}

static void attach_weapon(ObjectRecord* o, int32_t position, const WalkerMount& w,
                          int32_t kind, int32_t image)
{
    attach_part_to_list(o, w.list_b, position, kind, w.dx, w.dy, w.angle, nullptr, image);
}

static void set_up_walker(ObjectRecord* o, int32_t set)
{
    const LargeWalkerBuild& s = walker_builds[set];
    o->state = STATE_ACTIVE;
    o->view_margin = 96.0;
    o->cull_margin = 192.0;
    set_enemy_hp(o, s.hp);
    for (int32_t k = 0; k < OBJECT_HIT_CIRCLES; k++) o->hit_r[k] = -1;
    set_hit_circles(o, s.circles, s.circle_count);
    o->push_factor = 0.0;
    o->aux_d0 = 0.0;
    set_object_boxes(o, 8, 16, 32, 24, 16, 32);
    o->stance_width = 8;
    o->y = o->y + 16 - 32;

    int16_t parameter = o->frame;
    if (s.image_variant) o->counter_a = 6 * parameter;
    o->frame = 0;
    face_player(o);

    bool variant = parameter != 0;
    int32_t leg_kind = set == 0 && variant ? SET0_VARIANT_LEG_KIND : LEG_KIND;
    attach_leg(o, false, leg_kind, s.leg_a);
    attach_leg(o, true, leg_kind, s.leg_b);
    int32_t next[2] = {WALKER_WEAPON_FIRST, WALKER_WEAPON_FIRST};
    for (int32_t n = 0; n < s.weapon_count; n++) {
        const WalkerMount& w = s.weapons[n];
        int32_t kind = w.kind, image = w.image;
        if (set == 0 && variant) {
            kind = SET0_VARIANT_WEAPON_KIND;
            image = SET0_VARIANT_WEAPON_IMAGE;
        }
        if (set == 3 && variant && w.image == 0) image = SET3_VARIANT_GUN_IMAGE;
        attach_weapon(o, next[w.list_b]++, w, kind, image);
    }

    if (set != 0) {
        o->angle_f = 0.0;
        o->angle = 0;
    }
    o->phase = 1;
}

// A weapon that keeps the walker from turning (and, on a choosing frame,
// from walking) while its command runs.
static bool weapons_busy(ObjectRecord* o, int32_t set)
{
    const int32_t w = WALKER_WEAPON_FIRST;
    switch (set) {
    case 0: return command_of(o, true, w) > 0;
    case 1: return command_of(o, false, w) > 0 || command_of(o, true, w) > 0;
    case 2: return command_of(o, false, w) > 0;
    default: return command_of(o, true, w) > 0 || command_of(o, true, w + 1) > 0;
    }
}

static void choose_direction(ObjectRecord* o, double aim_x)
{
    if (o->alert_timer > FRESH_ALERT) {
        o->known_x = player_x;
        o->known_y = player_y;
        face_x(aim_x, o);
        if (std::fabs(o->x - aim_x) <= ARRIVED) o->dir_x = 0;
    } else if (notice_timer_state(o) == 1) {
        o->dir_x = o->known_x < o->x ? -1 : 1;
        if (std::fabs(o->x - o->known_x) <= ARRIVED) o->dir_x = 0;
    }
    // With the player behind it, it keeps walking forward while it turns.
    if (faces_left(o) && player_x > o->x) o->dir_x = -1;
    if (!faces_left(o) && player_x < o->x) o->dir_x = 1;
    if (o->dir_x != 0) o->phase = 0;
}

static bool hatch_launches(int32_t command)
{
    return command >= 10 && command <= 30 && command % 5 == 0;
}

static void launch_missiles(ObjectRecord* o, int32_t set)
{
    int32_t command = command_of(o, true, WALKER_WEAPON_FIRST);
    if (!hatch_launches(command)) return;
    double y = o->y + o->leg_dy;
    if (set == 1) {
        int32_t k = (command - 10) / 5;
        if (o->frame == 0) {
            spawn_missile(0, o->slot, rotate_x(o->x, 2, -66, o->angle),
                          rotate_y(y, 2, -66, o->angle), (18 + k) * 32);
        } else if (o->frame == 5) {
            spawn_missile(0, o->slot, rotate_x(o->x, -2, -66, o->angle),
                          rotate_y(y, -2, -66, o->angle), (30 - k) * 32);
        }
    } else if (set == 3 && (o->frame % 6 == 0 || o->frame % 6 == 5)) {
        spawn_missile(4, o->slot, rotate_x(o->x, 0, -84, o->angle), rotate_y(y, 0, -84, o->angle),
                      768);
    }
}

// Set 2: the body orders the gun's single shots while the beam emitter rests.
static void order_gun_shot(ObjectRecord* o)
{
    if (command_of(o, false, WALKER_WEAPON_FIRST) != 0) {
        o->fire_timer = 0;
        return;
    }
    PartRecord* gun = large_walker_part(o, false, WALKER_WEAPON_FIRST + 1);
    if (o->fire_timer % scale_by_difficulty(1, 40, 0) == 0 && object_ready_to_fire(40, 1, o) &&
        gun && gun->aux_s1 == 0)
        gun->aux_s1 = 1;
}

// Sets 1-3 lean the body toward the player while the weapons rest.
static void tilt_toward_player(ObjectRecord* o, int32_t set, bool busy)
{
    const LargeWalkerBuild& s = walker_builds[set];
    if (!busy) {
        double rx = o->x, ry = o->y + o->leg_dy;
        if (set == 2) {
            rx = rotate_x(o->x, 0, -32, o->angle);
            ry = rotate_y(ry, 0, -32, o->angle);
        }
        double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
        double a = angle_to(rx, ry, tx, ty);
        if (faces_left(o)) {
            a = clamp_angle(a, 0, (int16_t)s.tilt_left_lo, (int16_t)s.tilt_left_hi);
            if (tx > o->x) a = 512;
            a += 512;
        } else {
            a = clamp_angle(a, 0, (int16_t)s.tilt_right_lo, 64);
            if (tx < o->x) a = 0;
        }
        o->angle_f = turn_towards(a, o->angle_f, TILT_RATE);
    }
    o->angle = (int16_t)o->angle_f;
    if (mid_turn(o)) {
        o->angle = 0;
        o->angle_f = 0.0;
    }
}

static void run_walker(ObjectRecord* o, int32_t set)
{
    const LargeWalkerBuild& s = walker_builds[set];
    if (set == 2 && area_number == AREA_WITH_EXIT_LINE && o->x <= EXIT_WALKER_X &&
        player_hit_circle_x(0) > EXIT_PLAYER_X) {
        o->state = STATE_FREE;
        return;
    }
    double start_x = o->x;
    int16_t start_dir = o->dir_x;

    int32_t spread = large_walker_aim_spread(o->slot, o->alert_timer);
    double aim_x = clamp_x_to_screen(2 * o->map_half_w, 0, o->x, spread);
    notice_player(o, NOTICE_CONE, faces_left(o) ? 512 : 0);

    bool choosing = o->phase == 1;
    if (choosing) choose_direction(o, aim_x);
    else o->dir_x = o->aux_s7;

    destroy_touching_objects(o, -1);
    double speed = o->awareness == AWARE_UNAWARE ? s.calm_speed : s.speed;
    speed += (o->slot % 3 - 1) * 0.4;

    // Stride pause of the near leg, and both knees straight: choose again.
    PartRecord* root = large_walker_part(o, true, WALKER_LEG_ROOT);
    if (root && root->aux_s1 > 0) {
        speed = 0.0;
        if (root->aux_s1 == 1) o->phase = 1;
    }
    PartRecord* knee_a = large_walker_part(o, false, WALKER_LEG_MIDDLE);
    PartRecord* knee_b = large_walker_part(o, true, WALKER_LEG_MIDDLE);
    if ((!knee_a || knee_a->bend == 0) && (!knee_b || knee_b->bend == 0)) o->phase = 1;

    bool busy = weapons_busy(o, set);
    step_anim_direction6(o, 0, !busy && o->aux_s4 == 0 ? 1 : 0, TURN_PERIOD);
    if (s.image_variant) o->frame = (int16_t)(o->frame + o->counter_a);

    if (busy && choosing) speed = 0.0;
    if (set == 0 && mid_turn(o)) speed = 0.0;
    if (o->no_push == 1) o->dir_x = start_dir;
    walk_with_map_collision(o, WALK_GROUP_LARGE, start_dir, 8, WALK_FREE, WALK_SOLID_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, speed, 0.0);

    if (mid_turn(o)) {
        o->body_dy = (int16_t)(o->map_down - TURNING_LIFT);
    } else {
        o->leg_dy = o->body_dy;
        o->body_dy = 0;
    }

    if (set == 1 || set == 3) launch_missiles(o, set);
    if (set == 2) order_gun_shot(o);
    if (set == 0) o->angle = 0;
    else tilt_toward_player(o, set, busy);
    o->push_extra = o->x - start_x;
}

static void start_falling(ObjectRecord* o)
{
    start_falling_wreck(o, 4);
    o->y += o->body_dy;
    o->body_dy = 0;
    o->leg_dy = 0;
    set_anim_rows_by_facing(o);
    burst_explosion_medium(1, o->x, o->y);
}

static void fall_burning(ObjectRecord* o)
{
    bool was_airborne = o->airborne != 0;
    fall_as_wreck(0, o);
    if (was_airborne && !o->airborne) {
        burst_explosion_medium(1, o->x, o->y);
        o->state = STATE_FREE;
        return;
    }
    if (o->airborne && o->ticks % WRECK_SMOKE_PERIOD == 0) burst_explosion(0, o->x, o->y);
}

static void large_walker(ObjectRecord* o, int32_t set)
{
    switch (o->state) {
    case STATE_NEW: set_up_walker(o, set); break;
    case STATE_ACTIVE: run_walker(o, set); break;
    case STATE_DYING: start_falling(o); break;
    case 4: fall_burning(o); break;
    default: break;
    }
}

void enemy_set1_kind02(ObjectRecord* record) { large_walker(record, 0); }
void enemy_set2_kind02(ObjectRecord* record) { large_walker(record, 1); }
void enemy_set3_kind02(ObjectRecord* record) { large_walker(record, 2); }
void enemy_set4_kind02(ObjectRecord* record) { large_walker(record, 3); }
