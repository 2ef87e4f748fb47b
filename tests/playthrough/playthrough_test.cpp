// The whole program, headless, from the logo to QUIT: a scripted player
// starts a new game on the title, walks all 43 areas of the stand-in maps to
// their goals, confirms the stage results, the ending and the total result,
// and quits at the title it comes back to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "front/achievements.h"
#include "front/scenes.h"
#include "play_run.h"
#include "tests/support/golden.h"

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

    // KILLBOSS_4-5 reaches the store: the closing scene unlocks it below HARD,
    // the area-40 boss (met on HARD and up) on INSANE.
    const std::vector<int32_t>& got = r.achievements;
    EXPECT_NE(std::find(got.begin(), got.end(), ACH_KILLBOSS_4_5), got.end());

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

// The pinned figures of a run, one row per area in
// tests/playthrough/golden_<name>.tsv: what the game's state says cleared
// the area, the frame of play it cleared on, the points scored, the hit
// points the mech lost, the objects the player's shots destroyed, the
// digest of the sound effects played and the digest of the pictures of its
// sampled frames. Beside it, golden_<name>_pictures.tsv keeps the short hash
// of each sampled picture, which names the first sampled frame that differs
// when the area's picture digest does. The runs play the same each time, so
// every figure is compared exactly. After an intended change of play or
// picture, UPDATE_GOLDEN=1 rewrites both tables from a run that went through
// (HACKING.md says when that is right).
const char* const PINNED_FIGURES[] = {"end",   "frames", "score",  "damage",
                                      "kills", "sound",  "picture"};
constexpr int PINNED_COUNT = (int)(sizeof PINNED_FIGURES / sizeof PINNED_FIGURES[0]);
constexpr int PICTURE_FIGURE = PINNED_COUNT - 1;

std::vector<std::string> pinned_row(const PlayRecord& r, int a)
{
    std::string end = r.area_reached_goal[a] ? r.area_end_reason[a] : "not_cleared";
    return {end,
            std::to_string(r.area_clear_frame[a]),
            std::to_string(r.area_score[a]),
            std::to_string(r.area_damage[a]),
            std::to_string(r.area_kills[a]),
            area_sound_digest(r, a),
            area_picture_digest(r, a)};
}

std::vector<std::string> split_on(const std::string& line, char separator)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, separator)) out.push_back(field);
    return out;
}

std::filesystem::path pinned_file(const char* name, const char* suffix)
{
    return tests_source_dir() / "playthrough" / ("golden_" + std::string(name) + suffix);
}

void write_pinned(const PlayRecord& r, const char* name)
{
    std::filesystem::path file = pinned_file(name, ".tsv");
    std::ofstream out(file);
    out << "# The " << name << " whole-game run, pinned; UPDATE_GOLDEN=1 rewrites it (HACKING.md)\n"
        << "# area";
    for (const char* figure : PINNED_FIGURES) out << "\t" << figure;
    out << "\n";
    for (int a = 1; a <= PLAY_AREAS; a++) {
        out << a;
        for (const std::string& v : pinned_row(r, a)) out << "\t" << v;
        out << "\n";
    }
    EXPECT_TRUE((bool)out) << "cannot write " << file;

    std::filesystem::path pictures_file = pinned_file(name, "_pictures.tsv");
    std::ofstream pictures(pictures_file);
    pictures << "# The " << name << " whole-game run's pictures, pinned with golden_" << name
             << ".tsv (HACKING.md)\n# area\tshort hashes of frames " << PICTURE_SAMPLE_GAP
             << ", " << 2 * PICTURE_SAMPLE_GAP << ", ... of its play\n";
    for (int a = 1; a <= PLAY_AREAS; a++) {
        pictures << a << "\t";
        std::vector<std::string> samples = area_picture_samples(r, a);
        for (size_t i = 0; i < samples.size(); i++) pictures << (i ? " " : "") << samples[i];
        pictures << "\n";
    }
    EXPECT_TRUE((bool)pictures) << "cannot write " << pictures_file;
}

// The rows of a pinned table, by area: the fields after the area's number,
// as many as given (any number for 0). A line that is not an area's row
// fails the test.
void read_pinned(const std::filesystem::path& file, size_t fields,
                 std::vector<std::string> (&rows)[PLAY_AREAS + 1])
{
    std::ifstream in(file);
    ASSERT_TRUE(in) << "no pinned table " << file << " (run with UPDATE_GOLDEN=1)";
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> row = split_on(line, '\t');
        int a = atoi(row[0].c_str());
        if (a < 1 || a > PLAY_AREAS || (fields > 0 && row.size() != fields + 1))
            ADD_FAILURE() << file << " line " << n << " is not an area's row: " << line;
        else if (!rows[a].empty())
            ADD_FAILURE() << file << " line " << n << ": area " << a << " is pinned twice";
        else rows[a].assign(row.begin() + 1, row.end());
    }
}

