// Area 8: the hidden dispenser of one missile carrier, the scaffolds that
// give way under the player, and the two distant cliffs that the allied
// bombing brings down once a scaffold far enough into the area has fallen
// (that fall sets area_event_state from -1 to 0).
//
// Scaffold fields: phase 0 standing, 1 falling; frame its variant (0-2; 3
// and 4 are the fallen halves that variant 1 throws).
// Cliff spawner fields: step 1 once it has placed the two cliffs.
// Cliff fields: phase its clock (runs while area_event_state is 0);
// aux_d1, aux_d2 its position without the shake (drifting once it
// collapses); frame its variant (0 or 1).
// Cliff piece fields: aux_s1 1 once it has burst.
// Shared with the bombers (area08_bombing.cpp): area_scratch_a = cliff 0's
// (x - 120, y - 105), area_scratch_b[0] = cliff 0's x - 120 at set-up,
// area_scratch_b[1] = cliff 1's y - 160.
#include "core/dispatch_stage1.h"

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_children.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage1/area08.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t STANDARD_MISSILE_CARRIER = 11;
constexpr int32_t DISPENSER_TICKS_PER_UNIT = 160;

constexpr int32_t KIND_SCAFFOLD = 27;
constexpr int32_t KIND_CLIFF = 29;
constexpr int32_t KIND_BOMBER = 31;
constexpr int32_t KIND_BOMB = 32;
constexpr int32_t PART_PIECE = 34;
constexpr int32_t EVENT_COLUMN = 164;        // a scaffold from here on starts the bombing
constexpr double SCAFFOLD_MARGIN = 112.0;
constexpr double SCAFFOLD_FALL_SPEED = 4.8;
constexpr int32_t SCAFFOLD_SHAKE = 64;
constexpr int32_t EFFECT_SPARK_FLASH = 19;   // the 32-px flash
constexpr int32_t EFFECT_ALT_BLAST = 11;
constexpr int32_t CLIFF_SHAKE = 4;
constexpr double CLIFF_DRIFT_EASE = 0.02;
constexpr int32_t CLIFF_PIECES = 5;

enum ScaffoldVariant { SCAFFOLD_PLAIN = 0, SCAFFOLD_BURSTING = 1, SCAFFOLD_BURST = 2,
                       SCAFFOLD_LEFT_HALF = 3, SCAFFOLD_RIGHT_HALF = 4 };

// Hidden dispenser: the dispatcher makes it active on its first frame; it
// releases one missile carrier once its ticks reach frame x 160, then goes.
void enemy_area08_kind26(ObjectRecord* record)
{
    if (record->state != STATE_ACTIVE) return;
    if (record->ticks < record->frame * DISPENSER_TICKS_PER_UNIT) return;
    if (!area_cleared) {
        ObjectRecord* carrier = place_child_object(2, STANDARD_MISSILE_CARRIER, record->x,
                                                   record->y, 1, 0, 0, 0, 0);
        if (carrier) {
            carrier->angle = 256;
            carrier->angle_f = 256.0;
        }
    }
    record->state = STATE_FREE;
}

static void set_up_scaffold(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->hp = o->max_hp = -1;
    o->cull_margin = -1.0;
    o->view_margin = SCAFFOLD_MARGIN;
    if (o->frame >= SCAFFOLD_LEFT_HALF) {
        o->hit_mode = HIT_NEITHER;
        return;
    }
    o->map_half_w = o->body_half_w = 48;
    o->map_up = o->body_up = 80;
    o->map_down = o->body_down = 96;
    o->stance_width = 48;
    o->obj_class = CLASS_SOLID;
    o->y += 64.0;
    register_solid_object(o);
    o->known_x = o->x;
    o->known_y = o->y;
}

static void place_half(double x, double y, int16_t frame)
{
    place_area_child(3, KIND_SCAFFOLD, x, y, frame, 1, 0);
}

