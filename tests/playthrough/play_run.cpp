/*
 * Runs the game headless under the scripted player and turns what each run left behind into a
 * PlayRecord. make_template_data builds one data folder per process, which run_areas needs and
 * which remove_template_data deletes. Each run copies that data into its own temporary folder, may
 * save a start slot, installs the bot, runs game_main and removes the bot. It then reads back the
 * score file, the time file and the achievements before returning to the old working folder. The
 * remaining helpers shorten the per-area sound and picture hashes to text, and record which
 * dispatch routines ran.
 */
#include "play_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/balance.h"
#include "core/camera.h"
#include "core/dispatch.h"
#include "core/game_state.h"
#include "front/achievements.h"
#include "front/menus.h"
#include "front/records.h"
#include "front/saves.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "platform/store.h"
#include "play_bot.h"
#include "tools/standin/standin.h"

namespace fs = std::filesystem;

static std::string template_folder;

bool make_template_data()
{
    // The folder is made once: while its name is set, a later call returns true at once.
    if (!template_folder.empty()) return true;
    char tmpl[] = "/tmp/playthrough_data_XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    template_folder = tmpl;
    std::string data = template_folder + "/data";
    bool ok = standin_make_folder(data.c_str());
    // Each writer is called before "&& ok", so all of them run even after one fails, and the
    // result is false if any of them failed.
    ok = standin_write_maps(data.c_str()) && ok;
    ok = standin_write_images(data.c_str()) && ok;
    ok = standin_write_sounds(data.c_str()) && ok;
    ok = standin_write_texts(data.c_str()) && ok;
    ok = standin_write_balance(data.c_str()) && ok;
    return ok;
}

void remove_template_data()
{
    if (template_folder.empty()) return;
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing; the name is cleared either way.
    fs::remove_all(template_folder, ec);
    template_folder.clear();
}

