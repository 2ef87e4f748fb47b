// The second form of the train boss: a walking machine on two jointed legs
// with a gun and two missile launchers, released by the burst of the first
// form beside the area 19 train. It leaps out, lands, and then walks to and
// fro in a fixed pattern of four steps; its weapons fire while it stands.
// Its destruction ends area 19.
//
// The boss walks beside the moving train: the ride's velocity is added to
// its x speed for the walk and taken off again at the end of the frame.
//
// Fields used:
//   counter_a  the pattern step: -1 before landing, then 0-3 (the parts
//              read it through train_boss2_pattern_step)
//   counter_b  frames in the step
//   counter_c  1 while the landing squat runs
//   step       1 once it has walked right (the walk left then lasts 60
//              frames instead of 90)
//   phase      1 only before the first active frame
//   timer      the landing squat
//   aux_d1     how far the wreck has fallen
//   aux_d0     0 at set-up: the walk starts from a standstill
//   aux_s7     the shared walk's last walking direction, taken up again
//              every frame it is not pushed
//   aux_s4     the wreck's tilt target (the walk's ground angle before)
#include "core/dispatch_stage2.h"

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/view.h"
#include "enemies/stage2/train_boss2.h"
#include "enemies/stage2/trains.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/shake.h"

constexpr int32_t BOSS_HP = 18400;
constexpr double LEAP_SPEED = -6.4;
constexpr int16_t SQUAT_DEPTH = 64;
constexpr int16_t SQUAT_STEP = 4;
constexpr int32_t LANDING_SHAKE = 16;
constexpr int16_t WRECK_TILT = 832;
constexpr int32_t WRECK_BURST_TICKS = 12;
constexpr int32_t EFFECT_RING = 4;

constexpr int32_t LEG_KIND = 27;
constexpr int32_t LAUNCHER_KIND = 28;
constexpr int32_t SECOND_LAUNCHER_KIND = 29;
constexpr int32_t GUN_KIND = 30;

int32_t train_boss2_pattern_step(const ObjectRecord* body) { return body->counter_a; }

// Legs, gun and launchers; false when the part pool ran out (the body is
// then freed).
static bool attach_boss_parts(ObjectRecord* o)
{
    PartRecord* root_a = attach_part_to_list_a(1, LEG_KIND, o, 0, 0, 256, nullptr, 0);
    PartRecord* middle_a = root_a ? attach_part_to_list_a(0, LEG_KIND, o, 56, 0, 256, root_a, 1)
                                  : nullptr;
    PartRecord* foot_a = middle_a ? attach_part_to_list_a(2, LEG_KIND, o, 92, 0, 256, middle_a, 2)
                                  : nullptr;
    if (!foot_a) {
        abandon_set_up(o);
        return false;
    }
    struct Mount {
        int32_t slot, kind;
        double x, y, angle;
        int32_t parent_slot;   // list-B slot of the parent, -1 none
        int32_t image;
    };
    static const Mount mounts[7] = {
        {0, GUN_KIND, -61, -12, 0, -1, 0},     {2, LEG_KIND, 0, 0, 768, -1, 0},
        {1, LEG_KIND, 56, 0, 768, 2, 1},       {3, LEG_KIND, 92, 0, 768, 1, 2},
        {4, LAUNCHER_KIND, 0, -61, 256, -1, 0}, {5, LAUNCHER_KIND, 56, 0, 0, 4, 1},
        {6, SECOND_LAUNCHER_KIND, 0, -61, 256, -1, 0},
    };
    for (const Mount& m : mounts) {
        PartRecord* parent = m.parent_slot >= 0 ? &part_pool[o->list_b[m.parent_slot]] : nullptr;
        if (attach_part_to_list_b(m.slot, m.kind, o, m.x, m.y, m.angle, parent, m.image) < 0) {
            abandon_set_up(o);
            return false;
        }
    }
    return true;
}

static void set_up_boss(ObjectRecord* o)
{
    static const int16_t circles[2][3] = {{56, -27, -34}, {18, -92, -7}};
    o->view_margin = 128.0;
    o->cull_margin = -1.0;
    set_enemy_hp(o, BOSS_HP);
    set_object_circles(o, circles, 2);
    set_object_boxes(o, 8, 16, 32, 24, 16, 32);
    o->stance_width = 8;
    o->push_factor = 0.0;
    o->vx = 0.0;
    o->vy = LEAP_SPEED;
    o->aux_d0 = 0.0;
    face_player(o);
    o->state = STATE_ACTIVE;
    if (!attach_boss_parts(o)) return;
    o->facing_row = 3;
    o->vx = -ride_vx;
    o->step = 0;
    o->phase = 1;
    o->counter_a = -1;
    o->counter_b = 0;
    o->counter_c = 0;
    show_boss_hp_bar(o);
}

