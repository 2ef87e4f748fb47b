// The enemy-bullet dispatch table: the generic kinds 0-15 by set (some sets
// have their own variant of a kind; kinds 2 and 7 have none) and the area
// kinds 16-22 by area.
//
// Fields used (the laser of kind 13, as bullet_kind09 keeps them):
//   work_a  0 while it is the aiming line, else it fires
//   work_b  the beam's image row, set afresh: 9 aiming line, 0 firing beam
//   work_c  the first image of its beam pieces, 0
#include "core/bullet_kinds.h"
#include "core/dispatch.h"

#include "core/game_state.h"

// Kind 13 in sets 1 and 4 is the laser beam of kind 9, entered with its
// image row chosen afresh (9 for the aiming line, 0 for a firing beam).
static void laser_kind13(EnemyBulletRecord* bullet)
{
    bullet->work_b = bullet->work_a == 0 ? 9 : 0;
    bullet->work_c = 0;
    bullet_kind09(bullet);
}

static constexpr DispatchRow<BulletHandler, BY_SET> bullet_set_rows[] = {
    SET_ROW(EVERY_SET, 0, bullet_kind00),  // every stage: accelerating shot
    SET_ROW(EVERY_SET, 1, bullet_kind01),  // every stage: small shot
    SET_ROW(EVERY_SET, 3, bullet_kind03),  // every stage: large shot
    SET_ROW(0, 4, bullet_set1_kind04),  // stage 1 rocket
    SET_ROW(1, 4, bullet_set1_kind04),  // stage 2 rocket
    SET_ROW(2, 4, bullet_set3_kind04),  // stage 3 shell
    SET_ROW(3, 4, bullet_set1_kind04),  // stage 4 rocket
    SET_ROW(EVERY_SET, 5, bullet_kind01),  // every stage: small shot
    SET_ROW(EVERY_SET, 6, bullet_kind06),  // every stage: grenade
    SET_ROW(EVERY_SET, 8, bullet_kind08),  // every stage: piece flowing along a beam
    SET_ROW(EVERY_SET, 9, bullet_kind09),  // every stage: laser beam and its aiming line
    SET_ROW(0, 10, bullet_set1_kind10),  // stage 1 fire shell
    SET_ROW(1, 10, bullet_set2_kind10),  // stage 2 small grenade
    SET_ROW(2, 10, bullet_set1_kind10),  // stage 3 fire shell
    SET_ROW(3, 10, bullet_set4_kind10),  // stage 4 fire bomb
    SET_ROW(EVERY_SET, 11, bullet_kind11),  // every stage: heavy shot
    SET_ROW(0, 12, bullet_set1_kind12),  // stage 1 heavy shot
    SET_ROW(1, 12, bullet_set1_kind12),  // stage 2 heavy shot
    SET_ROW(2, 12, bullet_set3_kind12),  // stage 3 homing shot
    SET_ROW(0, 13, laser_kind13),  // stage 1 laser beam
    SET_ROW(1, 13, bullet_set2_kind13),  // stage 2 sensor's detection beam
    SET_ROW(2, 13, bullet_set3_kind13),  // stage 3 bouncing shot
    SET_ROW(3, 13, laser_kind13),  // stage 4 laser beam
    SET_ROW(EVERY_SET, 14, bullet_kind14),  // every stage: debris emitter
    SET_ROW(EVERY_SET, 15, bullet_kind15),  // every stage: debris emitter, layer by direction
};

static constexpr DispatchRow<BulletHandler, BY_AREA> bullet_area_rows[] = {
    AREA_ROW(7, 16, bullet_area07_kind16),  // area 7 walking boss's mortar shell
    AREA_ROW(9, 16, bullet_area09_kind16),  // area 9 spider boss's large shell
    AREA_ROW(9, 17, bullet_area09_kind17),  // area 9 flame on the elevator floor
    AREA_ROW(9, 18, bullet_area09_kind18),  // area 9 flame emitter
    AREA_ROW(9, 19, bullet_area09_kind19),  // area 9 spider boss's cannon bullet
    AREA_ROW(17, 16, bullet_area17_kind16),  // area 17 bouncing shell
    AREA_ROW(17, 17, bullet_area17_kind17),  // area 17 cluster shell
    AREA_ROW(17, 18, bullet_area17_kind18),  // area 17 spark shell
    AREA_ROW(21, 16, bullet_area21_kind16),  // area 21 cannon shell
    AREA_ROW(21, 17, bullet_area21_kind17),  // area 21 mortar shell
    AREA_ROW(21, 18, bullet_area21_kind18),  // area 21 mortar fragment
    AREA_ROW(22, 16, bullet_area22_kind16),  // area 22 tentacle tip bullet
    AREA_ROW(25, 16, bullet_area25_kind16),  // area 25 small straight shot
    AREA_ROW(25, 17, bullet_area25_kind17),  // area 25 straight shot
    AREA_ROW(25, 18, bullet_area25_kind18),  // area 25 grenade
    AREA_ROW(28, 16, bullet_area28_kind16),  // area 28 ground gun's shot
    AREA_ROW(29, 16, bullet_area29_kind16),  // area 29 big cannon shell
    AREA_ROW(29, 17, bullet_area29_kind17),  // area 29 homing shot
    AREA_ROW(29, 18, bullet_area29_kind17),  // area 29 homing shot
    AREA_ROW(32, 16, bullet_area32_kind16),  // area 32 spiral shot
    AREA_ROW(32, 17, bullet_area32_kind16),  // area 32 spiral shot
    AREA_ROW(35, 16, bullet_area35_kind16),  // area 35 laser beam
    AREA_ROW(35, 17, bullet_area35_kind17),  // area 35 bouncing shot
    AREA_ROW(35, 18, bullet_area35_kind18),  // area 35 bomb
    AREA_ROW(35, 19, bullet_area35_kind19),  // area 35 ground fire
    AREA_ROW(39, 16, bullet_area39_kind16),  // area 39 artillery shell
    AREA_ROW(39, 17, bullet_area39_kind17),  // area 39 fire column blast
    AREA_ROW(39, 18, bullet_area39_kind18),  // area 39 bomb
    AREA_ROW(39, 19, bullet_area39_kind17),  // area 39 fire column blast
    AREA_ROW(39, 20, bullet_area39_kind20),  // area 39 arm gun's large shot
    AREA_ROW(42, 16, bullet_area42_kind16),  // area 42 fire blast
    AREA_ROW(42, 17, bullet_area42_kind17),  // area 42 shell trailing smoke
    AREA_ROW(42, 18, bullet_area42_kind18),  // area 42 cluster shell
    AREA_ROW(42, 19, bullet_area42_kind19),  // area 42 bomblet
    AREA_ROW(42, 20, bullet_area39_kind20),  // area 42 large shot
    AREA_ROW(42, 21, bullet_area42_kind21),  // area 42 growing blast
    AREA_ROW(42, 22, bullet_area42_kind22),  // area 42 homing shot
};

constexpr BulletDispatchTable bullet_dispatch =
    build_dispatch_table<BulletHandler, bullet_set_rows, bullet_area_rows>();

BulletHandler* bullet_handler(int32_t kind)
{
    BulletDispatchTable::Marks* marks = dispatch_trace ? &dispatch_trace->bullets : nullptr;
    return dispatch_lookup(bullet_dispatch, marks, kind, standard_set, area_number);
}
