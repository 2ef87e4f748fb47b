// Area 35: the walking boss's working parts. The armour stops shots on the
// body's outline, the weak point holds the boss's life, the two emitters run
// the laser sequences, the cannons and the bomb launcher fire in combat
// phase 0 and can be shot off, and the six guns fire the salvo shots that
// bounce between the held beams.
//
// Fields used (the body's words: area35.h):
// Parts:
//   aux_s1     emitter: laser sequence count (140 down to 0; it waits at 80
//              until the emitter points down, and holds at 48 through the
//              laser phase); gun: charge (1 from the body, a shot after 32);
//              launcher: launch count (1 on its beat, the bomb at 32; the
//              body copies it to the lamp and clears it there); weak point:
//              1 once revealed; cleared on a cannon or launcher shot off
//   aux_i4     emitter: 1 once a real beam has been fired (ends the guide
//              beam); cannon: pattern step 0-2
//   bend       cannon: shot clock of the running pattern (0 none)
//   mirror_angle  cannon: pattern 1-3, taken in turn
//   aux_i3     cannon: shots fired in the pattern; emitter: 40 while running
//              (not read)
// Body (object): step, the combat phase the weapons fire in, and counter_c,
//   the salvo pattern that turns the guns.
// Laser beam (bullet kind 16), as spawned:
//   work_a     the beam's width (0 the guide beam)
//   work_j, work_k  origin offset from the emitter (28 along it)
// The emitters publish their x in area_scratch_a (entry 0 left, 1 right)
// while their beam is held, -1 otherwise.
#include "core/dispatch_stage3.h"

#include <initializer_list>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage3/area35.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/indicators.h"
#include "player/player.h"

constexpr int32_t KIND_BEAM = 16;
constexpr int32_t KIND_STRAIGHT_SHOT = 3;
constexpr int32_t KIND_BOUNCING_SHOT = 17;
constexpr int32_t KIND_BOMB = 18;
constexpr int32_t WEAK_POINT_HP = 24000;
constexpr int32_t CANNON_HP = 5200;
constexpr int32_t LAUNCHER_HP = 6500;
constexpr int32_t REAL_BEAM_WIDTH = 32;
constexpr int16_t DOWN = 256;
constexpr double SHOT_SPEED = 1.4;
constexpr int32_t SPEED_ENTRY = 2;

static void set_circles(PartRecord* p, std::initializer_list<int16_t> circles)
{
    int i = 0;
    for (auto it = circles.begin(); it != circles.end(); it += 3, i++) {
        p->hit_r[i] = it[0];
        p->hit_dx[i] = it[1];
        p->hit_dy[i] = it[2];
    }
    if (i < PART_HIT_CIRCLES) p->hit_r[i] = -1;
}

static void follow_and_bob(PartRecord* p)
{
    follow_owner(p);
    apply_part_bob_and_recoil(p, 0, 0.0);
}

static int16_t body_phase(const PartRecord* p)
{
    return p->owner ? p->owner->step : AREA35_PHASE_WAIT;
}

static void shade_like_body(PartRecord* p)
{
    if (p->owner) p->bright_fixed = p->owner->bright;
}

static int16_t owner_slot_of(const PartRecord* p)
{
    return p->owner ? p->owner->slot : p->owner_slot;
}

// ---- Armour ------------------------------------------------------------------

void part_area35_kind25(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->view_margin = 0.0;
        p->hp = p->max_hp = -1;
        p->roll_phase = 0;
        set_circles(p, {44, 0, -29, 36, -67, -19, 36, 67, -19, 28, -108, 10, 28, 108, 10});
    }
    if (p->state >= STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    // Once the boss has come down, shots meeting its outline are stopped.
    p->hit_mode = body_phase(p) >= AREA35_PHASE_FALL ? HIT_TOUCH_AND_SHOT : HIT_NEITHER;
    follow_and_bob(p);
}

// ---- Weak point --------------------------------------------------------------

void part_area35_kind26(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->hp = p->max_hp = WEAK_POINT_HP;
        set_part_score_from_hp(p, WEAK_POINT_HP, 1);
        set_circles(p, {32, 0, 0});
        p->hit_mode = HIT_NEITHER;
        p->view_margin = 32.0;
        p->contact = 1;
        p->bright = 255;
        p->blend = 1;
        p->blend_param = 255;
        p->image = -1;
        p->aux_s1 = 0;
    }
    if (p->state == STATE_ACTIVE) {
        follow_and_bob(p);
        if (p->aux_s1 == 0 && body_phase(p) >= AREA35_PHASE_FIRE) {
            p->aux_s1 = 1;
            spawn_info_indicator(INFO_TARGET, 0.0, 0.0, 0, p->owner, p, 0, 0);
            p->hit_mode = HIT_TOUCH_AND_SHOT;
        }
        if (p->aux_s1 != 0 && p->ticks % 3 == 0 && ++p->image > 3) p->image = 0;
    }
    show_part_hp_bar(p);
    if (p->state == STATE_DYING) {
        if (p->owner) p->owner->die_flag = 1;
        burst_explosion(1, p->x, p->y + p->body_dy);
        p->state = STATE_FREE;
    }
}

