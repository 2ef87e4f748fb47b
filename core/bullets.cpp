// The enemy bullet pool: slots, reset and spawning, and the frame steps the
// kinds share. The dispatcher is in bullet_update.cpp.
//
// Fields used: work_m starts at -1 (the kinds that use it set their own
// value); the other work fields start at 0.
#include "core/bullets.h"

#include <cstdint>

#include "core/angles.h"
#include "core/balance.h"
#include "core/progress.h"
#include "core/view.h"

// init_bullet runs on every free slot on each dispatcher pass, so a free record always holds the
// reset state below.
EnemyBulletRecord enemy_bullet_pool[ENEMY_BULLET_POOL_SIZE];
int16_t live_bullet_count = 0;
int16_t alarm_timer = 0;
int16_t alarm_counter = 0;
// update_alarm copies the player's position here on each frame the alarm is off and its screen
// tint is not showing, so the -1 start lasts only until the first pass from slot 0.
double player_known_x = -1.0, player_known_y = -1.0;
uint8_t event_player_hittable = 0;

// First fit over [first, end) clamped to the pool, giving the lowest free index; on a full or
// empty range out_index (when given) gets -1 and the result is null.
EnemyBulletRecord* alloc_bullet_slot(int32_t first, int32_t end, int32_t* out_index)
{
    if (first < 0) first = 0;
    if (end > ENEMY_BULLET_POOL_SIZE) end = ENEMY_BULLET_POOL_SIZE;
    for (int32_t i = first; i < end; i++) {
        if (enemy_bullet_pool[i].state == STATE_FREE) {
            if (out_index) *out_index = i;
            return &enemy_bullet_pool[i];
        }
    }
    if (out_index) *out_index = -1;
    return nullptr;
}

// Zeroes the record, then sets the non-zero defaults; all radii at -1 mean no hit circle until
// spawn_bullet gives circle 0 a radius of 2.
void init_bullet(EnemyBulletRecord* record)
{
    *record = EnemyBulletRecord{};
    for (int k = 0; k < BULLET_HIT_CIRCLES; k++) record->hit_radius[k] = -1;
    record->alpha = 255;
    record->scale = 100.0;
    record->damage = 32;
    record->map_mode = BULLET_MAP_VANISH;
    record->hits = 1;
    record->cull_armed = 1;
    record->beam_x = NO_BEAM;
    record->beam_y = NO_BEAM;
    record->beam_image = -1;
    record->beam_width = -1;
    record->work_m = -1.0;
    record->heading = -1.0;
}

void clear_bullet_pool()
{
    for (int i = 0; i < ENEMY_BULLET_POOL_SIZE; i++) init_bullet(&enemy_bullet_pool[i]);
}

EnemyBulletRecord* spawn_bullet(int32_t kind, int16_t owner_slot, uint8_t keep_speed,
                                uint8_t force, uint8_t armed, int32_t speed_entry, double x,
                                double y, double speed, double angle, double margin)
{
    // Refusals come in this order: cleared area, then the start off screen, then a full pool.
    if (area_cleared && kind != 15 && !force) return nullptr;
    int16_t a = (int16_t)angle_index(angle);
    double base_speed = speed;
    // base_speed was taken before this line, so it keeps the unscaled request.
    if (!keep_speed) speed = 2.0 * scale_speed_by_difficulty(speed, speed_entry);
    if (armed == 1 && margin >= 0 && is_off_screen(1, x, y, margin)) return nullptr;

    // Shooters of layers 0 and 1 fill the lower half first, the others the upper.
    int32_t index;
    bool upper_first = owner_slot >= BULLET_OWNER_SLOT_SPLIT;
    int32_t first = upper_first ? ENEMY_BULLET_HALF : 0;
    int32_t other = upper_first ? 0 : ENEMY_BULLET_HALF;
    // When the preferred half has no free slot, the other half is searched; index then names the
    // slot taken.
    EnemyBulletRecord* b = alloc_bullet_slot(first, first + ENEMY_BULLET_HALF, &index);
    if (!b) b = alloc_bullet_slot(other, other + ENEMY_BULLET_HALF, &index);
    if (!b) return nullptr;

    // A slot freed this frame by culling still holds its old data until the next pass resets it,
    // so it is reset here.
    init_bullet(b);
    b->slot = (int16_t)index;
    b->owner_slot = owner_slot;
    b->x = x;
    b->y = y;
    b->state = STATE_NEW;
    b->angle = b->draw_angle = b->muzzle_angle = a;
    b->vx = cos_table[a] * speed;
    b->vy = sin_table[a] * speed;
    b->hit_radius[0] = 2;
    b->kind = kind;
    b->cull_armed = armed;
    b->speed = speed;
    b->base_speed = base_speed;
    // Frame 4 starts the 4-7 loop that bullet_cycle_frame runs.
    b->frame = 4;
    b->tick = 0;
    b->cull_margin = 64.0;
    b->view_margin = 16.0;
    // cull_bullet leaves the bullet alone while age is below 4.
    b->age = 0;
    b->muzzle_x = x;
    b->muzzle_y = y;
    return b;
}

// On even ticks steps 4, 5, 6, 7 and back to 4; e.g. frame 7 on tick 2 becomes 8, then 4.
void bullet_cycle_frame(EnemyBulletRecord* record)
{
    if (record->tick % 2 != 0) return;
    record->frame++;
    if (record->frame > 7) record->frame = 4;
}

// Jumps to image 8, then one image each third tick; the record is freed once it reaches 12.
void bullet_vanish_step(EnemyBulletRecord* record)
{
    if (record->frame < 8) record->frame = 8;
    if (record->tick % 3 == 0) record->frame++;
    if (record->frame > 11) record->state = STATE_FREE;
}
