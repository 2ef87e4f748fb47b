// A small object table for the build checks of the dispatch rows. Built as
// it stands it compiles; with one of the FAULT_ macros defined it holds one
// faulty row, and refused_rows.cmake expects the build to fail with a
// message naming that row.
#include "core/dispatch.h"

#ifdef FAULT_NULL_CONSTANT
static constexpr ObjectHandler* no_routine = nullptr;
#endif

static constexpr DispatchRow<ObjectHandler, BY_SET> set_rows[] = {
    SET_ROW(0, 0, enemy_set1_kind00),
    SET_ROW(EVERY_SET, 12, enemy_kind12),
#ifdef FAULT_EVERY_SET_OVERLAP
    SET_ROW(2, 12, enemy_set3_kind14),
#endif
#ifdef FAULT_SET_KIND
    SET_ROW(3, 24, enemy_set4_kind14),
#endif
};

static constexpr DispatchRow<ObjectHandler, BY_AREA> area_rows[] = {
    AREA_ROW(1, 24, enemy_area01_kind24),
    AREA_ROW(1, 25, enemy_area01_kind25),
#ifdef FAULT_REPEAT
    AREA_ROW(1, 24, enemy_area01_kind26),
#endif
#ifdef FAULT_AREA_KIND
    AREA_ROW(38, 36, enemy_area38_kind26),
#endif
#ifdef FAULT_AREA
    AREA_ROW(44, 24, enemy_area03_kind24),
#endif
#ifdef FAULT_NULL_LITERAL
    AREA_ROW(3, 25, nullptr),
#endif
#ifdef FAULT_NULL_CONSTANT
    AREA_ROW(3, 26, no_routine),
#endif
};

constexpr ObjectDispatchTable table = build_dispatch_table<ObjectHandler, set_rows, area_rows>();
