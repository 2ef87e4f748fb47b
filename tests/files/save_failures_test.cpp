// Saves that fail. Each case is a run of the game of its own (a child
// process, so nothing has been said yet) that tries the same save twice: it
// says one line on stderr naming the file and the reason, goes on without a
// crash, and the old file stays whole.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "core/balance.h"
#include "core/game_state.h"
#include "files_fixture.h"
#include "front/input.h"
#include "front/options.h"
#include "front/options_io.h"
#include "front/records.h"
#include "front/saves.h"
#include "platform/store.h"

namespace {

constexpr int RUN_CANNOT_DROP_ROOT = 77;
constexpr uid_t NOBODY = 65534;

struct ChildRun {
    std::string said;  // all the run wrote on stderr
    int status;        // its exit status; -1 when it did not exit
};

// Runs `body` as a run of its own and gives what it said.
ChildRun run_apart(const std::function<void()>& body)
{
    int ends[2];
    if (pipe(ends) != 0) return {"<no pipe>", -1};
    fflush(stderr);
    pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        body();
        fflush(stderr);
        _exit(0);
    }
    close(ends[1]);
    ChildRun run{"", -1};
    char buf[512];
    ssize_t n;
    while ((n = read(ends[0], buf, sizeof buf)) > 0) run.said.append(buf, (size_t)n);
    close(ends[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// Permissions do not hold back root: a run started as root goes on as nobody.
void drop_root()
{
    if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(RUN_CANNOT_DROP_ROOT);
}

void press_screenshot()
{
    pad_hold_counts[pad_bindings[PADB_SCREEN_SHOT]] = 1;
    save_screenshot();
}

void store_a_stat()
{
    SteamUserStats()->SetStat("STAT_A", 2);
    SteamUserStats()->StoreStats();
}

const char old_store[] = "# store v1\nstat 1 STAT_A\n";

struct Case {
    const char* what;
    std::function<void()> arrange;  // the files the run finds
    std::function<void()> in_run;   // the run's own setting, before its saves
    std::function<void()> save;
    const char* kept;  // the file that stays whole
    std::string kept_bytes;
    std::string said;
};

using SaveFailures = ScreenFilesTest;

TEST_F(SaveFailures, EachIsSaidOnceAndTheOldFileStaysWhole)
{
    const std::string not_folder = "a file where the folder should be";
    const Case cases[] = {
        {"a plain file in place of option/", [&] { plant("option", not_folder); }, [] {},
         [] {
             difficulty = 1;
             save_score_record();
         },
         "option", not_folder,
         "vexil_ombrant: cannot save option/score1.dat: option is not a folder\n"},
        {"a plain file in place of option/sav/", [&] { plant("option/sav", not_folder); }, [] {},
         [] { save_slot_write(3); }, "option/sav", not_folder,
         "vexil_ombrant: cannot save option/sav/save03.dat: option/sav is not a folder\n"},
        {"a plain file in place of ScreenShots/", [&] { plant("ScreenShots", not_folder); }, [] {},
         press_screenshot, "ScreenShots", not_folder,
         "vexil_ombrant: cannot save ScreenShots/SS0000.bmp: ScreenShots is not a folder\n"},
        {"no permission",
         [] {
             plant("option/time2.dat", "3600\r\n");
             chmod("option", 0555);
         },
         drop_root,
         [] {
             difficulty = 2;
             total_time = 1200;
             save_fastest_time();
         },
         "option/time2.dat", "3600\r\n",
         "vexil_ombrant: cannot save option/time2.dat: Permission denied\n"},
        {"a full disk (a file size limit stands in)",
         [] { plant("option/sav/save05.dat", "the old slot\r\n"); },
         [] {
             signal(SIGXFSZ, SIG_IGN);
             struct rlimit small = {40, 40};  // shorter than any slot line
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [] { save_slot_write(5); }, "option/sav/save05.dat", "the old slot\r\n",
         "vexil_ombrant: cannot save option/sav/save05.dat: File too large\n"},
        {"every temporary name taken", [] { plant("option/store.dat", old_store); },
         [] {
             write_number_file("option/mouse.dat", 5);  // the folder's sweep is done
             for (int n = 0; n < 64; n++)
                 plant("option/store.dat.vexil-" + std::to_string(getpid()) + "-" +
                           std::to_string(n) + ".tmp",
                       "");
             store_set_file_path("option/store.dat");
             SteamAPI_Init();
             SteamUserStats()->RequestCurrentStats();
         },
         store_a_stat, "option/store.dat", old_store,
         "vexil_ombrant: cannot save option/store.dat: every temporary name is taken\n"},
        {"nothing wrong: nothing said", [] { plant("option/sav/save02.dat", "another slot"); }, [] {},
         [] {
             save_slot_write(1);
             press_screenshot();
         },
         "option/sav/save02.dat", "another slot", ""},
    };
    ASSERT_EQ(chmod(scratch.c_str(), 0755), 0);  // reachable for a run as nobody
    int index = 0;
    for (const Case& c : cases) {
        std::string folder = scratch + "/case" + std::to_string(index++);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        screenshot_counter = 0;
        c.arrange();
        ChildRun run = run_apart([&] {
            c.in_run();
            c.save();
            c.save();
        });
        chmod("option", 0755);
        if (run.status == RUN_CANNOT_DROP_ROOT) {
            std::cout << "skipped \"" << c.what << "\": running as root, and root cannot "
                      << "become nobody here, so no permission is refused\n";
        } else {
            EXPECT_EQ(run.status, 0) << c.what << ": the run did not end well\n" << run.said;
            EXPECT_EQ(run.said, c.said) << c.what;
            EXPECT_EQ(slurp(c.kept), c.kept_bytes) << c.what;
        }
        std::filesystem::current_path(scratch);
    }
}

// One line for every file that failed, none said twice.
TEST_F(SaveFailures, EveryFileIsSaidOnceInARun)
{
    plant("option", "a file where the folder should be");
    load_options();
    ChildRun run = run_apart([] {
        save_options();
        save_options();
    });
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.said);
    std::set<std::string> distinct;
    int count = 0;
    for (std::string line; std::getline(lines, line); count++) distinct.insert(line);
    EXPECT_EQ(count, 4 + KEY_BINDING_COUNT + PAD_BINDING_COUNT) << run.said;
    EXPECT_EQ((int)distinct.size(), count) << run.said;
    EXPECT_EQ(run.said.substr(0, run.said.find('\n')),
              "vexil_ombrant: cannot save option/volumese.dat: option is not a folder");
}

}  // namespace
