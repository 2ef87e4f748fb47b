// Area 39 enemy bullets: the artillery shell that comes down on a floor block
// and bursts into a column of fire, the blast clouds of that column, the bomb
// that bursts into a shot-slot blast, and the large shot of the arm guns
// (also the large shot of area 42).
//
// Fields used:
// Shell:  work_a phase (0 rising, 1 falling, 2 resting), work_b frames rested,
//         work_c target map column, work_d target x, work_e burst done
// Bomb:   work_c blast done
// Large:  work_a flash done
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/bullets.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage4/area39.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/shots.h"

constexpr int32_t BULLET_BLAST = 17;

// Where the shell comes down and rests; it is freed below the map's foot.
constexpr double SHELL_TOP = -32.0;
constexpr double SHELL_REST_Y = 576.0;
constexpr double SHELL_GONE_Y = 704.0;
constexpr double SHELL_GRAVITY = 0.05999999865889549;  // 0.06 in single precision
constexpr int32_t SHELL_REST_FRAMES = 32;
constexpr double BOMB_GRAVITY = 0.23999999463558197;   // 0.24 in single precision

int16_t* area39_block_count(int32_t block)
{
    switch (block) {
    case 0: return &area_event_state;
    case 1: return &area_event_flag;
    case 2: return &area_event_counter;
    case 3: return &area_event_speed;
    case 4: return &area_event_value;
    case 5: return &area_event_aux;
    default: return nullptr;
    }
}

int32_t area39_block_of_column(int32_t column) { return (column + 1) / 3; }

// The shell's angle is also its target code: the band (angle / 32) steps the
// impact 200 pixels a band, the step (angle % 32) shortens it a little.
static void aim_shell(EnemyBulletRecord* b)
{
    int32_t a = b->angle;
    double t = b->x - 160.0 - 200.0 * (a / 32 - 20);
    switch (a % 32) {
    case 1: t -= 100; break;
    case 2: t -= 50; break;
    case 3:
    case 7: t -= game_rand() % 160; break;
    case 4: t -= 25; break;
    case 5: t -= 125; break;
    case 6: t -= 75; break;
    default: break;
    }
    b->work_c = (int16_t)(int32_t)(t / 32.0);
    b->work_d = b->work_c * 32 + 16;
}

// The column of fire: eight blasts rising ever faster from the impact.
static void burst_shell(EnemyBulletRecord* b)
{
    spawn_effect(1, 1, b->x, b->y, 0.0, 0, game_rand() % 1024, 1.0);
    if (area_cleared) return;
    for (int32_t i = 1; i <= 8; i++) {
        EnemyBulletRecord* blast = spawn_bullet(BULLET_BLAST, b->owner_slot, BULLET_GIVEN_SPEED,
                                                BULLET_NOT_WHEN_CLEARED, BULLET_UNARMED, 0, b->x,
                                                b->y, 1.6 * i, 768, -1.0);
        if (!blast) break;
    }
}

void bullet_area39_kind16(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT2);
        b->hit_radius[0] = 4;
        b->hit_dx[0] = 0;
        b->hit_dy[0] = 0;
        b->cull_margin = -1.0;
        b->view_margin = 32.0;
        b->alpha = 255;
        b->damage = 1;
        b->map_mode = BULLET_MAP_PASS;
        aim_shell(b);
        return;
    }
    if (b->state == STATE_ACTIVE) {
        int32_t block = area39_block_of_column(b->work_c);
        int16_t* count = area39_block_count(block);
        bool gone = count && *count >= 2;
        if (b->work_a == 0) {
            if (b->y < SHELL_TOP) {
                b->y = SHELL_TOP;
                b->x = b->work_d;
                b->vx = b->vy = 0.0;
                b->work_a = 1;
            }
            if (b->tick % 2 == 0 && b->frame < 4) b->frame++;
        } else if (b->work_a == 1) {
            b->vy += SHELL_GRAVITY;
            if (!gone && b->y >= SHELL_REST_Y) {
                b->y = SHELL_REST_Y;
                b->vx = b->vy = 0.0;
                b->work_b = 0;
                b->work_a = 2;
            }
            bullet_cycle_frame(b);
            if (b->frame > 4) b->frame = 4;
        } else {
            bullet_cycle_frame(b);
            if (gone) {
                b->vy += SHELL_GRAVITY;
            } else if (++b->work_b > SHELL_REST_FRAMES) {
                if (count) {
                    if (*count < 0) *count = 0;
                    (*count)++;
                }
                b->state = STATE_DYING;
            }
        }
        b->x += b->vx;
        b->y += b->vy;
        if (b->y > SHELL_GONE_Y) {
            b->state = STATE_FREE;
            return;
        }
    }
    if (b->state == STATE_DYING) {
        // The burst goes first: the vanishing step may free this record, whose
        // slot the blasts could then take.
        if (b->work_e == 0.0) {
            b->work_e = 1.0;
            burst_shell(b);
        }
        bullet_vanish_step(b);
    }
}

void run_fire_blast(EnemyBulletRecord* b, int16_t radius)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT2);
        b->hit_radius[0] = radius;
        b->hit_dx[0] = 0;
        b->hit_dy[0] = 0;
        b->cull_margin = -1.0;
        b->damage = 64;
        b->view_margin = 64.0;
        b->blend = 1;
        b->alpha = 255;
        b->frame = 0;
        b->age = 99;
        b->map_mode = BULLET_MAP_PASS;
        b->draw_angle = (int16_t)(game_rand() % 1024);
        return;
    }
    if (b->state == STATE_ACTIVE) {
        b->x += b->vx;
        b->y += b->vy;
        if (b->tick % 6 == 0) b->frame++;
    } else if (b->state == STATE_DYING) {
        if (b->tick % 2 == 0) b->frame++;
    }
    if (b->frame > 7) b->state = STATE_FREE;
}

void bullet_area39_kind17(EnemyBulletRecord* b) { run_fire_blast(b, 20); }

void bullet_area39_kind18(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT1);
        b->hit_radius[0] = 4;
        b->hit_dx[0] = 0;
        b->hit_dy[0] = 0;
        b->cull_margin = 640.0;
        b->view_margin = 32.0;
        return;
    }
    if (b->state == STATE_ACTIVE) {
        b->vy += BOMB_GRAVITY;
        b->x += b->vx;
        b->y += b->vy;
        b->draw_angle = (int16_t)angle_to(0.0, 0.0, b->vx, b->vy);
        if (b->tick % 2 == 0 && ++b->frame > 7) b->frame = 4;
        if (b->y > SHELL_GONE_Y) b->state = STATE_FREE;
    } else if (b->state == STATE_DYING) {
        bullet_vanish_step(b);
        if (b->work_c == 0) {
            alloc_shot_slot(3, b->x, b->y, 0, 2.1);
            b->work_c = 1;
        }
    }
}

void bullet_area39_kind20(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT2);
        b->hit_radius[0] = 7;
        b->hit_dx[0] = 0;
        b->hit_dy[0] = 0;
        b->cull_margin = 512.0;
        b->view_margin = 96.0;
        b->damage = 64;
        return;
    }
    if (b->state == STATE_ACTIVE) {
        b->x += b->vx;
        b->y += b->vy;
        if (b->tick % 2 == 0 && ++b->frame > 7) b->frame = 4;
    } else if (b->state == STATE_DYING) {
        if (b->work_a == 0) {
            spawn_effect(3, 1, b->x, b->y, 0.0, 0, game_rand() % 1024, 1.0);
            b->work_a = 1;
        }
        bullet_vanish_step(b);
    }
}
