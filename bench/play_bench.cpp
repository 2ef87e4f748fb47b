// Timed play: the game's own areas of the stand-in data, played by the
// scripted player of the whole-game runs (its tactics per area), through the
// game's own area frame (input, the frame driver's update and drawing, the
// status panel, the sound service and end_frame in headless mode), each
// frame timed whole. The enemies, bullets and effects are the game's own;
// the areas are the boss fights of the four stages and the busiest
// stretches of the whole-game run, each from its start with a new game's
// state, as the player's saved game would start it. Whatever the stand-in
// maps hold is played: an area whose boss is not placed yet ends at its goal.
//
// Each frame is timed by the processor time it took (the kit runs no threads
// of its own), so that other programs on a busy machine do not count; the
// scripted player's own reading and pressing is left out. Every area is
// played in a child process forked from the same state, so that one area's
// play does not change another's. After the benchmarks the program prints
// one line per area, "play frame ms: median X.XX, worst Y.YY" over all of
// them, and the same as fractions of the SDL yardstick.
//
// PLAY_BENCH_AREAS=4,38-41 plays those areas instead (1-43: the whole game,
// area by area). PLAY_BENCH_DIFFICULTY=0..3 (3, INSANE, when not set: the
// most bullets). PLAY_BENCH_RUNS=N plays each area N times, each in a fresh
// child, and keeps each frame's shortest time (the play is the same every
// time), to take the machine's noise out of a comparison; one more line says
// so. PLAY_BENCH_FRAMES_OUT=file writes the frames' times to that file, one
// line per frame in play order: the area and the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>


#include <sys/wait.h>
#include <unistd.h>

#include "bench/bench_report.h"
#include "core/balance.h"
#include "core/game_state.h"
#include "core/random.h"
#include "front/options.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "play_bot.h"
#include "tools/standin/standin.h"

