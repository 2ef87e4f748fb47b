// Behaviour routines of one enemy subsystem that the dispatch tables name.
// Standard enemies: object kinds 0-23 and part kinds 0-21 of the four sets (set numbers in the names count from 1).
//
// The routine is defined by the enemy code; the dispatch tables list it by
// name. Until it is built, its line in the block at the end makes the tables
// hold null for it (the kind then stands still): delete that line when the
// routine is written.
#pragma once

// Forward declarations let the record types appear by pointer without their definitions.
// EnemyBulletRecord is declared too, although no bullet routine is declared in this header.
struct ObjectRecord;
struct PartRecord;
struct EnemyBulletRecord;

// Objects.
void enemy_set1_kind00(ObjectRecord* record);
// Set numbers in names count from 1, so set1 is set 0 of the table. A row SET_ROW(0, 1,
// enemy_set1_kind01) would fill object_dispatch.by_set[0][1], which object_handler reads only
// while standard_set is 0.
void enemy_set1_kind01(ObjectRecord* record);
void enemy_set1_kind02(ObjectRecord* record);
void enemy_set1_kind03(ObjectRecord* record);
void enemy_set1_kind04(ObjectRecord* record);
void enemy_set1_kind05(ObjectRecord* record);
void enemy_set1_kind06(ObjectRecord* record);
void enemy_set1_kind07(ObjectRecord* record);
void enemy_set1_kind10(ObjectRecord* record);
void enemy_set1_kind11(ObjectRecord* record);
// No set appears in the name. A row may give EVERY_SET, which the build writes into the same kind
// in all four sets, and any other row for that kind then counts as a repeat and is refused.
void enemy_kind12(ObjectRecord* record);
void enemy_kind13(ObjectRecord* record);
void enemy_kind15(ObjectRecord* record);
void enemy_set1_kind16(ObjectRecord* record);
void enemy_kind22(ObjectRecord* record);
void enemy_kind23(ObjectRecord* record);
// set2 is set index 1, so a row for this routine gives selector 1 and fills by_set[1][1].
void enemy_set2_kind01(ObjectRecord* record);
void enemy_set2_kind02(ObjectRecord* record);
void enemy_set2_kind03(ObjectRecord* record);
void enemy_set2_kind05(ObjectRecord* record);
void enemy_set2_kind06(ObjectRecord* record);
void enemy_set2_kind07(ObjectRecord* record);
// This set1 routine is listed among the set 2 routines. Only the row's selector, not this
// position, decides the set it fills.
void enemy_set1_kind08(ObjectRecord* record);
void enemy_set2_kind09(ObjectRecord* record);
void enemy_set2_kind10(ObjectRecord* record);
void enemy_set2_kind14(ObjectRecord* record);
void enemy_set2_kind16(ObjectRecord* record);
void enemy_set2_kind17(ObjectRecord* record);
void enemy_set2_kind18(ObjectRecord* record);
void enemy_set2_kind19(ObjectRecord* record);
void enemy_set3_kind00(ObjectRecord* record);
void enemy_set3_kind01(ObjectRecord* record);
void enemy_set3_kind02(ObjectRecord* record);
void enemy_set3_kind03(ObjectRecord* record);
void enemy_set3_kind04(ObjectRecord* record);
void enemy_set3_kind05(ObjectRecord* record);
void enemy_set3_kind06(ObjectRecord* record);
void enemy_set3_kind07(ObjectRecord* record);
void enemy_set3_kind09(ObjectRecord* record);
void enemy_set3_kind10(ObjectRecord* record);
void enemy_set3_kind11(ObjectRecord* record);
void enemy_set3_kind14(ObjectRecord* record);
void enemy_set3_kind16(ObjectRecord* record);
void enemy_set4_kind00(ObjectRecord* record);
void enemy_set4_kind01(ObjectRecord* record);
void enemy_set4_kind02(ObjectRecord* record);
void enemy_set4_kind03(ObjectRecord* record);
void enemy_set4_kind04(ObjectRecord* record);
void enemy_set4_kind05(ObjectRecord* record);
void enemy_set4_kind06(ObjectRecord* record);
void enemy_set4_kind07(ObjectRecord* record);
void enemy_set4_kind08(ObjectRecord* record);
void enemy_set4_kind09(ObjectRecord* record);
void enemy_set4_kind10(ObjectRecord* record);
void enemy_set4_kind11(ObjectRecord* record);
// Set 4 is set index 3, the last selector a SET_ROW accepts. A selector of 4 calls
// dispatch_row_selector_out_of_range and fails at the row.
void enemy_set4_kind14(ObjectRecord* record);

