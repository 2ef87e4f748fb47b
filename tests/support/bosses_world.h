// A world for the bosses that fight over an elevator: the hazard world made
// wide and tall with no floor, the area and its event words set, and
// readers of the parts, bullets, effects and missiles the frames left.
#pragma once

#include <cstdint>

#include "core/bullets.h"
#include "core/objects.h"
#include "core/parts.h"

constexpr int16_t BOSS_WORLD_COLUMNS = 80;   // 2560 px
constexpr int16_t BOSS_WORLD_ROWS = 100;     // 3200 px

// Clears the world for the area: no tiles, the elevator not started
// (area_event_state and area_event_flag -1), lift_height 0, music and bullet
// purge reset, the player at (px, py).
void reset_boss_world(int16_t area, double px, double py);
// The part at the entry of the object's list A or list B.
PartRecord* boss_list_a(ObjectRecord* o, int32_t entry);
PartRecord* boss_list_b(ObjectRecord* o, int32_t entry);
// Live enemy bullets (state 1-3) of the kind.
int32_t count_bullets_of_kind(int32_t kind);
EnemyBulletRecord* find_bullet_of_kind(int32_t kind);
// Live effects of the kind, and missiles launched and not yet freed.
int32_t count_boss_effects(int32_t kind);
int32_t count_live_missiles();
