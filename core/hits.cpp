// Hit tests between bodies: circles against objects, parts, missiles and
// bullets, beam segments against the same, the player's contact with an
// object and its push-back, and damage_object.
//
// Fields used: a part's aux_b1, non-zero when the part counts as its owner's
// body in the object-against-object test (what destroy_touching_objects uses).
#include "core/hits.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/game_state.h"
#include "core/player_move.h"
#include "core/sight.h"
#include "front/achievements.h"
#include "front/sound.h"
#include "player/missiles/missiles.h"
#include "player/player.h"

// Each out-pointer may be null, so callers that only need a yes or no pass nullptr for all three.
static void put_hit(double* hit_x, double* hit_y, int32_t* hit_r, double x, double y,
                    int32_t r)
{
    if (hit_x) *hit_x = x;
    if (hit_y) *hit_y = y;
    if (hit_r) *hit_r = r;
}

// An object still being pushed out of the wall it was spawned in is not
// touched by any test, nor are its parts.
static bool is_embedded(const ObjectRecord* object)
{
    return object->push_out == 2 || object->push_out == -2;
}

// Parts are hit only when placed and fully turned (facing 0 or 3).
static bool part_can_be_hit(const PartRecord* part)
{
    // A part whose owner is still embedded is skipped along with its owner. A part with no owner
    // is judged on its own fields.
    if (part->owner && is_embedded(part->owner)) return false;
    return part->state == STATE_ACTIVE && (part->facing == 0 || part->facing == 3) &&
           part->placed;
}

bool circles_overlap(double x1, double y1, double x2, double y2, int32_t r1, int32_t r2)
{
    // Compared squared in double, so no square root is needed and large radii cannot overflow. The
    // test is strict, so circles that only touch do not count: radii 10 and 12 at distance 22 give
    // 484 > 484, which is false.
    double reach = (double)r1 + (double)r2;
    double dx = x1 - x2, dy = y1 - y2;
    return reach * reach > dx * dx + dy * dy;
}

void object_circle_centre(const ObjectRecord* object, int32_t k, double* x, double* y)
{
    double dx = object->hit_dx[k];
    // A facing_row of 2 or more mirrors the circle's x offset before rotation. body_dy shifts only
    // the y origin that the offset is turned about.
    if (object->facing_row >= 2) dx = -dx;
    *x = rotate_x(object->x, dx, object->hit_dy[k], object->angle);
    *y = rotate_y(object->y + object->body_dy, dx, object->hit_dy[k], object->angle);
}

void part_circle_centre(const PartRecord* part, int32_t k, double* x, double* y)
{
    double dx = part->hit_dx[k];
    // Parts mirror by facing rather than by facing_row.
    if (part->facing >= 2) dx = -dx;
    *x = rotate_x(part->x, dx, part->hit_dy[k], part->angle);
    *y = rotate_y(part->y + part->body_dy, dx, part->hit_dy[k], part->angle);
}

// Centre of a missile's or a bullet's circle: offsets rotated by the drawn angle.
static void turned_centre(double x0, double y0, int16_t dx, int16_t dy, int16_t angle,
                          double* x, double* y)
{
    *x = rotate_x(x0, dx, dy, angle);
    *y = rotate_y(y0, dx, dy, angle);
}

bool circle_hits_object_circles(int32_t radius, double x, double y, ObjectRecord* object,
                                double* hit_x, double* hit_y, int32_t* hit_r)
{
    // A test radius of zero or less, an inactive object or a CLASS_SOLID object never hits.
    if (radius <= 0 || object->state != STATE_ACTIVE || object->obj_class == CLASS_SOLID)
        return false;
    // The circle list ends at the first negative radius or at OBJECT_HIT_CIRCLES. The first
    // overlapping circle is the one reported.
    for (int k = 0; k < OBJECT_HIT_CIRCLES && object->hit_r[k] >= 0; k++) {
        double cx, cy;
        object_circle_centre(object, k, &cx, &cy);
        if (circles_overlap(x, y, cx, cy, radius, object->hit_r[k])) {
            put_hit(hit_x, hit_y, hit_r, cx, cy, object->hit_r[k]);
            return true;
        }
    }
    return false;
}

