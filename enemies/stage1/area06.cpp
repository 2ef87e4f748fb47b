// Area 6's distant battle, apart from the ship: the hidden director that
// brings in the ship and the allied squadron, the fighters, their shots and
// the explosions, all drawn far in the background (parallax 6); and the
// area's timed spawner of one standard enemy.
//
// Director fields: step 0 spawn the ship, 1 wait, 2 done; phase frames waited.
// Fighter fields: aux_d0 flight speed, counter_b shot timer (from a random
// 0-63, a shot every 16), counter_c frames since it was hit.
// Shot fields: aux_d0 its speed (set, not read).
// Spawner fields: phase the variant (0 drone, 1 suicide drone), counter_a
// frames since set-up.
// The ship's target circles and the laser segment come from the globals the
// ship publishes (see area06_ship.cpp).
#include "core/dispatch_stage1.h"

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_children.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"

constexpr int16_t DISTANT_PARALLAX = 6;
constexpr int32_t SQUADRON_DELAY = 300;
constexpr int32_t SHIP_SEARCH_START = 93;
constexpr int32_t SHOT_SEARCH_START = 94;

constexpr int32_t KIND_SHIP = 26;
constexpr int32_t KIND_FIGHTER = 27;
constexpr int32_t KIND_SHOT = 28;
constexpr int32_t KIND_BLAST_LARGE = 29;
constexpr int32_t KIND_BLAST_MEDIUM = 30;
constexpr int32_t KIND_BLAST_SMALL = 31;
constexpr int32_t PART_FLAME = 33;

constexpr double FIGHTER_SPEED = 1.1;
constexpr double FIGHTER_FAST_SPEED = 1.4;
constexpr double LASER_REACH = 5.0;
constexpr double FALL_GRAVITY = (double)0.03f;
constexpr int32_t FALL_FRAMES = 64;
constexpr int32_t SHOT_INTERVAL = 16;
constexpr double SHOT_SPEED = 9.6;
constexpr double SHOT_MARGIN = 16.0;
constexpr int32_t SHOT_FLIGHT_TICKS = 32;
constexpr int16_t SHOT_LAST_FRAME = 11;

constexpr int32_t STANDARD_DRONE = 7;
constexpr int32_t STANDARD_SUICIDE_DRONE = 10;
constexpr int32_t SPAWNER_DELAY = 64;

enum DirectorStep { DIRECTOR_SHIP = 0, DIRECTOR_WAIT = 1, DIRECTOR_DONE = 2 };

// Background objects sit in layer 0 and are placed with the caller's frame.
static ObjectRecord* place_distant(int32_t kind, double x, double y, int16_t frame,
                                   int32_t start)
{
    return place_area_child(0, kind, x, y, frame, 0, start);
}

struct FighterPlace {
    int16_t dx, dy, frame;
};
static const FighterPlace squadron[8] = {
    {-340, -48, 0}, {-350, 45, 0}, {-420, -40, 0}, {-450, -56, 0},
    {-480, 44, 0},  {-370, 0, 2},  {-440, 34, 2},  {-480, -16, 2},
};

void enemy_area06_kind25(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->state = STATE_ACTIVE;
        record->parallax = DISTANT_PARALLAX;
        record->frame = -1;
        record->x = record->x / 6.0 + 211.0;
        record->y = record->y / 6.0 + 173.0;
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    switch (record->step) {
    case DIRECTOR_SHIP:
        place_distant(KIND_SHIP, record->x + 320, record->y + 32, 0, SHIP_SEARCH_START);
        record->step = DIRECTOR_WAIT;
        break;
    case DIRECTOR_WAIT:
        record->phase++;
        if (record->phase > SQUADRON_DELAY) {
            for (const FighterPlace& f : squadron)
                place_distant(KIND_FIGHTER, record->x + f.dx, record->y + f.dy, f.frame, 0);
            record->step = DIRECTOR_DONE;
        }
        break;
    }
}

static void set_up_fighter(ObjectRecord* o)
{
    bool second_model = o->frame >= 2;
    o->aux_d0 = second_model ? FIGHTER_FAST_SPEED : FIGHTER_SPEED;
    o->state = STATE_ACTIVE;
    o->parallax = DISTANT_PARALLAX;
    // The first model's flame is drawn at 75 % (a non-zero image at attach).
    if (!attach_part_to_list_a(0, PART_FLAME, o, -15, second_model ? 3 : -3, 512, nullptr,
                               second_model ? 0 : 1))
        return;
    o->angle_f = o->angle;
    o->counter_b = game_rand() % 64;
}

static void fire_shot(ObjectRecord* o)
{
    int16_t a = wrap_angle(game_rand() % 24 - 8);
    bool second_model = o->frame >= 2;
    double x = o->x + (second_model ? 23 : 10);
    double y = o->y + (second_model ? 3 : 0);
    ObjectRecord* shot = place_distant(KIND_SHOT, x, y, 0, SHOT_SEARCH_START);
    if (!shot) return;
    shot->angle = a;
    shot->angle_f = a;
}

