// Missiles that chase or fall: the homing missiles of the first and fourth
// sets, the cluster missile, the falling bomb, the rising mine and the
// pop-up dart.
//
// Fields used, homing missiles (set 1 and set 4 kind 0):
//   turn          the turn rate; it fades to 0 after 80 frames (set 1) or
//                 8 (set 4)
//   turn_decay    the turn rate lost per frame while it fades
//   target_speed  the speed it slows to (half its launch speed)
// cluster missile (set 4 kind 1): turn, the distance flown (it bursts past
// 400 px).
// rising mine (set 1 kind 2):
//   turn   the y above which walls stop it (48 px over its launch point)
//   phase  0 rising, 1 braking, 2 dashing
// pop-up dart (kind 4):
//   phase    0 popping up, 1 braking, 2 turning its nose, 3 darting
//   pattern  the angle to the player taken when it stopped
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/missiles/missile_flight.h"
#include "player/missiles/missile_flight_common.h"
#include "player/player.h"
#include "player/shots.h"

constexpr double BOMB_GRAVITY = (double)0.24f;

// Homes hard at first, loses its turning power after `decay_after` frames and
// slows to half its launch speed.
static void fly_homing(EnemyMissileRecord* m, int32_t decay_after)
{
    cycle_missile_frames(m, 3, 4, 7);
    if (m->age > decay_after) m->turn = approach(m->turn, m->turn_decay, 0.0);
    home_missile(m, m->turn);
    m->speed = approach(m->speed, m->target_speed / 20.0, m->target_speed);
    m->draw_angle = (int16_t)m->angle;
    puff_missile_smoke(m, 8, 9);
}

void missile_set1_kind00(EnemyMissileRecord* m)
{
    switch (m->state) {
    case 1:
        if (!launch_missile(m, 16.0, 128.0)) return;
        m->hp = 10;
        set_missile_circle(m, 0, 8, 0, 0);
        set_missile_circle(m, 1, 8, 8, 0);
        m->frame = 0;
        m->speed = scale_speed_by_difficulty(4.0, 1);
        m->turn = divide_by_difficulty(8.0, 1);
        m->turn_decay = m->turn / 160.0;
        m->target_speed = m->speed * 0.5;
        m->damage = 32;
        m->draw_angle = (int16_t)m->angle;
        sound_missile_launch();
        break;
    case 2: fly_homing(m, 80); break;
    case 3: end_missile(m); break;
    }
}

void missile_set4_kind00(EnemyMissileRecord* m)
{
    switch (m->state) {
    case 1:
        if (!launch_missile(m, 16.0, 128.0)) return;
        m->hp = 10;
        set_missile_circle(m, 0, 8, 0, 0);
        m->frame = 0;
        m->speed = scale_speed_by_difficulty(3.2, 1);
        m->turn = divide_by_difficulty(4.8, 1);
        m->turn_decay = m->turn * 0.015625;
        m->target_speed = m->speed * 0.5;
        m->damage = 32;
        m->draw_angle = (int16_t)m->angle;
        sound_missile_launch();
        break;
    case 2: fly_homing(m, 8); break;
    case 3: end_missile(m); break;
    }
}

// Homes on the player for 400 px and then bursts into one bullet.
void missile_set4_kind01(EnemyMissileRecord* m)
{
    switch (m->state) {
    case 1:
        if (!launch_missile(m, 32.0, 512.0)) return;
        m->hp = 10;
        m->damage = 32;
        set_missile_circle(m, 0, 8, 0, 0);
        m->speed = 5.6;
        m->draw_angle = (int16_t)m->angle;
        sound_missile_launch();
        break;
    case 2:
        cycle_missile_frames(m, 3, 4, 7);
        home_missile(m, 9.6);
        m->draw_angle = (int16_t)m->angle;
        m->turn += m->speed;   // the distance flown
        if (m->turn > 400.0) m->state = 3;
        break;
    case 3:
        if (!is_off_screen(1, m->x, m->y, m->size))
            spawn_effect(2, 1, m->x, m->y, 0.0, 0, game_rand() % 1024, 1.0);
        request_se(SE_ENEMY_DEATH2);
        m->state = 0;
        if (area_cleared != 1)
            spawn_bullet(21, MISSILE_UPPER_LAUNCHER, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                         BULLET_UNARMED, 0, m->x, m->y, 6.4, wrap_angle(m->draw_angle), -1.0);
        break;
    }
}

