// The dispatch tables of the three pools: a record's kind, with the current
// standard set (standard kinds) or area (area kinds), leads to its behaviour
// routine in one step. A null entry means the kind has no routine there: the
// record still draws, culls and takes hits, but does not move.
//
// Each table is built at compile time from lists of rows (selector, kind,
// routine); see "table sources" below. The enemy routines the rows name are
// declared in the headers of their subsystems, included here. Every row
// names a routine: a kind that has none somewhere has no row there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/bullets.h"
#include "core/dispatch_stage1.h"
#include "core/dispatch_stage2.h"
#include "core/dispatch_stage3.h"
#include "core/dispatch_stage4.h"
#include "core/dispatch_standard.h"
#include "core/objects.h"
#include "core/parts.h"

constexpr int DISPATCH_SETS = 4;           // standard sets 0-3 (printed as 1-4 in names)
constexpr int DISPATCH_AREAS = 44;         // areas 0-43
constexpr int AREA_KIND_COUNT = 11;        // object and part kinds 24-34 go by area
constexpr int PART_STANDARD_KINDS = 24;    // part kinds 0-21 by set, 22 and 23 in every set
constexpr int BULLET_STANDARD_KINDS = 16;  // bullet kinds 0-15 go by set
constexpr int BULLET_AREA_KINDS = BULLET_KIND_COUNT - BULLET_STANDARD_KINDS;  // 16-22
constexpr int16_t EVERY_SET = -1;  // a row selector: the same routine in all sets

typedef void ObjectHandler(ObjectRecord* record);
typedef void PartHandler(PartRecord* part);
typedef void BulletHandler(EnemyBulletRecord* bullet);

// The kinds of one pool's table, by the routine type of the pool: kinds
// 0..SET-1 go by set, the AREA kinds after them by area.
template <typename Handler>
struct DispatchKinds;
template <>
struct DispatchKinds<ObjectHandler> {
    static constexpr int SET = OBJECT_STANDARD_KINDS, AREA = AREA_KIND_COUNT;
};
template <>
struct DispatchKinds<PartHandler> {
    static constexpr int SET = PART_STANDARD_KINDS, AREA = AREA_KIND_COUNT;
};
template <>
struct DispatchKinds<BulletHandler> {
    static constexpr int SET = BULLET_STANDARD_KINDS, AREA = BULLET_AREA_KINDS;
};

// Which entries of a table ran: marked by the lookups while a trace is set.
template <int SetKinds, int AreaKinds>
struct DispatchMarks {
    bool by_set[DISPATCH_SETS][SetKinds];
    bool by_area[DISPATCH_AREAS][AreaKinds];
};

// A table's entries by set and by area, with the name each entry's row gives.
template <typename Handler>
struct DispatchTable {
    static constexpr int SET_KINDS = DispatchKinds<Handler>::SET;
    static constexpr int AREA_KINDS = DispatchKinds<Handler>::AREA;
    typedef DispatchMarks<SET_KINDS, AREA_KINDS> Marks;
    Handler* by_set[DISPATCH_SETS][SET_KINDS];
    Handler* by_area[DISPATCH_AREAS][AREA_KINDS];
    const char* name_by_set[DISPATCH_SETS][SET_KINDS];
    const char* name_by_area[DISPATCH_AREAS][AREA_KINDS];
};
typedef DispatchTable<ObjectHandler> ObjectDispatchTable;
typedef DispatchTable<PartHandler> PartDispatchTable;
typedef DispatchTable<BulletHandler> BulletDispatchTable;