int32_t circle_hits_part(int32_t radius, double x, double y, PartRecord* part,
                         double* hit_x, double* hit_y, int32_t* hit_r)
{
    // Gives the part's hp on a hit. Callers treat every value from -1 up as a hit, so a part at hp
    // -1 still counts.
    if (!part_can_be_hit(part)) return NO_HIT;
    for (int k = 0; k < PART_HIT_CIRCLES && part->hit_r[k] >= 0; k++) {
        double cx, cy;
        part_circle_centre(part, k, &cx, &cy);
        if (circles_overlap(x, y, cx, cy, radius, part->hit_r[k])) {
            put_hit(hit_x, hit_y, hit_r, cx, cy, part->hit_r[k]);
            return part->hp;
        }
    }
    return NO_HIT;
}

// Index of the first circle of a live missile that the circle touches, or -1.
static int missile_circle_hit(int32_t radius, double x, double y,
                              const EnemyMissileRecord* missile, double* hit_x,
                              double* hit_y, int32_t* hit_r)
{
    // Gives the circle index rather than hp, so circle_hits_missile and missile_hits_player can
    // share it.
    if (missile->state != STATE_ACTIVE) return -1;
    for (int k = 0; k < MISSILE_HIT_CIRCLES && missile->hit_radius[k] >= 0; k++) {
        double cx, cy;
        turned_centre(missile->x, missile->y, missile->hit_dx[k], missile->hit_dy[k],
                      missile->draw_angle, &cx, &cy);
        if (circles_overlap(x, y, cx, cy, radius, missile->hit_radius[k])) {
            put_hit(hit_x, hit_y, hit_r, cx, cy, missile->hit_radius[k]);
            return k;
        }
    }
    return -1;
}

int32_t circle_hits_missile(int32_t radius, double x, double y, EnemyMissileRecord* missile,
                            double* hit_x, double* hit_y, int32_t* hit_r)
{
    if (missile_circle_hit(radius, x, y, missile, hit_x, hit_y, hit_r) < 0) return NO_HIT;
    return missile->hp;
}

bool circle_hits_bullet(int32_t radius, double x, double y, EnemyBulletRecord* bullet)
{
    // Only a yes or no: no hit point or radius is reported for bullets.
    if (bullet->state != STATE_ACTIVE) return false;
    for (int k = 0; k < BULLET_HIT_CIRCLES && bullet->hit_radius[k] >= 0; k++) {
        double cx, cy;
        turned_centre(bullet->x, bullet->y, bullet->hit_dx[k], bullet->hit_dy[k],
                      bullet->draw_angle, &cx, &cy);
        if (circles_overlap(x, y, cx, cy, radius, bullet->hit_radius[k])) return true;
    }
    return false;
}

// Which parts of an object a test in the given mode reaches: in shot mode the
// parts that only count as the body (contact below 1: the others are shot
// through the part dispatcher), in special mode the flagged ones, otherwise
// those that touch (hit mode 1 or 2).
static bool part_in_mode(const PartRecord* part, int32_t mode)
{
    if (part->state != STATE_ACTIVE || !part->placed) return false;
    if (mode & HIT_MODE_SHOT) return hit_mode_shootable(part->hit_mode) && part->contact < 1;
    if (mode & HIT_MODE_SPECIAL) return part->aux_b1 != 0;
    return hit_mode_touches(part->hit_mode);
}

int32_t circle_hits_object(int32_t mode, int32_t radius, double x, double y,
                           ObjectRecord* object, int32_t* part_index, double* hit_x,
                           double* hit_y, int32_t* hit_r)
{
    // part_index stays -1 unless a part, not one of the object's own circles, was hit.
    if (part_index) *part_index = -1;
    if (is_embedded(object)) return NO_HIT;
    bool shot = (mode & HIT_MODE_SHOT) != 0;
    // With HIT_MODE_CONTACT the object's own circles count if its hit mode touches; in any other
    // mode, including HIT_MODE_SPECIAL alone, they count if it is shootable.
    bool own = (mode & HIT_MODE_CONTACT) ? hit_mode_touches(object->hit_mode)
                                         : hit_mode_shootable(object->hit_mode);
    // The object's own circles are tried before any part, so a circle that reaches both reports
    // the body with no part index. Shot mode gives the object's hp; otherwise it gives the contact
    // damage.
    if (own && circle_hits_object_circles(radius, x, y, object, hit_x, hit_y, hit_r))
        return shot ? object->hp : object->contact_damage;
    // Parts are walked in the object's order, and slots that give a negative pool index are
    // skipped. The first part that passes part_in_mode and is hit ends the search.
    int32_t count = object_part_count(object);
    for (int32_t n = 0; n < count; n++) {
        int32_t index = object_part_index(object, n);
        if (index < 0) continue;
        PartRecord* part = &part_pool[index];
        if (!part_in_mode(part, mode)) continue;
        if (circle_hits_part(radius, x, y, part, hit_x, hit_y, hit_r) >= -1) {
            if (part_index) *part_index = index;
            // A shot on a part reports the owning object's hp, not the part's. A contact reports
            // the part's contact_value.
            return shot ? object->hp : part->contact_value;
        }
    }
    return NO_HIT;
}

