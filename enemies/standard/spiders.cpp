// Spider walker bodies: set-up with their legs and guns, and the walk toward
// a standing point beside the player with the body bobbing to the gait.
//
// Fields used:
//   body (object)
//     aux_d0     move factor of the shared walk (0 at set-up)
//     phase      ceiling walkers and the heavy spider: push_out of the
//                previous frame (the frame its push-out ends it stops dead)
//     timer      landing sink, added to the bob
//   the watched gun (part, read and ordered by the body)
//     aux_s1     its command, 0 idle: the body stands while it runs; the
//                set-0 spider sets it to 1 to order a mortar volley
#include "enemies/standard/spiders.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "player/player.h"

constexpr int16_t FRESH_ALERT = 1520;   // alert_timer above this: seen in the last 80 frames
constexpr double ARRIVED = 16.0;        // close enough to the standing point to stop

const SpiderBodyInfo spider_bodies[SPIDER_BODY_COUNT] = {
    // set 0 kind 4
    {1280, 64, 128, {{30, 30, -3}, {25, -27, 9}, {33, 7, 3}}, 3, 0.0, 8, 16, 116, 0, 4, 280, 192,
     2.6, 1.8, 0.0, 0.0, 2, 0, {0, 1, 0, 0}, 8, SPIDER_BURST_HEAVY, 1, 9},
    // set 1 kind 3
    {560, 32, 64, {{11, -16, -13}, {24, 0, -4}, {12, 0, 23}, {10, 0, 33}}, 4, 0.5, 8, 16, 40, 0, 48,
     240, 192, 3.2, 1.6, 8.0, 0.1, 1, 8, {0, 0, 0, 0}, 4, SPIDER_BURST_SMALL, 1, 7},
    // set 2 kind 3
    {128, 24, 48, {{20, 0, 0}, {24, -12, 20}, {24, 12, 20}}, 3, 0.5, 8, 16, 35, 0, 48, 200, 192,
     3.2, 1.6, 8.0, 0.1, 1, 8, {0, 0, 0, 0}, 4, SPIDER_BURST_TINY, 1, 7},
    // set 2 kind 4 (ceiling)
    {128, 24, 48, {{20, 0, 0}, {24, -12, -20}, {24, 12, -20}}, 3, 0.5, 8, 35, 16, 1, 48, 200, 192,
     3.2, 1.6, 0.0, 0.0, 1, 8, {0, 0, 1, 0}, 4, SPIDER_BURST_TINY, 1, 7},
    // set 2 kind 9
    {640, 32, 64, {{22, 0, -6}, {24, -12, 38}, {24, 12, 38}}, 3, 0.5, 8, 16, 56, 0, 48, 150, 320,
     2.8, 1.4, 8.0, 0.1, 1, 8, {0, 0, 0, 0}, 5, SPIDER_BURST_SMALL, 0, 6},
    // set 2 kind 10 (ceiling)
    {640, 32, 64, {{22, 0, 6}, {24, -12, -38}, {24, 12, -38}}, 3, 0.5, 8, 56, 16, 1, 48, 150, 320,
     2.8, 1.4, 0.0, 0.0, 1, 8, {0, 0, 1, 0}, 5, SPIDER_BURST_SMALL, 0, 6},
    // set 2 kind 14 (heavy)
    {2400, 48, 96, {{24, 0, 0}, {15, -26, -26}, {15, -26, 26}, {15, 26, -26}, {15, 26, 26}}, 5,
     0.0, 8, 64, 80, 0, 0, 160, 0, 3.2, 1.6, 0.0, 0.0, 2, 8, {0, 0, 0, 0}, 4, SPIDER_BURST_HEAVY, 1,
     14},
};

PartRecord* spider_watched_gun(ObjectRecord* object, SpiderBody body)
{
    const SpiderBodyInfo& info = spider_bodies[body];
    int32_t index = info.list_b_gun ? object->list_b[info.gun_entry] : object->list_a[info.gun_entry];
    if (index < 0 || index >= PART_POOL_SIZE) return nullptr;
    PartRecord* gun = &part_pool[index];
    return gun->owner == object ? gun : nullptr;
}

// --- Set-up ---

