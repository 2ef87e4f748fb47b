// Behaviour routines of one enemy subsystem that the dispatch tables name.
// Stage 1 areas (1-12): area objects, parts and enemy bullets.
//
// The routine is defined by the enemy code; the dispatch tables list it by
// name.
#pragma once

// Only declared here, because dispatch.h includes this header before core/objects.h and
// core/parts.h. The routines below take these records by pointer, and an incomplete type is enough
// for that, so the header compiles in that order and when included on its own.
struct ObjectRecord;
struct PartRecord;
struct EnemyBulletRecord;

// Objects.
void enemy_area01_kind24(ObjectRecord* record);
// Object kinds 24-34 go by area, so a row for kind 25 fills entry 25 - 24 = 1 of its area's
// by_area row. Each routine here must have exactly the ObjectHandler type: dispatch_row deduces
// the handler type from the routine it is given, and a type with no DispatchKinds specialisation
// stops the build.
void enemy_area01_kind25(ObjectRecord* record);
void enemy_area01_kind26(ObjectRecord* record);
void enemy_area01_kind27(ObjectRecord* record);
void enemy_area02_kind26(ObjectRecord* record);
void enemy_area02_kind27(ObjectRecord* record);
void enemy_area03_kind24(ObjectRecord* record);
void enemy_area03_kind25(ObjectRecord* record);
void enemy_area04_kind24(ObjectRecord* record);
void enemy_area04_kind25(ObjectRecord* record);
void enemy_area04_kind26(ObjectRecord* record);
void enemy_area04_kind27(ObjectRecord* record);
void enemy_area04_kind28(ObjectRecord* record);
void enemy_area05_kind24(ObjectRecord* record);
void enemy_area05_kind25(ObjectRecord* record);
void enemy_area05_kind26(ObjectRecord* record);
void enemy_area05_kind27(ObjectRecord* record);
void enemy_area05_kind28(ObjectRecord* record);
void enemy_area05_kind29(ObjectRecord* record);
void enemy_area05_kind30(ObjectRecord* record);
void enemy_area06_kind25(ObjectRecord* record);
void enemy_area06_kind26(ObjectRecord* record);
void enemy_area06_kind27(ObjectRecord* record);
void enemy_area06_kind28(ObjectRecord* record);
void enemy_area06_kind29(ObjectRecord* record);
void enemy_area06_kind32(ObjectRecord* record);
void enemy_area06_kind33(ObjectRecord* record);
// Declaration order has no effect on the table. An entry's place comes only from the row's area
// and kind, and a second row for the same (area, kind) is refused when the table is built.
void enemy_area06_kind24(ObjectRecord* record);
// Area 7 declares only kind 25 among objects. Its other area kinds have no row, so they keep the
// null that table{} starts with: those records draw and take hits but do not move.
void enemy_area07_kind25(ObjectRecord* record);
void enemy_area08_kind25(ObjectRecord* record);
void enemy_area08_kind26(ObjectRecord* record);
void enemy_area08_kind27(ObjectRecord* record);
void enemy_area08_kind28(ObjectRecord* record);
void enemy_area08_kind29(ObjectRecord* record);
void enemy_area08_kind30(ObjectRecord* record);
void enemy_area08_kind31(ObjectRecord* record);
void enemy_area08_kind32(ObjectRecord* record);
void enemy_area08_kind33(ObjectRecord* record);
void enemy_area09_kind24(ObjectRecord* record);
void enemy_area09_kind25(ObjectRecord* record);
void enemy_area10_kind24(ObjectRecord* record);
void enemy_area10_kind25(ObjectRecord* record);
void enemy_area10_kind26(ObjectRecord* record);
void enemy_area10_kind27(ObjectRecord* record);
void enemy_area10_kind28(ObjectRecord* record);
void enemy_area11_kind24(ObjectRecord* record);
void enemy_area12_kind24(ObjectRecord* record);
void enemy_area12_kind25(ObjectRecord* record);
void enemy_area12_kind26(ObjectRecord* record);

// Parts.
void part_area01_kind24(PartRecord* part);
// Parts use PartHandler and the same area kinds 24-34, so part kind 25 lands at entry 25 -
// PART_STANDARD_KINDS = 1.
void part_area01_kind25(PartRecord* part);
void part_area02_kind24(PartRecord* part);
void part_area04_kind24(PartRecord* part);
void part_area04_kind25(PartRecord* part);
void part_area04_kind26(PartRecord* part);
void part_area04_kind27(PartRecord* part);
void part_area05_kind24(PartRecord* part);
void part_area06_kind24(PartRecord* part);
void part_area06_kind25(PartRecord* part);
void part_area06_kind26(PartRecord* part);
void part_area06_kind27(PartRecord* part);
void part_area07_kind24(PartRecord* part);
void part_area07_kind25(PartRecord* part);
void part_area07_kind26(PartRecord* part);
void part_area07_kind27(PartRecord* part);
void part_area07_kind28(PartRecord* part);
void part_area07_kind29(PartRecord* part);
void part_area07_kind30(PartRecord* part);
void part_area06_kind31(PartRecord* part);
void part_area06_kind32(PartRecord* part);
void part_area06_kind33(PartRecord* part);
// Kind 34 is the last area kind, entry 34 - 24 = 10 of the AREA_KIND_COUNT 11 entries. A row
// giving kind 35 calls dispatch_row_kind_out_of_range and fails at that row.
void part_area08_kind34(PartRecord* part);
void part_area09_kind24(PartRecord* part);
void part_area09_kind25(PartRecord* part);
void part_area09_kind26(PartRecord* part);
void part_area09_kind27(PartRecord* part);
void part_area09_kind28(PartRecord* part);
void part_area11_kind24(PartRecord* part);
void part_area11_kind25(PartRecord* part);
void part_area11_kind26(PartRecord* part);
void part_area11_kind27(PartRecord* part);
void part_area11_kind28(PartRecord* part);
void part_area11_kind29(PartRecord* part);

// Enemy bullets.
void bullet_area07_kind16(EnemyBulletRecord* bullet);
// Bullet kinds 16-22 go by area. Kind 16 is entry 0 of bullet_dispatch.by_area for the row's area,
// and kind 19 below is entry 19 - 16 = 3.
void bullet_area09_kind16(EnemyBulletRecord* bullet);
void bullet_area09_kind17(EnemyBulletRecord* bullet);
void bullet_area09_kind18(EnemyBulletRecord* bullet);
void bullet_area09_kind19(EnemyBulletRecord* bullet);
