// Area 8's distant bombing: the allied bombers that fly over the near cliff
// dropping their bombs, the bombs, their blasts and the big explosions that
// wreathe the collapsing cliffs.
//
// Bomber fields: aux_d0 speed; phase frames since it passed the drop point;
// counter_b its drop delay; counter_c bombs dropped.
// Bomb fields: aux_d0 speed; aux_d1 fall speed; counter_a its spread.
// Bomb blast fields: counter_a its variant.
#include "core/dispatch_stage1.h"

#include "core/angles.h"
#include "core/enemy_children.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage1/area08.h"
#include "front/sound.h"
#include "player/shake.h"

constexpr int32_t KIND_BOMB = 32;
constexpr int32_t PART_FLAME = 33;
constexpr double BOMBER_SPEED = 5.6;
constexpr double BOMBER_CRUISE_SPEED = 4.8;
constexpr double DROP_POINT_LEAD = 136.0;
constexpr int32_t BOMB_INTERVAL = 5;
constexpr int32_t BOMBS_PER_BOMBER = 8;
constexpr double BOMB_GRAVITY = (double)0.12f;
constexpr int16_t EXPLOSION_LAST_FRAME = 11;
constexpr int16_t BLAST_LAST_FRAME = 7;

void place_bomb_burst(double x, double y, double explosion_y, int16_t variant)
{
    uint8_t reserved = variant == 0 ? 0 : 1;
    place_area_child(0, KIND_BOMB_BLAST, x, y, variant, reserved, 0);
    place_area_child(0, KIND_BIG_EXPLOSION, x, explosion_y, (int16_t)(variant + 1), reserved, 0);
}

static void set_up_bomber(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->view_margin = o->frame == 0 ? 24.0 : 96.0;
    o->cull_margin = -1.0;
    o->parallax = 5;
    o->aux_d0 = BOMBER_SPEED;
    o->angle_f = 0.0;
    o->angle = 0;
    o->counter_b = o->slot * 7 % 16;
    attach_part_to_list_a(0, PART_FLAME, o, -15, 3, 512, nullptr, 0);
}

static void fly_bomber(ObjectRecord* o)
{
    o->x += o->aux_d0;
    if (o->x > area_scratch_b[0] - DROP_POINT_LEAD) o->phase++;
    int32_t delay = o->counter_b;
    if (o->phase > delay && (o->phase - delay) % BOMB_INTERVAL == 0 &&
        o->counter_c < BOMBS_PER_BOMBER) {
        place_area_child(0, KIND_BOMB, o->x + 2, o->y + 6, 0, 0, 0);
        o->counter_c++;
    }
    // Culled at the sides only after it has been on screen.
    if (!is_off_screen_x(o->parallax, o->x, 0.0)) o->cull_margin = o->view_margin + 64.0;
    if (is_off_screen_x(o->parallax, o->x, o->cull_margin)) {
        o->state = STATE_FREE;
        return;
    }
    int32_t slow_down_after = o->phase > 0 ? 432 : 400;
    if (o->ticks > slow_down_after) o->aux_d0 = approach(o->aux_d0, 0.02, BOMBER_CRUISE_SPEED);
}

void enemy_area08_kind31(ObjectRecord* record)
{
    if (record->state == STATE_NEW) set_up_bomber(record);
    else if (record->state == STATE_ACTIVE) fly_bomber(record);
}

static void set_up_bomb(ObjectRecord* o)
{
    bool far = o->frame != 0;
    o->state = STATE_ACTIVE;
    o->view_margin = far ? 12.0 : 6.0;
    o->cull_margin = -1.0;
    o->parallax = far ? 4 : 5;
    o->angle_f = 0.0;
    o->angle = 0;
    o->counter_a = o->slot * 7 % 16;
    int32_t b = o->slot * 7 % 8;
    o->aux_d0 = (far ? 2.4 : 1.6) + 0.2 * b;
}

// Falls, noses down, and bursts at the height of its target: the near
// cliff's top for the bombers' bombs, the far cliff's for the scheduled ones.
static void fall_bomb(ObjectRecord* o)
{
    o->x += o->aux_d0;
    o->y += o->aux_d1;
    o->aux_d1 += BOMB_GRAVITY;
    o->angle_f = turn_towards(256.0, o->angle_f, 2.0);
    o->angle = (int16_t)o->angle_f;
    bool far = o->frame != 0;
    double burst_y = far ? area_scratch_b[1] + 3 * o->counter_a
                         : area_scratch_a[1] - 32 + 3 * o->counter_a;
    if (o->y < burst_y) return;
    o->state = STATE_FREE;
    place_bomb_burst(o->x, o->y, o->y + 24, far ? 1 : 0);
}

void enemy_area08_kind32(ObjectRecord* record)
{
    if (record->state == STATE_NEW) set_up_bomb(record);
    else if (record->state == STATE_ACTIVE) fall_bomb(record);
}

// Big explosion: frame 0 is the dim fire rising from the foot of the view,
// 1 a small one on the near cliff's layer, 2 a larger one on the far layer.
void enemy_area08_kind30(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->state = STATE_ACTIVE;
        record->parallax = 4;
        record->angle = (int16_t)(game_rand() % 1024);
        record->view_margin = 128.0;
        if (record->frame == 1) {
            record->scale = 25.0;
            record->parallax = 5;
            record->bright = 128;
        } else if (record->frame == 2) {
            record->scale = 50.0;
            record->bright = 128;
        } else if (record->frame == 0) {
            record->bright = 96;
            record->y += 440.0;
        }
        record->frame = 0;
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    if (record->scale > 30.0) record->y -= 2.0;
    if (record->ticks % 6 == 0) record->frame++;
    if (record->frame > EXPLOSION_LAST_FRAME) record->state = STATE_FREE;
}

void enemy_area08_kind33(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        bool far = record->frame == 1;
        record->state = STATE_ACTIVE;
        record->hit_mode = HIT_NEITHER;
        record->view_margin = far ? 64.0 : 48.0;
        record->cull_margin = -1.0;
        record->parallax = far ? 4 : 5;
        record->angle = (int16_t)(game_rand() % 1024);
        record->blend = 1;
        record->blend_param = 128;
        if (far) record->scale = 200.0;
        record->counter_a = far ? 1 : 0;
        record->frame = 0;
        request_se(SE_BOMB_BLAST);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    start_screen_shake(4);
    if (record->ticks % 4 == 0) record->scale += record->counter_a ? 2.4 : 1.6;
    if (record->ticks % 5 == 0) record->frame++;
    if (record->frame > BLAST_LAST_FRAME) record->state = STATE_FREE;
}
