// The stationary gun enemies: emplacements and turrets that turn to the
// player's side and leave a wreck, the fourth set's emplacements that point
// along a fixed body angle, and the wall gun that hides in the wall and
// slides out while the alarm runs. Their guns are emplacement_guns.cpp's.
//
// Fields used:
//   wall gun (object)
//     phase      0 hidden, 1 sliding out, 2 out (its gun fires only then)
//     counter_a  frames of alarm counted toward coming out (160)
//     aux_d1/2   the hidden point, 64 px behind the wall
//     aux_d3/4   the out point (where the map placed it)
//   gun (part, read by the body)
//     aux_s1     the gun's burst clock (0 idle): the body turns, and the
//                wall gun goes back in, only between bursts
#include <cmath>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/player.h"

constexpr int16_t STATE_WRECK = 5;
constexpr int32_t WALL_GUN_HP = 80;
constexpr int32_t WALL_GUN_WARM_UP = 160;   // frames of alarm before it comes out
constexpr double WALL_GUN_RANGE = 960.0;    // from where the alarm was raised
constexpr double WALL_GUN_SLIDE = 4.0;
constexpr double WALL_GUN_DEPTH = 64.0;     // how far behind the wall it hides

struct EmplacementBody {
    int32_t hp;
    int16_t circles[3][3];         // radius, dx, dy; a radius of 0 ends the table
    double view_margin, cull_margin;
    int16_t half_width, up, down;  // body box, also the contact box
    int16_t y_shift;
    int32_t gun_kind;
    double gun_dx, gun_dy, gun_angle;  // the angle is the body's for the fourth set
    int32_t gun_image;
    uint8_t gun_in_list_b;
    int16_t wreck_frame;
    uint8_t medium_burst;
};

static const EmplacementBody EMPLACEMENT_SET1 = {
    204, {{34, 8, -1}, {12, -19, 38}, {12, 19, 38}}, 48, 96, 8, 16, 48, -32,
    10, -8, -8, 512, 0, 0, 4, 0};
static const EmplacementBody EMPLACEMENT_SET2 = {
    128, {{18, 0, 0}, {8, 0, 25}, {0, 0, 0}}, 32, 64, 8, 16, 32, -16,
    10, -4, 0, 0, 0, 1, 4, 0};
static const EmplacementBody TURRET_SET1 = {
    320, {{24, 5, -8}, {8, -16, -25}, {0, 0, 0}}, 32, 0, 8, 16, 32, 16,
    20, -4, 0, 0, 0, 0, 4, 0};
static const EmplacementBody TURRET_SET2 = {
    320, {{18, 0, 0}, {8, 0, -25}, {0, 0, 0}}, 32, 0, 8, 16, 32, 16,
    20, -4, 0, 0, 1, 1, 4, 0};
