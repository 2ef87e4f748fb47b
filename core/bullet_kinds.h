// The generic enemy bullet kinds 0-15 that the bullet dispatcher runs (set
// numbers in the names count from 1). Each takes its record and keeps its
// whole state in it: state 1 sets up, 2 flies, 3 ends.
#pragma once

#include "core/bullets.h"

// Alarms the searchlights have raised in this run (the ALLDETECT statistic
// reads it).
extern int32_t detected_count;

void bullet_kind00(EnemyBulletRecord* record);       // accelerating shot
void bullet_kind01(EnemyBulletRecord* record);       // small shot (kinds 1 and 5)
void bullet_kind03(EnemyBulletRecord* record);       // large shot
void bullet_set1_kind04(EnemyBulletRecord* record);  // rocket with smoke, ends in a blast
void bullet_set3_kind04(EnemyBulletRecord* record);  // lobbed shell
void bullet_kind06(EnemyBulletRecord* record);       // lobbed grenade, ends in a blast
void bullet_kind08(EnemyBulletRecord* record);       // piece flowing along a laser beam
void bullet_kind09(EnemyBulletRecord* record);       // laser beam or its aiming line
void bullet_set1_kind10(EnemyBulletRecord* record);  // lobbed fire shell
void bullet_set2_kind10(EnemyBulletRecord* record);  // lobbed grenade, ends in a blast
void bullet_set4_kind10(EnemyBulletRecord* record);  // lobbed fire shell, ends in a blast
void bullet_kind11(EnemyBulletRecord* record);       // heavy shot with an end flash
void bullet_set1_kind12(EnemyBulletRecord* record);  // heavy shot with an end flash
void bullet_set3_kind12(EnemyBulletRecord* record);  // homing shot
void bullet_set2_kind13(EnemyBulletRecord* record);  // searchlight of the wall sensor
void bullet_set3_kind13(EnemyBulletRecord* record);  // bouncing shot
void bullet_kind14(EnemyBulletRecord* record);       // debris emitter
void bullet_kind15(EnemyBulletRecord* record);       // debris emitter, layer by speed sign
