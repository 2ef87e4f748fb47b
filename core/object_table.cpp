// The object dispatch table: standard kinds 0-23 by set, area kinds 24-34 by
// area, and the dispatcher's own cases for some area kinds.
#include "core/dispatch.h"

#include "core/game_state.h"
#include "core/progress.h"

// Areas 4 and 10: the lift riders walk as the set-0 walker or drone; their
// area routine runs after it only while a lift is up.
template <ObjectHandler* Walker, ObjectHandler* Rider>
static void walker_then_lift(ObjectRecord* record)
{
    Walker(record);
    if (lift_height > 0) Rider(record);
}

// Area 4 kind 29: the set-0 kind-0 walker, which the area's event destroys.
static void area04_kind29(ObjectRecord* record)
{
    enemy_set1_kind00(record);
    if (record->state == STATE_ACTIVE && area_event_flag == 3) record->state = STATE_DYING;
}

// A new record only becomes active; its routine runs from the next frame.
template <ObjectHandler* Routine>
static void from_second_frame(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->state = STATE_ACTIVE;
        return;
    }
    Routine(record);
}

// Area 22 kind 28: a marker with no behaviour, drawn from far off.
static void area22_kind28(ObjectRecord* record)
{
    if (record->state != STATE_NEW) return;
    record->view_margin = 448.0;
    record->state = STATE_ACTIVE;
}

// Area 40 kind 26: the common gate, never culled.
static void area40_kind26(ObjectRecord* record)
{
    enemy_kind12(record);
    record->cull_margin = -1.0;
}

// Area 42 kind 32: starts untouchable; its routine runs from the next frame.
static void area42_kind32(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->state = STATE_ACTIVE;
        record->hit_mode = 0;
        return;
    }
    enemy_area42_kind32(record);
}

// Area 43 kinds 28 and 29 vanish while the area's event is in its first state.
template <ObjectHandler* Routine>
static void gone_during_event(ObjectRecord* record)
{
    if (area_event_state == 1) {
        record->state = STATE_FREE;
        return;
    }
    Routine(record);
}

