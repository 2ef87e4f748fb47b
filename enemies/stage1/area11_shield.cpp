// The stage-1 boss mech's shield and pile arm: raised as a guard while the
// mech faces the player with both other arms idle, its armour breaking after
// 4400 damage; at rest it probes its reach in front of the mech and drives
// its pile into a player found there.
//
// Fields used (shield arm, part):
//   aux_s1        the order: 1 guard (raised, given by the mech), 0 rest,
//                 -1 punch
//   bend          frames of the punch (0 otherwise)
//   mirror_angle  0 until the pile starts out, then counts up once it is
//                 fully out (it hurts on 2; the punch ends past 32)
//   aux_i3        frames before another punch may start (128 after one)
//   aux_i4        the arm's image step: 1 at rest, 0 raised, up to 6 as the
//                 pile drives out
//   fire_timer    1 on a frame the probe found the player in reach
// The mech's counter_a (busy value) lowers the arm and stops the probe.
#include "core/dispatch_stage1.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage1/area11_mech.h"
#include "front/achievements.h"
#include "front/sound.h"
#include "player/effects/bursts.h"

constexpr int16_t ARMOUR_BROKEN = 1;
constexpr int16_t SHIELD_PUNCH = -1;
constexpr int16_t PILE_DAMAGE = 64;
constexpr int32_t PILE_OUT = 6;
constexpr int32_t PILE_HOLD = 32;
constexpr int32_t PUNCH_COOLDOWN = 128;
constexpr int32_t DAMAGED_IMAGES = 8;

static void check_armour(PartRecord* part)
{
    if (part->contact == MECH_ARMOUR_HOLDS && part->hp <= MECH_SHIELD_BREAKS_AT) {
        part->hit_mode = HIT_NEITHER;
        part->contact = ARMOUR_BROKEN;
        burst_explosion_medium(1, part->x, part->y);
        if (!is_quiet_area()) unlock_achievement(ACH_DESTROYSHIELD);
    }
    if (part->contact != MECH_ARMOUR_HOLDS && part->aux_s1 > 0) part->aux_s1 = 0;
}

static void run_punch(PartRecord* part)
{
    part->bend++;
    part->hit_mode = HIT_NEITHER;
    part->contact_value = 0;
    if (part->bend == scale_by_difficulty(2, 8, 0)) part->mirror_angle = 1;
    if (part->mirror_angle > 0) {
        if (part->aux_i4 < PILE_OUT) {
            if (part->ticks % 3 == 0) part->aux_i4++;
        } else {
            part->mirror_angle++;
        }
    }
    if (part->mirror_angle == 2) {
        part->hit_mode = HIT_TOUCH_ONLY;
        part->contact_value = PILE_DAMAGE;
        part_destroys_touching_objects(part, PILE_DAMAGE);
    }
    if (part->mirror_angle > PILE_HOLD) {
        part->bend = 0;
        part->aux_s1 = 0;
        part->aux_i3 = PUNCH_COOLDOWN;
        part->hit_mode = HIT_NEITHER;
    }
}

// While at rest the arm probes its reach in front of the mech for the player.
static void probe_reach(PartRecord* part)
{
    static const int16_t probes[6][3] = {{16, -190, 0}, {16, -160, 0}, {16, -130, 0},
                                         {16, -100, 0}, {16, -70, 0},  {16, -40, 0}};
    part->hit_mode = HIT_NEITHER;
    set_part_circles(part, probes, 6);
    if (part->owner->counter_a == 0 && (part->angle > 896.0 || part->angle < 128.0) &&
        part_hits_player(part) >= -1)
        part->fire_timer = 1;
}

void part_area11_kind26(PartRecord* part)
{
    static const int16_t guard[5][3] = {{10, -16, 27}, {10, -4, 27}, {10, 8, 27},
                                        {10, 20, 27},  {10, 32, 27}};
    ObjectRecord* o = part->owner;
    if (!o) return;
    switch (part->state) {
    case STATE_NEW:
        part->hp = part->max_hp = MECH_SHIELD_HP;
        part->hit_mode = HIT_NEITHER;
        part->view_margin = 224.0;
        part->contact = MECH_ARMOUR_HOLDS;
        part->side_a = 1;
        part->image = 1;
        part->aux_i4 = 1;
        part->state = STATE_ACTIVE;
        return;
    case STATE_ACTIVE: break;
    default: part->state = STATE_FREE; return;
    }
    check_armour(part);
    bool right = mech_faces_right(o);
    if (part->aux_i3 > 0) part->aux_i3--;
    part->facing = o->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 2.0);
    if (o->facing_row % 3 != 0) part->aux_s1 = 0;
    mirror_part_angle_to_facing(part);
    if (o->counter_a > 0 && part->aux_s1 > 0) part->aux_s1 = 0;

    if (part->aux_s1 == 0) {
        part->base_angle = turn_towards(right ? 16.0 : 496.0, part->base_angle, 16.0);
        part->hit_mode = HIT_NEITHER;
        part->contact_value = 0;
        part->bend = 0;
        if (part->ticks % 4 == 0) part->aux_i4 = approach_int(1, part->aux_i4, 1);
    } else if (part->aux_s1 > 0) {
        part->base_angle = turn_towards(768.0, part->base_angle, 16.0);
        part->aux_i4 = 0;
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        set_part_circles(part, guard, 5);
        part->contact_value = 0;
        part->bend = 0;
    } else if (part->aux_s1 == SHIELD_PUNCH) {
        run_punch(part);
    }
    part->offset_x = approach(part->offset_x, 4.0, part->aux_s1 > 0 ? -20.0 : 8.0);
    part->angle = wrap_angle((int32_t)part->base_angle + (right ? 0 : 512));
    part->fire_timer = 0;

    if (part->aux_s1 == 0) probe_reach(part);
    if (o->awareness == AWARE_ALERTED && part->fire_timer == 1 && !o->airborne && !area_cleared &&
        part->bend == 0 && part->aux_i3 == 0 && part->aux_i4 == 1) {
        part->aux_s1 = SHIELD_PUNCH;
        part->bend = 1;
        part->mirror_angle = 0;
        request_se(SE_PILE);
        part->fire_timer = 0;
    }
    part->image = part->aux_i4 + (part->contact == MECH_ARMOUR_HOLDS ? 0 : DAMAGED_IMAGES);
}