int32_t segment_hits_part(double* x1, double* y1, double x2, double y2,
                          int32_t beam_radius, PartRecord* part)
{
    if (!part_can_be_hit(part)) return NO_HIT;
    for (int k = 0; k < PART_HIT_CIRCLES && part->hit_r[k] >= 0; k++) {
        double cx, cy;
        part_circle_centre(part, k, &cx, &cy);
        // The beam's radius widens each circle: a radius-4 beam against a radius-10 circle tests
        // the segment against radius 14. x1 and y1 are handed on to segment_hits_circle by
        // pointer.
        if (segment_hits_circle(x1, y1, x2, y2, cx, cy, part->hit_r[k] + beam_radius))
            return part->hp;
    }
    return NO_HIT;
}

int32_t segment_hits_object(double* x1, double* y1, double x2, double y2,
                            int32_t beam_radius, ObjectRecord* object)
{
    if (is_embedded(object)) return NO_HIT;
    // The object's own circles count only when it is active, not CLASS_SOLID and shootable. Its
    // parts are still tried when they do not count.
    if (object->state == STATE_ACTIVE && object->obj_class != CLASS_SOLID &&
        hit_mode_shootable(object->hit_mode)) {
        for (int k = 0; k < OBJECT_HIT_CIRCLES && object->hit_r[k] >= 0; k++) {
            double cx, cy;
            object_circle_centre(object, k, &cx, &cy);
            if (segment_hits_circle(x1, y1, x2, y2, cx, cy, object->hit_r[k] + beam_radius))
                return object->hp;
        }
    }
    int32_t count = object_part_count(object);
    for (int32_t n = 0; n < count; n++) {
        int32_t index = object_part_index(object, n);
        if (index < 0) continue;
        PartRecord* part = &part_pool[index];
        // Only parts that part_in_mode accepts for shots are tried, and a hit on one returns the
        // object's hp.
        if (!part_in_mode(part, HIT_MODE_SHOT)) continue;
        if (segment_hits_part(x1, y1, x2, y2, beam_radius, part) >= -1) return object->hp;
    }
    return NO_HIT;
}

int32_t segment_hits_missile(double* x1, double* y1, double x2, double y2,
                             int32_t beam_radius, EnemyMissileRecord* missile)
{
    // There is no state test here, unlike in missile_circle_hit. Circles with a radius below 1 are
    // skipped.
    for (int k = 0; k < MISSILE_HIT_CIRCLES && missile->hit_radius[k] >= 0; k++) {
        if (missile->hit_radius[k] < 1) continue;
        double cx, cy;
        turned_centre(missile->x, missile->y, missile->hit_dx[k], missile->hit_dy[k],
                      missile->draw_angle, &cx, &cy);
        if (segment_hits_circle(x1, y1, x2, y2, cx, cy, missile->hit_radius[k] + beam_radius))
            return missile->hp;
    }
    return NO_HIT;
}

bool object_circles_hit_object(ObjectRecord* a, ObjectRecord* b)
{
    // Only a CLASS_ORDINARY b can be hit, and a's circles with a radius below 1 are passed over.
    if (a->state != STATE_ACTIVE || b->state != STATE_ACTIVE || b->obj_class != CLASS_ORDINARY)
        return false;
    for (int k = 0; k < OBJECT_HIT_CIRCLES && a->hit_r[k] >= 0; k++) {
        if (a->hit_r[k] < 1) continue;
        double cx, cy;
        object_circle_centre(a, k, &cx, &cy);
        // HIT_MODE_SPECIAL counts b's own circles if b is shootable, and of its parts only those
        // with aux_b1 set.
        if (circle_hits_object(HIT_MODE_SPECIAL, a->hit_r[k], cx, cy, b, nullptr, nullptr,
                               nullptr, nullptr) != NO_HIT)
            return true;
    }
    return false;
}

