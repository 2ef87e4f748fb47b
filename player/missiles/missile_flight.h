// The fourteen missile flight routines and the table that picks one by kind
// and standard set (the set number in a name is standard_set + 1).
#pragma once

#include <cstdint>

#include "player/missiles/missiles.h"

constexpr int MISSILE_SET_COUNT = 4;

typedef void MissileFlightRoutine(EnemyMissileRecord* record);
// [kind][standard_set]; null where the kind does not fly in that set.
extern MissileFlightRoutine* const missile_flight_table[MISSILE_KIND_COUNT][MISSILE_SET_COUNT];

void missile_set1_kind00(EnemyMissileRecord* record);   // homing missile
void missile_set1_kind01(EnemyMissileRecord* record);   // falling bomb
void missile_set1_kind02(EnemyMissileRecord* record);   // rising mine
void missile_kind05(EnemyMissileRecord* record);        // swerving homer
void missile_set2_kind00(EnemyMissileRecord* record);   // flare
void missile_set2_kind01(EnemyMissileRecord* record);   // torpedo
void missile_set3_kind00(EnemyMissileRecord* record);
void missile_set3_kind01(EnemyMissileRecord* record);   // torpedo
void missile_set3_kind02(EnemyMissileRecord* record);
void missile_set4_kind00(EnemyMissileRecord* record);   // homing missile
void missile_set4_kind01(EnemyMissileRecord* record);   // cluster missile
void missile_set4_kind02(EnemyMissileRecord* record);
void missile_set4_kind03(EnemyMissileRecord* record);
void missile_kind04(EnemyMissileRecord* record);        // pop-up dart
