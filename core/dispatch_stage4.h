// Behaviour routines of one enemy subsystem that the dispatch tables name.
// Stage 4 areas (37-43): area objects, parts and enemy bullets.
//
// The routine is defined by the enemy code; the dispatch tables list it by
// name.
#pragma once

// Only incomplete types are needed for these pointer parameters. That lets dispatch.h include this
// header before core/objects.h and core/parts.h.
struct ObjectRecord;
struct PartRecord;
struct EnemyBulletRecord;

// Objects.
void enemy_area37_kind24(ObjectRecord* record);
// The routine must have exactly the ObjectHandler type. dispatch_row binds it by reference and
// deduces Handler from it, so a mismatched parameter type finds no DispatchKinds specialisation
// and the build stops at the row.
void enemy_area37_kind25(ObjectRecord* record);
void enemy_area37_kind26(ObjectRecord* record);
void enemy_area37_kind27(ObjectRecord* record);
void enemy_area37_kind28(ObjectRecord* record);
void enemy_area37_kind29(ObjectRecord* record);
void enemy_area37_kind30(ObjectRecord* record);
void enemy_area37_kind31(ObjectRecord* record);
void enemy_area37_kind32(ObjectRecord* record);
void enemy_area37_kind33(ObjectRecord* record);
// Kind 34 is the last object area kind, entry 34 - 24 = 10. Area 37 declares kinds 24-34, enough
// to fill all eleven entries of its object row.
void enemy_area37_kind34(ObjectRecord* record);
void enemy_area38_kind24(ObjectRecord* record);
void enemy_area38_kind25(ObjectRecord* record);
void enemy_area38_kind26(ObjectRecord* record);
void enemy_area38_kind27(ObjectRecord* record);
void enemy_area38_kind28(ObjectRecord* record);
void enemy_area38_kind29(ObjectRecord* record);
void enemy_area38_kind30(ObjectRecord* record);
void enemy_area38_kind31(ObjectRecord* record);
void enemy_area38_kind32(ObjectRecord* record);
void enemy_area38_kind33(ObjectRecord* record);
void enemy_area39_kind24(ObjectRecord* record);
void enemy_area39_kind25(ObjectRecord* record);
void enemy_area40_kind24(ObjectRecord* record);
void enemy_area40_kind25(ObjectRecord* record);
// Area 40 skips kinds 26 and 28 here. With no row for them, those entries stay null and such
// records do not move.
void enemy_area40_kind27(ObjectRecord* record);
void enemy_area40_kind29(ObjectRecord* record);
void enemy_area40_kind30(ObjectRecord* record);
void enemy_area40_kind31(ObjectRecord* record);
void enemy_area41_kind24(ObjectRecord* record);
void enemy_area41_kind25(ObjectRecord* record);
void enemy_area41_kind26(ObjectRecord* record);
void enemy_area41_kind27(ObjectRecord* record);
void enemy_area42_kind24(ObjectRecord* record);
void enemy_area42_kind25(ObjectRecord* record);
void enemy_area42_kind26(ObjectRecord* record);
void enemy_area42_kind27(ObjectRecord* record);
void enemy_area42_kind28(ObjectRecord* record);
void enemy_area42_kind29(ObjectRecord* record);
void enemy_area42_kind30(ObjectRecord* record);
void enemy_area42_kind31(ObjectRecord* record);
void enemy_area42_kind32(ObjectRecord* record);
void enemy_area42_kind33(ObjectRecord* record);
void enemy_area42_kind34(ObjectRecord* record);
void enemy_area43_kind24(ObjectRecord* record);
void enemy_area43_kind25(ObjectRecord* record);
void enemy_area43_kind26(ObjectRecord* record);
void enemy_area43_kind27(ObjectRecord* record);
void enemy_area43_kind28(ObjectRecord* record);
void enemy_area43_kind29(ObjectRecord* record);
void enemy_area43_kind30(ObjectRecord* record);
void enemy_area43_kind31(ObjectRecord* record);
void enemy_area43_kind32(ObjectRecord* record);

// Parts.
void part_area37_kind24(PartRecord* part);
void part_area37_kind25(PartRecord* part);
void part_area37_kind26(PartRecord* part);
void part_area37_kind27(PartRecord* part);
void part_area37_kind28(PartRecord* part);
void part_area37_kind29(PartRecord* part);
void part_area37_kind30(PartRecord* part);
void part_area37_kind31(PartRecord* part);
void part_area37_kind32(PartRecord* part);
void part_area37_kind33(PartRecord* part);
void part_area37_kind34(PartRecord* part);
void part_area38_kind24(PartRecord* part);
void part_area38_kind25(PartRecord* part);
void part_area38_kind26(PartRecord* part);
void part_area38_kind27(PartRecord* part);
void part_area39_kind24(PartRecord* part);
void part_area39_kind25(PartRecord* part);
void part_area39_kind26(PartRecord* part);
void part_area39_kind27(PartRecord* part);
void part_area39_kind28(PartRecord* part);
void part_area39_kind29(PartRecord* part);
void part_area39_kind30(PartRecord* part);
void part_area39_kind31(PartRecord* part);
// This is area 40's only part routine here, at kind 31 (entry 7). The other part entries of area
// 40 stay null.
void part_area40_kind31(PartRecord* part);
void part_area42_kind24(PartRecord* part);
void part_area42_kind25(PartRecord* part);
void part_area42_kind26(PartRecord* part);
void part_area42_kind27(PartRecord* part);
void part_area42_kind28(PartRecord* part);
void part_area42_kind29(PartRecord* part);
void part_area42_kind30(PartRecord* part);
void part_area42_kind31(PartRecord* part);
void part_area42_kind32(PartRecord* part);
void part_area42_kind33(PartRecord* part);
// With kinds 24 through 34 all declared, area 42 can fill all eleven part entries of its row.
void part_area42_kind34(PartRecord* part);
void part_area43_kind24(PartRecord* part);
void part_area43_kind25(PartRecord* part);
void part_area43_kind26(PartRecord* part);
void part_area43_kind27(PartRecord* part);
void part_area43_kind28(PartRecord* part);
void part_area43_kind29(PartRecord* part);
void part_area43_kind30(PartRecord* part);
void part_area43_kind31(PartRecord* part);
void part_area43_kind32(PartRecord* part);

// Enemy bullets.
void bullet_area39_kind16(EnemyBulletRecord* bullet);
// Bullet rows use BY_AREA with kinds 16-22. A row giving a bullet kind below 16 is refused at the
// row by dispatch_row_kind_out_of_range.
void bullet_area42_kind16(EnemyBulletRecord* bullet);
void bullet_area39_kind17(EnemyBulletRecord* bullet);
void bullet_area42_kind17(EnemyBulletRecord* bullet);
void bullet_area39_kind18(EnemyBulletRecord* bullet);
void bullet_area42_kind18(EnemyBulletRecord* bullet);
void bullet_area42_kind19(EnemyBulletRecord* bullet);
// Kind 20 is entry 20 - 16 = 4. Area 39 declares kinds 16-18 and 20, so its entry 3 stays null.
void bullet_area39_kind20(EnemyBulletRecord* bullet);
void bullet_area42_kind21(EnemyBulletRecord* bullet);
// Kind 22 is the last bullet area kind, entry 22 - 16 = 6, the last of the seven entries that
// BULLET_AREA_KINDS gives.
void bullet_area42_kind22(EnemyBulletRecord* bullet);