// The four steps of the walking pattern: direction, speed and length.
static double run_pattern(ObjectRecord* o)
{
    struct Step {
        int16_t dir;      // 0 keeps the direction
        double speed;
        int32_t length;
    };
    static const Step steps[4] = {{-1, 3.2, 90}, {0, 0.0, 320}, {1, 1.6, 120}, {0, 0.0, 360}};
    o->counter_b++;
    if (o->counter_a < 0 || o->counter_a > 3) return 0.0;
    const Step& s = steps[o->counter_a];
    int32_t length = s.length;
    if (o->counter_a == 0 && o->step == 1) length = 60;
    if (o->counter_a == 2) o->step = 1;
    if (s.dir != 0) o->dir_x = s.dir;
    if (o->counter_b > length) {
        o->counter_a = (o->counter_a + 1) % 4;
        o->counter_b = 0;
    }
    return s.speed;
}

static void squat_after_landing(ObjectRecord* o)
{
    if (!o->airborne && o->was_airborne) {
        start_screen_shake(LANDING_SHAKE);
        o->counter_c = 1;
    }
    if (o->counter_c == 1) {
        o->timer = approach_short(SQUAT_STEP, o->timer, SQUAT_DEPTH);
        if (o->timer >= SQUAT_DEPTH) {
            o->counter_a = 0;
            o->counter_b = 0;
            o->counter_c = 0;
        }
    } else {
        o->timer = approach_short(1, o->timer, 0);
    }
}

static void walk_pattern(ObjectRecord* o)
{
    o->vx += ride_vx;
    double start_x = o->x;
    alert_to_player(o);
    int16_t start_dir = o->dir_x;
    if (o->phase == 1) {
        o->dir_x = 1;
        o->phase = 0;
    } else if (!o->no_push) {
        o->dir_x = o->aux_s7;
    }
    double speed = 0.0;
    if (o->airborne) o->dir_x = 1;
    else speed = run_pattern(o);
    walk_with_map_collision(o, WALK_GROUP_LARGE, start_dir, 0, WALK_FREE, WALK_ANY_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, speed, 0.0);
    squat_after_landing(o);
    o->push_extra = o->x - start_x;
    o->leg_dy = o->body_dy;
    o->body_dy = 0;
    o->vx -= ride_vx;
    o->angle = 0;
}

static void start_wreck(ObjectRecord* o)
{
    o->vy = 0.0;
    o->cull_margin = -1.0;
    o->aux_d1 = 0.0;
    o->map_down = 0;
    o->y += o->body_dy;
    o->body_dy = 0;
    o->leg_dy = 0;
    o->ticks = 0;
    o->airborne = 1;
    o->aux_s4 = WRECK_TILT;
    burst_explosion_large(1, 1, o->x, o->y);
    o->state = 4;
}

// The boss-end of area 19 once the wreck lies on the ground.
static void end_area(ObjectRecord* o)
{
    burst_explosion_large(1, 1, o->x, scroll_limit_bottom + 32.0);
    spawn_effect(EFFECT_RING, 0, o->x, o->y, 0.0, 0, 0, 1.0);
    o->state = STATE_FREE;
    request_se(SE_BOSS_DEATH);
    start_screen_shake(60);
    boss_defeated = 1;
    scroll_unlock_pending = 1;
    boss_cleanup = 1;
    bullet_purge_timer = 16;
    scroll_unlock_direction = -1;
    stop_music();
}

static void fall_as_boss_wreck(ObjectRecord* o)
{
    o->x += ride_vx / 2.0;
    o->aux_d1 += o->vy;
    uint8_t was_airborne = o->airborne;
    fall_as_wreck(1, o);
    if (was_airborne && !o->airborne) {
        end_area(o);
    } else if (!is_off_screen(1, o->x, o->y, o->view_margin) &&
               o->ticks % WRECK_BURST_TICKS == 0) {
        burst_explosion_medium(0, o->x, o->y + o->body_dy);
    }
}

void enemy_area19_kind26(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up_boss(o);
        return;
    case STATE_ACTIVE:
        walk_pattern(o);
        break;
    case STATE_DYING:
        start_wreck(o);
        break;
    case 4:
        fall_as_boss_wreck(o);
        break;
    default:
        break;
    }
    show_boss_hp_bar(o);
}
