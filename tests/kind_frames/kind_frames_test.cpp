// Golden frames of every kind that is drawn: the objects of the standard sets
// and of each area with the parts they carry, the enemy bullets, missiles
// and effects. Each frame lays kinds out on a grid of cells (kind_frames.h
// lists them), places each as the game does, runs a few frames of play
// through the real frame driver and compares the picture exactly with
// tests/kind_frames/golden/<name>.txt and <name>.png (see
// tests/support/golden.h). A mismatch names each cell whose pixels differ,
// with the kind it holds.
//
// A second test checks that the frames are whole: every kind that has a
// picture row, in every set and area, is on one of the frames, or is listed
// in kinds_not_shown (not_shown.cpp) with the reason.
//
// To regenerate after an intended change of the game's picture or of a
// kind's set-up:
//   UPDATE_GOLDEN=1 build/<yours>/tests/test_kind_frames
// and look at the pictures before committing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/game_state.h"
#include "front/image_steps.h"
#include "front/images.h"
#include "kind_frames/kind_frames.h"
#include "kind_frames/kind_world.h"

namespace {

// Each frame is built and run once per program.
const TakenKindFrame& taken_frame(const KindFrame& f)
{
    static std::map<std::string, TakenKindFrame> taken;
    auto found = taken.find(f.name);
    if (found == taken.end()) found = taken.emplace(f.name, take_kind_frame(f)).first;
    return found->second;
}

}  // namespace

void PrintTo(const KindFrame& f, std::ostream* out) { *out << f.name; }

namespace {

class KindFrames : public ::testing::TestWithParam<KindFrame> {
  protected:
    static void SetUpTestSuite() { start_kind_world(); }
};

TEST_P(KindFrames, EveryKindStandsWhereItBelongs)
{
    const KindFrame& f = GetParam();
    const TakenKindFrame& taken = taken_frame(f);
    expect_golden_picture(tests_source_dir() / "kind_frames" / "golden", f.name,
                          taken.pixels.data(), GOLDEN_WIDTH, taken.cells);
}

INSTANTIATE_TEST_SUITE_P(Frames, KindFrames, ::testing::ValuesIn(all_kind_frames()),
                         [](const ::testing::TestParamInfo<KindFrame>& info) {
                             return std::string(info.param.name);
                         });

const char* table_name(int16_t table)
{
    switch (table) {
    case IT_ENEMY: return "object";
    case IT_PART: return "part";
    case IT_BULLET: return "bullet";
    case IT_MISSILE: return "missile";
    default: return "effect";
    }
}

std::string kind_text(const ShownKind& k)
{
    std::string where = k.selector < 0                                   ? "common"
                        : group_holds_row(AREA_GROUP, k.table, k.kind) ? "area "
                                                                       : "set ";
    if (k.selector >= 0) where += std::to_string(k.selector);
    return std::string(table_name(k.table)) + " kind " + std::to_string(k.kind) + " of " + where;
}

bool row_has_picture(int16_t table, int32_t row)
{
    for (int e = 0; e < image_table_entries(table); e++)
        if (image_at(table, row, e) != 0) return true;
    return false;
}

void add_rows(std::set<ShownKind>& out, int16_t table, int32_t first, int32_t end, int16_t selector)
{
    for (int32_t row = first; row < end; row++)
        if (row_has_picture(table, row)) out.insert({table, selector, (int16_t)row});
}

// Every kind that has a picture row: the common effects, each set's rows and
// each area's rows, as the game loads them.
std::set<ShownKind> kinds_with_pictures()
{
    std::set<ShownKind> out;
    release_area_images();
    release_standard_images();
    for (int32_t e = 0; e < EFFECT_IMAGE_ROWS; e++)
        if (group_holds_row(COMMON_GROUP, IT_EFFECT, e) && row_has_picture(IT_EFFECT, e))
            out.insert({IT_EFFECT, -1, (int16_t)e});
    for (int16_t area : {1, 13, 25, 37}) {
        load_standard_images(area);
        add_rows(out, IT_ENEMY, 0, IMAGE_AREA_ROW_FIRST, standard_set);
        add_rows(out, IT_PART, 0, IMAGE_AREA_ROW_FIRST, standard_set);
        add_rows(out, IT_BULLET, 0, BULLET_AREA_ROW_FIRST, standard_set);
        add_rows(out, IT_MISSILE, 0, MISSILE_IMAGE_ROWS, standard_set);
        add_rows(out, IT_EFFECT, EFFECT_SET_ROW_FIRST, EFFECT_SET_ROW_END, standard_set);
    }
    for (int16_t area = 1; area <= LAST_AREA; area++) {
        load_area_images(area);
        add_rows(out, IT_ENEMY, IMAGE_AREA_ROW_FIRST, IMAGE_KIND_ROWS, area);
        add_rows(out, IT_PART, IMAGE_AREA_ROW_FIRST, IMAGE_KIND_ROWS, area);
        add_rows(out, IT_BULLET, BULLET_AREA_ROW_FIRST, BULLET_IMAGE_ROWS, area);
        add_rows(out, IT_EFFECT, EFFECT_AREA_ROW_FIRST, EFFECT_IMAGE_ROWS, area);
    }
    release_area_images();
    release_standard_images();
    return out;
}

TEST(KindFramesCoverage, EveryKindWithAPictureIsOnAFrameOrListedWithItsReason)
{
    start_kind_world();
    std::map<ShownKind, std::string> shown_in;
    for (const KindFrame& f : all_kind_frames())
        for (const ShownKind& k : taken_frame(f).shown) shown_in.emplace(k, f.name);
    std::map<ShownKind, const char*> listed;
    for (const KindNotShown& n : kinds_not_shown) {
        ShownKind k = {n.table, n.selector, n.kind};
        EXPECT_TRUE(listed.emplace(k, n.reason).second) << kind_text(k) << " is listed twice";
        auto shown = shown_in.find(k);
        EXPECT_TRUE(shown == shown_in.end())
            << kind_text(k) << " is listed as not shown (" << n.reason << ") but frame "
            << (shown == shown_in.end() ? "" : shown->second) << " shows it";
    }
    std::set<ShownKind> with_pictures = kinds_with_pictures();
    ASSERT_FALSE(with_pictures.empty()) << "no kind has a picture row: nothing was checked";
    ASSERT_FALSE(shown_in.empty()) << "no frame shows any kind";
    for (const ShownKind& k : with_pictures)
        EXPECT_TRUE(shown_in.count(k) || listed.count(k))
            << kind_text(k) << " has a picture but no frame shows it: place it in a frame of "
            << "kind_frames/, or list it in kinds_not_shown with the reason";
}

}  // namespace
