// Area 39: the walking war machine. It keeps its distance from the player on
// the right of the arena (520 or 440 pixels, switching every 900 frames),
// pausing 8 frames a stride, and leans toward the player. Its body cannot be
// hurt: the weak point on its back holds its life, and when that goes the
// machine collapses, falls and lies as a wreck. Once the wreck is down the
// boss raises the end of the fight: the way opens (and the area clears) when
// no counted object is left.
//
// Fields used:
// Body (object kind 24): phase the retarget flag (1 takes a new walking
// target this frame); counter_c the mortar's busy word, written by the mortar;
// body_dy the height above the feet, rebuilt by the legs every frame;
// aux_s7 the walk direction the shared walk last settled on (kept between
// retargets); aux_d0 the shared walk's move factor (0 at set-up).
// Legs read: the near hip's aux_s1 the stride pause (speed 0; 1 retargets),
// the knees' bend the stride count (both 0: retarget).
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/frame.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/view.h"
#include "enemies/stage4/area39.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr double WALK_SPEED = 3.3;
constexpr double NEAR_EDGE_X = 544.0;   // the player this far right: walk up to them
constexpr double LEFTMOST_TARGET = 448.0;
constexpr double WRECK_LIFT = 0.04800000041723251;   // 0.048 in single precision

struct PartSlot {
    bool list_b;
    int32_t position;
    int32_t kind;
    double dx, dy, angle;
    int32_t parent;   // index into this table, -1 the body
    int32_t image;
};

// In attachment order; offsets are from the parent part, else the body.
static const PartSlot PARTS[] = {
    {false, 0, AREA39_PART_ARM, 20, -96, 256, -1, 0},
    {false, 2, AREA39_PART_ARM, 65, 0, 512, 0, 1},
    {false, 1, AREA39_PART_LAUNCHER, 160, -50, 512, 1, 0},
    {false, 3, AREA39_PART_LEG, 0, 0, 256, -1, 0},
    {false, 4, AREA39_PART_LEG, 108, 0, 256, 3, 1},
    {false, 5, AREA39_PART_LEG, 116, 0, 256, 4, 2},
    {false, 6, AREA39_PART_TOE, 39, 33, 0, 5, 0},
    {false, 7, AREA39_PART_TOE, 39, -39, 0, 5, 1},
    {false, 8, AREA39_PART_WEAK_POINT, -59, -112, 0, -1, 0},
    {false, 9, AREA39_PART_LIGHTS, -59, -112, 0, -1, 0},
    {true, 0, AREA39_PART_LEG, 0, 0, 768, -1, 0},
    {true, 1, AREA39_PART_LEG, 108, 0, 768, 10, 1},
    {true, 2, AREA39_PART_LEG, 116, 0, 768, 11, 2},
    {true, 3, AREA39_PART_TOE, 39, 33, 0, 12, 0},
    {true, 4, AREA39_PART_TOE, 39, -39, 0, 12, 1},
    {true, 5, AREA39_PART_ARM, 20, -96, 256, -1, 0},
    {true, 6, AREA39_PART_MORTAR, -39, -11, 512, 15, 0},
    {true, 8, AREA39_PART_ARM, 65, 0, 512, 15, 1},
    {true, 7, AREA39_PART_LAUNCHER, 160, -50, 512, 17, 0},
    {true, 9, AREA39_PART_SHOULDER_GUN, 0, 0, 512, 15, 0},
};
constexpr int32_t PART_TOTAL = sizeof PARTS / sizeof PARTS[0];

// False when the part pool ran out: the body and the parts it took are freed.
static bool attach_boss_parts(ObjectRecord* o)
{
    PartRecord* made[PART_TOTAL] = {};
    for (int32_t i = 0; i < PART_TOTAL; i++) {
        const PartSlot& s = PARTS[i];
        PartRecord* parent = s.parent >= 0 ? made[s.parent] : nullptr;
        made[i] = attach_part_to_list(o, s.list_b, s.position, s.kind, s.dx, s.dy, s.angle,
                                      parent, s.image);
        if (!made[i]) {
            abandon_set_up(o);
            return false;
        }
    }
    return true;
}

