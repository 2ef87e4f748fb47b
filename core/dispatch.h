// The dispatch tables of the three pools: a record's kind, with the current
// standard set (standard kinds) or area (area kinds), leads to its behaviour
// routine in one step. A null entry means the kind has no routine there: the
// record still draws, culls and takes hits, but does not move.
//
// Each table is built at compile time from a list of rows (selector, kind,
// routine). The enemy routines the rows name are declared in the headers of
// their subsystems, included here; a routine not built yet stands as null in
// the rows (see those headers).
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

struct ObjectDispatchTable {
    ObjectHandler* by_set[DISPATCH_SETS][OBJECT_STANDARD_KINDS];
    ObjectHandler* by_area[DISPATCH_AREAS][AREA_KIND_COUNT];
};
struct PartDispatchTable {
    PartHandler* by_set[DISPATCH_SETS][PART_STANDARD_KINDS];
    PartHandler* by_area[DISPATCH_AREAS][AREA_KIND_COUNT];
};
struct BulletDispatchTable {
    BulletHandler* by_set[DISPATCH_SETS][BULLET_STANDARD_KINDS];
    BulletHandler* by_area[DISPATCH_AREAS][BULLET_AREA_KINDS];
};

extern const ObjectDispatchTable object_dispatch;
extern const PartDispatchTable part_dispatch;
extern const BulletDispatchTable bullet_dispatch;

// The routine of a kind under the current standard_set and area_number, or
// null (no routine, or a kind or selector out of range).
ObjectHandler* object_handler(int32_t kind);
PartHandler* part_handler(int32_t kind);
BulletHandler* bullet_handler(int32_t kind);

// One row of a table source: selector is the set (or EVERY_SET) for the
// standard kinds and the area for the area kinds.
template <typename Handler>
struct DispatchRow {
    int16_t selector;
    int16_t kind;
    Handler* routine;
};

// Fills a table's two halves from its rows. Runs at compile time.
template <typename Table, typename Handler, int SetRows, int AreaRows>
constexpr Table build_dispatch_table(const DispatchRow<Handler> (&set_rows)[SetRows],
                                     const DispatchRow<Handler> (&area_rows)[AreaRows],
                                     int area_kind_first)
{
    Table table{};
    for (const DispatchRow<Handler>& row : set_rows) {
        for (int set = 0; set < DISPATCH_SETS; set++) {
            if (row.selector == EVERY_SET || row.selector == set)
                table.by_set[set][row.kind] = row.routine;
        }
    }
    for (const DispatchRow<Handler>& row : area_rows)
        table.by_area[row.selector][row.kind - area_kind_first] = row.routine;
    return table;
}

// The lookup shared by the three tables.
template <typename Table, typename Handler, int SetKinds, int AreaKinds>
Handler* dispatch_lookup(const Table& table, int32_t kind, int32_t set, int32_t area,
                         int32_t area_kind_first)
{
    if (kind >= 0 && kind < SetKinds) {
        if (set < 0 || set >= DISPATCH_SETS) return nullptr;
        return table.by_set[set][kind];
    }
    if (kind >= area_kind_first && kind < area_kind_first + AreaKinds) {
        if (area < 0 || area >= DISPATCH_AREAS) return nullptr;
        return table.by_area[area][kind - area_kind_first];
    }
    return nullptr;
}