// clang-format off
static constexpr DispatchRow<ObjectHandler, BY_SET> object_set_rows[] = {
    SET_ROW(0, 0, enemy_set1_kind00),
    SET_ROW(2, 0, enemy_set3_kind00),
    SET_ROW(3, 0, enemy_set4_kind00),
    SET_ROW(0, 1, enemy_set1_kind01),
    SET_ROW(1, 1, enemy_set2_kind01),
    SET_ROW(2, 1, enemy_set3_kind01),
    SET_ROW(3, 1, enemy_set4_kind01),
    SET_ROW(0, 2, enemy_set1_kind02),
    SET_ROW(1, 2, enemy_set2_kind02),
    SET_ROW(2, 2, enemy_set3_kind02),
    SET_ROW(3, 2, enemy_set4_kind02),
    SET_ROW(0, 3, enemy_set1_kind03),
    SET_ROW(1, 3, enemy_set2_kind03),
    SET_ROW(2, 3, enemy_set3_kind03),
    SET_ROW(3, 3, enemy_set4_kind03),
    SET_ROW(0, 4, enemy_set1_kind04),
    SET_ROW(2, 4, enemy_set3_kind04),
    SET_ROW(3, 4, enemy_set4_kind04),
    SET_ROW(0, 5, enemy_set1_kind05),
    SET_ROW(1, 5, enemy_set2_kind05),
    SET_ROW(2, 5, enemy_set3_kind05),
    SET_ROW(3, 5, enemy_set4_kind05),
    SET_ROW(0, 6, enemy_set1_kind06),
    SET_ROW(1, 6, enemy_set2_kind06),
    SET_ROW(2, 6, enemy_set3_kind06),
    SET_ROW(3, 6, enemy_set4_kind06),
    SET_ROW(0, 7, enemy_set1_kind07),
    SET_ROW(1, 7, enemy_set2_kind07),
    SET_ROW(2, 7, enemy_set3_kind07),
    SET_ROW(3, 7, enemy_set4_kind07),
    SET_ROW(0, 8, enemy_set1_kind08),
    SET_ROW(1, 8, enemy_set1_kind08),
    SET_ROW(2, 8, enemy_set1_kind08),
    SET_ROW(3, 8, enemy_set4_kind08),
    SET_ROW(1, 9, enemy_set2_kind09),
    SET_ROW(2, 9, enemy_set3_kind09),
    SET_ROW(3, 9, enemy_set4_kind09),
    SET_ROW(0, 10, enemy_set1_kind10),
    SET_ROW(1, 10, enemy_set2_kind10),
    SET_ROW(2, 10, enemy_set3_kind10),
    SET_ROW(3, 10, enemy_set4_kind10),
    SET_ROW(0, 11, enemy_set1_kind11),
    SET_ROW(2, 11, enemy_set3_kind11),
    SET_ROW(3, 11, enemy_set4_kind11),
    SET_ROW(EVERY_SET, 12, enemy_kind12),
    SET_ROW(EVERY_SET, 13, enemy_kind13),
    SET_ROW(1, 14, enemy_set2_kind14),
    SET_ROW(2, 14, enemy_set3_kind14),
    SET_ROW(3, 14, enemy_set4_kind14),
    SET_ROW(EVERY_SET, 15, enemy_kind15),
    SET_ROW(0, 16, enemy_set1_kind16),
    SET_ROW(1, 16, enemy_set2_kind16),
    SET_ROW(2, 16, enemy_set3_kind16),
    SET_ROW(3, 16, enemy_set4_kind14),
    SET_ROW(1, 17, enemy_set2_kind17),
    SET_ROW(3, 17, enemy_set4_kind14),
    SET_ROW(1, 18, enemy_set2_kind18),
    SET_ROW(3, 18, enemy_set4_kind14),
    SET_ROW(1, 19, enemy_set2_kind19),
    SET_ROW(EVERY_SET, 22, enemy_kind22),
    SET_ROW(EVERY_SET, 23, enemy_kind23),
};

