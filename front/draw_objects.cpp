// Drawing of the enemy side of the world: objects with the parts of their two
// lists behind and in front of the body, and enemy bullets with their beams
// and muzzle flashes. The effect and missile drawing live in their own files.
#include "front/draw_objects.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/view.h"
#include "front/draw_common.h"
#include "front/images.h"
#include "platform/kit.h"

// When 1, the routines below also outline hit circles, red for objects and parts and yellow for
// bullets, and each object's body and map boxes.
uint8_t show_hit_shapes;

// Facing rows other than 0 and 3 count as turning: a listed part then needs show_turning 1, and a
// part whose own facing turns never draws.
static bool is_turning_row(int16_t row) { return row != 0 && row != 3; }

// A listed part, or null for an empty entry or an index outside the pool.
static PartRecord* listed_part(int16_t index)
{
    return index >= 0 && index < PART_POOL_SIZE ? &part_pool[index] : nullptr;
}

// Draws the parts of a list that pass the test, at the list's brightness.
template <typename Test>
static void draw_part_list(ObjectRecord* object, const int16_t* list, int16_t count,
                           int16_t capacity, int32_t bright, Test test)
{
    // A count above the list's capacity is cut to it, so no entry past the array is read.
    if (count > capacity) count = capacity;
    for (int16_t i = 0; i < count; i++) {
        PartRecord* part = listed_part(list[i]);
        if (!part || !test(part)) continue;
        if (is_turning_row(object->facing_row) && part->show_turning != 1) continue;
        // A part with bright_fixed of 0 or more keeps it; the others take the list's brightness,
        // 192 behind the body and 255 in front.
        part->bright = part->bright_fixed >= 0 ? part->bright_fixed : bright;
        draw_part(part, object);
    }
}

static void draw_outline_circle(int16_t divisor, double x, double y, int32_t r, uint32_t colour)
{
    KitDrawCircle(screen_x_of(divisor, x), world_screen_y(divisor, y), r, colour, 0);
}

static void draw_object_hit_shapes(ObjectRecord* o)
{
    double angle = o->angle;
    // Circles end at the first radius of 0 or less.
    for (int i = 0; i < OBJECT_HIT_CIRCLES && o->hit_r[i] > 0; i++) {
        // Facing rows 0 and 1 use the stored offsets; rows 2 and 3 mirror them before rotating
        // about the object.
        double dx = o->facing_row < 2 ? o->hit_dx[i] : -o->hit_dx[i];
        draw_outline_circle(o->parallax, rotate_x(o->x, dx, o->hit_dy[i], angle),
                            rotate_y(o->y, dx, o->hit_dy[i], angle), o->hit_r[i],
                            KitGetColor(255, 0, 0));
    }
    int32_t x = screen_x_of(o->parallax, o->x), y = world_screen_y(o->parallax, o->y);
    // Both boxes are unrotated: the darker one spans the body extents, the lighter one the map
    // extents.
    KitDrawBox(x - o->body_half_w, y - o->body_up, x + o->body_half_w, y + o->body_down,
               KitGetColor(64, 64, 128), 0);
    KitDrawBox(x - o->map_half_w, y - o->map_up, x + o->map_half_w, y + o->map_down,
               KitGetColor(128, 128, 255), 0);
}

