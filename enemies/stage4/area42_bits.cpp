// Area 42: the six bits that the beaten final boss releases with the escort
// machine on HARD and INSANE. A bit spreads out from the release point,
// then dashes from point to point around the escort machine, stops, fires
// one shot at the player and dashes on. Not counted: they blow up by
// themselves once the escort machine is gone or dying.
//
// Fields used:
// step       0 spreading, 1 dashing, 2 braking, 3 stopped
// phase      targets chosen so far (the target pattern)
// aux_d0     speed along angle_f
// aux_d1, aux_d2  the target point (x, y)
// counter_a  frames stopped (the shot on one of them; cleared while dashing)
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/progress.h"
#include "enemies/stage4/bit_drone.h"
#include "player/effects/bursts.h"

namespace {

constexpr int16_t SPREADING = 0;
constexpr int16_t DASHING = 1;
constexpr int16_t BRAKING = 2;
constexpr int16_t STOPPED = 3;

constexpr int32_t BIT_HP = 2400;
constexpr double SPREAD_BRAKE = 0.2;
constexpr double DASH_BRAKE = 1.5;
constexpr int32_t SAFE_FRAMES = 16;          // never blows up by itself before
constexpr int32_t SHOT_KIND = 3;
constexpr double SHOT_SPEED = 2.1;
constexpr double MUZZLE = 12.0;
constexpr double MUZZLE_MARGIN = 16.0;
constexpr int16_t LAST_FRAME = 3;

// The escort machine is gone (no counted enemy left) or no longer shows its
// gauge (dying or freed).
bool escort_gone()
{
    return children_alive == 0 || boss_bar_length <= 0 || boss_bar_visible == 0;
}

// The next point around the escort machine; the pattern sends the bit
// across it, keeps it on its side or lets it come close.
void choose_target(ObjectRecord* o)
{
    int32_t n = o->phase;
    double ex = area_scratch_c[0];
    double ey = area_scratch_c[1];
    o->aux_d1 = random_target_offset(n, o->x, ex, 0.55);
    o->aux_d2 = random_target_offset_area37(n, o->y, 1.25, ey);
    o->phase++;
    o->angle_f = angle_to(o->x, o->y, o->aux_d1, o->aux_d2);
}

// One aimed shot per stop, not from a muzzle far off the view.
void fire(ObjectRecord* o)
{
    double mx = rotate_x(o->x, MUZZLE, 0.0, o->angle);
    double my = rotate_y(o->y + o->body_dy, MUZZLE, 0.0, o->angle);
    spawn_bullet(SHOT_KIND, o->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                 mx, my, SHOT_SPEED, wrap_angle(o->angle), MUZZLE_MARGIN);
}

void run_step(ObjectRecord* o)
{
    switch (o->step) {
    case SPREADING:
        if (brake_bit_drone(o, SPREAD_BRAKE)) {
            o->step = DASHING;
            choose_target(o);
        }
        break;
    case DASHING:
        if (dash_bit_drone(o)) o->step = BRAKING;
        break;
    case BRAKING:
        if (brake_bit_drone(o, DASH_BRAKE)) o->step = STOPPED;
        break;
    case STOPPED:
        o->counter_a++;
        if (o->counter_a == scale_by_difficulty(2, 12, 0)) fire(o);
        if (o->counter_a > scale_by_difficulty(2, 32, 0)) {
            o->step = DASHING;
            choose_target(o);
        }
        break;
    default: break;
    }
}

void run(ObjectRecord* o)
{
    if (o->ticks > SAFE_FRAMES && escort_gone()) {
        o->state = STATE_DYING;
        return;
    }
    move_bit_drone(o);
    aim_bit_drone(o);
    run_step(o);
    if (o->ticks % 3 == 0 && ++o->frame > LAST_FRAME) o->frame = 0;
}

}  // namespace

void enemy_area42_kind33(ObjectRecord* o)
{
    if (o->state == STATE_NEW) set_up_bit_drone(o, BIT_HP, 6, 16.0);
    if (o->state == STATE_ACTIVE) {
        run(o);
    } else if (o->state == STATE_DYING) {
        burst_explosion_tiny(o->x, o->y);
        o->state = STATE_FREE;
    }
}