static void set_up_boss(ObjectRecord* o)
{
    static const HitCircle circles[4] = {{85, 32, -94}, {30, -29, 18}, {45, -44, -152},
                                         {13, -60, -61}};
    o->view_margin = 192.0;
    o->state = STATE_ACTIVE;
    o->hp = o->max_hp = -1;
    o->cull_margin = -1.0;
    set_hit_circles(o, circles, 4);
    o->push_factor = 0.0;
    o->aux_d0 = 0.0;
    o->map_half_w = 8;
    o->map_up = 16;
    o->map_down = 32;
    o->stance_width = 8;
    o->body_half_w = 24;
    o->body_up = 16;
    o->body_down = 32;
    o->frame = 0;
    o->y -= 16;
    face_player(o);
    if (!attach_boss_parts(o)) return;
    o->angle_f = 0.0;
    o->phase = 1;
    o->angle = 0;
    o->facing_row = 0;
    music_request = 0;
}

static int32_t knee_stride(const ObjectRecord* o, bool list_b, int32_t position)
{
    const PartRecord* knee = part_in_list(o, list_b, position, true);
    return knee ? knee->bend : 0;
}

static void walk_boss(ObjectRecord* o)
{
    double start_x = o->x;
    int16_t start_dir = o->dir_x;
    double player_at = player_hit_circle_x(0);
    double distance = (o->ticks % 1800) < 900 ? 520.0 : 440.0;
    if (player_at >= NEAR_EDGE_X) distance = 0.0;
    double target = clamp_x_to_screen(2 * o->map_half_w, 0, o->x, distance);
    alert_to_player(o);
    if (o->phase == 1) {
        o->known_x = player_x;
        o->known_y = player_y;
        if (target < LEFTMOST_TARGET) target = LEFTMOST_TARGET;
        face_x(target, o);
        if (std::fabs(o->x - target) <= 16.0) o->dir_x = 0;
        if (o->dir_x != 0) o->phase = 0;
    } else {
        o->dir_x = o->aux_s7;
    }
    destroy_touching_objects(o, -1);

    double speed = WALK_SPEED;
    const PartRecord* hip = part_in_list(o, true, 0, true);
    if (hip && hip->aux_s1 > 0) {
        speed = 0.0;
        if (hip->aux_s1 == 1) o->phase = 1;
    }
    if (knee_stride(o, true, 1) + knee_stride(o, false, 4) == 0) o->phase = 1;
    if (o->no_push == 1) o->dir_x = start_dir;
    walk_with_map_collision(o, WALK_GROUP_LARGE, start_dir, 8, WALK_FREE, WALK_SOLID_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, speed, 0.0);
    o->leg_dy = o->body_dy;
    o->body_dy = 0;

    // Lean toward the player on the left, at most 64 off level.
    double a = angle_to(o->x, o->y + o->leg_dy, player_hit_circle_x(0), player_hit_circle_y(0));
    double c = clamp_angle(a, 0, 448, 576);
    double wanted = player_at > o->x ? 0.0 : wrap_angle_f(512.0 + c);
    o->angle_f = turn_towards(wanted, o->angle_f, 0.4);
    o->angle = (int16_t)o->angle_f;
    o->push_extra = o->x - start_x;
}

static void fall_boss(ObjectRecord* o)
{
    uint8_t was_airborne = o->airborne;
    fall_as_wreck(1, o);
    o->vy -= WRECK_LIFT;
    if (o->airborne) {
        if (o->ticks % 16 == 0 && !is_off_screen(o->parallax, o->x, o->y, o->view_margin))
            burst_explosion_medium(0, o->x, o->y + o->body_dy);
        return;
    }
    if (!was_airborne) return;
    spawn_effect(4, 0, o->x, o->y, 0.0, 0, 0, 1.0);
    burst_explosion_large(1, 0, o->x, o->y);
    o->state = 5;
    request_se(SE_BOSS_DEATH);
    bullet_purge_timer = 16;
    start_screen_shake(60);
    stop_music();
    // The wreck is down: the way opens once no counted object is left.
    raise_boss_end(0);
}

void enemy_area39_kind24(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up_boss(o);
        break;
    case STATE_ACTIVE:
        walk_boss(o);
        break;
    case STATE_DYING:
        o->vy = 0.0;
        o->state = 4;
        o->map_down = 0;
        o->ticks = 0;
        o->y += o->body_dy;
        o->airborne = 1;
        o->body_dy = o->leg_dy = 0;
        burst_explosion_large(1, 0, o->x, o->y);
        o->frame = 1;
        request_se(SE_ROBO_DOWN);
        break;
    case 4:
        fall_boss(o);
        break;
    default:
        break;   // the wreck lies still
    }
}
