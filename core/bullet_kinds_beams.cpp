// Beam bullet kinds: the laser beam (and its aiming line) held by a part,
// the pieces that flow along a firing beam, and the searchlight of the
// stage-2 wall sensor that raises the alarm.
//
// Fields used, laser beam (kind 9):
//   work_a  launched as 0 for the aiming line, else the firing beam's width;
//           then 0 aiming line, 1 firing; while it fades, frames of the fade
//   work_b  the beam's image row (9 aiming line, 0 firing)
//   work_c  the first image of the beam pieces it sends (0)
//   work_f  its full damage, scaled down with its strength
//   work_g  how far the beam reaches this frame
//   work_j  the muzzle's distance along the owner part's angle
//   work_k  and across it
//   the owner part's aux_s1 is the beam's strength (alpha 8 x |aux_s1|), and
//   its aux_i4, once non-zero, ends an aiming line
// beam piece (kind 8):
//   work_a  the first image of its loop (its frame at launch)
//   work_b  the last image of the loop (three on)
//   work_g  how far along the parent beam it has flowed
// searchlight (set 2 kind 13):
//   work_a, work_b  cleared at set-up
//   work_d, work_e  where the light's line meets a wall
//   work_f  the light's reach
//   work_j, work_k  the muzzle's offset along and across the owner's angle
//   the owner part's aux_i3 is the sensor head's watch count since the last
//   alarm: from 128 on the light widens
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullet_kinds.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/achievements.h"
#include "player/player.h"

int32_t detected_count = 0;

constexpr int32_t BEAM_GROWTH = 32;        // px the beam reaches further each frame
constexpr int32_t BEAM_PIECE_KIND = 8;
constexpr int32_t BEAM_FADE_FRAMES = 3;
constexpr int32_t SEARCHLIGHT_WARM_UP = 128;
constexpr int32_t TOP_LAYER_FIRST = 388;

// A beam's owner part, or null once the part is gone (then the beam is freed
// instead of reading a record that may already carry another part).
static PartRecord* live_owner(EnemyBulletRecord* b)
{
    PartRecord* owner = b->owner;
    if (!owner || owner->state == STATE_FREE) {
        b->state = STATE_FREE;
        return nullptr;
    }
    return owner;
}

static double distance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Places the beam's muzzle at its owner's mount point and traces how far it
// reaches this frame.
static void aim_beam(EnemyBulletRecord* b, const PartRecord* owner)
{
    b->draw_angle = wrap_angle((int32_t)owner->base_angle);
    double mx = rotate_x(owner->x, b->work_j, b->work_k, b->draw_angle);
    double my = rotate_y(owner->y + owner->body_dy, b->work_j, b->work_k, b->draw_angle);
    b->x = b->beam_x = b->muzzle_x = mx;
    b->y = b->beam_y = b->muzzle_y = my;
    b->muzzle_angle = b->draw_angle;
    b->work_g += BEAM_GROWTH;
    trace_beam(&b->work_g, b->draw_angle, &b->beam_x, &b->beam_y);
}

static void spawn_beam_piece(EnemyBulletRecord* b)
{
    int32_t index = -1;
    bool upper_first = b->owner_slot >= BULLET_OWNER_SLOT_SPLIT;
    EnemyBulletRecord* piece = upper_first ? alloc_bullet_slot(128, 256, &index)
                                           : alloc_bullet_slot(0, 128, &index);
    if (!piece) piece = upper_first ? alloc_bullet_slot(0, 128, &index)
                                    : alloc_bullet_slot(128, 256, &index);
    if (!piece) return;
    init_bullet(piece);
    piece->slot = (int16_t)index;
    piece->owner_slot = b->owner_slot;
    piece->kind = BEAM_PIECE_KIND;
    piece->state = 1;
    piece->x = b->muzzle_x + 32.0 * cos_at(b->draw_angle);
    piece->y = b->muzzle_y + 32.0 * sin_at(b->draw_angle);
    piece->speed = 0.0;
    piece->angle = piece->draw_angle = piece->muzzle_angle = b->draw_angle;
    piece->hit_radius[0] = 2;
    piece->cull_armed = 1;
    piece->cull_margin = 64.0;
    piece->view_margin = 16.0;
    piece->frame = b->work_c;
    piece->parent = b;
    piece->beam_image = -1;
    piece->beam_width = -1;
}

