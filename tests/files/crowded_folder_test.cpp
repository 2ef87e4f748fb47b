// A folder crowded with a player's stray files: each step that reads or
// writes many of the game's files there lists the folder once, not once a
// file, and still finds each file in any case.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "files_fixture.h"
#include "front/options.h"
#include "front/records.h"
#include "front/saves.h"
#include "platform/kit.h"
#include "player/aim.h"

namespace {

namespace fs = std::filesystem;

constexpr int STRAY_FILES = 2000;

void crowd(const std::string& folder)
{
    fs::create_directories(folder);
    for (int i = 0; i < STRAY_FILES; i++) {
        FILE* f = fopen((folder + "/stray" + std::to_string(i) + ".txt").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fclose(f);
    }
}

}  // namespace

using CrowdedFolder = FilesTest;

TEST_F(CrowdedFolder, EachStepListsItOnceAndFindsItsFilesInAnyCase)
{
    crowd("option");
    crowd("option/sav");
    plant("option/MOUSE.DAT", "7\r\n");
    plant("option/CONFKEY3.DAT", "30\r\n");
    plant("option/Score2.dat", "10 20 30 40 50\r\n");
    plant("option/TIME1.DAT", "4321\r\n");
    ASSERT_TRUE(save_slot_write(3));
    fs::rename("option/sav/save03.dat", "option/sav/SAVE03.DAT");

    struct Step {
        const char* what;
        std::function<void()> run;
        std::function<bool()> found;  // the file in another case was read or written
    } steps[] = {
        {"the settings read", load_options, [] { return mouse_sensitivity == 7; }},
        {"the settings written",
         [] {
             mouse_sensitivity = 3;
             save_options();
         },
         [] { return slurp("option/MOUSE.DAT") == "3\r\n" && !is_file("option/mouse.dat"); }},
        {"the score records read", load_score_records, [] { return score_records[2][4] == 50; }},
        {"the fastest times read", load_fastest_times, [] { return fastest_time[1] == 4321; }},
        {"the save slots listed", [] { fill_save_slot_list(0); }, [] { return slot_used[3] == 1; }},
    };
    for (const Step& step : steps) {
        int before = KitTestFolderListings();
        step.run();
        EXPECT_EQ(KitTestFolderListings() - before, 1)
            << step.what << ": folders listed to match names in any case";
        EXPECT_TRUE(step.found()) << step.what << ": the file in another case was missed";
    }
}

// Temporary names of the writes, kept there by a running game (pid 1 lives),
// are no names the game reads: a step that writes there holds none of them,
// so a folder crowded with them costs no more than one without.
TEST_F(CrowdedFolder, AWriteHoldsNoTemporaryNameOfAnotherGame)
{
    crowd("option");
    auto held_by_a_write = [] {
        // Each write then looks for its file in the listing.
        for (const fs::directory_entry& e : fs::directory_iterator("option"))
            if (e.path().extension() == ".dat") fs::remove(e.path());
        long before = KitTestHeldNames();
        save_options();
        return KitTestHeldNames() - before;
    };
    const long plain = held_by_a_write();
    ASSERT_GE(plain, STRAY_FILES) << "the stray files were not held";
    for (int i = 0; i < STRAY_FILES; i++)
        plant("option/mouse.dat.vexil-1-" + std::to_string(i) + ".tmp", "7");
    EXPECT_EQ(held_by_a_write(), plain);
    EXPECT_TRUE(is_file("option/mouse.dat.vexil-1-0.tmp")) << "a living game's name was removed";
}