void missile_set1_kind01(EnemyMissileRecord* m)
{
    switch (m->state) {
    case 1:
        if (!launch_missile(m, 12.0, 128.0)) return;
        m->hp = 10;
        set_missile_circle(m, 0, 11, 0, 0);
        m->damage = 1;
        m->speed = 0.0;
        m->draw_angle = 0;
        break;   // a bomb falls silently
    case 2:
        cycle_missile_frames(m, 2, 0, 3);
        m->y += m->speed;
        m->speed += (difficulty + 2) * BOMB_GRAVITY / 5.0;
        break;
    case 3:
        // The blast, not the bomb, hurts: it lives in the shot slots.
        alloc_shot_slot(SHOT_ENEMY_BLAST, m->x, m->y, 0,
                        difficulty <= DIFFICULTY_NORMAL ? 0.4 : 0.8);
        end_missile(m);
        break;
    }
}

// Rises until the player is level with it or above, stops, turns toward the
// player's side and dashes.
void missile_set1_kind02(EnemyMissileRecord* m)
{
    switch (m->state) {
    case 1:
        if (!launch_missile(m, 24.0, 256.0)) return;
        m->hp = 10;
        set_missile_circle(m, 0, 11, 0, -5);
        set_missile_circle(m, 1, 9, 0, 11);
        m->damage = 1;
        m->speed = 1.6;
        m->angle = 768;
        m->draw_angle = 0;
        m->collides = 0;
        m->turn = m->y - 48.0;   // it is stopped by walls once it has risen this far
        sound_missile_launch();
        break;
    case 2:
        if (m->phase == 0) {
            if (m->y <= m->turn) m->collides = 1;
            if (player_hit_circle_y(2) >= m->y) m->phase = 1;
        } else if (m->phase == 1) {
            m->collides = 1;
            m->speed = approach(m->speed, 0.2, 0.0);
            if (m->speed == 0.0 && m->angle == 768.0) {
                m->angle = player_hit_circle_x(0) > m->x ? 0.0 : 512.0;
                m->phase = 2;
            }
        } else {
            m->collides = 1;
            m->speed = approach(m->speed, 0.1, 5.6);
        }
        fly_missile_straight(m, 1.0);
        if (m->phase < 2) cycle_missile_frames(m, 3, 0, 3);
        else cycle_missile_frames(m, 3, 6, 11);
        break;
    case 3:
        alloc_shot_slot(SHOT_ENEMY_BLAST, m->x, m->y, 0, 0.6);
        end_missile(m);
        break;
    }
}

// Pops up, stops, turns its nose to the player and darts.
void missile_kind04(EnemyMissileRecord* m)
{
    switch (m->state) {
    case 1:
        if (!launch_missile(m, 24.0, 256.0)) return;
        m->hp = 10;
        m->damage = 32;
        set_missile_circle(m, 0, 5, -8, 0);
        set_missile_circle(m, 1, 5, 2, 0);
        m->speed = 3.6;
        m->angle = 768;
        m->draw_angle = 768;
        sound_missile_launch();
        break;
    case 2:
        if (m->phase == 0) {
            if (m->age >= 16) m->phase = 1;
        } else if (m->phase == 1) {
            m->speed = approach(m->speed, 0.5, 0.0);
            if (m->speed == 0.0) {
                m->pattern = angle_to(m->x, m->y, player_hit_circle_x(0),
                                      player_hit_circle_y(0));
                m->phase = 2;
            }
        } else if (m->phase == 2) {
            m->draw_angle = (int16_t)turn_towards(m->pattern, m->draw_angle, 16.0);
            if (std::abs(angle_diff(m->draw_angle, m->pattern)) < 1) m->phase = 3;
        } else {
            m->speed = approach(m->speed, 0.25, 4.8 + 0.8 * difficulty);
        }
        m->vx = cos_at(m->draw_angle) * m->speed;
        m->vy = sin_at(m->draw_angle) * m->speed;
        move_missile(m);
        if (m->phase <= 1) {
            if (m->age % 2 == 0 && m->frame < 3) m->frame++;
        } else {
            cycle_missile_frames(m, 2, 4, 7);
        }
        break;
    case 3: end_missile(m); break;
    }
}