namespace {

// The areas of the stages' boss fights.
constexpr int BOSS_AREAS[] = {4, 7, 9, 11, 15, 17, 19, 21, 22, 29, 32, 35, 37, 39, 40, 42};
// The busiest stretches of the whole-game run beyond those: the areas
// whose worst frames cost the most when the whole game is played area by
// area (PLAY_BENCH_AREAS=1-43).
constexpr int BUSY_AREAS[] = {3, 5, 6, 38, 41};

struct AreaPlay {
    int area;
    std::vector<double> ms;   // each play frame's time
    std::string outcome;      // what ended the play
};

std::vector<AreaPlay> plays;
int play_runs = 1;            // PLAY_BENCH_RUNS
int play_difficulty = 3;      // PLAY_BENCH_DIFFICULTY

std::vector<int> chosen_areas()
{
    std::vector<int> areas;
    const char* list = getenv("PLAY_BENCH_AREAS");
    if (!list) {
        areas.assign(std::begin(BOSS_AREAS), std::end(BOSS_AREAS));
        areas.insert(areas.end(), std::begin(BUSY_AREAS), std::end(BUSY_AREAS));
        std::sort(areas.begin(), areas.end());
        return areas;
    }
    for (const char* p = list; *p;) {
        int first = 0, last = 0, used = 0;
        if (sscanf(p, "%d-%d%n", &first, &last, &used) == 2 ||
            sscanf(p, "%d%n", &first, &used) == 1) {
            if (used && last < first) last = first;
            for (int a = std::max(first, 1); a <= std::min(last, 43); a++) areas.push_back(a);
        }
        p += used ? used : 1;
        while (*p == ',' || *p == ' ') p++;
    }
    return areas;
}

// ---------------------------------------------------------------- data

std::string folder, old_cwd;

// The stand-in data in a folder of its own, which becomes the working
// folder, and what the program's outer pass loads for every area.
bool prepare_play()
{
    char tmpl[] = "/tmp/play_bench_XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    folder = tmpl;
    old_cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(folder);
    if (!standin_make_folder("option/sav") || !standin_write_all("data")) return false;
    if (const char* runs = getenv("PLAY_BENCH_RUNS")) play_runs = std::max(1, atoi(runs));
    if (const char* d = getenv("PLAY_BENCH_DIFFICULTY")) play_difficulty = std::clamp(atoi(d), 0, 3);
    load_options();
    sanitize_bindings();
    new_game_setup();
    load_pass_assets();
    return true;
}

void remove_data()
{
    if (folder.empty()) return;
    std::filesystem::current_path(old_cwd);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    folder.clear();
}

// ---------------------------------------------------------------- one play

// The scripted player's hooks, wrapped so that their time is known and
// left out of the frame, and so that a frame that ran a scene (the stage
// result after areas 12, 24 and 36) is not taken for a play frame.
void (*bot_frame_hook)();
void (*bot_scene_hook)(int32_t scene);
double bot_ms;
bool scene_ran;

void timed_frame_hook()
{
    double t = bench_thread_cpu_ms();
    bot_frame_hook();
    bot_ms += bench_thread_cpu_ms() - t;
}

void noted_scene_hook(int32_t scene)
{
    scene_ran = true;
    bot_scene_hook(scene);
}

// Plays the area from a new game's state to its end, sending each play
// frame's time through fd, then a negative time and the outcome.
void play_area(int area, int fd)
{
    PlayRecord record;
    reset_game_state();
    game_running = 1;
    difficulty = (int16_t)play_difficulty;
    game_srand(1);
    area_number = (int16_t)area;
    last_cleared_area = 0;
    restart_area = -1;
    bot_start(&record, play_difficulty, area, area);
    bot_frame_hook = frame_script, frame_script = timed_frame_hook;
    bot_scene_hook = scene_frame_script, scene_frame_script = noted_scene_hook;

    bool started = start_area();
    while (started && !quit_requested) {
        bot_ms = 0;
        scene_ran = false;
        double t0 = bench_thread_cpu_ms();
        run_area_frame();
        double ms = bench_thread_cpu_ms() - t0 - bot_ms;
        if (scene_ran) continue;
        if (write(fd, &ms, sizeof ms) != (ssize_t)sizeof ms) break;
    }
    bot_stop();

    char outcome[200];
    if (!started) snprintf(outcome, sizeof outcome, "could not start");
    else if (record.area_reached_goal[area])
        snprintf(outcome, sizeof outcome, "ended by %s", record.area_end_word[area].c_str());
    else snprintf(outcome, sizeof outcome, "not cleared: %s", record.failure.c_str());
    double end = -1;
    if (write(fd, &end, sizeof end) == (ssize_t)sizeof end)
        (void)!write(fd, outcome, strlen(outcome));
}

// Plays the area in a child process forked from this state; false when the
// child did not end as it should.
bool play_in_child(int area, AreaPlay* out)
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    fflush(stdout);
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        // The scripted player's line per area would come between the
        // benchmark's lines: the outcome is reported with the figures.
        if (FILE* quiet = freopen("/dev/null", "w", stdout)) (void)quiet;
        play_area(area, fds[1]);
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    out->area = area;
    out->ms.clear();
    out->outcome = "no outcome";
    double ms;
    while (read(fds[0], &ms, sizeof ms) == (ssize_t)sizeof ms && ms >= 0) out->ms.push_back(ms);
    char text[200];
    ssize_t n = read(fds[0], text, sizeof text - 1);
    if (n > 0) out->outcome.assign(text, (size_t)n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median_of(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst_of(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void BM_PlayArea(benchmark::State& state)
{
    static bool prepared = false, ready = false;
    if (!prepared) prepared = true, ready = prepare_play();
    if (!ready) {
        state.SkipWithError("the stand-in data could not be made");
        return;
    }
    int area = (int)state.range(0);
    AreaPlay play;
    for (auto _ : state) {
        for (int r = 0; r < play_runs; r++) {
            AreaPlay run;
            if (!play_in_child(area, &run) || (r > 0 && run.ms.size() != play.ms.size())) {
                state.SkipWithError("a play of the area failed or took another course");
                return;
            }
            if (r == 0) play = run;
            for (size_t i = 0; i < run.ms.size(); i++) play.ms[i] = std::min(play.ms[i], run.ms[i]);
        }
        state.SetIterationTime(median_of(play.ms) / 1000);
    }
    state.counters["frames"] = (double)play.ms.size();
    state.counters["worst_ms"] = worst_of(play.ms);
    state.SetLabel(play.outcome);
    plays.push_back(play);
}
BENCHMARK(BM_PlayArea)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int area : chosen_areas()) b->Arg(area);
    })
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void write_frames(const char* path)
{
    FILE* f = fopen(path, "w");
    if (!f) return;
    for (const AreaPlay& p : plays)
        for (double ms : p.ms) fprintf(f, "%d %.4f\n", p.area, ms);
    fclose(f);
}

}  // namespace

double bench_thread_cpu_ms()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void print_play_report(double yardstick_ms)
{
    remove_data();
    if (plays.empty()) return;
    std::vector<double> all;
    for (const AreaPlay& p : plays) {
        double median = median_of(p.ms), worst = worst_of(p.ms);
        printf("area %02d: %zu frames, median %.2f ms, worst %.2f ms", p.area, p.ms.size(), median,
               worst);
        if (yardstick_ms > 0)
            printf(" (yardstick %.3f, %.3f)", median / yardstick_ms, worst / yardstick_ms);
        printf(", %s\n", p.outcome.c_str());
        all.insert(all.end(), p.ms.begin(), p.ms.end());
    }
    if (all.empty()) return;
    double median = median_of(all), worst = worst_of(all);
    printf("play frame ms: median %.2f, worst %.2f\n", median, worst);
    if (play_runs > 1) printf("(each frame's minimum over %d runs)\n", play_runs);
    if (yardstick_ms > 0)
        printf("play frame vs SDL yardstick: median %.3f, worst %.3f\n", median / yardstick_ms,
               worst / yardstick_ms);
    if (const char* out = getenv("PLAY_BENCH_FRAMES_OUT")) write_frames(out);
}