static void fly_fighter(ObjectRecord* o)
{
    o->x += o->aux_d0;
    if (segment_near_point(area_scratch_a[0], area_scratch_a[1], area_scratch_b[0],
                           area_scratch_b[1], o->x, o->y, LASER_REACH)) {
        o->state = STATE_DYING;
        return;
    }
    o->counter_b++;
    if (o->counter_b % SHOT_INTERVAL == 0) fire_shot(o);
}

static void fall_burning(ObjectRecord* o)
{
    o->x += o->aux_d0;
    o->y += o->vy;
    o->vy += FALL_GRAVITY;
    int32_t kind = o->ticks % 2 == 0 ? KIND_BLAST_SMALL : KIND_BLAST_MEDIUM;
    int32_t dx = game_rand() % 7 - 3;
    int32_t dy = game_rand() % 7 - 3;
    place_distant(kind, o->x + dx, o->y + dy, 0, 0);
    o->counter_c++;
    if (o->counter_c > FALL_FRAMES) {
        place_distant(KIND_BLAST_LARGE, o->x, o->y, 0, 0);
        request_se(SE_FIGHTER_DOWN);
        o->state = STATE_FREE;
    }
}

void enemy_area06_kind27(ObjectRecord* record)
{
    switch (record->state) {
    case STATE_NEW:
        set_up_fighter(record);
        break;
    case STATE_ACTIVE:
        fly_fighter(record);
        break;
    case STATE_DYING:
        fall_burning(record);
        break;
    }
}

// Whether the shot lies inside one of the ship's target circles (radius
// truncated, plus one).
static bool shot_hits_ship(const ObjectRecord* o)
{
    const double cx[2] = {(double)area_event_state, (double)area_event_counter};
    const double cy[2] = {(double)area_event_flag, (double)area_event_speed};
    for (int32_t i = 0; i < 2; i++) {
        int32_t r = (int32_t)area_scratch_c[i];
        double dx = o->x - cx[i], dy = o->y - cy[i];
        if (dx * dx + dy * dy < (double)(r + 1) * (r + 1)) return true;
    }
    return false;
}

void enemy_area06_kind28(ObjectRecord* record)
{
    switch (record->state) {
    case STATE_NEW:
        record->view_margin = SHOT_MARGIN;
        record->state = STATE_ACTIVE;
        record->aux_d0 = SHOT_SPEED;
        record->parallax = DISTANT_PARALLAX;
        record->angle_f = record->angle;
        record->vx = cos_at(record->angle) * SHOT_SPEED;
        record->vy = sin_at(record->angle) * SHOT_SPEED;
        break;
    case STATE_ACTIVE:
        if (record->frame < 3) record->frame++;
        if (shot_hits_ship(record)) {
            record->state = STATE_DYING;
            break;
        }
        record->x += record->vx;
        record->y += record->vy;
        if (record->ticks > SHOT_FLIGHT_TICKS &&
            is_off_screen(record->parallax, record->x, record->y, SHOT_MARGIN))
            record->state = STATE_FREE;
        break;
    case STATE_DYING:
        record->ticks = 0;
        record->state = 4;
        break;
    case 4:
        if (record->ticks % 4 == 0) record->frame++;
        if (record->frame > SHOT_LAST_FRAME) record->state = STATE_FREE;
        break;
    }
}

// The explosions stand still, drawn at a random rotation, and free
// themselves after their last frame.
static void run_explosion(ObjectRecord* o, int32_t frame_ticks, int16_t last_frame)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        o->parallax = DISTANT_PARALLAX;
        o->angle = (int16_t)(game_rand() % 1024);
    }
    if (o->state != STATE_ACTIVE) return;
    if (o->ticks % frame_ticks == 0) o->frame++;
    if (o->frame > last_frame) o->state = STATE_FREE;
}

void enemy_area06_kind29(ObjectRecord* record) { run_explosion(record, 4, 7); }

void enemy_area06_kind32(ObjectRecord* record) { run_explosion(record, 10, 5); }

// Timed spawner: 64 frames after set-up it releases one standard drone
// (variant 0) or suicide drone (variant 1), unless the area is cleared.
void enemy_area06_kind33(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->state = STATE_ACTIVE;
        record->phase = record->frame;
        record->counter_a = 0;
        record->frame = -1;
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->counter_a++;
    if (record->phase != 0 && record->phase != 1) return;
    if (record->counter_a < SPAWNER_DELAY) return;
    int32_t kind = record->phase == 0 ? STANDARD_DRONE : STANDARD_SUICIDE_DRONE;
    if (!area_cleared) place_child_object(2, kind, record->x, record->y, 0, 0, 0, 0, 0);
    record->state = STATE_FREE;
}