// Parts.
void part_set1_kind00(PartRecord* part);
// Part kinds 0-21 here go by set. Kinds 22 and 23 also go by set, with one routine in every set,
// and no routine for them is declared in this header.
void part_set1_kind01(PartRecord* part);
void part_set1_kind02(PartRecord* part);
void part_set1_kind03(PartRecord* part);
void part_set1_kind05(PartRecord* part);
void part_set1_kind06(PartRecord* part);
void part_set1_kind07(PartRecord* part);
void part_set1_kind08(PartRecord* part);
void part_set1_kind09(PartRecord* part);
void part_set1_kind10(PartRecord* part);
void part_set1_kind11(PartRecord* part);
void part_set1_kind12(PartRecord* part);
void part_set1_kind13(PartRecord* part);
void part_set1_kind20(PartRecord* part);
void part_set2_kind01(PartRecord* part);
void part_set2_kind02(PartRecord* part);
void part_set2_kind03(PartRecord* part);
void part_set2_kind04(PartRecord* part);
void part_set2_kind05(PartRecord* part);
void part_set2_kind10(PartRecord* part);
void part_set2_kind11(PartRecord* part);
void part_set2_kind12(PartRecord* part);
void part_set2_kind13(PartRecord* part);
void part_set2_kind14(PartRecord* part);
void part_set2_kind16(PartRecord* part);
void part_set2_kind17(PartRecord* part);
void part_set2_kind19(PartRecord* part);
void part_set2_kind20(PartRecord* part);
// Kind 21 is the highest part kind here. It falls below PART_STANDARD_KINDS 24, so the set half
// takes it, and an AREA_ROW for it would be refused.
void part_set1_kind21(PartRecord* part);
void part_set3_kind00(PartRecord* part);
void part_set3_kind01(PartRecord* part);
void part_set3_kind02(PartRecord* part);
void part_set3_kind03(PartRecord* part);
void part_set3_kind04(PartRecord* part);
void part_set3_kind05(PartRecord* part);
void part_set3_kind06(PartRecord* part);
void part_set3_kind07(PartRecord* part);
void part_set3_kind08(PartRecord* part);
void part_set3_kind09(PartRecord* part);
void part_set3_kind10(PartRecord* part);
void part_set3_kind14(PartRecord* part);
void part_set3_kind15(PartRecord* part);
void part_set3_kind19(PartRecord* part);
void part_set3_kind20(PartRecord* part);
void part_set3_kind21(PartRecord* part);
void part_set4_kind00(PartRecord* part);
void part_set4_kind01(PartRecord* part);
void part_set4_kind02(PartRecord* part);
void part_set4_kind03(PartRecord* part);
void part_set4_kind04(PartRecord* part);
void part_set4_kind05(PartRecord* part);
void part_set4_kind06(PartRecord* part);
void part_set4_kind07(PartRecord* part);
void part_set4_kind08(PartRecord* part);
void part_set4_kind09(PartRecord* part);
void part_set4_kind11(PartRecord* part);
void part_set4_kind13(PartRecord* part);
void part_set4_kind12(PartRecord* part);
void part_set4_kind15(PartRecord* part);
void part_set4_kind16(PartRecord* part);
void part_set4_kind18(PartRecord* part);
// When standard_set is outside 0-3, part_handler returns null for any kind 0-23 before it reads an
// entry, so no routine here runs then.
void part_set1_kind15(PartRecord* part);

#ifdef DISPATCH_TABLES_SOURCE
// Not built yet: the tables hold null.
#endif