// The first sampled frame whose picture differs from the pinned one, or
// the first that one of them did not reach.
std::string first_picture_difference(const std::vector<std::string>& played,
                                     const std::vector<std::string>& pinned)
{
    size_t i = 0;
    while (i < played.size() && i < pinned.size() && played[i] == pinned[i]) i++;
    if (i == played.size() && i == pinned.size())
        return "no sampled frame's short hash differs";
    return "first differs at frame " + std::to_string((i + 1) * PICTURE_SAMPLE_GAP);
}

void expect_pinned(const PlayRecord& r, const char* name)
{
    const char* update = getenv("UPDATE_GOLDEN");
    if (update && strcmp(update, "1") == 0) {
        // Only a run that played every area to its end may be pinned.
        if (r.failure.empty() && r.areas_entered.size() == (size_t)PLAY_AREAS)
            write_pinned(r, name);
        else ADD_FAILURE() << "golden_" << name << " is not rewritten: the run failed ("
                           << r.failure << ")";
        return;
    }
    std::filesystem::path file = pinned_file(name, ".tsv");
    std::vector<std::string> pinned[PLAY_AREAS + 1];
    std::vector<std::string> pinned_pictures[PLAY_AREAS + 1];
    read_pinned(file, PINNED_COUNT, pinned);
    read_pinned(pinned_file(name, "_pictures.tsv"), 0, pinned_pictures);
    if (::testing::Test::HasFatalFailure()) return;
    // One failure per area that differs, in the order of play, so that the
    // first names the first area to look at: the random numbers run on from
    // area to area, and a run that got stuck may differ long before the area
    // it stopped in.
    for (int a = 1; a <= PLAY_AREAS; a++) {
        if (pinned[a].empty()) {
            ADD_FAILURE() << name << " area " << a << " has no pinned row in " << file;
            continue;
        }
        bool entered = std::find(r.areas_entered.begin(), r.areas_entered.end(), a) !=
                       r.areas_entered.end();
        if (!entered) {
            ADD_FAILURE() << name << " areas " << a << "-" << PLAY_AREAS
                          << " were not played; the run stopped: " << r.failure;
            return;
        }
        std::vector<std::string> played = pinned_row(r, a);
        std::string differences;
        auto note = [&](const std::string& what) {
            differences += (differences.empty() ? "" : "; ") + what;
        };
        for (int f = 0; f < PINNED_COUNT; f++) {
            if (played[f] == pinned[a][f]) continue;
            std::string what = std::string(PINNED_FIGURES[f]) + " " + played[f] + ", pinned " +
                               pinned[a][f];
            if (f == PICTURE_FIGURE) {
                std::string list = pinned_pictures[a].empty() ? "" : pinned_pictures[a][0];
                what += " (" + first_picture_difference(area_picture_samples(r, a),
                                                        split_on(list, ' ')) + ")";
            }
            note(what);
        }
        if (!r.area_reached_goal[a]) note("the run stopped here: " + r.failure);
        if (!differences.empty()) ADD_FAILURE() << name << " area " << a << ": " << differences;
    }
}

void expect_same_play(const PlayRecord& a, const PlayRecord& b)
{
    for (int area = 1; area <= PLAY_AREAS; area++) {
        EXPECT_EQ(a.area_frames[area], b.area_frames[area]) << "area " << area;
        EXPECT_EQ(pinned_row(a, area), pinned_row(b, area)) << "area " << area;
    }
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
    expect_pinned(first, "easy");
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
    expect_pinned(r, "insane");
    EXPECT_TRUE(write_routine_trace("routines_ran_insane.txt"));
    expect_whole_play(r);
}

// A part of the game for the one who works on it, not run by ctest:
//   PLAY_AREAS=38 PLAY_DIFFICULTY=3 test_playthrough --gtest_filter=Playthrough.ChosenAreas
// plays those areas (PLAY_AREAS=37-40: a run of them) from a new game's
// state and lists the routines of their dispatch entries that did not run;
// routines_ran_chosen.txt lists every routine that ran.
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
