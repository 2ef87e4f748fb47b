// Missiles that swerve through two waypoints before they home (the swerving
// homer and its variants of the third and fourth sets), and the flare.
//
// Fields used, swerving homers (kind 5, set 3 kind 0, set 4 kinds 2, 3):
//   pattern        which pair of waypoints (swerving homer: the launch
//                  angle's low six bits; set 3 kind 0: drawn at random)
//   waypoint_step  0 and 1 swerving through the waypoints, 2 homing
//   turn           while swerving, the first waypoint's heading; then the
//                  turn rate, fading to 0
//   turn_decay     while swerving, the second waypoint's heading; then the
//                  turn rate lost per frame
//   target_speed   the speed it eases to once it homes
// flare (set 2 kind 0):
//   sub_phase   0 thrown up, 1 swaying down
//   phase       the sway's angle
//   pattern     the sway's step per frame, +4 or -4 (its direction)
//   turn        the sway's width, growing to 80 px
//   turn_decay  the x the sway is centred on
#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_helpers.h"
#include "core/random.h"
#include "player/missiles/missile_flight.h"
#include "player/missiles/missile_flight_common.h"
#include "player/player.h"

// One swerving homer: its launch values, its homing after the waypoints and
// its smoke.
struct SwerveDesign {
    double size, margin, speed;
    double turn, decay_divisor;       // turn = divide_by_difficulty(turn, turn_entry)
    int32_t turn_entry;
    double target_speed;              // scale_speed_by_difficulty(target_speed, 1)
    bool frees_when_spent;            // the culling margin shrinks once it stops turning
    int32_t smoke_behind;
    int16_t circles;                  // one or two circles of radius 8
};

static const SwerveDesign SWERVING_HOMER = {16.0, 320.0, 5.6, 12.8, 240.0, 2, 4.4, true, 9, 2};
static const SwerveDesign SET4_KIND02 = {24.0, 256.0, 4.8, 10.0, 80.0, 1, 4.0, false, 20, 1};
static const SwerveDesign SET4_KIND03 = {16.0, 256.0, 5.6, 10.0, 160.0, 1, 4.0, false, 9, 1};

static void run_swerving_homer(EnemyMissileRecord* m, const SwerveDesign& d)
{
    switch (m->state) {
    case 1: {
        if (!launch_missile(m, d.size, d.margin)) return;
        m->hp = 10;
        m->damage = 32;
        set_missile_circle(m, 0, 8, 0, 0);
        if (d.circles > 1) set_missile_circle(m, 1, 8, 8, 0);
        m->speed = d.speed;
        // The low six bits of the launch angle choose the waypoints; the
        // heading starts at the angle rounded down to a multiple of 64.
        int32_t a = (int32_t)m->angle;
        m->pattern = a % 64;
        set_missile_waypoints(m, a);
        m->angle = a / 64 * 64;
        m->draw_angle = (int16_t)m->angle;
        m->waypoint_step = 0;
        sound_missile_launch();
        break;
    }
    case 2:
        if (m->waypoint_step < 2) {
            if (swerve_missile(m)) {
                m->turn = divide_by_difficulty(d.turn, d.turn_entry);
                m->turn_decay = m->turn / d.decay_divisor;
                m->target_speed = scale_speed_by_difficulty(d.target_speed, 1);
            }
        } else {
            m->turn = approach(m->turn, m->turn_decay, 0.0);
            m->speed = approach(m->speed, m->target_speed / 80.0, m->target_speed);
            home_missile(m, m->turn);
            if (d.frees_when_spent && m->turn <= 0.0) m->cull_margin = m->size;
        }
        m->draw_angle = (int16_t)m->angle;
        puff_missile_smoke(m, 4, d.smoke_behind);
        cycle_missile_frames(m, 3, 4, 7);
        break;
    case 3: end_missile(m); break;
    }
}

