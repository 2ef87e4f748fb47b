// Behaviour routines of one enemy subsystem that the dispatch tables name.
// Stage 3 areas (25-36): area objects, parts and enemy bullets.
//
// The routine is defined by the enemy code; the dispatch tables list it by
// name.
#pragma once

// Declared but not defined here. The record types appear only behind pointers, so this header
// compiles whether or not core/objects.h and core/parts.h came first, as they do not in
// dispatch.h.
struct ObjectRecord;
struct PartRecord;
struct EnemyBulletRecord;

// Objects.
void enemy_area25_kind24(ObjectRecord* record);
void enemy_area25_kind25(ObjectRecord* record);
void enemy_area25_kind26(ObjectRecord* record);
void enemy_area25_kind27(ObjectRecord* record);
void enemy_area25_kind28(ObjectRecord* record);
void enemy_area25_kind29(ObjectRecord* record);
// Kind 30 sits at entry 30 - 24 = 6 of the area's object row. object_handler reaches it only while
// area_number is within 0-43.
void enemy_area25_kind30(ObjectRecord* record);
void enemy_area26_kind24(ObjectRecord* record);
void enemy_area26_kind25(ObjectRecord* record);
void enemy_area26_kind26(ObjectRecord* record);
void enemy_area26_kind27(ObjectRecord* record);
void enemy_area26_kind28(ObjectRecord* record);
void enemy_area26_kind29(ObjectRecord* record);
void enemy_area27_kind24(ObjectRecord* record);
void enemy_area27_kind25(ObjectRecord* record);
void enemy_area27_kind26(ObjectRecord* record);
// Area 27 skips kind 27 here. With no row for that kind, the entry stays null, and a kind-27
// record in area 27 stands still.
void enemy_area27_kind28(ObjectRecord* record);
void enemy_area27_kind29(ObjectRecord* record);
void enemy_area27_kind30(ObjectRecord* record);
void enemy_area28_kind24(ObjectRecord* record);
void enemy_area28_kind25(ObjectRecord* record);
void enemy_area28_kind26(ObjectRecord* record);
void enemy_area28_kind27(ObjectRecord* record);
void enemy_area28_kind28(ObjectRecord* record);
void enemy_area28_kind29(ObjectRecord* record);
void enemy_area28_kind30(ObjectRecord* record);
void enemy_area29_kind24(ObjectRecord* record);
void enemy_area29_kind25(ObjectRecord* record);
void enemy_area30_kind24(ObjectRecord* record);
void enemy_area30_kind25(ObjectRecord* record);
void enemy_area31_kind24(ObjectRecord* record);
// Area 31 goes from kind 24 straight to 28, so kinds 25-27 have no routine declared here.
void enemy_area31_kind28(ObjectRecord* record);
void enemy_area31_kind29(ObjectRecord* record);
void enemy_area31_kind30(ObjectRecord* record);
void enemy_area31_kind31(ObjectRecord* record);
void enemy_area32_kind24(ObjectRecord* record);
void enemy_area32_kind25(ObjectRecord* record);
// This header declares no object routine for area 33. A by_area row that no row fills holds null
// throughout.
void enemy_area34_kind24(ObjectRecord* record);
void enemy_area34_kind25(ObjectRecord* record);
void enemy_area34_kind26(ObjectRecord* record);
void enemy_area34_kind27(ObjectRecord* record);
void enemy_area35_kind24(ObjectRecord* record);
void enemy_area35_kind25(ObjectRecord* record);
void enemy_area35_kind26(ObjectRecord* record);
void enemy_area35_kind27(ObjectRecord* record);

// Parts.
void part_area25_kind24(PartRecord* part);
void part_area25_kind25(PartRecord* part);
void part_area25_kind26(PartRecord* part);
void part_area25_kind27(PartRecord* part);
void part_area26_kind24(PartRecord* part);
void part_area26_kind25(PartRecord* part);
void part_area26_kind26(PartRecord* part);
void part_area26_kind27(PartRecord* part);
void part_area27_kind24(PartRecord* part);
void part_area28_kind24(PartRecord* part);
void part_area28_kind25(PartRecord* part);
void part_area28_kind26(PartRecord* part);
void part_area28_kind27(PartRecord* part);
void part_area29_kind24(PartRecord* part);
void part_area29_kind25(PartRecord* part);
void part_area29_kind26(PartRecord* part);
void part_area29_kind27(PartRecord* part);
void part_area29_kind28(PartRecord* part);
void part_area29_kind29(PartRecord* part);
void part_area29_kind30(PartRecord* part);
void part_area29_kind31(PartRecord* part);
void part_area29_kind32(PartRecord* part);
void part_area30_kind24(PartRecord* part);
void part_area30_kind25(PartRecord* part);
void part_area31_kind24(PartRecord* part);
// Kind 26 is entry 2 of the part row. Area 31 has no kind-25 part routine here, so entry 1 stays
// null unless a row fills it.
void part_area31_kind26(PartRecord* part);
void part_area32_kind24(PartRecord* part);
void part_area32_kind25(PartRecord* part);
void part_area32_kind26(PartRecord* part);
void part_area32_kind27(PartRecord* part);
void part_area32_kind28(PartRecord* part);
void part_area32_kind29(PartRecord* part);
void part_area32_kind30(PartRecord* part);
void part_area35_kind24(PartRecord* part);
void part_area35_kind25(PartRecord* part);
void part_area35_kind26(PartRecord* part);
void part_area35_kind27(PartRecord* part);
void part_area35_kind28(PartRecord* part);
void part_area35_kind29(PartRecord* part);
void part_area35_kind30(PartRecord* part);

// Enemy bullets.
void bullet_area25_kind16(EnemyBulletRecord* bullet);
// Bullet routines fill only the area half of bullet_dispatch. bullet_handler returns null for a
// bullet kind in 16-22 when area_number is outside 0-43.
void bullet_area28_kind16(EnemyBulletRecord* bullet);
void bullet_area29_kind16(EnemyBulletRecord* bullet);
void bullet_area32_kind16(EnemyBulletRecord* bullet);
void bullet_area35_kind16(EnemyBulletRecord* bullet);
void bullet_area25_kind17(EnemyBulletRecord* bullet);
void bullet_area29_kind17(EnemyBulletRecord* bullet);
void bullet_area35_kind17(EnemyBulletRecord* bullet);
void bullet_area25_kind18(EnemyBulletRecord* bullet);
void bullet_area35_kind18(EnemyBulletRecord* bullet);
// Kind 19 is entry 19 - 16 = 3. Area 35 declares kinds 16-19, so entries 0-3 of its bullet row can
// be filled and entries 4-6 cannot from this header.
void bullet_area35_kind19(EnemyBulletRecord* bullet);