void draw_object(ObjectRecord* object)
{
    // Neither body nor parts draw while drawing is skipped, once the clear timer passes 160, or
    // before the object is active.
    if (skip_drawing || clear_timer > 160 || object->state < STATE_ACTIVE) return;
    // Scale is in percent, so 150 gives 1.5; a scale of 0 or less hides the parts as well.
    double s = object->scale / 100;
    if (s <= 0) return;
    // The flash is eased toward 0 before the screen test, so it fades even while the body is off
    // screen.
    object->flash = approach_short(16, object->flash, 0);
    blend_off();

    int16_t row = object->facing_row;
    // With swap_parts 1 and facing row 3, the lists trade sides: list B's side-B parts draw first,
    // behind everything, and list A's side-A parts draw last.
    if (object->swap_parts == 1 && row == 3)
        draw_part_list(object, object->list_b, object->list_b_count, OBJECT_LIST_B_SIZE, 192,
                       [](PartRecord* p) { return p->side_b == 1; });
    // Behind the body: list A parts on neither side, or on side A while facing row 0.
    draw_part_list(object, object->list_a, object->list_a_count, OBJECT_LIST_A_SIZE, 192,
                   [row](PartRecord* p) {
                       return (p->side_a == 0 && p->side_b == 0) || (p->side_a == 1 && row == 0);
                   });

    double body_y = object->y + object->body_dy;
    // The body is tested at body_y, which includes body_dy, on each axis with its view margin.
    bool on_screen = !is_off_screen_x(object->parallax, object->x, object->view_margin) &&
                     !is_off_screen_y(object->parallax, body_y, object->view_margin);
    // A negative frame hides only the body; the parts still draw.
    if (on_screen && object->frame >= 0) {
        int32_t image = image_at(IT_ENEMY, object->kind, object->frame);
        set_record_blend(object->blend, object->blend_param);
        KitSetDrawBright(object->bright, object->bright, object->bright);
        draw_world_sprite(object->x, body_y, s, object->angle, image, 0, object->parallax);
        blend_off();
        // A flashing body is drawn a second time additively, with the flash as strength.
        if (object->flash > 0) {
            KitSetBlendMode(KIT_BLEND_ADD, object->flash);
            draw_world_sprite(object->x, body_y, s, object->angle, image, 0, object->parallax);
            blend_off();
        }
        KitSetDrawBright(255, 255, 255);
    }
    // Hit shapes go between the back and front parts, so front parts can cover them.
    if (show_hit_shapes == 1) draw_object_hit_shapes(object);

    // In front of the body at 255: list B parts on neither side, or on side B while facing row 0.
    draw_part_list(object, object->list_b, object->list_b_count, OBJECT_LIST_B_SIZE, 255,
                   [row](PartRecord* p) {
                       return (p->side_a == 0 && p->side_b == 0) || (p->side_b == 1 && row == 0);
                   });
    if (object->swap_parts == 1 && row == 3)
        draw_part_list(object, object->list_a, object->list_a_count, OBJECT_LIST_A_SIZE, 255,
                       [](PartRecord* p) { return p->side_a == 1; });
}

void draw_part(PartRecord* part, ObjectRecord* drawing_object)
{
    // A part draws only through the object whose slot matches its owner's; unplaced, inactive or
    // turning parts draw nothing.
    if (part->state < STATE_ACTIVE || is_turning_row(part->facing) || !part->owner ||
        part->placed == 0 || part->owner->slot != drawing_object->slot)
        return;
    ObjectRecord* object = drawing_object;
    // Both scales are percentages: object 200 and part 50 give 2 × 0.5 = 1.
    double s = (object->scale / 100) * (part->scale / 100);
    if (s <= 0) return;
    double body_y = part->y + part->body_dy;
    // Position and margin use the drawing object's parallax divisor.
    if (is_off_screen(object->parallax, part->x, body_y, part->view_margin) || part->image < 0)
        return;
    part->flash = approach_short(16, part->flash, 0);
    int32_t image = image_at(IT_PART, part->kind, part->image);
    // Facing row 3 mirrors the image and, below, the hit offsets.
    int32_t mirror = part->facing == 3;
    int16_t angle = (int16_t)part->angle;
    set_record_blend(part->blend, part->blend_param);
    KitSetDrawBright(part->bright, part->bright, part->bright);
    draw_world_sprite(part->x, body_y, s, angle, image, mirror, object->parallax);
    blend_off();
    // Additive parts (mode 1) get no flash; an object's flash, when above 0, takes the place of
    // the part's own.
    if (part->blend != 1) {
        int16_t flash = object->flash > 0 ? object->flash : part->flash;
        if (flash > 0) {
            KitSetBlendMode(KIT_BLEND_ADD, flash);
            draw_world_sprite(part->x, body_y, s, angle, image, mirror, object->parallax);
            blend_off();
        }
    }
    KitSetDrawBright(255, 255, 255);
    if (show_hit_shapes == 1)
        for (int i = 0; i < PART_HIT_CIRCLES && part->hit_r[i] > 0; i++) {
            double dx = mirror ? -part->hit_dx[i] : part->hit_dx[i];
            draw_outline_circle(object->parallax, rotate_x(part->x, dx, part->hit_dy[i], angle),
                                rotate_y(body_y, dx, part->hit_dy[i], angle), part->hit_r[i],
                                KitGetColor(255, 0, 0));
        }
}