void missile_kind05(EnemyMissileRecord* m) { run_swerving_homer(m, SWERVING_HOMER); }
void missile_set4_kind02(EnemyMissileRecord* m) { run_swerving_homer(m, SET4_KIND02); }
void missile_set4_kind03(EnemyMissileRecord* m) { run_swerving_homer(m, SET4_KIND03); }

// Swerves through random waypoints, then does not home: its heading is held
// within a quarter turn around angle 0 while it slows, and its nose turns
// forward.
void missile_set3_kind00(EnemyMissileRecord* m)
{
    switch (m->state) {
    case 1: {
        if (!launch_missile(m, 24.0, 512.0)) return;
        m->hp = 10;
        m->damage = 32;
        set_missile_circle(m, 0, 8, 0, 0);
        m->speed = 5.6;
        int32_t a = (int32_t)m->angle;
        m->draw_angle = (int16_t)a;
        m->pattern = game_rand() % 7;
        set_missile_waypoints(m, a);
        m->waypoint_step = 0;
        sound_missile_launch();
        break;
    }
    case 2:
        if (m->waypoint_step < 2) {
            if (swerve_missile(m)) {
                m->turn = divide_by_difficulty(10.0, 1);
                m->turn_decay = m->turn / 160.0;
                m->target_speed = scale_speed_by_difficulty(4.0, 1);
            }
            m->draw_angle = (int16_t)turn_towards(clamp_angle(m->angle, 0, 960, 64),
                                                  m->draw_angle, 8.0);
        } else {
            m->turn = approach(m->turn, m->turn_decay, 0.0);
            m->speed = approach(m->speed, m->target_speed / 80.0, m->target_speed);
            if (player_hp > 0)
                m->angle = turn_towards(clamp_angle(m->angle, 0, 896, 128), m->angle, m->turn);
            fly_missile_straight(m, m->frame < 4 ? 0.5 : 1.0);
            m->draw_angle = (int16_t)turn_towards(0.0, m->draw_angle, 8.0);
        }
        puff_missile_smoke(m, 4, 12);
        cycle_missile_frames(m, 3, 4, 7);
        break;
    case 3: end_missile(m); break;
    }
}

// A flare: thrown up in an arc, and once it stops rising it sinks slowly,
// swaying wider and wider to a width of 80 px each side.
void missile_set2_kind00(EnemyMissileRecord* m)
{
    static const double FLARE_GRAVITY = (double)0.048f;
    switch (m->state) {
    case 1: {
        if (!launch_missile(m, 16.0, 256.0)) return;
        m->hp = 10;
        m->damage = 32;
        set_missile_circle(m, 0, 8, 0, 0);
        m->speed = 5.0;
        int32_t a = (int32_t)m->angle;
        m->vx = cos_at(a) * 5.0 * 1.25;
        m->vy = sin_at(a) * 5.0;
        m->frame = 2;
        m->pattern = m->angle >= 768.0 ? 4 : -4;   // the sway's direction
        m->phase = 0;
        m->draw_angle = 0;
        sound_missile_launch();
        break;
    }
    case 2:
        if (m->sub_phase == 0) {
            move_missile(m);
            m->vy += FLARE_GRAVITY;
            if (m->vy >= 0.0) {
                m->vx = 0.0;
                m->vy = 0.0;
                m->turn_decay = m->x;   // the centre of the sway
                m->sub_phase = 1;
            }
            m->draw_angle = angle_to(0.0, 0.0, m->vx, m->vy);
            if (m->age % 3 == 0 && m->frame < 4) m->frame++;
        } else {
            m->vy = approach(m->vy, 0.1, 1.2);
            m->turn = approach(m->turn, 1.0, 80.0);
            m->x = m->turn_decay + m->turn * sin_table[wrap_angle(m->phase)];
            m->phase = wrap_angle(m->phase + m->pattern);
            m->y += m->vy;
            m->draw_angle = (int16_t)turn_towards(256.0, m->draw_angle, 8.0);
            cycle_missile_frames(m, 3, 8, 11);
        }
        break;
    case 3: end_missile(m); break;
    }
}