static std::string read_whole_file(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string area_sound_digest(const PlayRecord& r, int area)
{
    char text[32];
    // The text is the count, then the hash as eight hex digits; for example, 12 sounds with hash
    // 0x1a2b give "12:00001a2b".
    snprintf(text, sizeof text, "%d:%08x", r.area_sounds[area], r.area_sound_hash[area]);
    return text;
}

std::string area_picture_digest(const PlayRecord& r, int area)
{
    // Each picture's 64-bit hash is folded in as its low half, then its high half, so both the
    // order and the count of pictures change the result.
    uint32_t h = 2166136261u;  // 32-bit FNV-1a over the halves of each picture's hash
    for (uint64_t picture : r.area_pictures[area])
        for (uint32_t half : {(uint32_t)picture, (uint32_t)(picture >> 32)})
            h = (h ^ half) * 16777619u;
    char text[32];
    snprintf(text, sizeof text, "%zu:%08x", r.area_pictures[area].size(), h);
    return text;
}

std::vector<std::string> area_picture_samples(const PlayRecord& r, int area)
{
    std::vector<std::string> out;
    for (uint64_t picture : r.area_pictures[area]) {
        char text[8];
        // A sample keeps only the top 16 bits of each picture hash as four hex digits, which fits
        // the eight-byte buffer.
        snprintf(text, sizeof text, "%04x", (unsigned)(picture >> 48));
        out.push_back(text);
    }
    return out;
}

PlayRecord run_whole_play(int difficulty) { return run_areas(difficulty, 1, PLAY_AREAS); }

// A new game's state at the first area, in the automatic slot.
static bool save_start_of(int16_t chosen_difficulty, int first)
{
    // The state is reset before the difficulty and area are set, so the slot holds a new game.
    // area_number goes back to 0 afterwards, so the run begins outside play.
    reset_game_state();
    difficulty = chosen_difficulty;
    area_number = (int16_t)first;
    bool saved = save_slot_write(0);
    area_number = 0;
    return saved;
}

PlayRecord run_areas(int difficulty, int first, int last)
{
    PlayRecord record;
    if (template_folder.empty()) {
        record.failure = "no stand-in data";
        return record;
    }
    char tmpl[] = "/tmp/playthrough_run_XXXXXX";
    if (!mkdtemp(tmpl)) {
        record.failure = "no working folder";
        return record;
    }
    std::string folder = tmpl;
    std::string old_cwd = fs::current_path().string();
    std::error_code ec;
    // A failed copy is only noted here, so the folder is still made and cleaned up, and the
    // working folder is still restored below.
    fs::copy(template_folder + "/data", folder + "/data", fs::copy_options::recursive, ec);
    if (ec) record.failure = "cannot copy the data: " + ec.message();
    // The game writes into these folders but never makes them.
    fs::create_directories(folder + "/option/sav", ec);
    // From here on, the game's relative paths for data, saves and records, and the record files
    // read below, all resolve inside the run's folder.
    fs::current_path(folder);

    // A run from area 1 starts with NEW GAME, so a slot is written only when the first area comes
    // later.
    if (record.failure.empty() && first > 1 && !save_start_of((int16_t)difficulty, first))
        record.failure = "cannot save the first area's start";
    if (record.failure.empty()) {
        bot_start(&record, difficulty, first, last);
        // The smoke layer drifts on from one area to the next and from one
        // game to the next; each run starts it where a new program does.
        smoke_scroll_x = smoke_scroll_y = 0.0;
        KitSetHeadless(1);
        // game_main plays the whole run, driven by the hooks that bot_start installed. bot_stop
        // must follow so that no hook or held input carries over to the next run.
        record.return_value = game_main();
        bot_stop();
        char name[64];
        // The record file names are printf formats that take the difficulty.
        snprintf(name, sizeof name, score_record_file_format, difficulty);
        record.score_file = read_whole_file(name);
        snprintf(name, sizeof name, fastest_time_file_format, difficulty);
        record.time_file = read_whole_file(name);
        // The achievements the run left in the store, read back from its file.
        if (SteamAPI_Init() && SteamUserStats()->RequestCurrentStats()) {
            for (int32_t i = 0; i < ACHIEVEMENT_COUNT; i++) {
                bool got = false;
                if (SteamUserStats()->GetAchievement(achievement_names[i], &got) && got)
                    record.achievements.push_back(i);
            }
        }
        SteamAPI_Shutdown();
    }

    // The old working folder is restored first, because the run's folder is the one being removed.
    fs::current_path(old_cwd);
    fs::remove_all(folder, ec);
    return record;
}

static DispatchTrace routine_trace;

void start_routine_trace()
{
    // Each start clears the marks and points the dispatch hook at this trace.
    routine_trace = DispatchTrace{};
    dispatch_trace = &routine_trace;
}

// The names of one table's entries that ran.
template <typename Table, typename Marks>
static void names_that_ran(const Table& table, const Marks& marks, std::set<std::string>* out)
{
    // The marks and the name tables share their indexing; entries with no name are skipped.
    for (int s = 0; s < DISPATCH_SETS; s++)
        for (int k = 0; k < Table::SET_KINDS; k++)
            if (marks.by_set[s][k] && table.name_by_set[s][k]) out->insert(table.name_by_set[s][k]);
    for (int a = 0; a < DISPATCH_AREAS; a++)
        for (int k = 0; k < Table::AREA_KINDS; k++)
            if (marks.by_area[a][k] && table.name_by_area[a][k])
                out->insert(table.name_by_area[a][k]);
}

bool write_routine_trace(const char* path)
{
    std::set<std::string> names;
    names_that_ran(object_dispatch, routine_trace.objects, &names);
    names_that_ran(part_dispatch, routine_trace.parts, &names);
    names_that_ran(bullet_dispatch, routine_trace.bullets, &names);
    std::ofstream out(path);
    for (const std::string& n : names) out << n << "\n";
    // The result is false when the file could not be opened or written.
    return (bool)out;
}

template <typename Table, typename Marks>
static void area_names_not_run(const Table& table, const Marks& marks, int first, int last,
                               std::string* out)
{
    // The loop stops at DISPATCH_AREAS even when last is larger. A name is added for each table
    // entry that no mark shows to have run, each with a leading space, so the result is empty when
    // all of them ran.
    for (int a = first; a <= last && a < DISPATCH_AREAS; a++)
        for (int k = 0; k < Table::AREA_KINDS; k++)
            if (table.by_area[a][k] && !marks.by_area[a][k])
                *out += std::string(" ") + table.name_by_area[a][k];
}

std::string routines_not_run_in_areas(int first, int last)
{
    std::string out;
    area_names_not_run(object_dispatch, routine_trace.objects, first, last, &out);
    area_names_not_run(part_dispatch, routine_trace.parts, first, last, &out);
    area_names_not_run(bullet_dispatch, routine_trace.bullets, first, last, &out);
    return out;
}
