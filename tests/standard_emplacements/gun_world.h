// A world for the stationary guns and the grenadiers: the hazard world with
// the view at the map's left, helpers to place a body in a set and area, to
// run it until a condition holds, and to read the bullets it fired.
#pragma once

#include <cstdint>

#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t GUN_BODY_SLOT = 200;

// The hazard world in the standard set and area given, the player standing
// at (px, py).
void reset_gun_world(int16_t set, int16_t area, double px, double py);
// A body of the kind spawned at (x, y) and run through its set-up frame.
ObjectRecord* place_body(int32_t kind, double x, double y, int16_t parameter = 0);
// Runs the body frame by frame until done() holds; false when it never did
// within the limit.
template <typename Done>
bool run_until(ObjectRecord* o, int32_t limit, Done done)
{
    for (int32_t i = 0; i < limit; i++) {
        update_object(o, o->slot);
        if (done()) return true;
    }
    return false;
}
int32_t count_bullets(int32_t kind);
// The most recently taken bullet of the kind (highest slot), or null.
EnemyBulletRecord* last_bullet(int32_t kind);
// Takes every free bullet slot.
void fill_bullet_pool();