// A leg of three segments from list position pos: the root at (dx, dy), the
// knee and the foot each one segment length further along their parent.
// Roots on the left of the body use the even images, on the right the odd.
static PartRecord* attach_leg(ObjectRecord* object, uint8_t list_b, int32_t pos, int32_t kind,
                              double dx, double dy, double angle, double length)
{
    int32_t side = dx > 0.0 ? 1 : 0;
    PartRecord* root = attach_part_to_list(object, list_b, pos, kind, dx, dy, angle, nullptr, side);
    PartRecord* knee =
        attach_part_to_list(object, list_b, pos + 1, kind, length, 0, angle, root, 2 + side);
    attach_part_to_list(object, list_b, pos + 2, kind, length, 0, angle, knee, 4 + side);
    return root;
}

// The set-0 centre leg: images 0, 1, 2 for root, middle and foot.
static void attach_centre_leg(ObjectRecord* object, uint8_t list_b, int32_t pos, double angle)
{
    PartRecord* root = attach_part_to_list(object, list_b, pos, 7, 0, 63, angle, nullptr, 0);
    PartRecord* mid = attach_part_to_list(object, list_b, pos + 1, 7, 30, 0, angle, root, 1);
    attach_part_to_list(object, list_b, pos + 2, 7, 30, 0, angle, mid, 2);
}

// Two legs (left, right) in each list, as most spiders carry them.
static void attach_leg_pairs(ObjectRecord* object, int32_t kind, double dx, double dy,
                             double length)
{
    attach_leg(object, 0, 0, kind, -dx, dy, 256, length);
    attach_leg(object, 0, 3, kind, dx, dy, 256, length);
    attach_leg(object, 1, 0, kind, -dx, dy, 768, length);
    attach_leg(object, 1, 3, kind, dx, dy, 768, length);
}

// Neck at (dx, dy) in list B entry 6, the gun on it at (gun_dx, 0), entry 7.
static void attach_neck_and_gun(ObjectRecord* object, double dx, double dy, double angle,
                                int32_t image, double gun_dx)
{
    PartRecord* neck = attach_part_to_list(object, 1, 6, 5, dx, dy, angle, nullptr, image);
    attach_part_to_list(object, 1, 7, 5, gun_dx, 0, 0, neck, image + 1);
}

static void attach_spider_parts(ObjectRecord* object, SpiderBody body)
{
    switch (body) {
    case SPIDER_SET1_KIND04:
        for (uint8_t list_b = 0; list_b < 2; list_b++) {
            double angle = list_b ? 768 : 256;
            attach_leg(object, list_b, 0, 6, -16, 63, angle, 30);
            attach_leg(object, list_b, 3, 6, 16, 63, angle, 30);
            attach_centre_leg(object, list_b, 6, angle);
            if (list_b) attach_part_to_list(object, 1, 9, 8, 21, 0, 576, nullptr, 1);
            else attach_part_to_list(object, 0, 9, 8, 0, 53, 0, nullptr, 0);
        }
        break;
    case SPIDER_SET2_KIND03:
        attach_leg_pairs(object, 4, 11, 11, 18);
        attach_neck_and_gun(object, 5, -14, 256, 0, 20);
        break;
    case SPIDER_SET3_KIND03:
        attach_leg_pairs(object, 3, 9, 9, 13);
        attach_neck_and_gun(object, 2, -8, 256, 0, 12);
        break;
    case SPIDER_SET3_KIND04:
        attach_leg_pairs(object, 4, 9, -9, 13);
        attach_neck_and_gun(object, 2, 8, 768, 2, 12);
        break;
    case SPIDER_SET3_KIND09:
    case SPIDER_SET3_KIND10: {
        bool ceiling = body == SPIDER_SET3_KIND10;
        int32_t kind = ceiling ? 7 : 6;
        double dy = ceiling ? -18 : 18;
        attach_leg(object, 0, 0, kind, -12, dy, 256, 20);
        attach_leg(object, 0, 3, kind, 12, dy, 256, 20);
        attach_part_to_list(object, 0, 6, 8, 0, 0, ceiling ? 256 : 768, nullptr, 0);
        attach_leg(object, 1, 0, kind, -12, dy, 768, 20);
        attach_leg(object, 1, 3, kind, 12, dy, 768, 20);
        break;
    }
    case SPIDER_SET3_KIND14: {
        attach_leg(object, 1, 0, 14, -26, 20, 256, 31);
        attach_leg(object, 1, 3, 14, 26, 20, 256, 31);
        attach_leg(object, 1, 6, 14, -26, -20, 768, 31);
        attach_leg(object, 1, 9, 14, 26, -20, 768, 31);
        PartRecord* main_gun = attach_part_to_list(object, 1, 14, 15, 0, 0, 256, nullptr, 0);
        attach_part_to_list(object, 1, 12, 15, 20, -20, 896, main_gun, 1);
        attach_part_to_list(object, 1, 13, 15, 20, 20, 128, main_gun, 1);
        break;
    }
    default:
        break;
    }
}

