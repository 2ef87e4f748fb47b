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

static constexpr DispatchRow<BulletHandler> bullet_set_rows[] = {
    DISPATCH_ROW(EVERY_SET, 0, bullet_kind00),
    DISPATCH_ROW(EVERY_SET, 1, bullet_kind01),
    DISPATCH_ROW(EVERY_SET, 3, bullet_kind03),
    DISPATCH_ROW(0, 4, bullet_set1_kind04),
    DISPATCH_ROW(1, 4, bullet_set1_kind04),
    DISPATCH_ROW(2, 4, bullet_set3_kind04),
    DISPATCH_ROW(3, 4, bullet_set1_kind04),
    DISPATCH_ROW(EVERY_SET, 5, bullet_kind01),
    DISPATCH_ROW(EVERY_SET, 6, bullet_kind06),
    DISPATCH_ROW(EVERY_SET, 8, bullet_kind08),
    DISPATCH_ROW(EVERY_SET, 9, bullet_kind09),
    DISPATCH_ROW(0, 10, bullet_set1_kind10),
    DISPATCH_ROW(1, 10, bullet_set2_kind10),
    DISPATCH_ROW(2, 10, bullet_set1_kind10),
    DISPATCH_ROW(3, 10, bullet_set4_kind10),
    DISPATCH_ROW(EVERY_SET, 11, bullet_kind11),
    DISPATCH_ROW(0, 12, bullet_set1_kind12),
    DISPATCH_ROW(1, 12, bullet_set1_kind12),
    DISPATCH_ROW(2, 12, bullet_set3_kind12),
    DISPATCH_ROW(0, 13, laser_kind13),
    DISPATCH_ROW(1, 13, bullet_set2_kind13),
    DISPATCH_ROW(2, 13, bullet_set3_kind13),
    DISPATCH_ROW(3, 13, laser_kind13),
    DISPATCH_ROW(EVERY_SET, 14, bullet_kind14),
    DISPATCH_ROW(EVERY_SET, 15, bullet_kind15),
};

static constexpr DispatchRow<BulletHandler> bullet_area_rows[] = {
    DISPATCH_ROW(7, 16, bullet_area07_kind16),
    DISPATCH_ROW(9, 16, bullet_area09_kind16),
    DISPATCH_ROW(9, 17, bullet_area09_kind17),
    DISPATCH_ROW(9, 18, bullet_area09_kind18),
    DISPATCH_ROW(9, 19, bullet_area09_kind19),
    DISPATCH_ROW(17, 16, bullet_area17_kind16),
    DISPATCH_ROW(17, 17, bullet_area17_kind17),
    DISPATCH_ROW(17, 18, bullet_area17_kind18),
    DISPATCH_ROW(21, 16, bullet_area21_kind16),
    DISPATCH_ROW(21, 17, bullet_area21_kind17),
    DISPATCH_ROW(21, 18, bullet_area21_kind18),
    DISPATCH_ROW(22, 16, bullet_area22_kind16),
    DISPATCH_ROW(25, 16, bullet_area25_kind16),
    DISPATCH_ROW(25, 17, bullet_area25_kind17),
    DISPATCH_ROW(25, 18, bullet_area25_kind18),
    DISPATCH_ROW(28, 16, bullet_area28_kind16),
    DISPATCH_ROW(29, 16, bullet_area29_kind16),
    DISPATCH_ROW(29, 17, bullet_area29_kind17),
    DISPATCH_ROW(29, 18, bullet_area29_kind17),
    DISPATCH_ROW(32, 16, bullet_area32_kind16),
    DISPATCH_ROW(32, 17, bullet_area32_kind16),
    DISPATCH_ROW(35, 16, bullet_area35_kind16),
    DISPATCH_ROW(35, 17, bullet_area35_kind17),
    DISPATCH_ROW(35, 18, bullet_area35_kind18),
    DISPATCH_ROW(35, 19, bullet_area35_kind19),
    DISPATCH_ROW(39, 16, bullet_area39_kind16),
    DISPATCH_ROW(39, 17, bullet_area39_kind17),
    DISPATCH_ROW(39, 18, bullet_area39_kind18),
    DISPATCH_ROW(39, 19, bullet_area39_kind17),
    DISPATCH_ROW(39, 20, bullet_area39_kind20),
    DISPATCH_ROW(42, 16, bullet_area42_kind16),
    DISPATCH_ROW(42, 17, bullet_area42_kind17),
    DISPATCH_ROW(42, 18, bullet_area42_kind18),
    DISPATCH_ROW(42, 19, bullet_area42_kind19),
    DISPATCH_ROW(42, 20, bullet_area39_kind20),
    DISPATCH_ROW(42, 21, bullet_area42_kind21),
    DISPATCH_ROW(42, 22, bullet_area42_kind22),
};

constexpr BulletDispatchTable bullet_dispatch =
    build_dispatch_table<BulletDispatchTable>(bullet_set_rows, bullet_area_rows,
                                              BULLET_STANDARD_KINDS);

BulletHandler* bullet_handler(int32_t kind)
{
    DispatchMarks<BULLET_STANDARD_KINDS, BULLET_AREA_KINDS>* marks = dispatch_trace ? &dispatch_trace->bullets : nullptr;
    return dispatch_lookup(bullet_dispatch, marks, kind, standard_set, area_number, BULLET_STANDARD_KINDS);
}
