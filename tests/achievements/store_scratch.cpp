/*
 * Gives each store test a new temporary folder, holding an "option" folder, as its working folder,
 * with the trig tables built and the store client started on STORE_FILE. TearDown shuts the client
 * down, goes back to the old folder and deletes the scratch one. The helpers read and set
 * statistics and achievements by achievement index through SteamUserStats.
 */
#include "tests/achievements/store_scratch.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/angles.h"
#include "front/achievements.h"
#include "platform/store.h"

void StoreTest::SetUp()
{
    // mkdtemp replaces the X's in place, so the template must be a writable array.
    char tmpl[] = "/tmp/achievements_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    scratch = tmpl;
    // Saved before the change so TearDown can return to it. STORE_FILE is relative, so the store
    // file lands inside the scratch folder.
    old_cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(scratch);
    std::filesystem::create_directory("option");
    build_trig_tables();
    store_set_file_path(STORE_FILE);
    start_store();
}

void StoreTest::TearDown()
{
    SteamAPI_Shutdown();
    stats_unsaved = 0;
    std::filesystem::current_path(old_cwd);
    std::filesystem::remove_all(scratch);
}

void start_store()
{
    SteamAPI_Shutdown();
    stats_unsaved = 0;
    SteamAPI_Init();
    SteamUserStats()->RequestCurrentStats();
}

void wipe_store()
{
    SteamAPI_Shutdown();
    // The result is ignored: when there is no file, there is nothing to remove.
    std::remove(STORE_FILE);
    start_store();
}

int32_t stat_of(int32_t index)
{
    // A statistic's name is the achievement's name with a "STAT_" prefix.
    std::string name = std::string("STAT_") + achievement_names[index];
    int32_t v = -1;
    if (!SteamUserStats()->GetStat(name.c_str(), &v)) return -1;
    return v;
}

void set_stat_of(int32_t index, int32_t value)
{
    std::string name = std::string("STAT_") + achievement_names[index];
    ASSERT_TRUE(SteamUserStats()->SetStat(name.c_str(), value));
}

bool achieved(int32_t index)
{
    bool a = false;
    return SteamUserStats()->GetAchievement(achievement_names[index], &a) && a;
}

std::vector<int32_t> achieved_list()
{
    std::vector<int32_t> list;
    for (int32_t i = 0; i < ACHIEVEMENT_COUNT; i++)
        if (achieved(i)) list.push_back(i);
    return list;
}

bool file_exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
