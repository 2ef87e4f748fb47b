// A world for the spider walkers: the hazard world's floor (and a ceiling
// for the hanging twins), spiders spawned from a map cell and run through
// the real dispatchers, and counters of what they leave behind.
#pragma once

#include <cstdint>

#include "core/bullets.h"
#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t SPIDER_FLOOR_ROW = 8;      // top of the floor at y 256
constexpr int32_t SPIDER_CEILING_ROW = 2;    // bottom of the ceiling at y 96
constexpr int32_t SPIDER_STAND_ROW = SPIDER_FLOOR_ROW - 1;
constexpr int32_t SPIDER_HANG_ROW = SPIDER_CEILING_ROW + 1;

// The hazard world with a ceiling row as well, the player far away.
void reset_spider_world();
// A spider of the set's kind spawned at the cell and set up (one frame).
ObjectRecord* spawn_spider(int16_t set, int32_t kind, int32_t col, int32_t row,
                           int32_t slot = 200);
// The part at a position of list A or B, or null.
PartRecord* spider_part(ObjectRecord* o, bool list_b, int32_t pos);
// Live enemy bullets of the kind.
int32_t count_bullets(int32_t kind);
// The first live enemy bullet of the kind after index from, or null.
EnemyBulletRecord* find_bullet(int32_t kind, int32_t from = 0);
// Runs the spider for n frames, counting the sound requests of each;
// returns how many of them asked for the sound.
int32_t run_counting_sound(ObjectRecord* o, int32_t frames, int32_t se);
