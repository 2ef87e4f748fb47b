// The flying carriers: they take position straight above the player and
// drop their load there. The first set's carrier releases one enemy missile
// and flies off; the third set's opens a hatch and lobs a fan of bombs.
//
// Fields used:
//   carrier (object; the flight model's words as in flight.h)
//     step       0 approach, 1 hover, 2 brake, 3 flee (missile carrier) or
//                bombing run (hatch carrier)
//     phase      frames hovered (a new speed target every 60)
//     aux_d0     flight speed
//     aux_d2     speed target: the formation speed while approaching, then
//                the hover speed
//     counter_a  missile carrier: 0 loaded, 4 once released (added to the
//                frame); hatch carrier: frames before the next run may start
//     counter_b  missile carrier: release count, counting from 1 once over
//                the player
//   bomb hatch (part)
//     aux_s1        the carrier's order: 0 closed; set to 1 to open, then
//                   frames open (back to 0 after the fifth bomb)
//     bend          frames since the hatch stood fully open (the bomb clock)
//     mirror_angle  bombs thrown in this run
//     aux_i3        direction of the next bomb
//     aux_i4        turn between bombs (+-64, sweeping away from the player)
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/standard/flight.h"
#include "player/missiles/missiles.h"

static constexpr int16_t CARRIER_BRAKE = 2;
static constexpr int16_t CARRIER_FLEE = 3;
static constexpr int16_t CARRIER_BOMBING = 3;
static constexpr int32_t MISSILE_GONE = 4;
static constexpr int32_t CARRIER_MISSILE_KIND = 1;
static constexpr int32_t RELEASE_DELAY[4] = {128, 64, 0, 0};
static constexpr int32_t BOMB_RUN_PAUSE = 128;
static constexpr int32_t HATCH_KIND = 10;
static constexpr int32_t BOMB_KIND = 4;
static constexpr int32_t BOMBS_PER_RUN = 5;

struct CarrierKindRecord {
    int32_t hp;
    HitCircle circles[3];
    int32_t circle_count;
    double margin_below, margin_sides;
    int16_t formation[3];
    double vx_factor;
    double hover_speed_factor;
    bool hatch;
};

static const CarrierKindRecord CARRIER_SET1 = {
    80, {{18, 0, 0}, {8, -20, -9}, {8, 20, -9}}, 3, 32, 64, {-120, -200, -160}, 1.0, 1.0, false};
static const CarrierKindRecord CARRIER_SET3 = {
    440, {{19, -16, 0}, {19, 16, 0}}, 2, 48, 96, {-16, -48, -32}, 1.5, 1.5, true};

static PartRecord* carrier_hatch(ObjectRecord* o)
{
    return part_in_list(o, false, 0);
}

static void carrier_set_up(ObjectRecord* o, const CarrierKindRecord& k)
{
    flyer_set_up(o, k.hp, k.circles, k.circle_count, k.margin_below, k.margin_sides,
                 FLYER_SET_UP_SPEED);
    o->frame = 0;
    if (k.hatch) attach_part_to_list_a(0, HATCH_KIND, o, 0, 0, 768, nullptr, 0);
    o->angle_f = 256.0;
    o->aux_d2 = game_rand() % 3 + 5;
    o->angle = 0;
    flyer_face_axis(o);
}

static void release_missile(ObjectRecord* o)
{
    o->counter_a = MISSILE_GONE;
    spawn_missile(CARRIER_MISSILE_KIND, o->slot, o->x, o->y + o->body_dy, 0);
    o->step = CARRIER_BRAKE;
}

// Approach and hover straight above the player; no dash and no dodge.
static void carrier_hover_phases(ObjectRecord* o, const CarrierKindRecord& k)
{
    double tx = flyer_target_x(), ty = flyer_target_y();
    double hover_y = ty - 160.0;
    if (o->step == FLIGHT_APPROACH) {
        if (flyer_approach(o, tx, ty + k.formation[o->slot % 3], o->aux_d2, tx, hover_y, 0.05)) {
            o->step = FLIGHT_HOVER;
            o->aux_d2 = (game_rand() % 13 + 4) / 10.0;
            o->angle_f = angle_to(o->x, o->y, tx, hover_y);
        }
    } else if (o->step == FLIGHT_HOVER) {
        if (o->awareness == AWARE_ALERTED) flyer_turn_to_point(o, tx, hover_y);
        o->phase++;
        if (o->phase % 60 == 0)
            o->aux_d2 = (game_rand() % 24 + 12) / 10.0 * k.hover_speed_factor;
        flyer_ease_speed(o, 0.1, o->aux_d2);
        if (k.hatch && o->counter_a > 0) o->counter_a--;
    }
}

