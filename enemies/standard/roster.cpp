// Shared set-up, death and child placement of the enemy routines.
#include "enemies/standard/roster.h"

#include <cmath>

#include "core/objects.h"
#include "front/screen.h"
#include "front/sound.h"
#include "player/bursts.h"
#include "player/shake.h"
#include "player/shots.h"

constexpr int32_t SHOT_KIND_BLAST = 3;

// Returns int(sqrt(hp)) hundreds, at least 100: hp 50 gives sqrt 7.07, so 70 tenths and a score of
// 700, while hp 0 or below gives 100.
int32_t enemy_score_for_hp(int32_t hp)
{
    // Counted in tenths: int(sqrt) x 10, at least 10, then whole hundreds.
    int32_t tenths = hp > 0 ? (int32_t)std::sqrt((double)hp) * 10 : 0;
    if (tenths < 10) tenths = 10;
    return tenths / 10 * 100;
}

// Sets hp, max_hp and the score together, so max_hp and the score always match the hp given here.
void set_enemy_hp(ObjectRecord* object, int32_t hp)
{
    object->hp = hp;
    object->max_hp = hp;
    object->score = enemy_score_for_hp(hp);
}

void set_object_boxes(ObjectRecord* object, int16_t half_width, int16_t up, int16_t down,
                      int16_t contact_half_width, int16_t contact_up, int16_t contact_down)
{
    object->map_half_w = half_width;
    object->map_up = up;
    object->map_down = down;
    object->body_half_w = contact_half_width;
    object->body_up = contact_up;
    object->body_down = contact_down;
}

// Each row of circles holds radius, x offset and y offset in that order.
void set_object_circles(ObjectRecord* object, const int16_t (*circles)[3], int32_t count)
{
    // The count is clamped to 0 through OBJECT_HIT_CIRCLES.
    if (count < 0) count = 0;
    if (count > OBJECT_HIT_CIRCLES) count = OBJECT_HIT_CIRCLES;
    for (int32_t k = 0; k < count; k++) {
        object->hit_r[k] = circles[k][0];
        object->hit_dx[k] = circles[k][1];
        object->hit_dy[k] = circles[k][2];
    }
    // A radius of -1 ends the list; a full list of OBJECT_HIT_CIRCLES circles gets no end mark.
    if (count < OBJECT_HIT_CIRCLES) object->hit_r[count] = -1;
}

// Only the burst depends on visibility; callers free the object either way.
static void burst_if_on_screen(ObjectRecord* object)
{
    if (!is_off_screen(object->parallax, object->x, object->y, object->view_margin))
        burst_explosion(1, object->x, object->y);
}

void enemy_die_small(ObjectRecord* object)
{
    burst_if_on_screen(object);
    object->state = STATE_FREE;
    request_se(SE_ENEMY_DEATH1);
}

void enemy_die_explosive(ObjectRecord* object, int32_t length, double blast_dy,
                         double blast_size)
{
    start_screen_shake(length);
    // The blast is a shot of kind 3, blast_dy below the object, with blast_size passed on.
    alloc_shot_slot(SHOT_KIND_BLAST, object->x, object->y + blast_dy, 0, blast_size);
    burst_if_on_screen(object);
    // The object is freed only after its position has been used for the blast and the burst.
    object->state = STATE_FREE;
    request_se(SE_ENEMY_DEATH2);
}

void remember_platform_position(ObjectRecord* object)
{
    object->known_x = object->x;
    object->known_y = object->y;
}

ObjectRecord* place_child_object(int32_t layer, int32_t kind, double x, double y,
                                 uint8_t map_flag, uint8_t waiting, int16_t walk_dir,
                                 int16_t axis_dir, uint8_t counted)
{
    if (layer < 0 || layer >= OBJECT_LAYER_COUNT) return nullptr;
    // The spawn code packs layer and kind, so layer must lie within 0 to OBJECT_LAYER_COUNT-1,
    // which is checked above.
    ObjectRecord* child = alloc_object_slot(kind + SPAWN_CODES_PER_LAYER * layer, 0, 0, 0);
    if (!child) return nullptr;
    init_object(child);
    child->state = STATE_NEW;
    raise_object_high_water(child->slot, 0);
    child->x = x;
    child->y = y;
    child->kind = kind;
    child->angle = 0;
    child->angle_f = 0.0;
    child->column = 0;
    child->row = 0;
    child->view_margin = 32.0;
    child->frame = 0;
    child->map_flag = map_flag;
    child->waiting = waiting;
    child->dir_x = walk_dir;
    child->push_out = axis_dir;
    child->counted = counted;
    // Only children made with counted 1 add to children_alive.
    if (counted == 1) children_alive++;
    return child;
}
