// Drawing of effects and enemy missiles: one picture each, centred on the
// record's world position through the camera and the shake. Frame and image
// indices from the records are checked against their tables; a record that
// points outside them draws nothing.
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/view.h"
#include "front/draw_objects.h"
#include "front/images.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/shake.h"

// Nothing of the world's short-lived things shows after the area-clear fade.
static bool after_clear_fade()
{
    return clear_timer > CLEAR_TIMER_BOOK;
}

void draw_effect(int32_t slot)
{
    if (skip_drawing != 0 || after_clear_fade()) return;
    EffectRecord* e = effect_record(slot);
    if (!e || e->state != 2) return;
    if (e->kind < 0 || e->kind >= EFFECT_IMAGE_ROWS) return;
    if (e->frame < 0 || e->frame >= EFFECT_IMAGE_FRAMES) return;
    if (is_off_screen(1, e->x, e->y, e->size)) return;
    int32_t image = effect_image_table[e->kind][e->frame];
    if (image == 0) return;   // nothing loaded: nothing to draw
    bool blended = e->blend == EFFECT_ADDITIVE || e->blend == EFFECT_ALPHA;
    if (e->blend == EFFECT_ADDITIVE) KitSetBlendMode(KIT_BLEND_ADD, e->alpha);
    else if (e->blend == EFFECT_ALPHA) KitSetBlendMode(KIT_BLEND_ALPHA, e->alpha);
    int32_t sx = (int32_t)(view_offset_x + e->x + shake_dx);
    int32_t sy = (int32_t)(e->y + view_offset_y + shake_dy);
    KitDrawImageRotated(sx, sy, e->scale, angle_to_radians(e->rotation), image, 1, 0);
    if (blended) KitSetBlendMode(KIT_BLEND_NONE, 0);
}

void draw_missile(EnemyMissileRecord* record)
{
    if (!record || after_clear_fade() || record->state < 2) return;
    record->flash = approach_short(16, record->flash, 0);
    KitSetBlendMode(KIT_BLEND_NONE, 100);
    if (is_off_screen(1, record->x, record->y, record->size) || record->frame < 0) return;
    if (record->kind < 0 || record->kind >= MISSILE_IMAGE_ROWS) return;
    if (record->frame >= IMAGE_FRAMES) return;
    int32_t image = missile_image_table[record->kind][record->frame];
    if (image == 0) return;
    KitSetDrawBright(record->brightness, record->brightness, record->brightness);
    int32_t sx = (int32_t)(record->x + view_offset_x + shake_dx);
    int32_t sy = (int32_t)(record->y + view_offset_y + shake_dy);
    KitDrawImageRotated(sx, sy, 1.0, angle_to_radians(record->draw_angle), image, 1, 0);
    KitSetDrawBright(255, 255, 255);
}
