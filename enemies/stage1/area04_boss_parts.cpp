// The parts of the area-4 boss (and of its area-8 twin): the two glowing
// arms hanging from the core, the core that shields the body, the two
// missile hatches that open for a volley, and the two guns under the body
// that fire bursts of three shots out of four triggers while it hovers.
//
// Gun fields: base_angle aim, angle drawn angle, bend burst frames (0 none),
// mirror_angle trigger count 0..3, aux_i3 frames since the boss began hovering.
// Hatch fields: aux_s1 order from the body (1 open, 0 closed), roll_phase
// opening angle. The body's step (0 arriving, 1 hovering, 2 missile volley)
// is read by the guns.
#include "core/dispatch_stage1.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/sight.h"
#include "enemies/stage1/area04_boss.h"
#include "enemies/stage1/lift_bosses.h"
#include "player/player.h"

constexpr double HATCH_TURN = 16.0;
constexpr double GUN_TURN = 4.8;
constexpr int32_t GUN_INTERVAL = 34;
constexpr int32_t GUN_HOVER_DELAY = 120;     // frames of hovering before the guns start
constexpr int32_t GUN_TRIGGERS = 3;          // a fourth trigger is skipped
constexpr int32_t GUN_FIRE_AT = 8;
constexpr int32_t GUN_BURST_END = 16;
constexpr double GUN_MUZZLE = 35.0;
constexpr double GUN_SHOT_SPEED = 1.4;
constexpr int32_t GUN_SHOT_KIND = 1;         // the straight shot
constexpr double GUN_RECOIL = 6.0;
constexpr double CORE_BLAST_DX = 104.0;
constexpr double CORE_BLAST_DY = -14.0;

// Arm: an additive glow hanging from the core, flickering between its two images.
void part_area04_kind24(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 48.0;
        part->state = STATE_ACTIVE;
        part->blend = 1;
        part->blend_param = 255;
    }
    if (part->state == STATE_ACTIVE) {
        follow_owner_part(part);
        if (part->parent) part->angle = part->parent->angle;
        if (part->ticks % 2 == 0) part->image = part->image == 0 ? 1 : 0;
    } else if (part->state == STATE_DYING) {
        part->state = STATE_FREE;
    }
}

// Core: a shield with no HP of its own. Once hit it stops shielding but
// still trails the body, and bursts with it on the elevator.
void part_area04_kind25(PartRecord* part)
{
    static const int16_t circles[6][3] = {
        {20, -109, -13}, {20, 109, -13}, {13, -77, -19}, {13, 77, -19}, {13, -51, -20}, {13, 51, -20},
    };
    ObjectRecord* owner = part->owner;
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        part->view_margin = 160.0;
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        part->contact = 0;
        for (int32_t k = 0; k < 6; k++) {
            part->hit_r[k] = circles[k][0];
            part->hit_dx[k] = circles[k][1];
            part->hit_dy[k] = circles[k][2];
        }
    }
    if (part->state != STATE_ACTIVE && part->state != STATE_DYING) return;
    if (!owner) return;
    follow_owner_eased(part, 4);
    part->angle = owner->angle;
    if (part->state == STATE_DYING && owner->state == BOSS_BURST) {
        spawn_wreck_blast(part->x - CORE_BLAST_DX, part->y + CORE_BLAST_DY, 0);
        spawn_wreck_blast(part->x + CORE_BLAST_DX, part->y + CORE_BLAST_DY, 0);
        part->state = STATE_FREE;
    }
}

// Hatch: opens (list entry 0 turning one way, entry 1 the other) while the
// body orders it open, and closes again.
void part_area04_kind26(PartRecord* part)
{
    bool first;
    if (!carried_part_runs(part, 48.0, &first)) return;
    if (first) part->roll_phase = 0;
    ObjectRecord* owner = part->owner;
    follow_owner(part);
    double open = part->list_pos == BOSS_LIST_B_LEFT_HATCH ? 256.0 : 768.0;
    double target = part->aux_s1 != 0 ? open : 0.0;
    part->roll_phase = (int16_t)turn_towards(target, part->roll_phase, HATCH_TURN);
    part->angle = wrap_angle(owner->angle + part->roll_phase);
}

// The gun's burst: it holds its aim, fires one shot at the eighth frame and
// is ready again after the sixteenth.
static void run_gun_burst(PartRecord* part)
{
    part->bend++;
    if (part->bend == GUN_FIRE_AT) {
        double a = part->base_angle;
        double mx = rotate_x(part->x, GUN_MUZZLE, 0.0, a);
        double my = rotate_y(part->y + part->body_dy, GUN_MUZZLE, 0.0, a);
        spawn_bullet(GUN_SHOT_KIND, part->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, mx, my, GUN_SHOT_SPEED, wrap_angle((int32_t)a), 16.0);
        part->recoil = GUN_RECOIL;
    }
    if (part->bend == GUN_BURST_END) part->bend = 0;
}

// Gun: aims at the player within its arc under the body and, once the boss
// has hovered for a while, fires bursts on three triggers out of four.
void part_area04_kind27(PartRecord* part)
{
    if (!carried_part_runs(part, 32.0)) return;
    ObjectRecord* owner = part->owner;
    part->image = 0;
    follow_owner(part);
    double target = angle_to(part->x, part->y + part->body_dy, player_hit_circle_x(0),
                             player_hit_circle_y(0));
    bool left = part->list_pos == BOSS_LIST_B_LEFT_GUN;
    double clamped = clamp_angle(target, owner->angle, left ? 256 : 64, left ? 448 : 256);
    part_fire_blocked((int32_t)clamped, part);
    if (owner->step >= 1) part->aux_i3++;

    if (owner->step == 1 && part->aux_i3 > GUN_HOVER_DELAY &&
        part->fire_timer % scale_by_difficulty(0, GUN_INTERVAL, owner_is_fifth_slot(part)) == 0 &&
        std::fabs(angle_diff_f(part->base_angle, clamped)) < 64.0 &&
        part_ready_to_fire(GUN_INTERVAL, 0, part) && part->bend == 0) {
        if (part->mirror_angle < GUN_TRIGGERS) part->bend = 1;
        part->mirror_angle++;
        if (part->mirror_angle > GUN_TRIGGERS) part->mirror_angle = 0;
    }
    if (part->bend > 0 && area_cleared != 1) run_gun_burst(part);
    else part->base_angle = turn_towards(clamped, part->base_angle, GUN_TURN);
    part->angle = part->base_angle;
}