static void set_up_spider(ObjectRecord* object, SpiderBody body)
{
    const SpiderBodyInfo& info = spider_bodies[body];
    object->state = STATE_ACTIVE;
    object->view_margin = info.view_margin;
    object->cull_margin = info.cull_margin;
    set_enemy_hp(object, info.hp);

    for (int32_t i = 0; i < OBJECT_HIT_CIRCLES; i++) object->hit_r[i] = -1;
    set_hit_circles(object, info.circles, info.circle_count);
    object->push_factor = info.push_factor;
    object->aux_d0 = 0.0;
    set_object_boxes(object, info.half_w, info.up, info.down, info.half_w, info.up, info.down);
    object->stance_width = 8;
    object->frame = 0;
    // Floor walkers rest the bottom of the box on the bottom of the spawn
    // cell, ceiling walkers hang the top of the box from its top.
    if (info.ceiling) object->y += info.up - 16;
    else object->y += 16 - info.down;

    face_player(object);
    if (body == SPIDER_SET1_KIND04) object->frame = object->facing_row / 2;
    attach_spider_parts(object, body);
}

// --- Active ---

static int32_t slot_spread(const ObjectRecord* object, const SpiderBodyInfo& info)
{
    int32_t id = object->slot;
    int32_t k = info.spread_unit;
    return (id / 3 % 3 - 1) * k / 2 + (id % 4) * k - k;
}

static bool faces_left(const ObjectRecord* object) { return object->facing_row <= 1; }

// Heads for the standing point (the player side's trail point, spread by
// slot) while the sighting is fresh, for the remembered place after that.
static void choose_walk_direction(ObjectRecord* object, SpiderBody body, double aim_x)
{
    bool fresh = body == SPIDER_SET3_KIND14 || object->alert_timer > FRESH_ALERT;
    if (fresh) {
        object->known_x = player_x;
        object->known_y = player_y;
        face_x(aim_x, object);
        if (std::fabs(object->x - aim_x) <= ARRIVED) object->dir_x = 0;
    } else if (object->alert_timer > 0) {
        object->dir_x = object->x <= object->known_x ? 1 : -1;
        if (std::fabs(object->x - object->known_x) <= ARRIVED) object->dir_x = 0;
    }
}

static void notice_or_wake(ObjectRecord* object, SpiderBody body, const SpiderBodyInfo& info)
{
    if (body != SPIDER_SET3_KIND14) {
        int32_t direction = faces_left(object) ? 512 : 0;
        if (body == SPIDER_SET3_KIND09) direction = wrap_angle(object->angle - 256);
        if (body == SPIDER_SET3_KIND10) direction = wrap_angle(object->angle + 256);
        notice_player(object, info.cone, direction);
        return;
    }
    // The heavy spider sleeps until the event area is entered or it comes on
    // screen, and from then on never loses the player.
    if (object->waiting == 1 &&
        (event_area_hit == 1 || !is_off_screen(1, object->x, object->y, object->view_margin)))
        object->waiting = 0;
    if (object->waiting == 0) alert_to_player(object);
}

// Kinds 9 and 10 open the launcher hatch (frames 0-3) while it fires.
static void animate_hatch(ObjectRecord* object, const PartRecord* gun)
{
    int16_t command = gun ? gun->aux_s1 : 0;
    if (command > 0) {
        if (object->frame < 3 && command % 3 == 0) object->frame++;
    } else if (object->frame > 0 && object->ticks % 3 == 0) {
        object->frame--;
    }
}

static void bob_body(ObjectRecord* object, SpiderBody body, const SpiderBodyInfo& info)
{
    int32_t index = object->list_b[0];
    int16_t phase = 0;
    if (index >= 0 && index < PART_POOL_SIZE) phase = part_pool[index].roll_phase;
    int32_t g = (int32_t)std::fabs(info.bob * cos_at(wrap_angle(phase)));
    if (info.ceiling) object->body_dy = (int16_t)(4 - object->timer - g);
    else if (body == SPIDER_SET1_KIND04) object->body_dy = (int16_t)(g + object->timer);
    else object->body_dy = (int16_t)(g + object->timer - 4);
}

