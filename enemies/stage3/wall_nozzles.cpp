// The flame nozzles of the press works (areas 31 and 33), set into a ceiling,
// floor or wall: invisible and invulnerable, each blows a jet of flame shots
// (shot kind 13) on a beat while it is near the view. Nozzles come in two
// beat groups half a beat apart.
//
// The spawn variant v gives the orientation v % 4 (0 from a ceiling, 1 from
// a floor, 2 from a wall on the left, 3 on the right) and the mode v / 4
// (the beat group; 2 and 3 pick the group by the difficulty).
//
// Fields used:
//   phase      frame count
//   counter_a  beat group (1 beats first, 0 half a beat later)
//   counter_b  jet counter (0 idle; a flame shot every 4 frames)
//   counter_c  orientation (v % 4); not read after set-up
//   angle_f    jet direction
#include "core/dispatch_stage3.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/objects.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/shots.h"

constexpr double NOZZLE_VIEW_MARGIN = 560.0;
constexpr double NOZZLE_MUZZLE = 18.0;
constexpr int32_t NOZZLE_BEAT = 96;
constexpr int32_t NOZZLE_HALF_BEAT = 48;
constexpr int32_t JET_PUFF_EVERY = 4;
constexpr int32_t JET_LENGTH = 27;          // plus 3 per difficulty level

struct NozzleMount {
    int32_t c0, c1, r0, r1;     // solid cells around the nozzle's own cell
    double jet_angle;
};

static const NozzleMount nozzle_mounts[4] = {
    {-1, 1, -1, 0, 256},
    {-1, 1, 0, 1, 768},
    {-1, 0, -1, 1, 0},
    {0, 1, -1, 1, 512},
};

static void set_up_nozzle(ObjectRecord* o)
{
    int16_t variant = o->frame < 0 ? 0 : o->frame;
    int32_t orientation = variant % 4;
    int32_t mode = variant / 4;
    o->state = STATE_ACTIVE;
    o->counter_a = mode;
    const NozzleMount& m = nozzle_mounts[orientation];
    for (int32_t r = m.r0; r <= m.r1; r++)
        for (int32_t c = m.c0; c <= m.c1; c++) set_map_tile(1, o->column + c, o->row + r);
    o->angle_f = m.jet_angle;
    o->view_margin = 0.0;
    o->cull_margin = NOZZLE_VIEW_MARGIN;
    o->counter_c = orientation;
    o->frame = -1;
    o->hp = o->max_hp = -1;
    o->hit_mode = HIT_NEITHER;
    bool hard = difficulty >= DIFFICULTY_HARD;
    if (mode == 2) o->counter_a = hard ? 1 : 0;
    if (mode == 3) o->counter_a = hard ? 0 : 1;
}

static void run_nozzle(ObjectRecord* o)
{
    o->phase++;
    int32_t beat = scale_by_difficulty(1, NOZZLE_BEAT, 0);
    int32_t offset = o->counter_a == 1 ? 0 : scale_by_difficulty(1, NOZZLE_HALF_BEAT, 0);
    if (beat > 0 && o->phase % beat == offset + 1 &&
        !is_off_screen(o->parallax, o->x, o->y, NOZZLE_VIEW_MARGIN)) {
        o->counter_b = 1;
        request_se(SE_FLAME);
    }
    if (o->counter_b <= 0) return;
    if (o->counter_b % JET_PUFF_EVERY == 1) {
        double a = o->angle_f;
        alloc_shot_slot(SHOT_WALL_JET, rotate_x(o->x, NOZZLE_MUZZLE, 0, a),
                        rotate_y(o->y + o->body_dy, NOZZLE_MUZZLE, 0, a), (int32_t)a, 0.0);
    }
    o->counter_b++;
    if (o->counter_b >= JET_LENGTH + 3 * difficulty) o->counter_b = 0;
}

void enemy_area31_kind30(ObjectRecord* record)
{
    if (record->state == STATE_NEW)
        set_up_nozzle(record);
    else if (record->state == STATE_ACTIVE)
        run_nozzle(record);
}