static void give_way(ObjectRecord* o)
{
    if (area_event_state < 0 && o->column >= EVENT_COLUMN) area_event_state = 0;
    start_screen_shake(SCAFFOLD_SHAKE);
    request_se(SE_CRUMBLE);
    o->phase = 1;
    if (o->frame != SCAFFOLD_BURSTING) return;
    o->frame = SCAFFOLD_BURST;
    for (int32_t k = 0; k < 6; k++) {
        for (int32_t side = -1; side <= 1; side += 2)
            spawn_effect(EFFECT_SPARK_FLASH, 2, o->x + 48 * side, o->y - 72 + 32 * k, 0.0, 0,
                         game_rand() % 1024, 1.0);
    }
    place_half(o->x - 48, o->y, SCAFFOLD_LEFT_HALF);
    place_half(o->x + 48, o->y, SCAFFOLD_RIGHT_HALF);
}

static void fall_scaffold(ObjectRecord* o)
{
    o->vy = approach(o->vy, 0.1, SCAFFOLD_FALL_SPEED);
    o->y += o->vy;
    if (is_off_screen(o->parallax, o->x, o->y, SCAFFOLD_MARGIN)) {
        o->state = STATE_FREE;
        return;
    }
    if (o->ticks % 3 != 0) return;
    if (o->frame == SCAFFOLD_PLAIN) {
        double x = o->x + game_rand() % 61 - 30;
        spawn_effect(EFFECT_ALT_BLAST, 2, x, scroll_limit_bottom, 0.0, 0, game_rand() % 1024,
                     1.0);
        return;
    }
    for (int32_t side = -1; side <= 1; side += 2)
        spawn_effect(EFFECT_SPARK_FLASH, 2, o->x + 48 * side, o->y - 72, 0.0, 0,
                     game_rand() % 1024, 1.0);
}

// Scaffold: a solid platform that gives way when the player stands on it or
// an object it spawned is still listed as its child, then drops away.
void enemy_area08_kind27(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_scaffold(record);
        return;
    }
    if (record->state != STATE_ACTIVE || record->frame >= SCAFFOLD_LEFT_HALF) return;
    record->known_x = record->x;
    record->known_y = record->y;
    if (record->phase == 0) {
        if (player_platform == record->slot || has_child_object(record)) give_way(record);
        return;
    }
    fall_scaffold(record);
}

// Cliff spawner: converts its map position to the distant layer and places
// the two cliffs once.
void enemy_area08_kind28(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->state = STATE_ACTIVE;
        record->parallax = 4;
        record->frame = -1;
        record->x = record->x * 0.25 + 371.0;
        record->y = record->y * 0.25 + 173.0;
        return;
    }
    if (record->state != STATE_ACTIVE || record->step != 0) return;
    place_area_child(0, KIND_CLIFF, record->x - 300, record->y + 36, 0, 0, 0);
    place_area_child(0, KIND_CLIFF, record->x + 120, record->y, 1, 1, 0);
    record->step = 1;
}

struct CliffVariant {
    int16_t parallax;
    double margin_below;
    int32_t collapse_time;
    double drift_speed;
    int16_t pieces[CLIFF_PIECES][2];
};
static const CliffVariant cliff_variants[2] = {
    {5, 240.0, 231, 1.0, {{-97, -97}, {-49, -89}, {15, -71}, {-86, -38}, {-32, -36}}},
    {4, 256.0, 301, 1.25, {{13, -75}, {75, -112}, {126, -143}, {77, -41}, {134, -68}}},
};

static const CliffVariant& cliff_variant(const ObjectRecord* o)
{
    return cliff_variants[o->frame == 1 ? 1 : 0];
}

static void set_up_cliff(ObjectRecord* o)
{
    const CliffVariant& v = cliff_variant(o);
    o->state = STATE_ACTIVE;
    o->parallax = v.parallax;
    o->view_margin = v.margin_below;
    o->aux_d1 = o->x;
    o->aux_d2 = o->y;
    for (int32_t k = 0; k < CLIFF_PIECES; k++) {
        if (attach_part_to_list_b(k, PART_PIECE, o, v.pieces[k][0], v.pieces[k][1],
                                  game_rand() % 1024, nullptr, 0) < 0)
            return;
    }
    if (o->frame != 1) area_scratch_b[0] = o->x - 120.0;
}

static void reveal_piece(ObjectRecord* o, int32_t entry, int32_t image)
{
    PartRecord* piece = list_b_entry(o, entry);
    if (piece) piece->image = image;
}