void draw_enemy_bullet(EnemyBulletRecord* bullet)
{
    if (skip_drawing || clear_timer > 160 || bullet->state < STATE_ACTIVE ||
        is_off_screen(1, bullet->x, bullet->y, bullet->view_margin))
        return;
    // A negative alpha still blends at its magnitude, but the bullet's own image needs alpha above
    // 0.
    int32_t strength = std::abs((int32_t)bullet->alpha);
    bool blended = bullet->blend == 1 || bullet->blend == 2;
    set_record_blend(bullet->blend, strength);
    double s = bullet->scale / 100;
    int32_t kind = bullet->kind;
    if (bullet->frame >= 0 && bullet->alpha > 0)
        draw_world_sprite(bullet->x, bullet->y, s, bullet->draw_angle,
                          image_at(IT_BULLET, kind, bullet->frame), 0);
    // A beam exists while beam_x is above NO_BEAM; s becomes the beam width over 24, which also
    // scales the muzzle flash below.
    if (bullet->beam_x > NO_BEAM) {
        s = bullet->beam_width / 24.0;
        // The band shows only once the strength passes 127: strength 200 gives 400 - 254 = 146,
        // strength 127 gives 0 and no band.
        int32_t beam_strength = 2 * strength - 254;
        if (bullet->beam_image >= 0 && beam_strength > 0) {
            KitSetBlendMode(KIT_BLEND_ADD, clamp_strength(beam_strength));
            draw_world_band(image_at(IT_EXTRA, 0, bullet->beam_image), bullet->beam_x,
                            bullet->beam_y, bullet->muzzle_x, bullet->muzzle_y,
                            bullet->draw_angle, bullet->beam_width);
            // Blending goes back to additive at the bullet's strength for the beam head, whatever
            // the record's own blend mode was.
            KitSetBlendMode(KIT_BLEND_ADD, clamp_strength(strength));
            blended = true;
        }
        // The beam head cycles frames 8 to 11, changing every 2 frames.
        if (bullet->frame >= 0)
            draw_world_sprite(bullet->beam_x, bullet->beam_y, s, bullet->draw_angle,
                              image_at(IT_BULLET, kind, 8 + (frame_counter / 2) % 4), 0);
    }
    // During ages 0 to 3 the muzzle flash draws with frame equal to the age.
    if (bullet->age < 4)
        draw_world_sprite(bullet->muzzle_x, bullet->muzzle_y, s, bullet->muzzle_angle,
                          image_at(IT_BULLET, kind, bullet->age), 0);
    // Blending is switched off only when something here switched it on.
    if (blended) blend_off();
    if (show_hit_shapes == 1)
        for (int i = 0; i < BULLET_HIT_CIRCLES && bullet->hit_radius[i] > 0; i++)
            draw_outline_circle(1, rotate_x(bullet->x, bullet->hit_dx[i], bullet->hit_dy[i],
                                            bullet->draw_angle),
                                rotate_y(bullet->y, bullet->hit_dx[i], bullet->hit_dy[i],
                                         bullet->draw_angle),
                                bullet->hit_radius[i], KitGetColor(255, 255, 0));
}
