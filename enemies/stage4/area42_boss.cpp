// Area 42: the final boss's first form, a giant walking mech. Its body is
// invisible and cannot be hurt; the weak point on its chest holds its life.
// It stands still until the lift has brought the player up, then keeps its
// distance to the player's right while its arms, lasers and weapons attack.
// Beaten, it walks back to the left edge of the arena, collapses, and places
// the second form, which takes the fight on into the climb.
//
// Fields used:
// Body: step 0, then 1 once the second form is placed (its parts free
// themselves); phase 1 lets the walk choose a direction; counter_a the lasers
// busy, counter_b the far fist flying, counter_c the near arm attacking (read
// from the parts' command words each frame); aux_s7 the walk direction the shared walk
// last settled on (kept between choices); aux_d0 the shared walk's move
// factor (0 at set-up).
// Parts: the weak point's aux_s1 1 arms it; the cover's aux_s1 2 opens it,
// 1 closes it; the near thigh's aux_s1 the step pause (speed 0; 1 lets the
// walk choose); the shins' bend the step lift (both 0: choose).
#include "core/dispatch_stage4.h"

#include <cmath>
#include <cstring>

#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage4/area42_boss.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int16_t STATE_COLLAPSE = 4;
constexpr double SPAWN_DROP = 584.0;     // the boss stands this far below its map cell
constexpr double WALK_SPEED = 3.2;
constexpr double LEFTMOST_TARGET = 672.0;
constexpr double COLLAPSE_X = 736.0;     // beaten, it walks back to here
constexpr double WRECK_LIFT = 0.04800000041723251;   // 0.048 in single precision
constexpr int32_t SECOND_FORM_AT = 48;   // frames into the collapse
constexpr double FLIGHT_VIEW_TOP = 2450.0;
// The floor block cleared under the arena once the second form is placed.
constexpr int32_t HOLE_FIRST_ROW = 89, HOLE_LAST_ROW = 96;
constexpr int32_t HOLE_FIRST_COLUMN = 7, HOLE_LAST_COLUMN = 17;

static const char TITLE[] = "& HEART OF VEXIL";
constexpr int32_t TITLE_LENGTH = sizeof TITLE - 1;

// In attachment order, each parent before its children.
static const A42PartSlot PARTS[] = {
    {false, 0, A42_PART_ARM, 37, -107, 0, -1, 0},      // 0 far upper arm
    {false, 1, A42_PART_ARM, 57, 0, 0, 0, 1},          // 1 far forearm
    {false, 4, A42_PART_RIFLE, 70, 0, 0, 1, 0},        // 2 far rifle (the rocket fist)
    {false, 2, A42_PART_HAND, 70, 0, 0, 2, 0},         // far fist
    {false, 3, A42_PART_BODY, -50, 0, 0, 2, 8},        // far fist thruster flame
    {false, 5, A42_PART_LEG, 0, 0, 256, -1, 0},        // 5 far thigh
    {false, 6, A42_PART_LEG, 108, 0, 256, 5, 1},       // 6 far shin
    {false, 7, A42_PART_LEG, 146, 0, 256, 6, 2},       // far foot
    {false, 11, A42_PART_BODY, 0, -93, 0, -1, 0},      // 8 body
    {false, 8, A42_PART_WEAK, -52, -5, 0, 8, 4},       // core
    {false, 9, A42_PART_WEAK, -52, -5, 0, 8, 0},       // weak point
    {false, 10, A42_PART_WEAK, -37, -14, 0, 8, 5},     // its cover
    {false, 12, A42_PART_BODY, 0, 73, 0, 8, 1},        // waist
    {false, 13, A42_PART_LASER, 27, -34, 512, 8, 0},   // lasers
    {false, 14, A42_PART_LASER, 27, -34, 512, 8, 0},
    {true, 0, A42_PART_LEG, 0, 0, 768, -1, 0},         // 15 near thigh
    {true, 1, A42_PART_LEG, 108, 0, 768, 15, 1},       // 16 near shin
    {true, 2, A42_PART_LEG, 146, 0, 768, 16, 2},       // near foot
    {true, 3, A42_PART_ARM, 37, -107, 0, -1, 0},       // 18 near upper arm
    {true, 4, A42_PART_ARM, 57, 0, 0, 18, 1},          // 19 near forearm
    {true, 7, A42_PART_RIFLE, 70, 0, 0, 19, 0},        // 20 near rifle
    {true, 5, A42_PART_HAND, 70, 0, 0, 20, 0},         // near hand weapon
    {true, 6, A42_PART_BODY, -50, 0, 0, 20, 8},        // near thruster flame
    {true, 8, A42_PART_SHOULDER, 52, -152, 0, -1, 0},  // shoulder
};
constexpr int32_t PART_TOTAL = sizeof PARTS / sizeof PARTS[0];