int32_t player_circles_hit_object(ObjectRecord* object, double px, double py,
                                  int32_t* part_index)
{
    if (part_index) *part_index = -1;
    // No contact is found while the death timer runs, nor with inactive or non-ordinary objects.
    if (player_death_timer != 0 || object->state != STATE_ACTIVE ||
        object->obj_class != CLASS_ORDINARY)
        return NO_HIT;
    for (int i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        int32_t index;
        // The player's circles are tested in index order at the given px and py.
        int32_t r = circle_hits_object(HIT_MODE_CONTACT, player_hit_radius[i],
                                       px + player_hit_dx[i], py + player_hit_circle_dy(i),
                                       object, &index, nullptr, nullptr, nullptr);
        // The first circle with a result of 0 or more wins and passes its part index on. A
        // negative contact value reads as no contact here.
        if (r >= 0) {
            if (part_index) *part_index = index;
            return r;
        }
    }
    return NO_HIT;
}

bool missile_hits_player(EnemyMissileRecord* missile)
{
    for (int i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        // Uses the player's live circle positions rather than a passed point, and does not look at
        // the death timer.
        if (missile_circle_hit(player_hit_radius[i], player_hit_circle_x(i),
                               player_hit_circle_y(i), missile, nullptr, nullptr,
                               nullptr) >= 0)
            return true;
    }
    return false;
}

int32_t part_hits_player(PartRecord* part)
{
    // A part with contact 0 never touches the player. The circles are placed at the live player_x
    // and player_y.
    if (player_death_timer != 0 || part->state != STATE_ACTIVE || part->contact == 0)
        return NO_HIT;
    for (int i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        int32_t r = circle_hits_part(player_hit_radius[i], player_x + player_hit_dx[i],
                                     player_y + player_hit_circle_dy(i), part, nullptr,
                                     nullptr, nullptr);
        if (r >= -1) return r;
    }
    return NO_HIT;
}

// The body box of hit modes 1 and 2 against the player's live position: the
// player's top or bottom lies within the box's height.
static bool player_in_body_box(const ObjectRecord* object)
{
    // The horizontal reach is the box's half width plus player_body_size[0]: a half width of 20
    // reaches a player at most 22 away.
    if (std::fabs(player_x - object->x) > object->body_half_w + player_body_size[0])
        return false;
    // The box runs from body_up above y + body_dy down to body_down below y. The player's top is
    // player_body_size[1] above player_y, and its bottom is player_body_height below it.
    double top = object->y + object->body_dy - object->body_up;
    double bottom = object->y + object->body_down;
    double player_top = player_y - player_body_size[1];
    double player_bottom = player_y + player_body_height;
    return (player_top >= top && player_top <= bottom) ||
           (player_bottom >= top && player_bottom <= bottom);
}

int32_t object_touches_player(double px, double py, ObjectRecord* object)
{
    if (object->state != STATE_ACTIVE || object->obj_class != CLASS_ORDINARY) return -1;
    int32_t index;
    int32_t c = player_circles_hit_object(object, px, py, &index);
    // The body box is tried only for hit modes that touch and only when no circle hit. A hit there
    // gives the object's contact damage with no part.
    if (hit_mode_touches(object->hit_mode) && c < 0 && player_in_body_box(object))
        c = object->contact_damage;
    if (c < 0) return -1;
    // Any contact also pushes the player, from the touching part if one was hit.
    push_player_from_object(index >= 0 ? &part_pool[index] : nullptr, object, c, px, py);
    return c;
}

