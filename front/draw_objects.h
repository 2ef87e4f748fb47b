// Drawing of objects with their parts, enemy bullets and beams, enemy
// missiles and effects.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;
struct EnemyBulletRecord;
struct EnemyMissileRecord;

extern uint8_t show_hit_shapes;               // debug outlines of hit shapes; always 0

// Lowers the object's flash by 16 toward 0 each call for a live object.
void draw_object(ObjectRecord* object);
// Draws the part only for the object that owns it.
void draw_part(PartRecord* part, ObjectRecord* drawing_object);
void draw_enemy_bullet(EnemyBulletRecord* bullet);
void draw_missile(EnemyMissileRecord* record);
// Draws the record in that slot of effect_pool, or nothing.
void draw_effect(int32_t slot);