// Objects in the top layer take the beam's damage; the first that survives
// it (in slot order) stops the beam where it was met.
static void beam_hits_objects(EnemyBulletRecord* b)
{
    for (int32_t s = top_layer_slot_at(TOP_LAYER_FIRST); s < OBJECT_POOL_SIZE;
         s = top_layer_slot_at(s + 1)) {
        ObjectRecord* o = &object_pool[s];
        if (o->state != STATE_ACTIVE || !hit_mode_shootable(o->hit_mode)) continue;
        double ex = b->beam_x, ey = b->beam_y;
        if (segment_hits_object(&ex, &ey, b->muzzle_x, b->muzzle_y, b->hit_radius[0], o) ==
            NO_HIT)
            continue;
        int32_t hp_before = o->hp;
        damage_object(o, b->damage, -1, -1);
        if (hp_before > b->damage) {
            b->beam_x = ex;
            b->beam_y = ey;
            b->work_g = distance(b->muzzle_x, b->muzzle_y, ex, ey);
            return;
        }
    }
}

// The player is cut out of the beam's path and hurt; the beam stays.
static void beam_hits_player(EnemyBulletRecord* b)
{
    if (player_death_timer != 0 || ride_mode != 0) return;
    if (is_off_screen(1, player_x, player_y, player_bounds)) return;
    for (int32_t i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        double px = b->muzzle_x, py = b->muzzle_y;
        double r = player_hit_radius[i] + b->hit_radius[0];
        if (segment_hits_circle(&px, &py, b->beam_x, b->beam_y, player_hit_circle_x(i),
                                player_hit_circle_y(i), r)) {
            b->beam_x = px;
            b->beam_y = py;
            b->work_g = distance(b->muzzle_x, b->muzzle_y, px, py);
            damage_player(b->damage);
            return;
        }
    }
}

void bullet_kind09(EnemyBulletRecord* b)
{
    if (b->state == 1) {
        b->state = 2;
        b->cull_margin = b->view_margin = -1.0;
        b->blend = 1;
        b->hits = 1;
        b->beam_image = 0;
        b->work_g = 0.0;
        b->owner_bound = 1;
        bool line = b->work_a == 0;
        b->age = line ? 99 : 0;
        b->frame = line ? -1 : 4;
        b->beam_width = line ? 8 : (int16_t)b->work_a;
        b->alpha = line ? 64 : 255;
        b->hit_radius[0] = (int16_t)(b->beam_width / 5);
        b->work_a = line ? 0 : 1;
        b->work_f = b->beam_width * 32 / 64 + 38.4;
    }
    if (b->state == 2) {
        PartRecord* owner = live_owner(b);
        if (!owner) return;
        bool firing = b->work_a != 0;
        b->work_b = firing ? 0 : 9;
        b->work_c = 0;
        b->beam_image = (int16_t)b->work_b;
        int32_t strength = 8 * std::abs((int32_t)owner->aux_s1);
        b->alpha = (int16_t)(strength < 255 ? strength : 255);
        double full = b->work_f * b->alpha / 255.0;
        b->damage = (int16_t)(full > 2.0 ? full : 2.0);
        if (owner->state != STATE_ACTIVE || b->alpha <= 16) b->state = 3;
        aim_beam(b, owner);
        if (firing) {
            if (area_cleared != 1) spawn_beam_piece(b);
            beam_hits_objects(b);
            beam_hits_player(b);
            if (b->tick % 2 == 0 && ++b->age >= 4) b->age = 0;
        } else if (owner->aux_i4 != 0) {
            b->state = STATE_FREE;
        }
    } else if (b->state == 3) {
        if (++b->work_a >= BEAM_FADE_FRAMES) b->state = STATE_FREE;
    }
}

static double piece_scale(const EnemyBulletRecord* parent)
{
    return parent->beam_width * 99.0 / 48.0;
}

