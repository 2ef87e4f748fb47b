// Every routine of the dispatch tables runs in the whole-game runs: the
// runs (tests/playthrough) write the names of the routines that ran, and
// this test, run after them, names each routine that never did. Routines
// that no map can start are listed with their reason.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "core/dispatch.h"
#include "routine_lists.h"

namespace {

const char* const TRACE_FILES[] = {"routines_ran_easy.txt", "routines_ran_insane.txt"};

template <typename Table>
void add_names(const Table& table, std::set<std::string>* out)
{
    for (int s = 0; s < DISPATCH_SETS; s++)
        for (int k = 0; k < Table::SET_KINDS; k++)
            if (table.by_set[s][k]) out->insert(table.name_by_set[s][k]);
    for (int a = 0; a < DISPATCH_AREAS; a++)
        for (int k = 0; k < Table::AREA_KINDS; k++)
            if (table.by_area[a][k]) out->insert(table.name_by_area[a][k]);
}

std::set<std::string> every_routine()
{
    std::set<std::string> names;
    add_names(object_dispatch, &names);
    add_names(part_dispatch, &names);
    add_names(bullet_dispatch, &names);
    return names;
}

TEST(RoutineCoverage, EveryRoutineRanInTheWholeGameRuns)
{
    std::set<std::string> ran;
    for (const char* path : TRACE_FILES) {
        std::ifstream in(path);
        ASSERT_TRUE(in) << path << " is missing: the whole-game runs write it";
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) ran.insert(line);
    }
    std::set<std::string> all = every_routine();
    ASSERT_FALSE(all.empty()) << "the dispatch tables name no routine: nothing was checked";
    ASSERT_FALSE(ran.empty()) << "the trace files name no routine that ran";
    std::set<std::string> excused;
    for (int i = 0; i < routines_no_map_starts_count; i++)
        excused.insert(routines_no_map_starts[i].name);

    std::string never, listed_but_ran, unknown;
    for (const std::string& n : all)
        if (!ran.count(n) && !excused.count(n)) never += "\n  " + n;
    for (const std::string& n : excused) {
        if (!all.count(n)) unknown += "\n  " + n;
        else if (ran.count(n)) listed_but_ran += "\n  " + n;
    }
    EXPECT_EQ(never, "") << "routines that never ran in the whole-game runs";
    EXPECT_EQ(listed_but_ran, "") << "routines listed as unreached that ran: take them off the list";
    EXPECT_EQ(unknown, "") << "listed routines that no dispatch table names";
}

}  // namespace
