// Area 5's ceiling blocks: a block hangs until the player comes near on its
// trigger side, breaks off (on NORMAL and above carrying a bomb runner down
// with it), falls and then lies on the floor as solid ground; the broken
// ceiling it leaves behind puffs steam.
//
// Fields used by the block:
//   phase      0 hanging, 1 falling, 2 landed
//   counter_a  the trigger variant (spawn parameter): 0 player to the right,
//              1 to the left, 2 below; other values never fall
//   counter_b  frames since the trigger, counting from 1 (0 while idle)
//   aux_d1     landing y
//   column/row the map cell the block was spawned from
#include "core/dispatch_stage1.h"

#include <cmath>

#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_lifts.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t BLOCK_HANGING = 0;
constexpr int32_t BLOCK_FALLING = 1;
constexpr int32_t BLOCK_LANDED = 2;
constexpr int32_t VARIANT_RIGHT = 0;
constexpr int32_t VARIANT_LEFT = 1;
constexpr int32_t VARIANT_BELOW = 2;
constexpr int16_t BLOCK_HALF_WIDTH = 64;
constexpr int16_t BLOCK_HALF_HEIGHT = 16;
constexpr double BLOCK_DROP = 224.0;
constexpr double TRIGGER_DEPTH = 256.0;
constexpr int32_t BELOW_FALL_AT = 64;
constexpr int32_t KIND_RIDER = 5;             // the set-0 running bomb
constexpr int32_t KIND_BROKEN_CEILING = 30;
constexpr int32_t LANDING_SHAKE = 8;
constexpr double BLOCK_GRAVITY = (double)0.24f;
constexpr int32_t EFFECT_AREA_STEAM = 30;
constexpr double STEAM_NEAR = 5 * 64;

// The countdown a side-triggered block waits, by difficulty.
static int32_t side_delay()
{
    if (difficulty == DIFFICULTY_EASY) return 96;
    if (difficulty == DIFFICULTY_NORMAL) return 64;
    return 0;
}

static bool player_triggers(const ObjectRecord* o)
{
    double px = player_hit_circle_x(0);
    double py = player_hit_circle_y(0);
    if (py - o->y >= TRIGGER_DEPTH) return false;
    switch (o->counter_a) {
    case VARIANT_RIGHT:
        return px - o->x > 144 && px - o->x < 176;
    case VARIANT_LEFT:
        return o->x - px > 144 && o->x - px < 176;
    case VARIANT_BELOW:
        return std::abs(o->x - px) < 64;
    default:
        return false;
    }
}

static void leave_broken_ceiling(const ObjectRecord* o)
{
    ObjectRecord* c = alloc_object_slot(KIND_BROKEN_CEILING + SPAWN_CODES_PER_LAYER * 3, 1, 0, 0);
    if (!c) return;
    init_object(c);
    c->state = STATE_NEW;
    c->kind = KIND_BROKEN_CEILING;
    c->x = o->x;
    c->y = o->y;
    c->counted = 0;
    c->view_margin = 32.0;
    raise_object_high_water(c->slot, 1);
}

static void break_off(ObjectRecord* o)
{
    if (difficulty >= DIFFICULTY_NORMAL && !area_cleared)
        place_child_object(1, KIND_RIDER, o->x, o->y - 40, 1, 0, 0, 2, 0);
    o->frame = 1;
    burst_explosion_medium(1, o->x, o->y);
    static const int16_t blasts[5][2] = {{-60, 1}, {-30, 2}, {0, 1}, {30, 2}, {60, 1}};
    for (const int16_t* b : blasts) {
        int32_t rotation = game_rand() % 1024;
        double y = o->y + game_rand() % 11 - 5;
        spawn_effect(b[1], 2, o->x + b[0], y, 0.0, 0, rotation, 1.0);
    }
    leave_broken_ceiling(o);
}

static void hang(ObjectRecord* o)
{
    if (o->counter_b == 0) {
        if (player_triggers(o)) o->counter_b = 1;
        return;
    }
    if (difficulty <= DIFFICULTY_NORMAL && o->counter_b == 1)
        spawn_info_indicator(INFO_DANGER, o->x, o->y + 64, 768, nullptr, nullptr, 0, 0);
    o->counter_b++;
    bool falls = o->counter_a == VARIANT_BELOW ? o->counter_b == BELOW_FALL_AT
                                               : o->counter_b > side_delay();
    if (!falls) return;
    o->phase = BLOCK_FALLING;
    break_off(o);
}

static void land(ObjectRecord* o)
{
    o->y = o->aux_d1;
    o->phase = BLOCK_LANDED;
    for (int32_t c = o->column - 1; c <= o->column + 2; c++) set_map_tile(1, c, o->row);
    o->map_half_w = o->map_up = o->map_down = 0;
    o->stance_width = 0;
    o->body_half_w = o->body_up = o->body_down = 0;
    start_screen_shake(LANDING_SHAKE);
    request_se(SE_BLOCK_LANDING);
}

void enemy_area05_kind27(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->counter_a = o->frame;
        o->view_margin = 80.0;
        o->hp = -1;
        set_up_platform(o, BLOCK_HALF_WIDTH, BLOCK_HALF_HEIGHT, BLOCK_HALF_HEIGHT);
        o->frame = 0;
        o->x += 16.0;
        o->aux_d1 = o->y;
        o->y -= BLOCK_DROP;
        remember_platform_position(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    if (o->phase == BLOCK_HANGING) {
        hang(o);
    } else if (o->phase == BLOCK_FALLING) {
        o->y += o->vy;
        bool landed = o->y >= o->aux_d1;
        if (landed) land(o);
        o->vy += BLOCK_GRAVITY;
        if (!landed) return;
        for (int32_t k = -1; k <= 1; k++) {
            int32_t rotation = game_rand() % 1024;
            spawn_effect(12, 2, o->x + k * 48, o->y, 0.0, 0, rotation, 1.0);
        }
    }
}

void enemy_area05_kind30(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = 64.0;
        o->state = STATE_ACTIVE;
        o->hit_mode = HIT_NEITHER;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (is_off_screen(o->parallax, o->x, o->y, STEAM_NEAR) || o->ticks % 2 != 0) return;
    spawn_effect(EFFECT_AREA_STEAM, 1, o->x - 14, o->y - 4, 0.0, 0, game_rand() % 1024, 1.0);
}
