// Behaviour routines of one enemy subsystem that the dispatch tables name.
// Stage 2 areas (13-24): area objects, parts and enemy bullets.
//
// The routine is defined by the enemy code; the dispatch tables list it by
// name.
#pragma once

// These are forward declarations only. The routines below take record pointers, so an incomplete
// type suffices, and this header does not depend on what was included before it.
struct ObjectRecord;
struct PartRecord;
struct EnemyBulletRecord;

// Objects.
void enemy_area13_kind24(ObjectRecord* record);
// While dispatch_trace is set, each lookup that returns this routine marks its entry in
// objects.by_area, at 25 - 24 = 1 for the row's area. An entry still unmarked after a whole-game
// run means no lookup reached the routine.
void enemy_area13_kind25(ObjectRecord* record);
void enemy_area13_kind26(ObjectRecord* record);
void enemy_area14_kind24(ObjectRecord* record);
void enemy_area15_kind24(ObjectRecord* record);
void enemy_area16_kind24(ObjectRecord* record);
void enemy_area16_kind25(ObjectRecord* record);
void enemy_area16_kind26(ObjectRecord* record);
void enemy_area17_kind24(ObjectRecord* record);
void enemy_area17_kind25(ObjectRecord* record);
void enemy_area18_kind24(ObjectRecord* record);
void enemy_area18_kind25(ObjectRecord* record);
void enemy_area18_kind26(ObjectRecord* record);
void enemy_area19_kind24(ObjectRecord* record);
void enemy_area19_kind25(ObjectRecord* record);
void enemy_area19_kind26(ObjectRecord* record);
void enemy_area19_kind27(ObjectRecord* record);
void enemy_area19_kind28(ObjectRecord* record);
void enemy_area20_kind24(ObjectRecord* record);
void enemy_area20_kind25(ObjectRecord* record);
void enemy_area20_kind26(ObjectRecord* record);
void enemy_area20_kind27(ObjectRecord* record);
// Area 21 declares kind 24 alone among objects. Its area kinds 25-34 get no routine from this
// header.
void enemy_area21_kind24(ObjectRecord* record);
void enemy_area22_kind24(ObjectRecord* record);
void enemy_area22_kind25(ObjectRecord* record);
void enemy_area22_kind26(ObjectRecord* record);
void enemy_area22_kind27(ObjectRecord* record);
void enemy_area23_kind24(ObjectRecord* record);
void enemy_area23_kind25(ObjectRecord* record);
void enemy_area24_kind24(ObjectRecord* record);
void enemy_area24_kind25(ObjectRecord* record);
void enemy_area24_kind26(ObjectRecord* record);
void enemy_area24_kind27(ObjectRecord* record);
void enemy_area24_kind28(ObjectRecord* record);
void enemy_area24_kind29(ObjectRecord* record);
void enemy_area24_kind30(ObjectRecord* record);

// Parts.
void part_area15_kind24(PartRecord* part);
// part_handler looks these up under the current area_number. An area_number outside 0-43 returns
// null before the table is read.
void part_area15_kind25(PartRecord* part);
void part_area15_kind26(PartRecord* part);
void part_area15_kind27(PartRecord* part);
void part_area15_kind28(PartRecord* part);
void part_area17_kind24(PartRecord* part);
void part_area17_kind25(PartRecord* part);
void part_area17_kind26(PartRecord* part);
void part_area17_kind27(PartRecord* part);
void part_area17_kind28(PartRecord* part);
void part_area17_kind29(PartRecord* part);
// This routine is listed ahead of kind 24. The order of declarations here has no effect on where a
// row puts a routine.
void part_area18_kind27(PartRecord* part);
void part_area18_kind24(PartRecord* part);
void part_area18_kind25(PartRecord* part);
void part_area18_kind26(PartRecord* part);
void part_area19_kind27(PartRecord* part);
void part_area19_kind28(PartRecord* part);
void part_area19_kind29(PartRecord* part);
void part_area19_kind30(PartRecord* part);
void part_area21_kind24(PartRecord* part);
void part_area21_kind25(PartRecord* part);
void part_area21_kind26(PartRecord* part);
void part_area21_kind27(PartRecord* part);
void part_area21_kind28(PartRecord* part);
void part_area22_kind24(PartRecord* part);
void part_area22_kind25(PartRecord* part);
void part_area22_kind26(PartRecord* part);
void part_area22_kind27(PartRecord* part);
void part_area22_kind28(PartRecord* part);
void part_area22_kind29(PartRecord* part);
void part_area22_kind30(PartRecord* part);
void part_area22_kind31(PartRecord* part);

// Enemy bullets.
void bullet_area17_kind16(EnemyBulletRecord* bullet);
void bullet_area21_kind16(EnemyBulletRecord* bullet);
void bullet_area22_kind16(EnemyBulletRecord* bullet);
// Kind 17 has routines in several areas, and they do not clash. Repeats are checked on the pair
// (area, kind), and each area keeps its own by_area row.
void bullet_area17_kind17(EnemyBulletRecord* bullet);
void bullet_area21_kind17(EnemyBulletRecord* bullet);
void bullet_area17_kind18(EnemyBulletRecord* bullet);
// Kind 18 is entry 18 - 16 = 2 of the bullet area half.
void bullet_area21_kind18(EnemyBulletRecord* bullet);