void push_player_from_object(PartRecord* part, ObjectRecord* object, int32_t contact_value,
                             double px, double py)
{
    // knockback_speed and knockback_vx are taken from the object even when its push speed is zero
    // or less and the function returns early.
    knockback_speed = object->push_speed;
    knockback_vx = object->push_extra;
    if (object->push_speed <= 0) return;
    // The pushing body: the part that touched, else the object.
    double x = part ? part->x : object->x;
    double y = part ? part->y : object->y;
    double prev_x = part ? part->prev_x : object->prev_x;
    double prev_y = part ? part->prev_y : object->prev_y;

    int32_t direction;
    // A mode of -2 picks 0 or 512 by which side of px the body is on, and -1 picks 256 or 768 by
    // y. A value of 0 or more is a fixed angle, and anything below -2 keeps the last
    // knockback_angle.
    if (object->push_dir_mode == -2) direction = x < px ? 0 : 512;
    else if (object->push_dir_mode == -1) direction = y < py ? 256 : 768;
    else if (object->push_dir_mode >= 0) direction = object->push_dir_mode;
    else direction = knockback_angle;
    knockback_angle = (int16_t)direction;
    // An extra x speed that points against a straight push at 0 or 512 is dropped.
    if (direction == 0 && knockback_vx < 0) knockback_vx = 0;
    if (direction == 512 && knockback_vx > 0) knockback_vx = 0;

    double h = object->push_factor;
    if (h <= 0) {
        // No push-back of its own: the player is pushed at least as fast as
        // the body moved toward it this frame.
        double moved = 0;
        // Worked: direction 0 with the body at x 105 after prev_x 100 gives moved 5, so with
        // push_speed 3 the knockback_speed rises to 5. Only the four axis angles measure any
        // movement.
        if (direction == 0) moved = x - prev_x;
        else if (direction == 512) moved = prev_x - x;
        else if (direction == 256) moved = y - prev_y;
        else if (direction == 768) moved = prev_y - y;
        if (moved > knockback_speed) knockback_speed = moved;
        h = 0;
    }
    // A contact value above 1 pushes half again as hard and gives the object no recoil.
    if (contact_value > 1) {
        knockback_speed *= 1.5;
        h = 0;
    }
    // The object recoils at h times the push speed, at knockback_angle plus 512 wrapped, unless
    // no_push is set or no_push_b is 1.
    object->recoil_speed = (object->no_push || object->no_push_b == 1) ? 0 : h * knockback_speed;
    object->recoil_dir = wrap_angle(knockback_angle + 512);
    set_walk_flag_word(object, 0);
}

// Bosses whose body is an object: destroying it unlocks their achievement.
// The area-4 boss is object kind 25 (kind 24 there is its elevator, which
// cannot be destroyed, so a row for kind 24 could never unlock).
struct BossAchievement {
    int32_t kind;
    int16_t area;
    int32_t achievement;
};
// A row unlocks only when both kind and area match the destroyed object, since the same kind is a
// different boss in different areas.
static const BossAchievement boss_achievements[] = {
    {25, 4, ACH_KILLBOSS_1_2},  {25, 8, ACH_KILLBOSS_1_8},  {24, 11, ACH_KILLBOSS_1_C},
    {24, 15, ACH_KILLBOSS_2_2}, {24, 17, ACH_KILLBOSS_2_3}, {26, 19, ACH_KILLBOSS_2_5},
    {24, 21, ACH_KILLBOSS_2_7}, {25, 32, ACH_KILLBOSS_3_6}, {25, 37, ACH_KILLBOSS_4_1},
    {28, 40, ACH_KILLBOSS_4_5},
};

bool damage_object(ObjectRecord* object, int32_t damage, int32_t weapon, int32_t weapon_detail)
{
    // An object with negative hp never takes damage, and damage of 0 or less does nothing.
    if (object->hp < 0 || damage <= 0) return false;
    // An object already destroyed (no HP left, dying) is not destroyed again:
    // a second hit in the same frame would score it twice.
    if (object->hp == 0 && object->state >= STATE_DYING) return false;
    // Worked: hp 30 with damage 12 leaves 18 and a flash of 128, and returns false. hp 10 with
    // damage 12 leaves -2: the object turns dying, scores and returns true, and its negative hp
    // then blocks any later hit.
    object->hp -= damage;
    request_se(SE_HIT);
    if (object->hp > 0) {
        object->flash = 128;
        return false;
    }
    object->state = STATE_DYING;
    add_score(object->score);
    landmine_blast = 0;
    // The score is added in every area, but kill statistics are not counted in quiet areas.
    if (!is_quiet_area()) count_kill_stats(weapon, weapon_detail, object->kind, object->airborne);
    for (const BossAchievement& boss : boss_achievements) {
        if (boss.kind == object->kind && boss.area == area_number)
            unlock_achievement(boss.achievement);
    }
    return true;
}