static constexpr DispatchRow<ObjectHandler, BY_AREA> object_area_rows[] = {
    AREA_ROW(1, 24, enemy_area01_kind24),
    AREA_ROW(1, 25, enemy_area01_kind25),
    AREA_ROW(1, 26, enemy_area01_kind26),
    AREA_ROW(1, 27, enemy_area01_kind27),
    AREA_ROW(2, 26, enemy_area02_kind26),
    AREA_ROW(2, 27, enemy_area02_kind27),
    AREA_ROW(3, 24, enemy_area03_kind24),
    AREA_ROW(3, 25, enemy_area03_kind25),
    AREA_ROW(4, 24, enemy_area04_kind24),
    AREA_ROW(4, 25, enemy_area04_kind25),
    AREA_ROW(4, 26, enemy_area04_kind26),
    AREA_ROW(4, 27, walker_then_lift<enemy_set1_kind07, enemy_area04_kind27>),
    AREA_ROW(4, 28, walker_then_lift<enemy_set1_kind10, enemy_area04_kind28>),
    AREA_ROW(4, 29, area04_kind29),
    AREA_ROW(5, 24, enemy_area05_kind24),
    AREA_ROW(5, 25, enemy_area05_kind25),
    AREA_ROW(5, 26, enemy_area05_kind26),
    AREA_ROW(5, 27, enemy_area05_kind27),
    AREA_ROW(5, 28, enemy_area05_kind28),
    AREA_ROW(5, 29, enemy_area05_kind29),
    AREA_ROW(5, 30, enemy_area05_kind30),
    AREA_ROW(6, 24, enemy_area06_kind24),
    AREA_ROW(6, 25, enemy_area06_kind25),
    AREA_ROW(6, 26, enemy_area06_kind26),
    AREA_ROW(6, 27, enemy_area06_kind27),
    AREA_ROW(6, 28, enemy_area06_kind28),
    AREA_ROW(6, 29, enemy_area06_kind29),
    AREA_ROW(6, 30, enemy_area06_kind29),
    AREA_ROW(6, 31, enemy_area06_kind29),
    AREA_ROW(6, 32, enemy_area06_kind32),
    AREA_ROW(6, 33, enemy_area06_kind33),
    AREA_ROW(7, 24, enemy_area06_kind24),
    AREA_ROW(7, 25, enemy_area07_kind25),
    AREA_ROW(8, 24, enemy_area06_kind24),
    AREA_ROW(8, 25, enemy_area08_kind25),
    AREA_ROW(8, 26, from_second_frame<enemy_area08_kind26>),
    AREA_ROW(8, 27, enemy_area08_kind27),
    AREA_ROW(8, 28, enemy_area08_kind28),
    AREA_ROW(8, 29, enemy_area08_kind29),
    AREA_ROW(8, 30, enemy_area08_kind30),
    AREA_ROW(8, 31, enemy_area08_kind31),
    AREA_ROW(8, 32, enemy_area08_kind32),
    AREA_ROW(8, 33, enemy_area08_kind33),
    AREA_ROW(9, 24, enemy_area09_kind24),
    AREA_ROW(9, 25, enemy_area09_kind25),
    AREA_ROW(10, 24, enemy_area10_kind24),
    AREA_ROW(10, 25, enemy_area10_kind25),
    AREA_ROW(10, 26, from_second_frame<enemy_area10_kind26>),
    AREA_ROW(10, 27, walker_then_lift<enemy_set1_kind07, enemy_area10_kind27>),
    AREA_ROW(10, 28, walker_then_lift<enemy_set1_kind10, enemy_area10_kind28>),
    AREA_ROW(11, 24, enemy_area11_kind24),
    AREA_ROW(12, 24, enemy_area12_kind24),
    AREA_ROW(12, 25, enemy_area12_kind25),
    AREA_ROW(12, 26, enemy_area12_kind26),
    AREA_ROW(13, 24, enemy_area13_kind24),
    AREA_ROW(13, 25, enemy_area13_kind25),
    AREA_ROW(13, 26, enemy_area13_kind26),
    AREA_ROW(14, 24, enemy_area14_kind24),
    AREA_ROW(15, 24, enemy_area15_kind24),
    AREA_ROW(16, 24, enemy_area16_kind24),
    AREA_ROW(16, 25, enemy_area16_kind25),
    AREA_ROW(16, 26, enemy_area16_kind26),
    AREA_ROW(17, 24, enemy_area17_kind24),
    AREA_ROW(17, 25, enemy_area17_kind25),
    AREA_ROW(18, 24, enemy_area18_kind24),
    AREA_ROW(18, 25, enemy_area18_kind25),
    AREA_ROW(18, 26, enemy_area18_kind26),
    AREA_ROW(19, 24, enemy_area19_kind24),
    AREA_ROW(19, 25, enemy_area19_kind25),
    AREA_ROW(19, 26, enemy_area19_kind26),
    AREA_ROW(19, 27, enemy_area19_kind27),
    AREA_ROW(19, 28, enemy_area19_kind28),
    AREA_ROW(20, 24, enemy_area20_kind24),
    AREA_ROW(20, 25, enemy_area20_kind25),
    AREA_ROW(20, 26, enemy_area20_kind26),
    AREA_ROW(20, 27, enemy_area20_kind27),
    AREA_ROW(21, 24, enemy_area21_kind24),
    AREA_ROW(22, 24, enemy_area22_kind24),
    AREA_ROW(22, 25, enemy_area22_kind25),
    AREA_ROW(22, 26, enemy_area22_kind26),
    AREA_ROW(22, 27, enemy_area22_kind27),
    AREA_ROW(22, 28, area22_kind28),
    AREA_ROW(23, 24, enemy_area23_kind24),
    AREA_ROW(23, 25, enemy_area23_kind25),
    AREA_ROW(24, 24, enemy_area24_kind24),
    AREA_ROW(24, 25, enemy_area24_kind25),
    AREA_ROW(24, 26, enemy_area24_kind26),
    AREA_ROW(24, 27, enemy_area24_kind27),
    AREA_ROW(24, 28, enemy_area24_kind28),
    AREA_ROW(24, 29, enemy_area24_kind29),
    AREA_ROW(24, 30, enemy_area24_kind30),
    AREA_ROW(25, 24, enemy_area25_kind24),
    AREA_ROW(25, 25, enemy_area25_kind25),
    AREA_ROW(25, 26, enemy_area25_kind26),
    AREA_ROW(25, 27, enemy_area25_kind27),
    AREA_ROW(25, 28, enemy_area25_kind28),
    AREA_ROW(25, 29, enemy_area25_kind29),
    AREA_ROW(25, 30, enemy_area25_kind30),
    AREA_ROW(26, 24, enemy_area26_kind24),
    AREA_ROW(26, 25, enemy_area26_kind25),
    AREA_ROW(26, 26, enemy_area26_kind26),
    AREA_ROW(26, 27, enemy_area26_kind27),
    AREA_ROW(26, 28, enemy_area26_kind28),
    AREA_ROW(26, 29, enemy_area26_kind29),
    AREA_ROW(27, 24, enemy_area27_kind24),
    AREA_ROW(27, 25, enemy_area27_kind25),
    AREA_ROW(27, 26, enemy_area27_kind26),
    AREA_ROW(27, 28, enemy_area27_kind28),
    AREA_ROW(27, 29, enemy_area27_kind29),
    AREA_ROW(27, 30, enemy_area27_kind30),
    AREA_ROW(28, 24, enemy_area28_kind24),
    AREA_ROW(28, 25, enemy_area28_kind25),
    AREA_ROW(28, 26, enemy_area28_kind26),
    AREA_ROW(28, 27, enemy_area28_kind27),
    AREA_ROW(28, 28, enemy_area28_kind28),
    AREA_ROW(28, 29, enemy_area28_kind29),
    AREA_ROW(28, 30, enemy_area28_kind30),
    AREA_ROW(29, 24, enemy_area29_kind24),
    AREA_ROW(29, 25, enemy_area29_kind25),
    AREA_ROW(30, 24, enemy_area30_kind24),
    AREA_ROW(30, 25, enemy_area30_kind25),
    AREA_ROW(31, 24, enemy_area31_kind24),
    AREA_ROW(31, 25, enemy_area31_kind24),
    AREA_ROW(31, 26, enemy_area31_kind24),
    AREA_ROW(31, 27, enemy_area31_kind24),
    AREA_ROW(31, 28, enemy_area31_kind28),
    AREA_ROW(31, 29, enemy_area31_kind29),
    AREA_ROW(31, 30, enemy_area31_kind30),
    AREA_ROW(31, 31, enemy_area31_kind31),
    AREA_ROW(32, 24, enemy_area32_kind24),
    AREA_ROW(32, 25, enemy_area32_kind25),
    AREA_ROW(33, 24, enemy_area31_kind24),
    AREA_ROW(33, 25, enemy_area31_kind24),
    AREA_ROW(33, 26, enemy_area31_kind24),
    AREA_ROW(33, 27, enemy_area31_kind24),
    AREA_ROW(33, 28, enemy_area31_kind28),
    AREA_ROW(33, 29, enemy_area31_kind29),
    AREA_ROW(33, 30, enemy_area31_kind30),
    AREA_ROW(33, 31, enemy_area31_kind31),
    AREA_ROW(34, 24, enemy_area34_kind24),
    AREA_ROW(34, 25, enemy_area34_kind25),
    AREA_ROW(34, 26, enemy_area34_kind26),
    AREA_ROW(34, 27, enemy_area34_kind27),
    AREA_ROW(35, 24, enemy_area35_kind24),
    AREA_ROW(35, 25, enemy_area35_kind25),
    AREA_ROW(35, 26, enemy_area35_kind26),
    AREA_ROW(35, 27, enemy_area35_kind27),
    AREA_ROW(36, 24, enemy_area12_kind24),
    AREA_ROW(36, 25, enemy_area12_kind25),
    AREA_ROW(36, 26, enemy_area12_kind26),
    AREA_ROW(37, 24, enemy_area37_kind24),
    AREA_ROW(37, 25, enemy_area37_kind25),
    AREA_ROW(37, 26, enemy_area37_kind26),
    AREA_ROW(37, 27, enemy_area37_kind27),
    AREA_ROW(37, 28, enemy_area37_kind28),
    AREA_ROW(37, 29, enemy_area37_kind29),
    AREA_ROW(37, 30, enemy_area37_kind30),
    AREA_ROW(37, 31, enemy_area37_kind31),
    AREA_ROW(37, 32, enemy_area37_kind32),
    AREA_ROW(37, 33, enemy_area37_kind33),
    AREA_ROW(37, 34, enemy_area37_kind34),
    AREA_ROW(38, 24, enemy_area38_kind24),
    AREA_ROW(38, 25, enemy_area38_kind25),
    AREA_ROW(38, 26, enemy_area38_kind26),
    AREA_ROW(38, 27, enemy_area38_kind27),
    AREA_ROW(38, 28, enemy_area38_kind28),
    AREA_ROW(38, 29, enemy_area38_kind29),
    AREA_ROW(38, 30, enemy_area38_kind30),
    AREA_ROW(38, 31, enemy_area38_kind31),
    AREA_ROW(38, 32, enemy_area38_kind32),
    AREA_ROW(38, 33, enemy_area38_kind33),
    AREA_ROW(39, 24, enemy_area39_kind24),
    AREA_ROW(39, 25, enemy_area39_kind25),
    AREA_ROW(40, 24, enemy_area40_kind24),
    AREA_ROW(40, 25, enemy_area40_kind25),
    AREA_ROW(40, 26, area40_kind26),
    AREA_ROW(40, 27, enemy_area40_kind27),
    AREA_ROW(40, 28, enemy_area11_kind24),
    AREA_ROW(40, 29, enemy_area40_kind29),
    AREA_ROW(40, 30, enemy_area40_kind30),
    AREA_ROW(40, 31, enemy_area40_kind31),
    AREA_ROW(41, 24, enemy_area41_kind24),
    AREA_ROW(41, 25, enemy_area41_kind25),
    AREA_ROW(41, 26, enemy_area41_kind26),
    AREA_ROW(41, 27, enemy_area41_kind27),
    AREA_ROW(42, 24, enemy_area42_kind24),
    AREA_ROW(42, 25, enemy_area42_kind25),
    AREA_ROW(42, 26, enemy_area42_kind26),
    AREA_ROW(42, 27, enemy_area42_kind27),
    AREA_ROW(42, 28, enemy_area42_kind28),
    AREA_ROW(42, 29, enemy_area42_kind29),
    AREA_ROW(42, 30, enemy_area42_kind30),
    AREA_ROW(42, 31, enemy_area42_kind31),
    AREA_ROW(42, 32, area42_kind32),
    AREA_ROW(42, 33, enemy_area42_kind33),
    AREA_ROW(42, 34, enemy_area42_kind34),
    AREA_ROW(43, 24, enemy_area43_kind24),
    AREA_ROW(43, 25, enemy_area43_kind25),
    AREA_ROW(43, 26, enemy_area43_kind26),
    AREA_ROW(43, 27, enemy_area43_kind27),
    AREA_ROW(43, 28, gone_during_event<enemy_area43_kind28>),
    AREA_ROW(43, 29, gone_during_event<enemy_area43_kind29>),
    AREA_ROW(43, 30, enemy_area43_kind30),
    AREA_ROW(43, 31, enemy_area43_kind31),
    AREA_ROW(43, 32, enemy_area43_kind32),
};
// clang-format on

constexpr ObjectDispatchTable object_dispatch =
    build_dispatch_table<ObjectHandler, object_set_rows, object_area_rows>();

DispatchTrace* dispatch_trace;

ObjectHandler* object_handler(int32_t kind)
{
    ObjectDispatchTable::Marks* marks = dispatch_trace ? &dispatch_trace->objects : nullptr;
    return dispatch_lookup(object_dispatch, marks, kind, standard_set, area_number);
}