// ---- Laser emitters ----------------------------------------------------------

static int32_t emitter_scratch(const PartRecord* p)
{
    return p->list_pos == AREA35_B_EMITTER_RIGHT ? 1 : 0;
}

static void fire_beam(PartRecord* p, int32_t width)
{
    if (area_cleared) return;
    EnemyBulletRecord* b = spawn_bullet(KIND_BEAM, owner_slot_of(p), BULLET_GIVEN_SPEED,
                                        BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, 40.0, 0.0, 15.0,
                                        p->angle, -1.0);
    if (!b) return;
    b->owner = p;
    b->muzzle_x = 40.0;
    b->muzzle_y = 0.0;
    b->work_j = 28.0;
    b->work_k = 0.0;
    b->work_a = width;
}

void part_area35_kind27(PartRecord* p)
{
    int32_t scratch = emitter_scratch(p);
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->view_margin = 32.0;
        p->image = 0;
        p->angle = 0.0;
        p->bright = 255;
        p->hit_mode = HIT_NEITHER;
    }
    if (p->state != STATE_ACTIVE) {
        area_scratch_a[scratch] = -1.0;
        p->state = STATE_FREE;
        return;
    }
    shade_like_body(p);
    area_scratch_a[scratch] = -1.0;
    follow_and_bob(p);
    if (p->aux_s1 <= 0) {
        double rest = scratch == 0 ? 512.0 : 0.0;
        p->angle = turn_towards(rest, p->angle, 5.0);
        p->base_angle = p->angle;
        return;
    }
    p->aux_i3 = 40;
    if (p->aux_s1 == AREA35_LASER_START) {
        request_se(SE_ENEMY_CHARGE);
        fire_beam(p, 0);
    } else if (p->aux_s1 == 90) {
        p->aux_i4 = 1;
        request_se(SE_ENEMY_BEAM0);
        fire_beam(p, REAL_BEAM_WIDTH);
    }
    int16_t c = --p->aux_s1;
    if (c <= 80) p->angle = turn_towards(DOWN, p->angle, 3.0);
    bool lasers = body_phase(p) == AREA35_PHASE_LASERS;
    // The count waits at 80 until the emitter points down during the laser
    // phase, then holds at 48 for as long as that phase lasts.
    if (p->angle == DOWN && lasers)
        p->aux_s1 = AREA35_LASER_HOLD;
    else if (c >= AREA35_LASER_HOLD && c <= 80)
        p->aux_s1 = 80;
    if (p->aux_s1 <= AREA35_LASER_HOLD) {
        if (lasers) p->aux_s1 = AREA35_LASER_HOLD;
        area_scratch_a[scratch] = p->x;
    }
    p->base_angle = p->angle;
}

// ---- Cannons -----------------------------------------------------------------

static void wreck_part(PartRecord* p)
{
    if (p->state == STATE_DYING) {
        p->bend = 0;
        p->aux_s1 = 0;
        follow_and_bob(p);
        p->image = 1;
        burst_explosion(1, p->x, p->y);
        p->state = 4;
        return;
    }
    follow_and_bob(p);
}

static void set_up_gunnery(PartRecord* p, int32_t hp, std::initializer_list<int16_t> circles)
{
    p->state = STATE_ACTIVE;
    p->view_margin = 64.0;
    p->angle = 0.0;
    p->image = 0;
    p->bright = 255;
    p->hp = p->max_hp = hp;
    set_part_score_from_hp(p, hp, 1);
    set_circles(p, circles);
    p->hit_mode = HIT_TOUCH_AND_SHOT;
    p->contact = 1;
}

static void fire_cannon_shot(PartRecord* p)
{
    if (++p->bend % scale_by_difficulty(SPEED_ENTRY, 8, 0) != 0) return;
    double mx = p->x + 37.0 * cos_at(p->base_angle);
    double my = p->y + p->body_dy + 37.0 * sin_at(p->base_angle);
    spawn_bullet(KIND_STRAIGHT_SHOT, owner_slot_of(p), BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                 BULLET_UNARMED, SPEED_ENTRY, mx, my, SHOT_SPEED, p->base_angle, -1.0);
    p->aux_i3++;
    p->recoil = 6.0;
}

// Turns the working angle toward a target; true once it is there.
static bool sweep(PartRecord* p, double target, double step)
{
    p->base_angle = turn_towards(target, p->base_angle, step);
    return p->base_angle == target;
}

static void run_cannon_pattern(PartRecord* p, double outer)
{
    double sweep_step = divide_by_difficulty(6.4, SPEED_ENTRY);
    switch (p->mirror_angle) {
    case 1:
        if (p->aux_i4 == 0) p->aux_i4 = 1;
        if (p->aux_i4 == 1 && p->aux_i3 >= 6) p->aux_i4 = 2;
        break;
    case 2:
        if (p->aux_i4 == 0 && sweep(p, outer, 8.0)) p->aux_i4 = 1;
        else if (p->aux_i4 == 1 && sweep(p, DOWN, sweep_step)) p->aux_i4 = 2;
        break;
    default:
        if (p->aux_i4 == 0 && sweep(p, DOWN, 8.0)) p->aux_i4 = 1;
        else if (p->aux_i4 == 1 && sweep(p, outer, sweep_step)) p->aux_i4 = 2;
        break;
    }
    if (p->aux_i4 == 1) fire_cannon_shot(p);
    if (p->aux_i4 == 2) p->bend = 0;
}

