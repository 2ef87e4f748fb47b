// The whole program, headless, from the logo to QUIT: a scripted player
// starts a new game on the title, walks all 43 areas of the stand-in maps to
// their goals, confirms the stage results, the ending and the total result,
// and quits at the title it comes back to.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "front/scenes.h"
#include "play_run.h"

namespace {

class Playthrough : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(make_template_data()); }
    static void TearDownTestSuite() { remove_template_data(); }
};

// Whitespace-separated numbers of a record file.
std::vector<int64_t> numbers_of(const std::string& text)
{
    std::istringstream in(text);
    std::vector<int64_t> out;
    int64_t v;
    while (in >> v) out.push_back(v);
    return out;
}

void expect_whole_play(const PlayRecord& r)
{
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.return_value, 0);

    std::vector<int> in_order;
    for (int a = 1; a <= PLAY_AREAS; a++) in_order.push_back(a);
    EXPECT_EQ(r.areas_entered, in_order);
    int32_t booked = 0;
    for (int a = 1; a <= PLAY_AREAS; a++) {
        EXPECT_TRUE(r.area_reached_goal[a]) << "area " << a;
        EXPECT_GT(r.area_frames[a], 0) << "area " << a;
        booked += r.area_frames[a];
        bool stage_end = a == 12 || a == 24 || a == 36;
        EXPECT_EQ(r.area_result_after[a], stage_end) << "area " << a;
    }

    // Stories before areas 1, 6, 11, 13, 18, 22, 25, 27, 35, 37, 40, 42, and
    // the closing one; stage results 1-3 after their last areas; after the
    // last area the closing story, the ending, the fourth stage's result and
    // the total result, then the logo and the title again.
    EXPECT_EQ(r.stories, 13);
    EXPECT_EQ(r.area_results, 4);
    for (int s = 0; s < 4; s++) EXPECT_EQ(r.area_result_stages[s], s);
    std::vector<int32_t> closing = {SCENE_STORY,        SCENE_ENDING, SCENE_AREA_RESULT,
                                    SCENE_TOTAL_RESULT, SCENE_LOGO,   SCENE_TITLE};
    EXPECT_EQ(r.closing_scenes, closing);
    EXPECT_TRUE(r.title_after_play);
    EXPECT_FALSE(r.game_over);

    // The play's time is the sum of its areas' booked frames; the records of
    // its difficulty hold that time and its score (the best total is the
    // last entry of the score file).
    EXPECT_EQ(r.final_time, booked);
    EXPECT_GT(r.final_score, 0);
    EXPECT_GT(r.damage_taken, 0);  // the enemies fought back
    std::vector<int64_t> times = numbers_of(r.time_file);
    ASSERT_EQ(times.size(), 1u) << r.time_file;
    EXPECT_EQ(times[0], r.final_time);
    std::vector<int64_t> scores = numbers_of(r.score_file);
    ASSERT_EQ(scores.size(), 5u) << r.score_file;
    EXPECT_EQ(scores[4], r.final_score);
    for (int s = 0; s < 4; s++) EXPECT_GT(scores[s], 0) << "stage " << s + 1;
}

void expect_same_play(const PlayRecord& a, const PlayRecord& b)
{
    for (int area = 1; area <= PLAY_AREAS; area++)
        EXPECT_EQ(a.area_frames[area], b.area_frames[area]) << "area " << area;
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.final_score, b.final_score);
    EXPECT_EQ(a.damage_taken, b.damage_taken);
    EXPECT_EQ(a.final_time, b.final_time);
    EXPECT_EQ(a.score_file, b.score_file);
    EXPECT_EQ(a.last_picture_hash, b.last_picture_hash);
}

// Each run notes the routines of the dispatch tables that ran, into a file
// that the routine coverage test reads when both runs are over.
TEST_F(Playthrough, EasyRunsFromTheTitleToTheEndingTheSameEachTime)
{
    start_routine_trace();
    PlayRecord first = run_whole_play(0);
    EXPECT_TRUE(write_routine_trace("routines_ran_easy.txt"));
    expect_whole_play(first);
    PlayRecord second = run_whole_play(0);
    expect_whole_play(second);
    expect_same_play(first, second);
}

TEST_F(Playthrough, InsaneRunsFromTheTitleToTheEnding)
{
    start_routine_trace();
    PlayRecord r = run_whole_play(3);
    EXPECT_TRUE(write_routine_trace("routines_ran_insane.txt"));
    expect_whole_play(r);
}

// A part of the game for the one who works on it, not run by ctest:
//   PLAY_AREAS=38 (or 37-40) PLAY_DIFFICULTY=3 test_playthrough \
//       --gtest_filter=Playthrough.ChosenAreas
// plays those areas from a new game's state and lists the routines of
// their dispatch entries that did not run; routines_ran_chosen.txt lists
// every routine that ran.
TEST_F(Playthrough, ChosenAreas)
{
    const char* areas = getenv("PLAY_AREAS");
    if (!areas) GTEST_SKIP() << "PLAY_AREAS=first[-last] chooses the areas";
    int first = 0, last = 0;
    if (sscanf(areas, "%d-%d", &first, &last) < 2) last = first;
    ASSERT_TRUE(first >= 1 && first <= last && last <= PLAY_AREAS) << areas;
    const char* d = getenv("PLAY_DIFFICULTY");
    int diff = d ? atoi(d) : 0;

    start_routine_trace();
    PlayRecord r = run_areas(diff, first, last);
    EXPECT_EQ(r.failure, "");
    for (int a = first; a <= last; a++) EXPECT_TRUE(r.area_reached_goal[a]) << "area " << a;
    EXPECT_TRUE(write_routine_trace("routines_ran_chosen.txt"));
    std::string never = routines_not_run_in_areas(first, last);
    if (!never.empty()) printf("routines of these areas that did not run:%s\n", never.c_str());
}

}  // namespace
