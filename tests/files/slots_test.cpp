// Save slot files: the 49-number line both ways, a peer's file, damaged and
// hostile slots, writes that cannot happen, and the list rows.
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/balance.h"
#include "core/game_state.h"
#include "files_fixture.h"
#include "front/saves.h"
#include "platform/kit.h"
#include "player/player.h"
#include "player/weapons.h"

namespace {

// The run state a slot reads and writes.
struct RunState {
    // Fields follow the order in which capture() fills them. Each weapon set of 17 holds the
    // current weapon at [0], the eight ammunition counts at [1..8] and the eight levels at
    // [9..16], which is the split link_live_and_area_start uses: 1 + 8 + 8 = 17.
    int16_t difficulty, area;
    int32_t total_score, total_time, hp, stage_score, stage_time;
    int16_t weapon, ammo[8], level[8];
    int32_t score_area, time_area, stage_score_area, stage_time_area, hp_area;
    int16_t weapons_area[17];
    int32_t score_stage, time_stage, hp_stage;
    int16_t weapons_stage[17];
};

// Copies every game global that a slot touches into one RunState, so a whole run can be kept,
// compared or checked field by field after a read.
RunState capture()
{
    RunState s;
    // Clears the bytes between fields too, because same() compares whole objects with memcmp
    // rather than field by field.
    memset(&s, 0, sizeof s);
    s.difficulty = difficulty;
    s.area = area_number;
    s.total_score = total_score;
    s.total_time = total_time;
    s.hp = player_hp;
    s.stage_score = stage_score;
    s.stage_time = stage_time;
    s.weapon = current_weapon;
    memcpy(s.ammo, weapon_ammo, sizeof s.ammo);
    memcpy(s.level, weapon_level, sizeof s.level);
    s.score_area = total_score_area_start;
    s.time_area = total_time_area_start;
    s.stage_score_area = stage_score_area_start;
    s.stage_time_area = stage_time_area_start;
    s.hp_area = player_hp_area_start;
    memcpy(s.weapons_area, weapons_area_start, sizeof s.weapons_area);
    s.score_stage = total_score_stage_start;
    s.time_stage = total_time_stage_start;
    s.hp_stage = player_hp_stage_start;
    memcpy(s.weapons_stage, weapons_stage_start, sizeof s.weapons_stage);
    return s;
}

// Byte-wise equality. It is meaningful only for RunStates built by capture(), whose padding starts
// at zero.
bool same(const RunState& a, const RunState& b) { return memcmp(&a, &b, sizeof a) == 0; }

// A run in area 16 of HARD with distinct values everywhere: live values,
// area-start copies and stage-start copies all differ.
void set_run()
{
    // Resets first so that globals outside RunState start from their defaults before the chosen
    // values go in.
    reset_game_state();
    difficulty = 2;
    area_number = 16;
    total_score = 123456;
    total_time = 54000;
    player_hp = 150;
    stage_score = 23456;
    stage_time = 14000;
    current_weapon = 2;
    // -1 entries mark weapons that are not owned. The peer line and the unreadable cases treat -1
    // for the handgun at ammo[0] as invalid, but accept it here for ammo[3], [4] and [6].
    const int16_t ammo[8] = {10, 300, 40, -1, -1, 5, -1, 0};
    const int16_t level[8] = {1, 2, 0, 0, 0, 1, 0, 0};
    memcpy(weapon_ammo, ammo, sizeof ammo);
    memcpy(weapon_level, level, sizeof level);
    total_score_area_start = 120000;
    total_time_area_start = 53000;
    stage_score_area_start = 20000;
    stage_time_area_start = 13000;
    player_hp_area_start = 180;
    const int16_t area_w[17] = {1, 10, 250, 60, -1, -1, -1, -1, -1, 0, 1, 0, 0, 0, 0, 0, 0};
    memcpy(weapons_area_start, area_w, sizeof area_w);
    total_score_stage_start = 100000;
    total_time_stage_start = 40000;
    player_hp_stage_start = 200;
    const int16_t stage_w[17] = {0, 10, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    memcpy(weapons_stage_start, stage_w, sizeof stage_w);
}

// set_run with weapon sets that differ at every place, from each other and
// from their neighbours, so that a field read into another's variable shows.
void set_run_with_distinct_weapons()
{
    set_run();
    // No position holds the same value in both sets, so reading a stage-start field into an
    // area-start variable, or the reverse, changes a compared value.
    const int16_t area_w[17] = {4, 8, 250, 60, 30, 20, 40, 10, 5, 0, 1, 2, 1, 0, 2, 1, 0};
    const int16_t stage_w[17] = {5, 4, 200, 70, 35, 12, 50, 25, 20, 2, 0, 1, 2, 1, 0, 2, 1};
    memcpy(weapons_area_start, area_w, sizeof area_w);
    memcpy(weapons_stage_start, stage_w, sizeof stage_w);
}

// Every variable a slot reads or writes, by name.
std::vector<std::pair<std::string, long long>> named_fields(const RunState& s)
{
    // Scalars come first, then the arrays entry by entry. Two calls always give vectors of equal
    // length in the same order, and expect_fields relies on that.
    std::vector<std::pair<std::string, long long>> out = {
        {"difficulty", s.difficulty},
        {"area_number", s.area},
        {"total_score", s.total_score},
        {"total_time", s.total_time},
        {"player_hp", s.hp},
        {"stage_score", s.stage_score},
        {"stage_time", s.stage_time},
        {"current_weapon", s.weapon},
        {"total_score_area_start", s.score_area},
        {"total_time_area_start", s.time_area},
        {"stage_score_area_start", s.stage_score_area},
        {"stage_time_area_start", s.stage_time_area},
        {"player_hp_area_start", s.hp_area},
        {"total_score_stage_start", s.score_stage},
        {"total_time_stage_start", s.time_stage},
        {"player_hp_stage_start", s.hp_stage},
    };
    // Builds names such as "weapons_stage_start[16]". The longest name produced fits easily in 48
    // bytes.
    auto indexed = [](const char* name, int i) {
        char text[48];
        snprintf(text, sizeof text, "%s[%d]", name, i);
        return std::string(text);
    };
    for (int i = 0; i < 8; i++) {
        out.push_back({indexed("weapon_ammo", i), s.ammo[i]});
        out.push_back({indexed("weapon_level", i), s.level[i]});
    }
    for (int i = 0; i < 17; i++) {
        out.push_back({indexed("weapons_area_start", i), s.weapons_area[i]});
        out.push_back({indexed("weapons_stage_start", i), s.weapons_stage[i]});
    }
    return out;
}

// Makes the live values and the area-start copies of a run state equal:
// the copies take the live values (live_wins) or the live values the copies.
void link_live_and_area_start(RunState* s, bool live_wins)
{
    // A generic lambda, so it pairs int32_t with int32_t and int16_t with int16_t without any
    // conversion.
    auto link = [live_wins](auto& live, auto& area_start) {
        if (live_wins) area_start = live;
        else live = area_start;
    };
    link(s->total_score, s->score_area);
    link(s->total_time, s->time_area);
    link(s->stage_score, s->stage_score_area);
    link(s->stage_time, s->stage_time_area);
    link(s->hp, s->hp_area);
    // The current weapon goes to [0]. Ammunition i goes to [1 + i] and level i to [9 + i], so
    // ammo[7] meets [8] and level[7] meets [16].
    link(s->weapon, s->weapons_area[0]);
    for (int i = 0; i < 8; i++) {
        link(s->ammo[i], s->weapons_area[1 + i]);
        link(s->level[i], s->weapons_area[9 + i]);
    }
}

// Reports each mismatch under its variable's name, so one run of the check lists every misplaced
// field instead of stopping at the first.
void expect_fields(const RunState& got, const RunState& want, const char* what)
{
    std::vector<std::pair<std::string, long long>> g = named_fields(got), w = named_fields(want);
    for (size_t i = 0; i < g.size(); i++)
        EXPECT_EQ(g[i].second, w[i].second) << what << ": " << g[i].first;
}

// Reads whitespace-separated integers and stops at the first token that is not one. A line with
// text after its numbers therefore counts only the numbers before it.
std::vector<long long> numbers_of(const std::string& text)
{
    std::istringstream in(text);
    std::vector<long long> out;
    long long v;
    while (in >> v) out.push_back(v);
    return out;
}

// A valid slot line as the original writes it: HARD, area 16.
const char peer_line[] =
    "2024 3 5 7 9 2 16 123456 54000 150 2 10 300 40 -1 -1 5 -1 0 1 2 0 0 0 1 0 0 "
    "100000 40000 200 0 10 -1 -1 -1 -1 -1 -1 -1 0 0 0 0 0 0 0 0 23456 14000\r\n";

// The peer line with field i (0-based) replaced.
std::string with_field(int i, const std::string& value)
{
    // Fields of peer_line by index: 0–4 date and time, 5 difficulty, 6 area, 7 score, 8 time, 9
    // hp, 10 weapon, 11–18 ammunition, 19–26 levels, 27–29 stage-start score, time and hp, 30–46
    // the stage-start weapon set, 47–48 stage score and time.
    std::istringstream in(peer_line);
    std::vector<std::string> f;
    std::string w;
    while (in >> w) f.push_back(w);
    // i must be below 49, the number of fields in peer_line.
    f[i] = value;
    std::string out;
    // Rejoins the fields with single spaces. The CR LF is then appended, so the result has the
    // same shape as peer_line.
    for (size_t k = 0; k < f.size(); k++) out += (k ? " " : "") + f[k];
    return out + "\r\n";
}

}  // namespace

using SlotFiles = FilesTest;

// Slot 0 is the automatic slot and 60 a manual one. The automatic slot stores the live values,
// while a manual slot stores the area-start copies in the same positions.
TEST_F(SlotFiles, AutomaticSlotKeepsTheLiveValuesAndManualSlotsTheAreaStart)
{
    set_run();
    KitDateTime now;
    KitGetDateTime(&now);
    ASSERT_TRUE(save_slot_write(0));
    ASSERT_TRUE(save_slot_write(60));
    EXPECT_TRUE(is_dir("option/sav"));        // made when missing
    EXPECT_EQ(folder_listing("option/sav"), "save00.dat save60.dat ");

    // One line of 49 numbers joined by single spaces, CR LF at its end.
    std::string auto_text = slurp("option/sav/save00.dat");
    ASSERT_GE(auto_text.size(), 2u);
    EXPECT_EQ(auto_text.substr(auto_text.size() - 2), "\r\n");
    // The first newline being the final byte proves the file holds exactly one line.
    EXPECT_EQ(auto_text.find('\n'), auto_text.size() - 1);
    EXPECT_EQ(auto_text.find("  "), std::string::npos);
    std::vector<long long> a = numbers_of(auto_text);
    ASSERT_EQ(a.size(), 49u);
    KitDateTime after;                         // the clock may pass midnight meanwhile
    KitGetDateTime(&after);
    // Either clock reading is accepted, so the check passes however the write falls between the
    // two calls.
    EXPECT_TRUE(a[0] == now.year || a[0] == after.year);
    EXPECT_TRUE(a[1] == now.month || a[1] == after.month);
    std::vector<long long> expected_auto = {2, 16, 123456, 54000, 150, 2, 10, 300, 40, -1, -1, 5,
                                            -1, 0, 1, 2, 0, 0, 0, 1, 0, 0, 100000, 40000, 200,
                                            0, 10, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0,
                                            0, 0, 23456, 14000};
    // Skips the five date and time numbers, which depend on the clock.
    EXPECT_EQ(std::vector<long long>(a.begin() + 5, a.end()), expected_auto);

    std::vector<long long> m = numbers_of(slurp("option/sav/save60.dat"));
    ASSERT_EQ(m.size(), 49u);
    // Score, time and hp are 120000, 53000 and 180, the area-start values. The weapon set is
    // weapons_area_start, and the last two are stage_score_area_start and stage_time_area_start,
    // 20000 and 13000. The stage-start fields match the automatic slot.
    std::vector<long long> expected_manual = {2, 16, 120000, 53000, 180, 1, 10, 250, 60, -1, -1,
                                              -1, -1, -1, 0, 1, 0, 0, 0, 0, 0, 0, 100000, 40000,
                                              200, 0, 10, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0,
                                              0, 0, 0, 0, 20000, 13000};
    EXPECT_EQ(std::vector<long long>(m.begin() + 5, m.end()), expected_manual);

    // Reading the manual slot back gives the area's start as the live state
    // and as its area-start copies.
    RunState written = capture();
    // Difficulty 0 and area 3 differ from the file's 2 and 16, so the checks below prove the read
    // overwrote them.
    reset_game_state();
    difficulty = 0;
    area_number = 3;
    ASSERT_TRUE(save_slot_read(60));
    RunState r = capture();
    EXPECT_EQ(r.difficulty, 2);
    EXPECT_EQ(r.area, 16);
    EXPECT_EQ(r.total_score, 120000);
    EXPECT_EQ(r.total_time, 53000);
    EXPECT_EQ(r.hp, 180);
    EXPECT_EQ(r.stage_score, 20000);
    EXPECT_EQ(r.stage_time, 13000);
    EXPECT_EQ(r.weapon, 1);
    // After a manual read, the live ammunition and levels equal the area-start set's [1..8] and
    // [9..16].
    EXPECT_EQ(memcmp(r.ammo, written.weapons_area + 1, sizeof r.ammo), 0);
    EXPECT_EQ(memcmp(r.level, written.weapons_area + 9, sizeof r.level), 0);
    EXPECT_EQ(memcmp(r.weapons_area, written.weapons_area, sizeof r.weapons_area), 0);
    EXPECT_EQ(r.score_area, 120000);
    EXPECT_EQ(r.hp_area, 180);
    EXPECT_EQ(r.stage_score_area, 20000);
    EXPECT_EQ(r.score_stage, written.score_stage);
    EXPECT_EQ(memcmp(r.weapons_stage, written.weapons_stage, sizeof r.weapons_stage), 0);

    // The automatic slot gives the live values back unchanged.
    ASSERT_TRUE(save_slot_read(0));
    // Read after slot 60, so these values can only have come from slot 0.
    RunState live = capture();
    EXPECT_EQ(live.total_score, written.total_score);
    EXPECT_EQ(live.hp, written.hp);
    EXPECT_EQ(live.weapon, written.weapon);
    EXPECT_EQ(memcmp(live.ammo, written.ammo, sizeof live.ammo), 0);
    EXPECT_EQ(memcmp(live.level, written.level, sizeof live.level), 0);
    EXPECT_EQ(live.stage_time, written.stage_time);
}

// Each field read back lands in its own variable: the automatic slot gives
// the live values, a manual slot the area's start, both the stage's start,
// and the area-start copies follow the live values read.
TEST_F(SlotFiles, EveryFieldReadsBackIntoItsOwnVariable)
{
    // Distinct weapon sets make a field that lands in the wrong array index fail the comparison.
    set_run_with_distinct_weapons();
    ASSERT_TRUE(save_slot_write(0));
    ASSERT_TRUE(save_slot_write(9));
    const RunState written = capture();

    // The expected states after each read. The automatic read copies the live values into the
    // area-start copies; the manual read fills the live values from the area-start ones. The
    // stage-start copies stay as written in both.
    RunState from_auto = written, from_manual = written;
    link_live_and_area_start(&from_auto, true);
    link_live_and_area_start(&from_manual, false);

    struct Case {
        int32_t slot;
        const RunState* expected;
        const char* what;
    } cases[] = {{0, &from_auto, "automatic slot"}, {9, &from_manual, "manual slot"}};
    for (const Case& c : cases) {
        // A run that holds none of the values read.
        reset_game_state();
        difficulty = 0;
        area_number = 3;
        // 77 is held by none of these fields in the written run, so any field the read skips shows
        // up as 77.
        for (int32_t* v : {&total_score, &stage_score, &total_time, &stage_time,
                           &total_score_area_start, &total_time_area_start,
                           &stage_score_area_start, &stage_time_area_start,
                           &total_score_stage_start, &total_time_stage_start, &player_hp,
                           &player_hp_area_start, &player_hp_stage_start})
            *v = 77;
        ASSERT_TRUE(save_slot_read(c.slot)) << c.what;
        expect_fields(capture(), *c.expected, c.what);
    }
}

TEST_F(SlotFiles, APeersFileLoadsWithLfOrCrLfAndTrailingText)
{
    // Drops the CR LF and ends the line with LF alone.
    const std::string lf = std::string(peer_line).substr(0, strlen(peer_line) - 2) + "\n";
    // The four texts are the exact line, an LF ending, text after the 49th number, and a blank
    // line with spaces before the numbers. Each must load the same values.
    for (const std::string& text :
         {std::string(peer_line), lf, std::string(peer_line) + "extra 1 2 3\r\n",
          std::string("\r\n  ") + peer_line}) {
        plant("option/sav/save07.dat", text);
        reset_game_state();
        ASSERT_TRUE(save_slot_read(7)) << text;
        EXPECT_EQ(difficulty, 2);
        EXPECT_EQ(area_number, 16);
        EXPECT_EQ(total_score, 123456);
        EXPECT_EQ(player_hp, 150);
        EXPECT_EQ(weapon_ammo[1], 300);
        EXPECT_EQ(weapon_level[1], 2);
        EXPECT_EQ(stage_time, 14000);
        // The reader also sets the area-start copy from the stage time read, 14000.
        EXPECT_EQ(stage_time_area_start, 14000);

        int32_t y, mo, d, h, mi, score;
        int16_t dif, area, hp;
        // Reads only the date, difficulty, area, score and hp, which the list rows show, without
        // changing the run.
        ASSERT_TRUE(save_slot_read_header(7, &y, &mo, &d, &h, &mi, &dif, &area, &score, &hp));
        EXPECT_EQ(y, 2024);
        EXPECT_EQ(mi, 9);
        EXPECT_EQ(dif, 2);
        EXPECT_EQ(area, 16);
        EXPECT_EQ(score, 123456);
        EXPECT_EQ(hp, 150);
    }
}

// Every unreadable slot loads nothing, changes no state and lists as empty.
TEST_F(SlotFiles, UnreadableSlotsChangeNothing)
{
    std::string short_line = std::string(peer_line);
    // rfind(' ') cuts off the last number, 14000, leaving 48.
    short_line = short_line.substr(0, short_line.rfind(' ')) + "\r\n";  // 48 numbers
    // Most cases put a value just past a bound the reader checks, such as difficulty 4 and -1,
    // area 0 and 44, hp 0 and 201. The rest are malformed text.
    struct Case {
        const char* why;
        std::string text;
    } cases[] = {
        {"48 numbers", short_line},
        {"empty", ""},
        {"difficulty 4", with_field(5, "4")},
        {"difficulty -1", with_field(5, "-1")},
        {"area 0", with_field(6, "0")},
        {"area 44", with_field(6, "44")},
        {"weapon 8", with_field(10, "8")},
        {"stage-start weapon -1", with_field(30, "-1")},
        {"level 3", with_field(20, "3")},
        {"stage-start level -1", with_field(39, "-1")},
        {"hp 0", with_field(9, "0")},
        {"hp 201", with_field(9, "201")},
        {"stage-start hp 500", with_field(29, "500")},
        {"handgun without ammunition", with_field(11, "0")},
        {"handgun not owned", with_field(11, "-1")},
        {"stage-start handgun empty", with_field(31, "0")},
        {"rifle over capacity", with_field(12, "601")},
        {"ammunition -2", with_field(13, "-2")},
        {"year 10000", with_field(0, "10000")},
        {"month 13", with_field(1, "13")},
        {"day 0", with_field(2, "0")},
        {"hour 24", with_field(3, "24")},
        {"minute 60", with_field(4, "60")},
        {"negative score", with_field(7, "-5")},
        {"score over the cap", with_field(7, "100000000")},
        {"negative time", with_field(48, "-1")},
        {"time past the longest kept", with_field(8, std::to_string(PLAY_TIME_CAP + 1))},
        {"time that overflowed a run", with_field(8, "2147483547")},
        {"stage time past the longest kept", with_field(48, std::to_string(PLAY_TIME_CAP + 1))},
        {"huge number", with_field(8, "99999999999999999999")},
        {"text in a field", with_field(20, "x")},
        {"number glued to text", with_field(20, "1x")},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
    };
    for (const Case& c : cases) {
        plant("option/sav/save03.dat", c.text);
        // set_run before each case gives a known state, so same() can show that a refused read
        // changed nothing.
        set_run();
        RunState before = capture();
        EXPECT_FALSE(save_slot_read(3)) << c.why;
        EXPECT_TRUE(same(capture(), before)) << c.why;
        // -7 is a marker: a refused header read must leave y untouched.
        int32_t y = -7, mo, d, h, mi, score;
        int16_t dif, area, hp;
        EXPECT_FALSE(save_slot_read_header(3, &y, &mo, &d, &h, &mi, &dif, &area, &score, &hp))
            << c.why;
        EXPECT_EQ(y, -7) << c.why;
        // In SAVE mode row r is slot r + 1, so slot 3 appears in row 2. A score of -1 marks an
        // empty row.
        fill_save_slot_list(1);
        EXPECT_EQ(slot_used[2], 0) << c.why;
        EXPECT_EQ(slot_scores[2], -1) << c.why;
    }

    // A folder in the slot's place, a missing slot and slots outside 0..60.
    std::filesystem::remove("option/sav/save03.dat");
    // Puts a directory where slot 3's file would be.
    std::filesystem::create_directories("option/sav/save03.dat");
    set_run();
    RunState before = capture();
    EXPECT_FALSE(save_slot_read(3));
    // Slot 4 has no file at all. Slots -1 and 61 lie outside 0..60.
    EXPECT_FALSE(save_slot_read(4));
    EXPECT_FALSE(save_slot_read(-1));
    EXPECT_FALSE(save_slot_read(61));
    EXPECT_TRUE(same(capture(), before));
    // The write fails and the directory in the slot's place is left as it was.
    EXPECT_FALSE(save_slot_write(3));
    EXPECT_TRUE(is_dir("option/sav/save03.dat"));
    EXPECT_FALSE(save_slot_write(61));
    EXPECT_FALSE(save_slot_write(-1));
    // Shows the failed writes left no other file behind.
    EXPECT_EQ(folder_listing("option/sav"), "save03.dat ");
}

// A slot file larger than any slot is unusable, refused from its size,
// unread: the good line at its start no longer counts.
TEST_F(SlotFiles, ASlotLargerThanAnySlotIsRefusedUnread)
{
    // Each case plants a file of c.size bytes that begins with peer_line. c.read says whether the
    // slot should load, and the list row must agree with it.
    for (const SizeCase& c : sizes_around_the_number_file_bound(peer_line)) {
        plant_sparse("option/sav/save04.dat", c.bytes, c.size);
        reset_game_state();
        EXPECT_EQ(save_slot_read(4), c.read) << c.what;
        fill_save_slot_list(0);
        // In LOAD mode row 4 is slot 4. A loaded row shows the score of peer_line, 123456.
        EXPECT_EQ(slot_used[4], c.read ? 1 : 0) << c.what;
        EXPECT_EQ(slot_scores[4], c.read ? 123456 : -1) << c.what;
    }
}

// Whatever the run holds, the slot written is one the reader takes: each
// field is brought into the range the reader checks.
TEST_F(SlotFiles, EveryWrittenSlotLoadsWithItsFieldsInRange)
{
    // Values exactly at the caps are written and read back unchanged.
    set_run();
    total_time = PLAY_TIME_CAP;                // the longest time kept loads as it is
    stage_time = PLAY_TIME_CAP;
    total_score = SCORE_CAP;
    ASSERT_TRUE(save_slot_write(0));
    set_run();
    ASSERT_TRUE(save_slot_read(0));
    EXPECT_EQ(total_time, PLAY_TIME_CAP);
    EXPECT_EQ(stage_time, PLAY_TIME_CAP);
    EXPECT_EQ(total_score, SCORE_CAP);

    // Values no run reaches are fitted on write. INT32_MAX time becomes PLAY_TIME_CAP, -3 becomes
    // 0, hp 0 becomes 1, and ammunition 9999 becomes the weapon's default maximum. Level 7 and
    // weapon 12 become the highest valid level and weapon.
    set_run();
    total_time = INT32_MAX;                    // values no run reaches are fitted
    stage_time = -3;
    total_score = SCORE_CAP + 1;
    player_hp = 0;
    weapon_ammo[1] = 9999;
    weapon_level[2] = 7;
    total_time_stage_start = -1;
    weapons_stage_start[0] = 12;
    ASSERT_TRUE(save_slot_write(0));
    ASSERT_TRUE(save_slot_read(0));
    EXPECT_EQ(total_time, PLAY_TIME_CAP);
    EXPECT_EQ(stage_time, 0);
    EXPECT_EQ(total_score, SCORE_CAP);
    EXPECT_EQ(player_hp, 1);
    EXPECT_EQ(weapon_ammo[1], weapon_default_max_ammo[1]);
    EXPECT_EQ(weapon_level[2], WEAPON_LEVELS - 1);
    EXPECT_EQ(total_time_stage_start, 0);
    EXPECT_EQ(weapons_stage_start[0], WEAPON_COUNT - 1);
}

TEST_F(SlotFiles, SlotsThatCannotBeWrittenReportFailure)
{
    set_run();
    // A file sits where the save folder belongs. The write must fail and leave that file as it
    // was.
    plant("option/sav", "a file where the folder should be");
    EXPECT_FALSE(save_slot_write(1));
    EXPECT_EQ(slurp("option/sav"), "a file where the folder should be");
    std::filesystem::remove_all("option");
    // Now the parent folder's name is taken by a file. The write must fail and create nothing
    // beside it.
    plant("option", "a file where the folder should be");
    EXPECT_FALSE(save_slot_write(0));
    EXPECT_EQ(folder_listing("."), "option ");
}

// A disk that fills up mid-write leaves the old slot whole.
TEST_F(SlotFiles, AWriteCutShortLeavesTheOldSlotWhole)
{
    plant("option/sav/save05.dat", peer_line);
    set_run();
    // Slot 5 is manual, so it stores this area-start score. A new slot that reached the disk would
    // read 7 instead of 123456.
    total_score_area_start = 7;
    struct rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // With SIGXFSZ ignored, going past the size limit makes the write fail with an error instead
    // of ending the process.
    void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    small.rlim_cur = 40;                       // shorter than any slot line
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = save_slot_write(5);
    // The old limit and handler are restored before any check, so a failed expectation cannot
    // leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(slurp("option/sav/save05.dat"), peer_line);
    // The interrupted write leaves no partial or extra file in the folder.
    EXPECT_EQ(folder_listing("option/sav"), "save05.dat ");
    ASSERT_TRUE(save_slot_read(5));
    EXPECT_EQ(total_score, 123456);
}

TEST_F(SlotFiles, ListRowsForSaveAndLoad)
{
    plant("option/sav/save00.dat", peer_line);
    // Slot 2 is EASY (difficulty 0) with the year 1999, to show both in the row text.
    plant("option/sav/save02.dat", with_field(5, "0").replace(0, 4, "1999"));
    std::string area13 = with_field(6, "13");
    // The first " 150 " in the line is the hp field, so slot 60 gets hp 1 in area 13.
    area13 = area13.replace(area13.find(" 150 "), 5, " 1 ");
    plant("option/sav/save60.dat", area13);
    // Rows below map area 16 to "2-03", 13 to "2-01", 24 to "2-10" and 43 to "4-06".
    plant("option/sav/save03.dat", with_field(6, "43"));   // the last area
    plant("option/sav/save04.dat", with_field(6, "24"));   // a stage's last area

    fill_save_slot_list(0);                    // LOAD: row r is slot r
    EXPECT_EQ(slot_used[0], 1);
    // Date parts are zero-padded: month 3, day 5, hour 7 and minute 9 give "03/05 07:09".
    EXPECT_STREQ(slot_date_texts[0], "2024/03/05 07:09");
    EXPECT_STREQ(slot_stage_texts[0], "  HARD 2-03");
    EXPECT_EQ(slot_difficulty[0], 2);
    EXPECT_EQ(slot_hp[0], 150);
    EXPECT_EQ(slot_scores[0], 123456);
    EXPECT_STREQ(slot_stage_texts[2], "  EASY 2-03");
    EXPECT_STREQ(slot_date_texts[2], "1999/03/05 07:09");
    EXPECT_STREQ(slot_stage_texts[60], "  HARD 2-01");
    EXPECT_STREQ(slot_stage_texts[3], "  HARD 4-06");
    EXPECT_STREQ(slot_stage_texts[4], "  HARD 2-10");
    ASSERT_TRUE(save_slot_read(3)) << "a slot of area 43 loads";
    EXPECT_EQ(area_number, 43);
    EXPECT_EQ(slot_hp[60], 1);
    // An empty row has used 0, difficulty 4, hp 0, score -1 and empty texts.
    EXPECT_EQ(slot_used[1], 0);
    EXPECT_EQ(slot_difficulty[1], 4);
    EXPECT_EQ(slot_hp[1], 0);
    EXPECT_EQ(slot_scores[1], -1);
    EXPECT_STREQ(slot_date_texts[1], "");
    EXPECT_STREQ(slot_stage_texts[1], "");

    // Row 0 is slot 1, which has no file. Row 1 is slot 2 and row 59 is slot 60, so slot 0 appears
    // in no SAVE row.
    fill_save_slot_list(1);                    // SAVE: row r is slot r + 1
    EXPECT_EQ(slot_used[0], 0);
    EXPECT_EQ(slot_used[1], 1);
    EXPECT_STREQ(slot_stage_texts[1], "  EASY 2-03");
    EXPECT_EQ(slot_used[59], 1);
    EXPECT_EQ(slot_used[60], 0);               // no 61st row in SAVE
}