void part_area35_kind28(PartRecord* p)
{
    if (p->state == STATE_NEW) set_up_gunnery(p, CANNON_HP, {15, 0, 0, 6, 19, 0, 6, 27, 0});
    if (p->state != STATE_ACTIVE) {
        wreck_part(p);
        return;
    }
    shade_like_body(p);
    follow_and_bob(p);
    bool left = p->list_pos == AREA35_A_CANNON_LEFT;
    int16_t arc_from = left ? 256 : 64, arc_to = left ? 448 : 256;
    double outer = left ? 448.0 : 64.0;
    bool firing_phase = body_phase(p) == AREA35_PHASE_FIRE;
    int16_t body_angle = p->owner ? p->owner->angle : 0;
    double aim = angle_to(p->x, p->y + p->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
    aim = clamp_angle(aim, body_angle, arc_from, arc_to);
    double target = firing_phase ? aim : DOWN;

    if (firing_phase && p->bend == 0 &&
        p->fire_timer % scale_by_difficulty(SPEED_ENTRY, 128, 0) == 0 &&
        part_ready_to_fire(128, SPEED_ENTRY, p)) {
        p->mirror_angle = p->mirror_angle % 3 + 1;
        p->bend = 1;
        p->aux_i3 = 0;
        p->aux_i4 = 0;
    }
    if (p->bend == 0)
        p->base_angle = turn_towards(target, p->base_angle, 4.8);
    else
        run_cannon_pattern(p, outer);
    p->angle = p->base_angle;
}

// ---- Bomb launcher -----------------------------------------------------------

void part_area35_kind29(PartRecord* p)
{
    if (p->state == STATE_NEW) set_up_gunnery(p, LAUNCHER_HP, {20, 0, 0, 8, 27, 0, 8, 35, 0});
    if (p->state != STATE_ACTIVE) {
        wreck_part(p);
        return;
    }
    shade_like_body(p);
    follow_and_bob(p);
    if (body_phase(p) == AREA35_PHASE_FIRE && p->aux_s1 == 0 &&
        p->fire_timer % scale_by_difficulty(SPEED_ENTRY, 96, 0) == 0 &&
        part_ready_to_fire(96, SPEED_ENTRY, p))
        p->aux_s1 = 1;
    if (p->aux_s1 > 0) {
        p->aux_s1++;
        if (p->aux_s1 == 32) {
            double mx = p->x + 46.0 * cos_at(p->base_angle);
            double my = p->y + p->body_dy + 46.0 * sin_at(p->base_angle);
            spawn_bullet(KIND_BOMB, owner_slot_of(p), BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                         BULLET_ARMED, SPEED_ENTRY, mx, my, SHOT_SPEED, p->base_angle, 16.0);
            p->recoil = 9.0;
        }
        if (p->aux_s1 >= 48) p->aux_s1 = 0;
    }
    p->base_angle = p->angle = DOWN;
}

// ---- Guns --------------------------------------------------------------------

// Drawn angle of each gun (upper left, upper right, middle left, middle right,
// lower left, lower right) for the body's salvo patterns 1-7.
static const int16_t GUN_ANGLES[7][6] = {
    {384, 128, 384, 128, 384, 128}, {448, 192, 384, 128, 320, 64},
    {320, 192, 384, 128, 448, 64},  {448, 128, 384, 128, 384, 64},
    {384, 64, 384, 128, 448, 128},  {384, 128, 384, 128, 384, 128},
    {320, 192, 384, 128, 448, 64},
};

void part_area35_kind30(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->view_margin = 16.0;
        p->blend = 1;
        p->blend_param = 0;
        p->hit_mode = HIT_NEITHER;
    }
    if (p->state != STATE_ACTIVE) {
        p->state = STATE_FREE;
        return;
    }
    shade_like_body(p);
    follow_and_bob(p);
    if (p->aux_s1 <= 0) {
        p->blend_param = (int16_t)(p->blend_param > 4 ? p->blend_param - 4 : 0);
        return;
    }
    if (++p->aux_s1 > 32) {
        p->aux_s1 = 0;
        spawn_bullet(KIND_BOUNCING_SHOT, owner_slot_of(p), BULLET_SCALED_SPEED,
                     BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, SPEED_ENTRY, p->x, p->y + p->body_dy,
                     SHOT_SPEED, p->angle, 16.0);
    }
    p->blend_param = (int16_t)(p->blend_param < 247 ? p->blend_param + 8 : 255);
    int32_t pattern = p->owner ? p->owner->counter_c : 1;
    int32_t gun = p->list_pos - AREA35_B_GUN_FIRST;
    // Patterns come from the body's record: keep them inside the table.
    if (pattern >= 1 && pattern <= 7 && gun >= 0 && gun < 6)
        p->angle = GUN_ANGLES[pattern - 1][gun];
}