// Returns false when the carrier has left for good (freed, frame over).
static bool carrier_load_phases(ObjectRecord* o, const CarrierKindRecord& k)
{
    double tx = flyer_target_x(), ty = flyer_target_y();
    PartRecord* hatch = k.hatch ? carrier_hatch(o) : nullptr;
    if (o->step == CARRIER_BRAKE) {
        flyer_ease_speed(o, 0.1, 0.0);
        if (o->aux_d0 == 0.0) {
            o->step = k.hatch ? CARRIER_BOMBING : CARRIER_FLEE;
            if (k.hatch) {
                if (hatch) hatch->aux_s1 = 1;
            } else {
                o->angle_f = wrap_angle(angle_to(o->x, o->y, tx, ty) + 512);
            }
        }
    } else if (o->step == CARRIER_FLEE && !k.hatch) {
        flyer_ease_speed(o, 0.1, 6.4);
        if (!flyer_on_screen(o, o->cull_margin)) {
            o->state = STATE_FREE;   // gone, no explosion
            return false;
        }
    } else if (o->step == CARRIER_BOMBING && k.hatch) {
        if (!hatch || hatch->aux_s1 == 0) {
            o->step = FLIGHT_HOVER;
            o->angle_f = angle_to(o->x, o->y, tx, ty - 160.0);
        }
    }
    return true;
}

static void run_carrier(ObjectRecord* o, const CarrierKindRecord& k)
{
    if (o->state == STATE_NEW) {
        carrier_set_up(o, k);
        return;
    }
    // Shot down while loaded, it drops the missile all the same.
    if (o->state == STATE_DYING && !k.hatch && o->counter_a == 0) release_missile(o);
    if (!flyer_frame_runs(o)) return;
    FlightStep fs;
    if (flight_move(o, &fs, FLYER_SET_UP_SPEED, k.vx_factor, 0.0, 0.0, nullptr) != FLIGHT_FLYING)
        return;
    carrier_hover_phases(o, k);
    if (!carrier_load_phases(o, k)) return;
    flight_collide(o, &fs);

    double tx = flyer_target_x();
    if (!k.hatch) {
        if (o->counter_a == 0 && flyer_on_screen(o, 0)) {
            // The count starts on the first pass over the player and goes on.
            if (o->counter_b == 0 && std::fabs(o->x - tx) <= 4.0) o->counter_b = 1;
            if (o->counter_b > 0) {
                o->counter_b++;
                int32_t d = difficulty < 0 ? 0 : (difficulty > 3 ? 3 : difficulty);
                if (o->counter_b > RELEASE_DELAY[d]) release_missile(o);
            }
        }
    } else if (o->step == FLIGHT_HOVER && o->counter_a == 0 && !area_cleared &&
               flyer_on_screen(o, 0) && std::fabs(o->x - tx) <= 16.0) {
        o->counter_a = BOMB_RUN_PAUSE;
        o->step = CARRIER_BRAKE;
    }
    o->frame = (int16_t)((o->ticks / 2) % 4 + (k.hatch ? 0 : o->counter_a));
    if (area_cleared) o->state = STATE_DYING;
}

void enemy_set1_kind11(ObjectRecord* record) { run_carrier(record, CARRIER_SET1); }
void enemy_set3_kind11(ObjectRecord* record) { run_carrier(record, CARRIER_SET3); }

// The bomb hatch: opens on its owner's order and throws five bombs in a fan
// from up-left to up-right (or back), then closes again.
void part_set3_kind10(PartRecord* part)
{
    bool first;
    if (!carried_part_runs(part, 48.0, &first)) return;
    if (first) {
        part->image = 0;
        part->base_angle = 768.0;
    }
    follow_owner(part);
    if (part->aux_s1 <= 0) {
        part->bend = 0;
        part->mirror_angle = 0;
        if (flyer_target_x() < part->x) {
            part->aux_i3 = 640;
            part->aux_i4 = 64;
        } else {
            part->aux_i3 = 896;
            part->aux_i4 = -64;
        }
        if (part->ticks % 3 == 0 && part->image > 0) part->image--;
    } else {
        part->aux_s1++;
        if (part->aux_s1 % 3 == 0 && part->image < 3) part->image++;
        if (part->image == 3) {
            part->bend++;
            if (part->bend % scale_by_difficulty(2, 12, 0) == scale_by_difficulty(2, 6, 0)) {
                double y = part->y + part->body_dy;
                double mx = rotate_x(part->x, 22.0, 0.0, part->base_angle);
                double my = rotate_y(y, 22.0, 0.0, part->base_angle);
                if (!area_cleared)
                    spawn_bullet(BOMB_KIND, part->owner_slot, BULLET_GIVEN_SPEED,
                                 BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, mx, my, 3.6,
                                 wrap_angle(part->aux_i3), -1.0);
                part->mirror_angle++;
                part->recoil = 4.0;
                part->aux_i3 += part->aux_i4;
                if (part->mirror_angle >= BOMBS_PER_RUN) part->aux_s1 = 0;
            }
        }
    }
    part->angle = part->base_angle;
}
