// The flame nozzles in the walls of area 23: each blocks its map cells, opens
// when the player enters the event area, and then blows a burst of flame at
// a fixed interval while it is on screen. The early group bursts half an
// interval before the others, so neighbouring nozzles alternate.
//
// Fields used:
//   angle_f    flame direction
//   step       0 closed, 1 open
//   phase      the clock once open
//   counter_a  1 for the early group
//   counter_b  the burst counter (0 idle)
#include "core/dispatch_stage2.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/shots.h"

constexpr int32_t SHOT_FLAME = 13;
constexpr double NOZZLE_MOUTH = 18.0;          // the flame starts this far along its direction

// Orientation by spawn parameter: image, flame direction, group, and the
// block of map cells made solid around the spawn cell.
struct NozzleLayout {
    int16_t frame;
    int16_t direction;
    uint8_t early;
    int8_t col_from, col_to, row_from, row_to;
};

static const NozzleLayout nozzle_right = {4, 0, 0, -1, 0, -1, 1};
static const NozzleLayout nozzle_down = {0, 256, 0, -1, 1, -1, 0};
static const NozzleLayout nozzle_left = {6, 512, 0, 0, 1, -1, 1};
static const NozzleLayout nozzle_down_early = {0, 256, 1, -1, 1, -1, 0};

static const NozzleLayout& nozzle_layout(int16_t parameter)
{
    switch (parameter) {
    case 0: case 4: return nozzle_right;
    case 2: case 6: return nozzle_left;
    case 3: case 5: return nozzle_down_early;
    default: return nozzle_down;
    }
}

static void set_up_nozzle(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    const NozzleLayout& layout = nozzle_layout(o->frame);
    o->frame = layout.frame;
    o->angle_f = layout.direction;
    o->counter_a = layout.early;
    if (o->column >= 0 && o->row >= 0)
        for (int32_t c = o->column + layout.col_from; c <= o->column + layout.col_to; c++)
            for (int32_t r = o->row + layout.row_from; r <= o->row + layout.row_to; r++)
                set_map_tile(1, c, r);
    o->view_margin = 48.0;
    o->hp = o->max_hp = -1;
    o->cull_margin = -1.0;
    o->hit_mode = HIT_NEITHER;
}

static void open_nozzle(ObjectRecord* o)
{
    o->step = 1;
    burst_explosion(1, o->x, o->y);
    int32_t rotation = game_rand() % 1024;
    int32_t direction = game_rand() % 1024;
    spawn_effect(2, 2, o->x, o->y, 0.0, direction, rotation, 1.0);
    o->frame += 1;
}

// One frame of a burst: a flame every fourth frame, 29 frames on EASY up to
// 56 on INSANE.
static void run_burst(ObjectRecord* o)
{
    if (o->counter_b % 4 == 1) {
        double x = o->x + NOZZLE_MOUTH * cos_at(o->angle_f);
        double y = o->y + o->body_dy + NOZZLE_MOUTH * sin_at(o->angle_f);
        alloc_shot_slot(SHOT_FLAME, x, y, (int32_t)o->angle_f, 0.0);
    }
    int32_t last = difficulty * 9 + 29;
    o->counter_b = o->counter_b >= last ? 0 : o->counter_b + 1;
}

void enemy_area23_kind25(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_nozzle(record);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    if (record->step == 0) {
        if (event_area_hit == 1) open_nozzle(record);
        return;
    }
    record->phase++;
    int32_t interval = scale_by_difficulty(1, 120, 0);
    int32_t offset = record->counter_a ? 0 : scale_by_difficulty(1, 60, 0);
    // An off-screen nozzle keeps its clock but starts no burst.
    if (record->phase % interval == offset + 1 &&
        !is_off_screen(1, record->x, record->y, record->view_margin)) {
        record->counter_b = 1;
        request_se(SE_FLAME);
    }
    if (record->counter_b >= 1) run_burst(record);
}