static void set_caption(int32_t length)
{
    if (length > TITLE_LENGTH) length = TITLE_LENGTH;
    if (length >= CAPTION_TEXT_SIZE) length = CAPTION_TEXT_SIZE - 1;
    if (length < 0) length = 0;
    std::memcpy(caption_text, TITLE, (size_t)length);
    caption_text[length] = '\0';
}

static void set_up(ObjectRecord* o)
{
    o->view_margin = 0.0;
    o->state = STATE_ACTIVE;
    o->cull_margin = -1.0;
    set_object_boxes(o, 8, 16, 32, 24, 16, 32);
    o->stance_width = 8;
    o->push_factor = 0.0;
    o->max_hp = -1;
    o->aux_d0 = 0.0;
    o->hp = -1;
    o->frame = -1;
    o->y += SPAWN_DROP;
    face_player(o);
    a42_attach_parts(o, PARTS, PART_TOTAL);
    o->phase = 1;
    o->facing_row = 0;
    music_request = 0;
}

// The title types itself one letter every 4 frames and goes at frame 320.
static void type_caption(const ObjectRecord* o)
{
    if (o->ticks >= 8 && o->ticks <= 68 && o->ticks % 4 == 0) set_caption((o->ticks - 4) / 4);
    if (o->ticks == 320) set_caption(0);
}

static void begin_collapse(ObjectRecord* o)
{
    o->vy = 0.0;
    o->cull_margin = -1.0;
    o->airborne = 1;
    o->map_down = 0;
    o->ticks = 0;
    o->y += o->body_dy;
    o->body_dy = o->leg_dy = 0;
    burst_explosion_large(1, 1, o->x, o->y);
    o->step = 0;
    request_se(SE_ROBO_DOWN);
}

