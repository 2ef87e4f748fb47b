// Every kind the game runs has its picture rows where it runs: each kind of
// the three dispatch tables, and each effect and missile kind of their routine
// tables, has a row in the image list loaded there (its standard set's, with
// the rows every set loads, or its area's): a picture, or img_none when it
// draws nothing. The build checks the lists themselves (front/image_steps.h).
#include <gtest/gtest.h>

#include <string>

#include "core/dispatch.h"
#include "front/image_steps.h"
#include "front/images.h"
#include "player/effects/effects.h"
#include "player/missiles/missile_flight.h"

namespace {

bool list_has_row(const ImageList& list, int table, int kind)
{
    for (int i = 0; i < list.count; i++)
        if (list.steps[i].table == table && list.steps[i].row == kind) return true;
    return false;
}

bool set_has_row(int set, int table, int kind)
{
    return list_has_row(standard_shared_image_list, table, kind) ||
           list_has_row(standard_set_image_lists[set], table, kind);
}

std::string table_name(int table)
{
    switch (table) {
    case IT_ENEMY: return "IT_ENEMY";
    case IT_PART: return "IT_PART";
    case IT_BULLET: return "IT_BULLET";
    case IT_MISSILE: return "IT_MISSILE";
    default: return "IT_EFFECT";
    }
}

// What to write where a kind has no row.
std::string no_row(const std::string& where, const std::string& list, int table, int kind)
{
    return where + ": no row in " + list + "; give it its pictures, or img_none(" +
           table_name(table) + ", " + std::to_string(kind) + ") if it draws nothing";
}

std::string set_list(int set)
{
    return "standard set " + std::to_string(set) + "'s image list (front/images_standard.cpp)";
}

std::string area_list(int area)
{
    return "area " + std::to_string(area) + "'s image list (front/images_areas" +
           (area <= 21 ? "1" : "2") + ".cpp)";
}

template <typename Handler>
void expect_rows_for(const DispatchTable<Handler>& t, const char* pool, int table)
{
    constexpr int first_area_kind = DispatchTable<Handler>::SET_KINDS;
    for (int set = 0; set < DISPATCH_SETS; set++)
        for (int k = 0; k < first_area_kind; k++)
            if (t.by_set[set][k] && !set_has_row(set, table, k))
                ADD_FAILURE() << no_row(std::string(pool) + " table, SET_ROW(" +
                                            std::to_string(set) + ", " + std::to_string(k) + ", " +
                                            t.name_by_set[set][k] + ")",
                                        set_list(set), table, k);
    for (int area = 0; area < DISPATCH_AREAS; area++)
        for (int e = 0; e < DispatchTable<Handler>::AREA_KINDS; e++) {
            int k = first_area_kind + e;
            if (t.by_area[area][e] && !list_has_row(area_image_list(area), table, k))
                ADD_FAILURE() << no_row(std::string(pool) + " table, AREA_ROW(" +
                                            std::to_string(area) + ", " + std::to_string(k) + ", " +
                                            t.name_by_area[area][e] + ")",
                                        area_list(area), table, k);
        }
}

}  // namespace

TEST(PictureRows, EveryKindOfTheDispatchTablesHasARowWhereItRuns)
{
    expect_rows_for(object_dispatch, "object", IT_ENEMY);
    expect_rows_for(part_dispatch, "part", IT_PART);
    expect_rows_for(bullet_dispatch, "bullet", IT_BULLET);
}

// Effect kinds go by the group that holds their rows: the common group, each
// set (kinds 16 and 17), or for kind 30 the areas area_effect_table gives a
// routine. Kinds 31 and 32 run in the areas their routines name, not from a
// table, and are left to the golden frames.
TEST(PictureRows, EveryEffectAndMissileKindHasARowWhereItRuns)
{
    for (int k = 0; k < EFFECT_KIND_COUNT; k++) {
        if (!effect_kind_table[k] || group_holds_row(AREA_GROUP, IT_EFFECT, k)) continue;
        std::string where = "effect kind " + std::to_string(k);
        if (group_holds_row(SET_GROUP, IT_EFFECT, k)) {
            for (int set = 0; set < DISPATCH_SETS; set++)
                EXPECT_TRUE(set_has_row(set, IT_EFFECT, k))
                    << no_row(where, set_list(set), IT_EFFECT, k);
        } else {
            EXPECT_TRUE(list_has_row(common_image_list, IT_EFFECT, k))
                << no_row(where, "the common image list (front/images_standard.cpp)", IT_EFFECT, k);
        }
    }
    for (int area = 1; area <= EFFECT_AREA_COUNT; area++) {
        if (area_effect_table[area - 1] == 0) continue;
        EXPECT_TRUE(list_has_row(area_image_list(area), IT_EFFECT, 30))
            << no_row("effect kind 30 (area_effect_table)", area_list(area), IT_EFFECT, 30);
    }

    for (int k = 0; k < MISSILE_KIND_COUNT; k++)
        for (int set = 0; set < MISSILE_SET_COUNT; set++) {
            if (!missile_flight_table[k][set]) continue;
            EXPECT_TRUE(set_has_row(set, IT_MISSILE, k))
                << no_row("missile kind " + std::to_string(k) + " (missile_flight_table)",
                          set_list(set), IT_MISSILE, k);
        }
}
