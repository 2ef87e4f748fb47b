// The dispatch tables of the three pools: a record's kind, with the current
// standard set (standard kinds) or area (area kinds), leads to its behaviour
// routine in one step. A null entry means the kind has no routine there: the
// record still draws, culls and takes hits, but does not move.
//
// Each table is built at compile time from a list of rows (selector, kind,
// routine). The enemy routines the rows name are declared in the headers of
// their subsystems, included here. Every row names a routine: a kind that
// has none somewhere has no row there, and a row without a routine does not
// build (see DispatchRow).
#pragma once

#include <cstdint>

#include "core/bullets.h"
#include "core/dispatch_stage1.h"
#include "core/dispatch_stage2.h"
#include "core/dispatch_stage3.h"
#include "core/dispatch_stage4.h"
#include "core/dispatch_standard.h"
#include "core/objects.h"
#include "core/parts.h"

constexpr int DISPATCH_SETS = 4;            // standard sets 0-3 (printed as 1-4 in names)
constexpr int DISPATCH_AREAS = 44;          // areas 0-43
constexpr int AREA_KIND_FIRST = 24;         // object and part kinds 24-34 go by area
constexpr int AREA_KIND_COUNT = 11;
constexpr int PART_STANDARD_KINDS = 24;     // part kinds 0-21 by set, 22 and 23 in every set
constexpr int BULLET_STANDARD_KINDS = 16;   // bullet kinds 0-15 go by set
constexpr int BULLET_AREA_KINDS = BULLET_KIND_COUNT - BULLET_STANDARD_KINDS;  // 16-22
constexpr int16_t EVERY_SET = -1;           // a row selector: the same routine in all sets

typedef void ObjectHandler(ObjectRecord* record);
typedef void PartHandler(PartRecord* part);
typedef void BulletHandler(EnemyBulletRecord* bullet);

// A table's entries by set and by area, with the name each entry's row gives.
template <typename Handler, int SetKinds, int AreaKinds>
struct DispatchTable {
    static constexpr int SET_KINDS = SetKinds;
    static constexpr int AREA_KINDS = AreaKinds;
    Handler* by_set[DISPATCH_SETS][SetKinds];
    Handler* by_area[DISPATCH_AREAS][AreaKinds];
    const char* name_by_set[DISPATCH_SETS][SetKinds];
    const char* name_by_area[DISPATCH_AREAS][AreaKinds];
};
typedef DispatchTable<ObjectHandler, OBJECT_STANDARD_KINDS, AREA_KIND_COUNT> ObjectDispatchTable;
typedef DispatchTable<PartHandler, PART_STANDARD_KINDS, AREA_KIND_COUNT> PartDispatchTable;
typedef DispatchTable<BulletHandler, BULLET_STANDARD_KINDS, BULLET_AREA_KINDS>
    BulletDispatchTable;

// Which entries of a table ran: marked by the lookups while a trace is set.
template <int SetKinds, int AreaKinds>
struct DispatchMarks {
    bool by_set[DISPATCH_SETS][SetKinds];
    bool by_area[DISPATCH_AREAS][AreaKinds];
};
struct DispatchTrace {
    DispatchMarks<OBJECT_STANDARD_KINDS, AREA_KIND_COUNT> objects;
    DispatchMarks<PART_STANDARD_KINDS, AREA_KIND_COUNT> parts;
    DispatchMarks<BULLET_STANDARD_KINDS, BULLET_AREA_KINDS> bullets;
};
// Null in play; a whole-game run sets it to learn which routines ran.
extern DispatchTrace* dispatch_trace;

extern const ObjectDispatchTable object_dispatch;
extern const PartDispatchTable part_dispatch;
extern const BulletDispatchTable bullet_dispatch;

// The routine of a kind under the current standard_set and area_number, or
// null (no routine, or a kind or selector out of range).
ObjectHandler* object_handler(int32_t kind);
PartHandler* part_handler(int32_t kind);
BulletHandler* bullet_handler(int32_t kind);

// One row of a table source: selector is the set (or EVERY_SET) for the
// standard kinds and the area for the area kinds. Rows are written with
// DISPATCH_ROW, which records the routine's name beside it. A row takes its
// routine by reference, so a row without one (null) does not build.
template <typename Handler>
struct DispatchRow {
    int16_t selector;
    int16_t kind;
    Handler* routine;
    const char* name;

    constexpr DispatchRow(int16_t selector_, int16_t kind_, Handler& routine_, const char* name_)
        : selector(selector_), kind(kind_), routine(&routine_), name(name_)
    {
    }
};
#define DISPATCH_ROW(selector, kind, ...) {selector, kind, __VA_ARGS__, #__VA_ARGS__}

// Fills a table's two halves from its rows. Runs at compile time.
template <typename Table, typename Handler, int SetRows, int AreaRows>
constexpr Table build_dispatch_table(const DispatchRow<Handler> (&set_rows)[SetRows],
                                     const DispatchRow<Handler> (&area_rows)[AreaRows],
                                     int area_kind_first)
{
    Table table{};
    for (const DispatchRow<Handler>& row : set_rows) {
        for (int set = 0; set < DISPATCH_SETS; set++) {
            if (row.selector == EVERY_SET || row.selector == set) {
                table.by_set[set][row.kind] = row.routine;
                table.name_by_set[set][row.kind] = row.name;
            }
        }
    }
    for (const DispatchRow<Handler>& row : area_rows) {
        table.by_area[row.selector][row.kind - area_kind_first] = row.routine;
        table.name_by_area[row.selector][row.kind - area_kind_first] = row.name;
    }
    return table;
}

// The lookup shared by the three tables; marks the entry in the trace's
// marks when a trace is set and the entry has a routine.
template <typename Handler, int SetKinds, int AreaKinds>
Handler* dispatch_lookup(const DispatchTable<Handler, SetKinds, AreaKinds>& table,
                         DispatchMarks<SetKinds, AreaKinds>* marks, int32_t kind, int32_t set,
                         int32_t area, int32_t area_kind_first)
{
    if (kind >= 0 && kind < SetKinds) {
        if (set < 0 || set >= DISPATCH_SETS) return nullptr;
        Handler* routine = table.by_set[set][kind];
        if (routine && marks) marks->by_set[set][kind] = true;
        return routine;
    }
    if (kind >= area_kind_first && kind < area_kind_first + AreaKinds) {
        if (area < 0 || area >= DISPATCH_AREAS) return nullptr;
        Handler* routine = table.by_area[area][kind - area_kind_first];
        if (routine && marks) marks->by_area[area][kind - area_kind_first] = true;
        return routine;
    }
    return nullptr;
}
