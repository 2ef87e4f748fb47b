// Area 37: the troopers the troop ship drops onto the convoy's deck. Two-
// legged walkers with a long gun that charge the player along the deck,
// stand off when close and cool down for 80 frames after each charge. They
// are always alerted; in the air they face left and drop their charge.
//
// Fields used:
//   phase      the cooldown after a charge (80 frames, counting down)
//   aux_d0     the shared walk's move factor (0 at set-up)
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/objects.h"
#include "core/parts.h"
#include "enemies/standard/walkers.h"
#include "player/player.h"

namespace {

constexpr int32_t TROOPER_HP = 96;
constexpr int32_t CHARGE_COOLDOWN = 80;
constexpr double CHARGE_DISTANCE = 96.0;   // charges from farther than this
constexpr double STOP_DISTANCE = 48.0;     // a charge ends closer than this
constexpr double STANDOFF = 48.0;          // from the far trail, while freshly alerted
constexpr int16_t FRESH_ALERT = 1520;      // alert_timer above this: freshly alerted
constexpr double ARRIVE_DISTANCE = 16.0;
constexpr double WALK_SPEED = 1.6;
constexpr double WALK_LAST = 8.0;
constexpr double CHARGE_LAST = 0.1;

constexpr HitCircle TROOPER_CIRCLES[] = {{19, 2, -15}, {14, 2, 12}, {14, 2, 28}};

struct TrooperPart {
    bool list_b;
    int32_t position;
    int32_t kind;
    int32_t image;
    double dx, dy, angle;
    bool on_front_leg;
    bool dim;
};

constexpr TrooperPart TROOPER_PARTS[] = {
    {false, WALKER_BACK_LEG, 12, 0, 0, 8, 256, false, true},
    {false, WALKER_JET, PART_KIND_JET, 100, 16, -14, 160, false, true},
    {true, WALKER_FRONT_LEG, 12, 0, 0, 8, 768, false, false},
    {true, WALKER_GUN, 9, 0, 3, -20, 0, false, false},
    {true, WALKER_DASH_FLAME, PART_KIND_DASH_FLAME, 75, 8, 40, 0, true, false},
};

bool set_up_trooper(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, TROOPER_HP);
    set_hit_circles(o, TROOPER_CIRCLES, 3);
    o->aux_d0 = 0.0;
    o->view_margin = 40.0;
    o->cull_margin = -1.0;
    set_object_boxes(o, 2, 16, 40, 8, 16, 40);
    o->stance_width = 2;
    o->dir_x = -1;
    o->frame = 0;
    o->facing_row = 0;
    PartRecord* front_leg = nullptr;
    for (const TrooperPart& tp : TROOPER_PARTS) {
        PartRecord* p = attach_part_to_list(o, tp.list_b, tp.position, tp.kind, tp.dx, tp.dy,
                                            tp.angle, tp.on_front_leg ? front_leg : nullptr,
                                            tp.image);
        if (!p) return false;
        if (tp.dim) p->bright = 192;
        if (tp.list_b && tp.position == WALKER_FRONT_LEG) front_leg = p;
    }
    return true;
}

// In the air the trooper faces left, unaware of the player.
void hold_in_air(ObjectRecord* o, bool reset_frame)
{
    if (o->airborne != 1) return;
    o->dir_x = -1;
    if (reset_frame) o->frame = 0;
    o->facing_row = 0;
    o->awareness = 2;
}

void walk_trooper(ObjectRecord* o)
{
    double h = player_hit_circle_x(0);
    if (o->phase > 0) o->phase--;
    int16_t d0 = o->dir_x;
    uint8_t r0 = o->walk_flag[0];

    double standoff = o->alert_timer > FRESH_ALERT ? STANDOFF : 0.0;
    double t = clamp_x_to_screen(2.0 * o->map_half_w, 0, o->x, standoff);
    alert_to_player(o);

    if (std::fabs(h - o->x) >= CHARGE_DISTANCE && o->phase <= 0) {
        int16_t toward = o->known_x < o->x ? -1 : 1;
        if (o->walk_flag[0] == 0 && o->dir_x == 0) o->dir_x = toward;
        if (o->dir_x == toward) {
            if (o->walk_flag[0] == 0) o->walk_flag[1] = 0;
            o->walk_flag[0] = 1;
            if (o->vx * o->dir_x < 0.0) o->vx = 0.0;
        }
    } else {
        o->known_x = player_x;
        o->known_y = player_y;
        if (o->airborne == 0) face_x(t, o);
        if (std::fabs(o->x - t) <= ARRIVE_DISTANCE) o->dir_x = 0;
    }

    step_anim_direction(o, o->walk_flag[0],
                        (walker_gun_command(o) == 0 && o->airborne == 0) ? 1 : 0);

    if (o->no_push == 1) o->dir_x = d0;
    if (o->dir_x != d0 || o->airborne == 1 || std::fabs(h - o->x) < STOP_DISTANCE ||
        o->dir_x == 0)
        o->walk_flag[0] = 0;
    hold_in_air(o, false);

    uint8_t rush = o->walk_flag[0];
    double speed = rush == 1 ? 4.0 + 0.5 * difficulty : WALK_SPEED;
    double last = rush == 1 ? CHARGE_LAST : WALK_LAST;
    int16_t before = o->dir_x;
    walk_with_map_collision(o, WALK_GROUP_SMALL, d0, 0, rush, WALK_ANY_GROUND, WALK_ON_FLOOR,
                            WALK_MAY_TURN, speed, last);
    if (o->dir_x != before) o->walk_flag[0] = 0;
    if (r0 == 1 && o->walk_flag[0] == 0) o->phase = CHARGE_COOLDOWN;
    hold_in_air(o, true);
}

}  // namespace

void enemy_area37_kind31(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        if (!set_up_trooper(o)) o->state = STATE_FREE;
    } else if (o->state == STATE_ACTIVE) {
        walk_trooper(o);
    } else if (o->state == STATE_DYING) {
        enemy_die_small(o);
    }
}
