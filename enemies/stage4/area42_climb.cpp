// Area 42: the climb after the booster has docked. An invisible timetable on
// the view's top edge counts the frames of the flight and sends, on a fixed
// schedule, the town rows, the wall pieces and platforms, the distant town
// silhouettes and the clouds; the backdrop layers scroll down the screen at
// their own depth whatever the climb speed.
//
// Fields used:
// Timetable: ticks  frames of the flight (held at 0 while the player walks)
//            phase  terrain columns sent (0-19)   counter_a  town rows sent (0-16)
//            counter_b  the climb: 0 not started, 1 climbing, 2 stopped
//            counter_c  which of the two cloud patterns comes next
#include "core/dispatch_stage4.h"

#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "enemies/stage4/area42.h"
#include "player/player.h"
#include "player/shake.h"

ObjectRecord* area42_place(int32_t layer, int32_t kind, double x, double y, int16_t variant)
{
    ObjectRecord* o = place_child_object(layer, kind, x, y, 0, 0, 0, 0, 0);
    if (o) o->frame = variant;
    return o;
}

namespace {

constexpr int32_t ROWS_FROM = 245;
constexpr int32_t ROW_COUNT = 16;
constexpr int32_t TERRAIN_FROM = 268;
constexpr int32_t TERRAIN_COUNT = 19;
constexpr int32_t SCHEDULE_STEP = 20;
constexpr int32_t SILHOUETTES_AT = 610;
constexpr double BOSS_LEVEL_RISE = 0.6;
constexpr int32_t CLOUDS_FROM = 960;
constexpr int32_t CLOUD_STEP = 32;

constexpr int16_t LAST_WALL_PIECE = 1;
constexpr int16_t PLATFORM = 2;
constexpr int16_t CLOUD = 11;

// Every schedule_step frames from `from` on, while fewer than `count` have come.
bool on_beat(int32_t t, int32_t from, int32_t sent, int32_t count)
{
    return t >= from && (t - from) % SCHEDULE_STEP == 0 && sent < count;
}

void send_town_row(double top, bool last)
{
    static const int16_t ROW[4] = {4, 5, 4, 5};
    static const int16_t LAST_ROW[4] = {0, 1, 0, 1};
    for (int32_t k = 0; k < 4; k++)
        area42_place(1, AREA42_KIND_TOWN, 192.0 + 256.0 * k, top - 8.0, last ? LAST_ROW[k] : ROW[k]);
}

// A wall piece at the shaft's left; on the 10th, 13th, 16th and 19th a
// platform beside it too.
void send_terrain(int32_t n, double top)
{
    area42_place(3, AREA42_KIND_TERRAIN, 160.0, top - 96.0,
                 n == TERRAIN_COUNT - 1 ? LAST_WALL_PIECE : 0);
    if (n == 9 || n == 12 || n == 15 || n == 18)
        area42_place(3, AREA42_KIND_TERRAIN, 608.0, top - 96.0, PLATFORM);
}

void send_clouds(ObjectRecord* o, double top)
{
    static const double PATTERN_A[] = {256.0, 768.0};
    static const double PATTERN_B[] = {0.0, 512.0, 1024.0};
    if (o->counter_c == 0) {
        for (double x : PATTERN_A) area42_place(0, AREA42_KIND_TOWN, x, top - 160.0, CLOUD);
    } else {
        for (double x : PATTERN_B) area42_place(0, AREA42_KIND_TOWN, x, top - 160.0, CLOUD);
    }
    o->counter_c ^= 1;
}

// When the climb stops the near background grid is emptied (once) and the
// smoke layer shown.
void watch_climb(ObjectRecord* o)
{
    if (o->counter_b == 0) {
        if (area_scratch_a[0] > 0.0) o->counter_b = 1;
    } else if (o->counter_b == 1 && area_scratch_a[0] == 0.0) {
        for (auto& row : map_bg_grid_b)
            for (int32_t& cell : row) cell = -1;
        o->counter_b = 2;
        map_fg_visible = 1;
    }
}

void run_timetable(ObjectRecord* o)
{
    double top = -view_offset_y;
    o->x = 192.0;
    o->y = top;
    if (flight_mode == 0) o->ticks = 0;
    int32_t t = o->ticks;
    if (on_beat(t, ROWS_FROM, o->counter_a, ROW_COUNT)) {
        if (area_cleared != 1) send_town_row(top, o->counter_a == ROW_COUNT - 1);
        o->counter_a++;
    }
    if (on_beat(t, TERRAIN_FROM, o->phase, TERRAIN_COUNT)) {
        send_terrain(o->phase, top);
        o->phase++;
    }
    if (t == SILHOUETTES_AT) {
        for (int16_t variant = 8; variant <= 10; variant++)
            area42_place(0, AREA42_KIND_TOWN, 192.0, top, variant);
    }
    if (t >= SILHOUETTES_AT) area_scratch_b[1] += BOSS_LEVEL_RISE;
    if (t >= CLOUDS_FROM && t % CLOUD_STEP == 0) send_clouds(o, top);
    watch_climb(o);
}

// Depth, margins and the placement of a backdrop layer at its spawn.
struct Layer {
    int16_t depth;
    double view_margin, cull_margin;
    double dx, dy;
};

Layer layer_of(int16_t variant)
{
    switch (variant) {
    case 8: return {9, 448.0, 4480.0, 48.0, -80.0};
    case 9: return {6, 448.0, 4480.0, 64.0, -120.0};
    case 10: return {3, 448.0, 4480.0, 128.0, -240.0};
    default: return {2, 128.0, 1280.0, -64.0, -512.0};  // the town rows
    }
}

void set_up_town(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->hit_mode = HIT_NEITHER;
    if (o->frame == CLOUD) {
        o->view_margin = 256.0;
        o->cull_margin = 256.0;
        return;
    }
    Layer l = layer_of(o->frame);
    o->parallax = l.depth;
    o->view_margin = l.view_margin;
    o->cull_margin = l.cull_margin;
    o->y -= area_scratch_a[0] / l.depth;
    o->x += l.dx;
    o->y += l.dy;
    o->vy = 9.6;
}

// A layer moves down the screen at 9.6 / depth a frame and goes once below
// the view; a cloud falls at 12.8 a frame until its world y passes 656.
void run_town(ObjectRecord* o)
{
    if (o->frame == CLOUD) {
        o->y += 12.8;
        if (o->y > o->view_margin + 400.0) o->state = STATE_FREE;
        return;
    }
    o->vy = (9.6 - area_scratch_a[0]) / o->parallax;
    o->y += o->vy;
    int32_t screen_y = (int32_t)(o->y + view_offset_y / o->parallax + shake_dy);
    if (screen_y > o->view_margin + 400.0) o->state = STATE_FREE;
}

}  // namespace

void enemy_area42_kind29(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        o->frame = -1;
        o->phase = 0;
        o->counter_a = 0;
        o->counter_b = 0;
        o->counter_c = 0;
        return;
    }
    if (o->state == STATE_ACTIVE) run_timetable(o);
}

void enemy_area42_kind31(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_town(o);
        return;
    }
    if (o->state == STATE_ACTIVE) run_town(o);
}