// The set-0 spider orders its mortar to lob a volley.
static void order_volley(ObjectRecord* object, PartRecord* gun)
{
    if (object->waiting == 1) return;
    double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
    int32_t a = angle_to(object->x, object->y, tx, ty);
    object_fire_blocked(a, object);
    if (std::fabs(tx - object->x) < 400.0 && object->facing_row % 3 == 0 &&
        object->fire_timer % scale_by_difficulty(1, 120, 0) == 0 &&
        object_ready_to_fire(120, 1, object) && gun && gun->aux_s1 == 0)
        gun->aux_s1 = 1;
}

static void spider_walks(ObjectRecord* object, SpiderBody body)
{
    const SpiderBodyInfo& info = spider_bodies[body];
    int16_t start_dir = object->dir_x;

    int32_t spread;
    if (body == SPIDER_SET3_KIND14) spread = object->alert_timer > FRESH_ALERT ? info.alert_bonus : 0;
    else spread = slot_spread(object, info) + (object->alert_timer > FRESH_ALERT ? info.alert_bonus : 0);
    double aim_x = clamp_x_to_screen(2.0 * object->map_half_w, 0, object->x, spread);

    notice_or_wake(object, body, info);
    choose_walk_direction(object, body, aim_x);
    if (body == SPIDER_SET1_KIND04) destroy_touching_objects(object, -1);

    double speed = (object->awareness <= AWARE_AWARE ? info.speed_aware : info.speed_unaware) +
                   (object->slot % 3 - 1) * 0.4;
    double jump = info.jump;
    PartRecord* gun = spider_watched_gun(object, body);
    int16_t command = gun ? gun->aux_s1 : 0;
    if (command > 0) {
        speed = 0.0;
        jump = info.jump_busy;
    }

    switch (body) {
    case SPIDER_SET3_KIND09:
    case SPIDER_SET3_KIND10: animate_hatch(object, gun); break;
    case SPIDER_SET3_KIND14: object->frame = 0; break;
    default: step_anim_direction(object, 0, command == 0 ? 1 : 0); break;
    }

    if (object->no_push == 1) object->dir_x = start_dir;
    walk_with_map_collision(object, info.walk_group, start_dir, info.tilt_rate, info.walk_flags[0],
                            info.walk_flags[1], info.walk_flags[2], info.walk_flags[3], speed,
                            jump);
    bob_body(object, body, info);

    if (body == SPIDER_SET3_KIND04 || body == SPIDER_SET3_KIND10 || body == SPIDER_SET3_KIND14) {
        // A walker placed inside a solid block holds where the push out ends.
        if (object->map_flag == 1 && object->push_out == 0 && object->phase != 0) {
            object->vy = 0.0;
            object->airborne = 0;
            object->was_airborne = 0;
            object->timer = 0;
        }
        object->phase = object->push_out;
    }

    if (body == SPIDER_SET1_KIND04) order_volley(object, gun);
}

void run_spider_body(ObjectRecord* object, SpiderBody body)
{
    switch (object->state) {
    case STATE_NEW: set_up_spider(object, body); break;
    case STATE_ACTIVE: spider_walks(object, body); break;
    case STATE_DYING: spider_body_dies(object, body); break;
    case 4: spider_wreck_falls(object, body); break;
    default: break;
    }
}

void enemy_set1_kind04(ObjectRecord* record) { run_spider_body(record, SPIDER_SET1_KIND04); }
void enemy_set2_kind03(ObjectRecord* record) { run_spider_body(record, SPIDER_SET2_KIND03); }
void enemy_set3_kind03(ObjectRecord* record) { run_spider_body(record, SPIDER_SET3_KIND03); }
void enemy_set3_kind04(ObjectRecord* record) { run_spider_body(record, SPIDER_SET3_KIND04); }
void enemy_set3_kind09(ObjectRecord* record) { run_spider_body(record, SPIDER_SET3_KIND09); }
void enemy_set3_kind10(ObjectRecord* record) { run_spider_body(record, SPIDER_SET3_KIND10); }
void enemy_set3_kind14(ObjectRecord* record) { run_spider_body(record, SPIDER_SET3_KIND14); }