void bullet_kind08(EnemyBulletRecord* b)
{
    EnemyBulletRecord* parent = b->parent;
    if (!parent || parent->state == STATE_FREE) {
        b->state = STATE_FREE;
        return;
    }
    if (b->state == 1) {
        b->state = 2;
        b->cull_margin = -1.0;
        b->work_a = b->frame;
        b->work_b = b->frame + 3;
        b->hit_radius[0] = 0;
        b->hits = 0;
        b->age = 99;
        b->blend = 1;
        b->alpha = 255;
        b->work_g = 0.0;
        b->frame = b->work_a + game_rand() % 4;
        b->scale = piece_scale(parent);
        b->view_margin = 48.0 * b->scale / 100.0;
    }
    if (b->state == 2) {
        double reached = b->work_g + BEAM_GROWTH;
        b->work_g = reached;
        if (reached >= parent->work_g - BEAM_GROWTH || parent->state != 2) {
            b->state = STATE_FREE;
            return;
        }
        b->alpha = parent->alpha;
        b->scale = piece_scale(parent);
        b->draw_angle = parent->draw_angle;
        b->x = parent->muzzle_x + b->work_g * cos_at(b->draw_angle);
        b->y = parent->muzzle_y + b->work_g * sin_at(b->draw_angle);
        if (b->tick % 4 == 0 && ++b->frame > b->work_b) b->frame = b->work_a;
    } else if (b->state == 3) {
        b->state = STATE_FREE;
    }
}

// The searchlight's reach follows the sensor's extend / retract step
// (the owner part's image modulo 4) read against the side it looks to.
static void searchlight_reach(EnemyBulletRecord* b, const PartRecord* owner)
{
    int32_t step = owner->image % 4;
    int16_t side = owner->owner ? owner->owner->dir_x : 0;
    if ((step == 2 && side == -1) || (step == 1 && side == 1))
        b->work_f = approach(b->work_f, 8.0, 0.0);
    else if ((step == 1 && side == -1) || (step == 2 && side == 1))
        b->work_f = approach(b->work_f, 8.0, (5.0 - 0.8 * difficulty) * 32.0);
    else
        b->work_f = (0.8 * difficulty + 2.6) * 32.0;
}

static bool searchlight_sees_player(const EnemyBulletRecord* b)
{
    for (int32_t i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        if (segment_near_point(b->muzzle_x, b->muzzle_y, b->beam_x, b->beam_y,
                               player_hit_circle_x(i), player_hit_circle_y(i),
                               player_hit_radius[i]))
            return true;
    }
    return false;
}

void bullet_set2_kind13(EnemyBulletRecord* b)
{
    if (b->state == 1) {
        PartRecord* owner = live_owner(b);
        if (!owner) return;
        b->state = 2;
        b->cull_margin = b->view_margin = -1.0;
        b->alpha = 255;
        b->work_d = b->work_e = 0.0;
        b->hit_radius[0] = 0;
        b->work_a = b->work_b = 0;
        b->hits = 0;
        b->age = 99;
        b->blend = 1;
        b->beam_image = 1;
        b->frame = -1;
        b->beam_width = 2;
        b->owner_bound = 1;
        b->beam_x = owner->x;
        b->beam_y = owner->y;
    }
    if (b->state == 2) {
        PartRecord* owner = live_owner(b);
        if (!owner) return;
        b->draw_angle = wrap_angle((int32_t)owner->base_angle);
        b->x = b->muzzle_x = rotate_x(owner->x, b->work_j, b->work_k, b->draw_angle);
        b->y = b->muzzle_y = rotate_y(owner->y, b->work_j, b->work_k, b->draw_angle);
        b->muzzle_angle = b->draw_angle;
        b->work_d = b->x;
        b->work_e = b->y;
        trace_aim_line(0, 0, b->draw_angle, &b->work_d, &b->work_e);
        double wall = distance(b->x, b->y, b->work_d, b->work_e);
        searchlight_reach(b, owner);
        if (wall < b->work_f) {
            b->beam_x = b->work_d;
            b->beam_y = b->work_e;
        } else {
            b->beam_x = b->x + b->work_f * cos_at(b->draw_angle);
            b->beam_y = b->y + b->work_f * sin_at(b->draw_angle);
        }
        if (b->beam_image > 4 && area_cleared != 1 && searchlight_sees_player(b)) {
            if (alarm_timer <= 0) {
                detected_count++;
                area_undetected = 0;
                update_detect_stat();
            }
            alarm_timer = 1;
            b->state = 3;
        }
        if (alarm_timer > 0 || area_cleared == 1) {
            b->state = 3;
        } else {
            bool warm = owner->aux_i3 >= SEARCHLIGHT_WARM_UP;
            b->beam_image = (int16_t)((b->tick / 3) % 4 + (warm ? 5 : 1));
            b->beam_width = warm ? 12 : 2;
        }
    } else if (b->state == 3) {
        b->state = STATE_FREE;
    }
}