static void fight(ObjectRecord* o)
{
    type_caption(o);
    PartRecord* weak = a42_part(o, false, A42_1_A_WEAK);
    if (weak && weak->aux_s1 == 0 && area_event_value >= AREA42_LIFT_ARRIVED) {
        weak->aux_s1 = 1;
        PartRecord* cover = a42_part(o, false, A42_1_A_COVER);
        if (cover) cover->aux_s1 = 2;
    }
    o->counter_a = a42_trigger(o, false, A42_1_A_LASER_1) + a42_trigger(o, false, A42_1_A_LASER_2);
    o->counter_b = a42_trigger(o, false, A42_A_RIFLE);
    o->counter_c = a42_trigger(o, true, A42_1_B_FOREARM);
    double start_x = o->x;
    int16_t start_dir = o->dir_x;

    double distance = o->ticks % 1200 <= 600 ? 540.0 : 400.0;
    double target = clamp_x_to_screen(2 * o->map_half_w, 0, o->x, distance);
    alert_to_player(o);
    bool decision = o->phase == 1;
    if (decision) {
        o->known_x = player_x;
        o->known_y = player_y;
        if (target < LEFTMOST_TARGET) target = LEFTMOST_TARGET;
        face_x(target, o);
        if (o->state == STATE_DYING) {
            if (o->x > COLLAPSE_X) o->dir_x = -1;
            else o->state = STATE_COLLAPSE;
        } else if (std::fabs(o->x - target) <= 16.0) {
            o->dir_x = 0;
        }
        if (o->dir_x != 0) o->phase = 0;
    } else {
        o->dir_x = o->aux_s7;
    }

    double speed = WALK_SPEED;
    PartRecord* hip = a42_part(o, true, A42_1_B_THIGH);
    if (hip && hip->aux_s1 > 0) {
        speed = 0.0;
        if (hip->aux_s1 == 1) o->phase = 1;
    }
    PartRecord* far_shin = a42_part(o, false, A42_1_A_SHIN);
    PartRecord* near_shin = a42_part(o, true, A42_1_B_SHIN);
    if ((!far_shin || far_shin->bend == 0) && (!near_shin || near_shin->bend == 0)) o->phase = 1;
    if (o->state == STATE_ACTIVE &&
        (o->counter_b != 0 || (decision && (o->counter_a != 0 || o->counter_c != 0))))
        speed = 0.0;
    if (o->no_push == 1) o->dir_x = start_dir;
    if (area_event_value < AREA42_LIFT_ARRIVED) speed = 0.0;
    walk_with_map_collision(o, WALK_GROUP_LARGE, start_dir, 8, WALK_FREE, WALK_SOLID_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, speed, 0.0);
    if (o->state < STATE_COLLAPSE) {
        o->leg_dy = o->body_dy;
        o->body_dy = 0;
    }
    o->push_extra = o->x - start_x;

    if (o->state == STATE_DYING) {
        PartRecord* cover = a42_part(o, false, A42_1_A_COVER);
        if (cover) cover->aux_s1 = 1;
        PartRecord* body = a42_part(o, false, A42_1_A_BODY);
        if (o->ticks % 32 == 0 && body) {
            int32_t r1 = game_rand() % 201;
            int32_t r2 = game_rand() % 129;
            burst_explosion_medium(0, body->x - 64 + r2, body->y - 100 + r1);
            start_screen_shake(4);
        }
    }
    if (o->state == STATE_COLLAPSE) begin_collapse(o);
}

// Puts the second form where the first one lies: into its own slot when that
// is free, else into the first free slot of the layer, so that no living
// object is overwritten.
static void place_second_form(const ObjectRecord* o)
{
    constexpr int32_t code = -(A42_SECOND_FORM + SPAWN_CODES_PER_LAYER * 1);
    int16_t fixed = 0;
    if (object_pool[A42_SECOND_FORM_SLOT].state == STATE_FREE)
        fixed = (int16_t)-(A42_SECOND_FORM_SLOT - OBJECT_LAYER_FIRST[1]);
    spawn_object(code, 0, 0, 0, 0, 0, 0, fixed, 0, 0, 0, 0, o->x, o->y);
}

static void collapse(ObjectRecord* o)
{
    set_caption(0);
    uint8_t was_airborne = o->airborne;
    fall_as_wreck(0, o);
    o->vy -= WRECK_LIFT;
    if (was_airborne && !o->airborne) {
        burst_explosion_large(1, 1, o->x, o->y);
        request_se(SE_BOSS_DEATH);
        bullet_purge_timer = 16;
        start_screen_shake(60);
        raise_boss_end(0);   // the view opens on the right
    } else if (o->airborne && o->ticks % 16 == 0 &&
               !is_off_screen(1, o->x, o->y + o->body_dy, o->view_margin)) {
        burst_explosion_medium(0, o->x, o->y + o->body_dy);
    }
    if (o->ticks == SECOND_FORM_AT) {
        final_music_fade = 1;
        if (area_cleared != 1) place_second_form(o);
        o->step = 1;
        for (int32_t r = HOLE_FIRST_ROW; r <= HOLE_LAST_ROW; r++)
            for (int32_t c = HOLE_FIRST_COLUMN; c <= HOLE_LAST_COLUMN; c++)
                set_map_collision(c, r, 0);
    }
    if (o->ticks > SECOND_FORM_AT && -view_offset_y < FLIGHT_VIEW_TOP && flight_mode == 1)
        o->state = STATE_FREE;
}

void enemy_area42_kind24(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up(o);
        break;
    case STATE_ACTIVE:
    case STATE_DYING:
        fight(o);
        break;
    case STATE_COLLAPSE:
        collapse(o);
        break;
    default:
        break;
    }
}
