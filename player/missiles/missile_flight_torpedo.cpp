// Missiles that brake, chase the player for a while and then leave toward
// angle 0: the torpedoes of the second and third sets and the third set's
// kind 2.
//
// Fields used, torpedoes (sets 2 and 3, kind 1):
//   pattern  the variant, the launch angle's low two bits (see TorpedoDesign)
//   phase    0 braking, 1 chasing and then leaving (age restarts at 0)
// set 3 kind 2:
//   phase       0 braking, 1 chasing and then leaving (age restarts at 0)
//   turn        the drawn heading, turning toward 0
//   turn_decay  the turn base of the chase, fading to 0 while it leaves
#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_helpers.h"
#include "core/progress.h"
#include "player/missiles/missile_flight.h"
#include "player/missiles/missile_flight_common.h"
#include "player/player.h"

// One torpedo design. Variants (the low two bits of the launch angle): odd
// ones turn and ease at the gentle rates, 2 and 3 chase for the short time.
struct TorpedoDesign {
    double size, margin;
    int32_t hp;
    int16_t damage;
    double brake_turn[2];             // [gentle]
    double chase_turn[2];
    double chase_speed[2];
    int32_t chase_frames[2];          // [short]
    double leave_speed;
    bool chase_needs_early_wave;      // the chase ends once spawn wave 4 is reached
    double leave_margin;              // the culling margin while leaving; < 0 unchanged
    bool drifts;                      // the area's drift is added each frame
    int32_t smoke_interval, smoke_behind;
    int32_t frame_first, frame_last;
};

static const TorpedoDesign SET2_TORPEDO = {
    24.0, 128.0, 192, 56, {0.8, 0.4}, {4.0, 2.0}, {1.6, 0.9}, {240, 80}, 3.2, false, -1.0,
    false, 8, 15, 4, 7,
};
static const TorpedoDesign SET3_TORPEDO = {
    32.0, 512.0, 32, 32, {1.4, 0.7}, {4.0, 2.0}, {3.2, 1.8}, {240, 70}, 6.4, true, 128.0,
    true, 5, 17, 0, 3,
};

static void run_torpedo(EnemyMissileRecord* m, const TorpedoDesign& d)
{
    int32_t gentle = m->pattern & 1;
    int32_t short_chase = m->pattern >= 2 ? 1 : 0;
    double ease = gentle ? 0.025 : 0.05;
    switch (m->state) {
    case 1:
        if (!launch_missile(m, d.size, d.margin)) return;
        m->hp = d.hp;
        m->damage = d.damage;
        set_missile_circle(m, 0, 8, 0, 0);
        set_missile_circle(m, 1, 8, 8, 0);
        set_missile_circle(m, 2, 8, 16, 0);
        m->speed = 4.8;
        m->pattern = (int32_t)m->angle % 4;
        m->draw_angle = 0;   // drawn and hit unturned
        sound_missile_launch();
        break;
    case 2:
        if (m->phase == 0) {
            home_missile(m, d.brake_turn[gentle]);
            m->speed = approach(m->speed, ease, 0.0);
            if (m->speed == 0.0) {
                m->phase = 1;
                m->age = 0;
            }
        } else if (m->age < d.chase_frames[short_chase] &&
                   (!d.chase_needs_early_wave || spawn_wave < 4)) {
            home_missile(m, d.chase_turn[gentle]);
            m->speed = approach(m->speed, ease, d.chase_speed[gentle]);
        } else {
            m->angle = turn_towards(0.0, m->angle, gentle ? 1.0 : 2.0);
            move_missile(m);
            m->speed = approach(m->speed, ease, d.leave_speed);
            m->vx = cos_at(m->angle) * m->speed;
            m->vy = sin_at(m->angle) * m->speed;
            if (d.leave_margin >= 0.0) m->cull_margin = d.leave_margin;
        }
        if (d.drifts) m->x += area_scratch_a[0];
        puff_missile_smoke(m, d.smoke_interval, d.smoke_behind);
        cycle_missile_frames(m, 3, d.frame_first, d.frame_last);
        break;
    case 3: end_missile(m); break;
    }
}

void missile_set2_kind01(EnemyMissileRecord* m) { run_torpedo(m, SET2_TORPEDO); }
void missile_set3_kind01(EnemyMissileRecord* m) { run_torpedo(m, SET3_TORPEDO); }

// Shot out fast, it turns toward the player while it brakes, chases for 240
// frames and then leaves toward angle 0; its nose turns toward 0 all along.
// While it leaves, its turn base (kept in turn_decay) eases toward 0 by 0.05
// per frame, so its homing fades out.
void missile_set3_kind02(EnemyMissileRecord* m)
{
    switch (m->state) {
    case 1:
        if (!launch_missile(m, 24.0, 512.0)) return;
        m->hp = 10;
        m->damage = 32;
        set_missile_circle(m, 0, 8, 0, 0);
        m->speed = 8.0;
        m->turn = m->angle;        // the drawn heading
        m->turn_decay = 4.0;       // the turn base of the chase
        m->draw_angle = (int16_t)m->angle;
        sound_missile_launch();
        break;
    case 2:
        m->turn = turn_towards(0.0, m->turn, 4.0);
        m->draw_angle = (int16_t)m->turn;
        if (m->phase == 0) {
            if (player_hp > 0) {
                int16_t target = angle_to(m->x, m->y, player_hit_circle_x(0),
                                          player_hit_circle_y(0));
                m->angle = turn_towards(target, m->angle, 1.4);
            }
            fly_missile_straight(m, m->frame < 4 ? 0.5 : 1.0);
            m->speed = approach(m->speed, 0.16, 0.0);
            if (m->speed == 0.0) {
                m->phase = 1;
                m->age = 0;
            }
        } else {
            home_missile(m, divide_by_difficulty(m->turn_decay, 1));
            if (m->age < 240) {
                m->speed = approach(m->speed, 0.05, 3.2);
            } else {
                m->angle = turn_towards(0.0, m->angle, 2.0);
                move_missile(m);
                m->speed = approach(m->speed, 0.05, 6.4);
                m->vx = cos_at(m->angle) * m->speed;
                m->vy = sin_at(m->angle) * m->speed;
                m->cull_margin = 128.0;
                m->turn_decay = approach(m->turn_decay, 0.05, 0.0);
            }
        }
        puff_missile_smoke(m, 8, 12);
        cycle_missile_frames(m, 3, 4, 7);
        break;
    case 3: end_missile(m); break;
    }
}
