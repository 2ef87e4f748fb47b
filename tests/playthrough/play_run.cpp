#include "play_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_state.h"
#include "front/menus.h"
#include "front/records.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "play_bot.h"
#include "tools/standin/standin.h"

namespace fs = std::filesystem;

static std::string template_folder;

bool make_template_data()
{
    if (!template_folder.empty()) return true;
    char tmpl[] = "/tmp/playthrough_data_XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    template_folder = tmpl;
    std::string data = template_folder + "/data";
    bool ok = standin_make_folder(data.c_str());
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

PlayRecord run_whole_play(int difficulty)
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
    fs::copy(template_folder + "/data", folder + "/data", fs::copy_options::recursive, ec);
    if (ec) record.failure = "cannot copy the data: " + ec.message();
    // The game writes into these folders but never makes them.
    fs::create_directories(folder + "/option/sav", ec);
    fs::current_path(folder);

    if (record.failure.empty()) {
        bot_start(&record, difficulty);
        KitSetHeadless(1);
        record.return_value = game_main();
        bot_stop();
        char name[64];
        snprintf(name, sizeof name, score_record_file_format, difficulty);
        record.score_file = read_whole_file(name);
        snprintf(name, sizeof name, fastest_time_file_format, difficulty);
        record.time_file = read_whole_file(name);
    }

    fs::current_path(old_cwd);
    fs::remove_all(folder, ec);
    return record;
}
