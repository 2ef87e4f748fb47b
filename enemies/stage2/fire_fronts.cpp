// The advancing fronts of fire: area 23's fire that rises behind the climbing
// player, and area 24's explosion emitter below the collapsing fortress. Both
// are invisible; each publishes its height in kill_line_y, where the wall
// drawing draws the fire and the area's progress kills a player caught by it,
// and both shake the screen and throw explosions while the view is near.
// They act only while the area's wall of their kind is up (chasing_wall_kind).
#include "core/dispatch_stage2.h"

#include "core/balance.h"
#include "core/camera.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/shake.h"

constexpr int16_t WALL_OF_FIRE = 24;           // area 23's wall, drawn from this kind
constexpr int16_t WALL_OF_EXPLOSIONS = 27;     // area 24's wall
constexpr double VIEW_CENTRE_X = 320.0;
constexpr int32_t VIEW_HEIGHT = 400;
constexpr double FORTRESS_EMITTER_TOP = 512.0;
constexpr double FORTRESS_EMITTER_SPEED = 0.5;

// Rising speed of area 23's fire by difficulty.
static const double fire_speed[4] = {0.32, 0.41, 0.5, 0.5};

static void set_up_front(ObjectRecord* o, double drop)
{
    o->state = STATE_ACTIVE;
    o->frame = -1;
    o->y += drop;
    o->cull_margin = -1.0;
}

// One explosion thrown up from anywhere across the view, 80 px below the front.
static void throw_explosion(const ObjectRecord* o)
{
    double x = o->x + game_rand() % 641 - 320;
    int32_t rotation = game_rand() % 1024;
    int32_t speed = (game_rand() % 40 + 80) / 20;
    int32_t kind = 1 + game_rand() % 3;
    int32_t direction = 760 + game_rand() % 17;
    spawn_effect(kind, 2, x, o->y + 80.0, speed, direction, rotation, 1.0);
}

// Every 12th tick, two times in three, one of the two death sounds.
static void rumble(const ObjectRecord* o)
{
    if (o->ticks % 12 != 0) return;
    if (game_rand() % 3 == 0) return;
    request_se(SE_ENEMY_DEATH1 + game_rand() % 2);
}

void enemy_area23_kind24(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_front(record, 64.0);
        return;
    }
    if (record->state != STATE_ACTIVE || chasing_wall_kind != WALL_OF_FIRE) return;
    double old_y = record->y;
    kill_line_y = old_y;
    int16_t level = difficulty < 0 ? 0 : difficulty > 3 ? 3 : difficulty;
    record->y -= fire_speed[level];
    record->x = VIEW_CENTRE_X - view_offset_x;

    // Near the view: heavy shakes and explosions; farther: light shakes only.
    int32_t s = (int32_t)(old_y + view_offset_y + shake_dy);
    int32_t h = chasing_wall_margin;
    bool near = -h < s && s < h + VIEW_HEIGHT;
    bool far = -2 * h < s && s < 2 * h + VIEW_HEIGHT;
    if (near) {
        if (record->ticks % 32 == 0) start_screen_shake(24);
        if (record->ticks % 12 == 0) throw_explosion(record);
    } else if (far) {
        if (record->ticks % 64 == 0) start_screen_shake(5);
    }
    if (near || far) rumble(record);
}

void enemy_area24_kind27(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_front(record, 32.0);
        return;
    }
    if (record->state != STATE_ACTIVE || chasing_wall_kind != WALL_OF_EXPLOSIONS) return;
    kill_line_y = record->y;
    if (area_event_state == 1) {
        // The collapse: the emitter rises to its top, following the view.
        if (record->y > FORTRESS_EMITTER_TOP) record->y -= FORTRESS_EMITTER_SPEED;
        record->x = VIEW_CENTRE_X - view_offset_x;
        if (record->ticks % 32 == 0) start_screen_shake(24);
        if (record->ticks % 12 == 0) throw_explosion(record);
    } else {
        if (record->ticks % 64 == 0) start_screen_shake(5);
        if (record->ticks % 24 == 0) throw_explosion(record);
    }
    rumble(record);
}