static const EmplacementBody GUN_POST_SET4 = {
    128, {{26, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 32, -1, 8, 16, 16, -15,
    6, 16, 0, 0, 0, 0, 1, 0};
static const EmplacementBody CANNON_POST_SET4 = {
    640, {{34, 0, 0}, {13, 35, 0}, {0, 0, 0}}, 48, -1, 8, 16, 16, -13,
    7, 26, 0, 0, 0, 0, 1, 1};
static const EmplacementBody WALL_GUN = {
    WALL_GUN_HP, {{19, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 32, 0, 8, 16, 32, 0,
    20, 8, 0, 0, 0, 0, 0, 0};

// HP, score, hit circles, margins and boxes of the table row.
static void set_up_body(ObjectRecord* o, const EmplacementBody& b)
{
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, b.hp);
    int n = 0;
    while (n < 3 && b.circles[n][0] > 0) n++;
    set_object_circles(o, b.circles, n);
    o->view_margin = b.view_margin;
    o->cull_margin = b.cull_margin;
    set_object_boxes(o, b.half_width, b.up, b.down, b.half_width, b.up, b.down);
    o->frame = 0;
}

// Attaches the gun at position 0 of its list; a full part pool removes the
// body (state 0) and gives false.
static bool attach_gun(ObjectRecord* o, const EmplacementBody& b, double angle)
{
    return attach_part_to_list(o, b.gun_in_list_b, 0, b.gun_kind, b.gun_dx, b.gun_dy, angle,
                               nullptr, b.gun_image) != nullptr;
}

static PartRecord* gun_of(ObjectRecord* o, uint8_t in_list_b)
{
    return part_in_list(o, in_list_b, 0, true);
}

// Destroyed: a burst when on screen, then a wreck that no longer runs or
// draws its gun (the gun's part is freed).
static void wreck_body(ObjectRecord* o, const EmplacementBody& b)
{
    if (!is_off_screen(o->parallax, o->x, o->y, o->view_margin)) {
        if (b.medium_burst) burst_explosion_medium(1, o->x, o->y);
        else burst_explosion(1, o->x, o->y);
    }
    o->state = STATE_WRECK;
    empty_part_list(o, b.gun_in_list_b);
    o->frame = b.wreck_frame;
    request_se(SE_ENEMY_DEATH1);
}

// Emplacements and turrets of the first two sets: they turn their sprite to
// the player's side, but only between bursts.
static void run_turning_emplacement(ObjectRecord* o, const EmplacementBody& b, bool may_turn)
{
    if (o->state == STATE_NEW) {
        set_up_body(o, b);
        o->y += b.y_shift;
        o->facing_row = player_x >= o->x ? 3 : 0;
        attach_gun(o, b, b.gun_angle);
    } else if (o->state == STATE_ACTIVE) {
        notice_player(o, 192, o->facing_row > 1 ? 0 : 512);
        if (may_turn) {
            PartRecord* gun = gun_of(o, b.gun_in_list_b);
            bool idle = !gun || gun->aux_s1 == 0;
            step_anim_direction(o, 0, idle ? 1 : 0);
        }
    } else if (o->state == STATE_DYING) {
        wreck_body(o, b);
    }
}

// The fourth set's emplacements point down (area 40: down and left) and are
// never culled before they were first seen.
static void run_fixed_emplacement(ObjectRecord* o, const EmplacementBody& b)
{
    if (o->state == STATE_NEW) {
        set_up_body(o, b);
        if (area_number == 40) {
            o->angle = 384;
            o->x += 16;
            o->y -= 16;
        } else {
            o->angle = 256;
            o->y += b.y_shift;
        }
        attach_gun(o, b, o->angle);
    } else if (o->state == STATE_ACTIVE) {
        notice_player(o, 256, o->angle);
        if (o->cull_margin < 0 && !is_off_screen(o->parallax, o->x, o->y, o->view_margin))
            o->cull_margin = o->view_margin * 8;
    } else if (o->state == STATE_DYING) {
        wreck_body(o, b);
    }
}

void enemy_set1_kind06(ObjectRecord* o)
{
    // In area 6 the emplacement keeps the side it faced at set-up.
    run_turning_emplacement(o, EMPLACEMENT_SET1, area_number != 6);
}
void enemy_set2_kind06(ObjectRecord* o) { run_turning_emplacement(o, EMPLACEMENT_SET2, true); }
void enemy_set1_kind16(ObjectRecord* o) { run_turning_emplacement(o, TURRET_SET1, true); }
void enemy_set2_kind16(ObjectRecord* o) { run_turning_emplacement(o, TURRET_SET2, true); }
void enemy_set4_kind05(ObjectRecord* o) { run_fixed_emplacement(o, GUN_POST_SET4); }
void enemy_set4_kind06(ObjectRecord* o) { run_fixed_emplacement(o, CANNON_POST_SET4); }

// The wall gun keeps its hidden point in aux_d1/aux_d2 and its out point in
// aux_d3/aux_d4; phase is 0 hidden, 1 sliding out, 2 out; counter_a counts
// the frames of alarm toward coming out.
static bool slide_toward(ObjectRecord* o, double x, double y)
{
    o->x = approach(o->x, WALL_GUN_SLIDE, x);
    o->y = approach(o->y, WALL_GUN_SLIDE, y);
    return o->x == x && o->y == y;
}

static void set_up_wall_gun(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->angle = wrap_angle(o->frame * 256);
    o->aux_d3 = o->x;
    o->aux_d4 = o->y;
    o->aux_d1 = rotate_x(o->x, -WALL_GUN_DEPTH, 0.0, o->angle);
    o->aux_d2 = rotate_y(o->y, -WALL_GUN_DEPTH, 0.0, o->angle);
    o->x = o->aux_d1;
    o->y = o->aux_d2;
    set_up_body(o, WALL_GUN);
    o->hit_mode = HIT_NEITHER;
    o->facing_row = o->x <= player_x ? 3 : 0;
    if (!attach_gun(o, WALL_GUN, o->angle)) return;
    o->counter_a = WALL_GUN_WARM_UP;
}

static void run_wall_gun_body(ObjectRecord* o)
{
    int16_t alarm = alarm_timer;
    if (o->phase == 0) {
        o->hit_mode = HIT_NEITHER;
        slide_toward(o, o->aux_d1, o->aux_d2);
        double distance = std::hypot(o->x - player_known_x, o->y - player_known_y);
        if (alarm > 0 && alarm_counter > 0 && distance < WALL_GUN_RANGE) {
            o->counter_a++;
            if (o->counter_a >= WALL_GUN_WARM_UP) {
                o->phase = 1;
                set_enemy_hp(o, WALL_GUN_HP);
            }
        }
    } else if (o->phase == 1) {
        o->hit_mode = HIT_TOUCH_AND_SHOT;
        if (slide_toward(o, o->aux_d3, o->aux_d4)) o->phase = 2;
    } else if (o->phase == 2) {
        notice_player(o, 256, o->angle);
    }
    if (o->phase > 0 && alarm == 0) {
        PartRecord* gun = gun_of(o, 0);
        if (!gun || gun->aux_s1 == 0) {
            // Back into the wall; the next alarm brings it out at once.
            o->phase = 0;
            o->counter_a = WALL_GUN_WARM_UP;
        }
    }
}

// Shot down, the wall gun is never removed: it retracts, and comes out again
// with full HP after a whole warm-up of alarm.
static void retract_wall_gun_body(ObjectRecord* o)
{
    if (o->phase > 0) request_se(SE_ENEMY_DEATH1);
    o->phase = 0;
    o->counter_a = 0;
    if (slide_toward(o, o->aux_d1, o->aux_d2)) {
        o->state = STATE_ACTIVE;
        o->hit_mode = HIT_NEITHER;
    }
}

void enemy_set2_kind18(ObjectRecord* o)
{
    if (o->state == STATE_NEW) set_up_wall_gun(o);
    else if (o->state == STATE_ACTIVE) run_wall_gun_body(o);
    else if (o->state == STATE_DYING) retract_wall_gun_body(o);
}