// Cliff 0 calls in the bombers and shows its wounds as their bombs fall.
static void cliff0_schedule(ObjectRecord* o)
{
    static const int16_t bombers[5][2] = {
        {-1024, -200}, {-1104, -240}, {-1224, -220}, {-1304, -190}, {-1384, -230}};
    if (o->phase == 1) {
        for (const int16_t* b : bombers)
            place_area_child(0, KIND_BOMBER, o->x + b[0], o->y + b[1], 0, 1, 0);
    }
    for (int32_t k = 0; k < CLIFF_PIECES; k++)
        if (o->phase == 260 + 5 * k) reveal_piece(o, k, 0);
}

// Cliff 1 is bombed on a fixed schedule around its collapse time T.
static void cliff1_schedule(ObjectRecord* o, int32_t t)
{
    struct Drop {
        int16_t before_t, dx;
    };
    static const Drop drops[15] = {
        {84, -80},  {80, -70},  {76, 0},    {70, -110}, {66, -160},
        {62, -80},  {58, -190}, {54, 0},    {50, -130}, {38, -160},
        {34, -80},  {30, -70},  {26, 0},    {22, -110}, {18, -160},
    };
    for (const Drop& d : drops) {
        if (o->phase == t - d.before_t)
            place_area_child(0, KIND_BOMB, o->x + d.dx, o->y - 320, 1, 1, 0);
    }
    static const int16_t reveals[CLIFF_PIECES] = {-24, -4, 16, 36, 56};
    for (int32_t k = 0; k < CLIFF_PIECES; k++)
        if (o->phase == t + reveals[k]) reveal_piece(o, k, 1);
}

// From T on the cliff shakes, slides away along its drift and is wreathed
// in big explosions until it has left the screen.
static void collapse(ObjectRecord* o, const CliffVariant& v)
{
    if (o->phase == v.collapse_time) request_se(SE_CLIFF_COLLAPSE);
    start_screen_shake(CLIFF_SHAKE);
    o->vx = approach(o->vx, CLIFF_DRIFT_EASE, v.drift_speed * cos_at(288));
    o->vy = approach(o->vy, CLIFF_DRIFT_EASE, v.drift_speed * sin_at(288));
    int32_t jx = game_rand() % 7 - 3;
    int32_t jy = game_rand() % 7 - 3;
    o->x = o->aux_d1 + jx;
    o->y = o->aux_d2 + jy;
    double bottom = scroll_limit_bottom / o->parallax;
    if (o->ticks % 16 == 0) {
        int32_t dx = game_rand() % 161;
        place_area_child(0, KIND_BIG_EXPLOSION, o->x + 80 + dx + 120, bottom, 0, 0, 0);
    } else if (o->ticks % 16 == 8) {
        int32_t dx = game_rand() % 161;
        place_area_child(0, KIND_BIG_EXPLOSION, o->x + dx - 80 + 120, bottom, 0, 0, 0);
    }
    if (is_off_screen(o->parallax, o->x, o->y, o->view_margin)) o->state = STATE_FREE;
}

void enemy_area08_kind29(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_cliff(record);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    const CliffVariant& v = cliff_variant(record);
    bool second = record->frame == 1;
    record->aux_d1 += record->vx;
    record->aux_d2 += record->vy;
    if (area_event_state == 0) record->phase++;
    if (second) {
        area_scratch_b[1] = record->y - 160.0;
        cliff1_schedule(record, v.collapse_time);
    } else {
        area_scratch_a[0] = record->x - 120.0;
        area_scratch_a[1] = record->y - 105.0;
        cliff0_schedule(record);
    }
    if (record->phase < v.collapse_time) {
        record->x = record->aux_d1;
        record->y = record->aux_d2;
        return;
    }
    collapse(record, v);
}

// Damaged piece of a cliff: hidden until the cliff reveals it, then it
// bursts once where it sits.
void part_area08_kind34(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 64.0;
        part->state = STATE_ACTIVE;
        part->image = -1;
    }
    if (part->state != STATE_ACTIVE) return;
    follow_owner(part);
    if (part->image < 0 || part->aux_s1 != 0) return;
    part->aux_s1 = 1;
    int16_t variant = part->image == 0 ? 0 : 1;
    place_bomb_burst(part->x, part->y, part->y, variant);
}