struct DispatchTrace {
    ObjectDispatchTable::Marks objects;
    PartDispatchTable::Marks parts;
    BulletDispatchTable::Marks bullets;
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

// ---------------------------------------------------------------- table sources
//
// A table is written as two lists of rows: SET_ROW(set, kind, routine) for
// the kinds that go by set (set 0-3, or EVERY_SET), AREA_ROW(area, kind,
// routine) for those that go by area. Each row keeps the routine's name as
// written and the row's line, for the build's messages and the traces.
//
// The build refuses a faulty row where it is written: a kind outside the
// row's half of the table, a set or area out of range, or no routine (a row
// takes its routine by reference; one given nullptr or a function pointer,
// which may be null, calls the deleted dispatch_row). build_dispatch_table
// refuses two rows that fill the same entry (an EVERY_SET row covers all
// four sets), naming both rows by line and routine.

enum DispatchHalf { BY_SET, BY_AREA };

template <typename Handler, DispatchHalf Half>
struct DispatchRow {
    int16_t selector;
    int16_t kind;
    Handler* routine;
    const char* name;  // the routine as the row writes it
    int32_t line;      // the row's line in its table source
};

// Never defined: a row check that fails calls one, which ends the constant
// evaluation with an error at the row, showing the row's values.
void dispatch_row_kind_out_of_range(const char* routine);
void dispatch_row_selector_out_of_range(const char* routine);

template <DispatchHalf Half, typename Handler>
requires std::is_function_v<Handler>
consteval DispatchRow<Handler, Half> dispatch_row(int selector, int kind, Handler& routine,
                                                  const char* name, int line)
{
    constexpr int first = Half == BY_SET ? 0 : DispatchKinds<Handler>::SET;
    constexpr int count = Half == BY_SET ? DispatchKinds<Handler>::SET : DispatchKinds<Handler>::AREA;
    if (kind < first || kind >= first + count) dispatch_row_kind_out_of_range(name);
    bool selector_fits = Half == BY_SET
                             ? selector == EVERY_SET || (selector >= 0 && selector < DISPATCH_SETS)
                             : selector >= 0 && selector < DISPATCH_AREAS;
    if (!selector_fits) dispatch_row_selector_out_of_range(name);
    return {(int16_t)selector, (int16_t)kind, &routine, name, line};
}

// A row given a pointer (or nullptr) instead of its routine: refused.
template <DispatchHalf Half, typename Pointer>
requires std::is_pointer_v<std::remove_cvref_t<Pointer>> ||
    std::is_null_pointer_v<std::remove_cvref_t<Pointer>>
void dispatch_row(int, int, Pointer&& routine_may_be_null, const char*, int) = delete;

#define SET_ROW(set, kind, ...) dispatch_row<BY_SET>(set, kind, __VA_ARGS__, #__VA_ARGS__, __LINE__)
#define AREA_ROW(area, kind, ...) \
    dispatch_row<BY_AREA>(area, kind, __VA_ARGS__, #__VA_ARGS__, __LINE__)

// The first row before row i that fills one of its entries (the same kind,
// and the same selector or either EVERY_SET), or -1.
template <typename Row, size_t N>
constexpr int earlier_row_of_same_entry(const Row (&rows)[N], int i)
{
    for (int j = 0; j < i; j++) {
        bool same_selector = rows[j].selector == rows[i].selector ||
                             rows[j].selector == EVERY_SET || rows[i].selector == EVERY_SET;
        if (rows[j].kind == rows[i].kind && same_selector) return j;
    }
    return -1;
}

// The first row that fills an entry an earlier row fills, or -1.
template <typename Row, size_t N>
constexpr int first_repeating_row(const Row (&rows)[N])
{
    for (int i = 0; i < (int)N; i++)
        if (earlier_row_of_same_entry(rows, i) >= 0) return i;
    return -1;
}

// Instantiated only for a row that fills an entry an earlier row fills: the
// build fails here, and the instantiation names both rows.
template <int Selector, int Kind, int RowLine, auto RowRoutine, int EarlierRowLine, auto EarlierRowRoutine>
consteval bool dispatch_row_repeats_an_earlier_row()
{
    static_assert(RowLine < 0, "two rows of a dispatch table fill the same (selector, kind)");
    return false;
}

template <const auto& Rows>
consteval bool rows_fill_distinct_entries()
{
    constexpr int row = first_repeating_row(Rows);
    if constexpr (row >= 0) {
        constexpr int earlier = earlier_row_of_same_entry(Rows, row);
        return dispatch_row_repeats_an_earlier_row<Rows[row].selector, Rows[row].kind,
                                                   Rows[row].line, Rows[row].routine,
                                                   Rows[earlier].line, Rows[earlier].routine>();
    }
    return true;
}

// Fills a table's two halves from its rows, at compile time.
template <typename Handler, const auto& SetRows, const auto& AreaRows>
consteval DispatchTable<Handler> build_dispatch_table()
{
    static_assert(rows_fill_distinct_entries<SetRows>());
    static_assert(rows_fill_distinct_entries<AreaRows>());
    DispatchTable<Handler> table{};
    for (const DispatchRow<Handler, BY_SET>& row : SetRows) {
        for (int set = 0; set < DISPATCH_SETS; set++) {
            if (row.selector == EVERY_SET || row.selector == set) {
                table.by_set[set][row.kind] = row.routine;
                table.name_by_set[set][row.kind] = row.name;
            }
        }
    }
    for (const DispatchRow<Handler, BY_AREA>& row : AreaRows) {
        int entry = row.kind - DispatchTable<Handler>::SET_KINDS;
        table.by_area[row.selector][entry] = row.routine;
        table.name_by_area[row.selector][entry] = row.name;
    }
    return table;
}

// The lookup shared by the three tables; marks the entry in the trace's
// marks when a trace is set and the entry has a routine.
template <typename Handler>
Handler* dispatch_lookup(const DispatchTable<Handler>& table,
                         typename DispatchTable<Handler>::Marks* marks, int32_t kind, int32_t set,
                         int32_t area)
{
    constexpr int set_kinds = DispatchTable<Handler>::SET_KINDS;
    if (kind >= 0 && kind < set_kinds) {
        if (set < 0 || set >= DISPATCH_SETS) return nullptr;
        Handler* routine = table.by_set[set][kind];
        if (routine && marks) marks->by_set[set][kind] = true;
        return routine;
    }
    int entry = kind - set_kinds;
    if (entry >= 0 && entry < DispatchTable<Handler>::AREA_KINDS) {
        if (area < 0 || area >= DISPATCH_AREAS) return nullptr;
        Handler* routine = table.by_area[area][entry];
        if (routine && marks) marks->by_area[area][entry] = true;
        return routine;
    }
    return nullptr;
}
