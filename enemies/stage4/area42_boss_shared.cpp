// Area 42 final boss: the building of a form from its part table, the part
// look-ups both forms and their parts use, and the boss's inline shots.
//
// Fields used:
//   aux_s1     a part's command word (read by a42_trigger)
//   step       the first form's: 1 once the second form is placed
// Beam bullet (the shared beam kind 9):
//   work_a     width: 0 the aiming line, else the beam's width
//   work_j, work_k  its mount along and across the firing part's angle
#include <cstdint>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage4/area42_boss.h"

constexpr int32_t KIND_BEAM = 9;
constexpr double BEAM_SPEED = 15.0;
constexpr int32_t MAX_TABLE = 40;

void a42_attach_parts(ObjectRecord* body, const A42PartSlot* table, int32_t count)
{
    PartRecord* made[MAX_TABLE] = {};
    if (count > MAX_TABLE) count = MAX_TABLE;
    for (int32_t i = 0; i < count; i++) {
        const A42PartSlot& s = table[i];
        PartRecord* parent = s.parent >= 0 && s.parent < i ? made[s.parent] : nullptr;
        made[i] = attach_part_to_list(body, s.list_b, s.position, s.kind, s.dx, s.dy, s.angle,
                                      parent, s.image);
    }
}

PartRecord* a42_part(const ObjectRecord* body, bool list_b, int32_t position)
{
    PartRecord* p = part_in_list(body, list_b, position, true);
    return p && p->state != STATE_FREE ? p : nullptr;
}

int16_t a42_trigger(const ObjectRecord* body, bool list_b, int32_t position)
{
    const PartRecord* p = a42_part(body, list_b, position);
    return p ? p->aux_s1 : 0;
}

bool a42_is_first_form(const ObjectRecord* body)
{
    return body && body->kind == A42_FIRST_FORM;
}

PartRecord* a42_near_forearm(const ObjectRecord* body)
{
    return a42_part(body, true, a42_is_first_form(body) ? A42_1_B_FOREARM : A42_2_B_FOREARM);
}

bool a42_freed_with_first_form(PartRecord* part)
{
    const ObjectRecord* o = part->owner;
    if (!a42_is_first_form(o) || o->state != 4 || o->step != 1) return false;
    part->state = STATE_FREE;
    return true;
}

void a42_fire_beam(PartRecord* part, int32_t width, double along, double across)
{
    if (area_cleared == 1 || !part->owner) return;
    EnemyBulletRecord* b = spawn_bullet(KIND_BEAM, part->owner->slot, BULLET_GIVEN_SPEED,
                                        BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, part->x, part->y,
                                        BEAM_SPEED, part->angle, -1.0);
    if (!b) return;
    b->owner = part;
    b->work_a = width;
    b->work_j = along;
    b->work_k = across;
}

void a42_fire_shot(PartRecord* part, int32_t kind, double reach, double angle, double speed,
                   bool scaled)
{
    if (!part->owner) return;
    double x = rotate_x(part->x, reach, 0.0, part->angle);
    double y = rotate_y(part->y + part->body_dy, reach, 0.0, part->angle);
    spawn_bullet(kind, part->owner->slot, scaled ? BULLET_SCALED_SPEED : BULLET_GIVEN_SPEED,
                 BULLET_NOT_WHEN_CLEARED, BULLET_UNARMED, 0, x, y, speed, angle, -1.0);
}

void a42_set_up_armour(PartRecord* part, const HitCircle* circles, int32_t count, double radius)
{
    part->hp = part->max_hp = -1;
    set_part_hit_circles(part, circles, count);
    part->hit_mode = HIT_TOUCH_AND_SHOT;
    part->contact = 1;
    part->view_margin = radius;
}
