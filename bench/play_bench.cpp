// Timed play: a fixed scripted play of one area of the stand-in data, run
// through the game's own area frame (input, the frame driver's update and
// drawing, the status panel, the sound service and end_frame in headless
// mode), each frame timed whole. The mech walks back and forth, jumps, aims
// over the field and fires every weapon in turn at their top level, and
// slashes with the blade. The areas' enemies have no behaviour yet, so the
// script does what they would: it places armoured objects with parts along
// the area and, from those on screen, fires enemy bullets and missiles at
// the mech and sets off explosions. Each frame is timed by the processor
// time it took (the kit runs no threads of its own), so that other programs
// on a busy machine do not count. After the benchmarks it prints
// "play frame ms: median X.XX, worst Y.YY".
//
// To take the machine's noise out of a comparison, PLAY_BENCH_RUNS=N plays
// the same script N times, each in a fresh process forked before the play
// starts, and keeps each frame's shortest time; the line above then gives
// the median and worst of those minima, and one more line says so.
// PLAY_BENCH_FRAMES_OUT=file writes the frames' times (one per line, in
// frame order) to that file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/collision.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/random.h"
#include "core/view.h"
#include "front/images.h"
#include "front/input.h"
#include "front/options.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/bursts.h"
#include "player/missiles.h"
#include "player/player.h"
#include "player/weapons.h"
#include "tools/standin/standin.h"

namespace {

constexpr int16_t PLAY_AREA = 8;              // no story screen, slopes, roof and ledges
constexpr int PLAY_FRAMES = 4000;
constexpr int WALK_LEG = 700;                 // frames each way
constexpr int WEAPON_TURN = 240;              // frames with each weapon
constexpr int OBJECT_COUNT = 150;
constexpr int PARTS_PER_OBJECT = 3;
constexpr double FIELD_LEFT = 160, FIELD_RIGHT = 2900;   // short of the goal zone

std::vector<double> frame_ms_samples;
int play_runs = 1;   // PLAY_BENCH_RUNS

// The time this thread has run: the frame's own work, without the time the
// machine gave to other programs meanwhile (the kit has no threads).
double thread_cpu_ms()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

struct PrintAtExit {
    ~PrintAtExit()
    {
        if (frame_ms_samples.empty()) return;
        std::vector<double> s = frame_ms_samples;
        std::sort(s.begin(), s.end());
        printf("play frame ms: median %.2f, worst %.2f\n", s[s.size() / 2], s.back());
        if (play_runs > 1) printf("(each frame's minimum over %d runs)\n", play_runs);
        if (const char* out = getenv("PLAY_BENCH_FRAMES_OUT"))
            if (FILE* f = fopen(out, "w")) {
                for (double ms : frame_ms_samples) fprintf(f, "%.4f\n", ms);
                fclose(f);
            }
    }
} print_at_exit;

std::string folder, old_cwd;

// The stand-in data in a folder of its own, which becomes the working folder.
bool make_data()
{
    char tmpl[] = "/tmp/play_bench_XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    folder = tmpl;
    old_cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(folder);
    return standin_make_folder("option/sav") && standin_write_all("data");
}

void remove_data()
{
    if (folder.empty()) return;
    std::filesystem::current_path(old_cwd);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    folder.clear();
}

// An armoured object standing on the ground, with parts, as a standard
// enemy's set-up would leave it.
void place_object(int i)
{
    double x = FIELD_LEFT + (FIELD_RIGHT - FIELD_LEFT) * i / OBJECT_COUNT + (i * 37) % 29;
    double ground = find_ground_below(nullptr, true, x, 64, 0, 0);
    int32_t kind = i % 23;
    int32_t layer = 1 + i % 2;
    ObjectRecord* o = spawn_object(kind + 64 * layer, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, x,
                                   ground - 24);
    if (!o) return;
    o->state = STATE_ACTIVE;
    o->hp = o->max_hp = 1000000;
    o->cull_margin = -1.0;
    o->view_margin = 96.0;
    o->facing_row = (int16_t)(i % 2 ? 0 : 3);
    o->frame = (int16_t)(i % 4);
    o->awareness = 1;
    o->hit_r[0] = 20, o->hit_dx[0] = 0, o->hit_dy[0] = -8;
    o->hit_r[1] = 14, o->hit_dx[1] = 0, o->hit_dy[1] = 14;
    o->hit_r[2] = -1;
    for (int k = 0; k < PARTS_PER_OBJECT; k++) {
        int32_t index = attach_part_to_list_b(k, k * 5 % 16, o, 12.0 * k - 12, -12, 0, nullptr, k);
        if (index < 0) break;
        PartRecord* p = &part_pool[index];
        p->state = STATE_ACTIVE;
        p->placed = 1;
        p->x = o->x + p->offset_x;
        p->y = o->y + p->offset_y;
    }
}

bool start_play()
{
    if (!make_data()) return false;
    // What the program's start and outer pass do, but the screen mode: the
    // benchmark program has made the screen already.
    load_options();
    sanitize_bindings();
    new_game_setup();
    KitSetTransColor(255, 0, 255);
    load_balance();
    load_common_sounds();
    load_common_images();
    KitSetMouseVisible(0);
    game_running = 1;
    reset_game_state();
    difficulty = 2;
    game_srand(1);
    area_number = PLAY_AREA;
    last_cleared_area = 0;
    restart_area = -1;
    if (!start_area()) return false;
    for (int i = 0; i < OBJECT_COUNT; i++) place_object(i);
    for (int w = 0; w < WEAPON_COUNT; w++) weapon_level[w] = WEAPON_LEVELS - 1;
    return true;
}

void set_key(int scan, bool down) { KitTestSetKey(scan, down ? 1 : 0); }

// The player's hands: the frame's keys and mouse, taking effect from the
// next frame's input.
void press_inputs(int frame)
{
    static bool walking_right = true;
    static int jump_hold = 0;
    static double last_x = 0;
    if (frame % WALK_LEG == 0) walking_right = frame / WALK_LEG % 2 == 0;
    if (walking_right && player_x > FIELD_RIGHT) walking_right = false;
    if (!walking_right && player_x < FIELD_LEFT) walking_right = true;
    set_key(SCAN_RIGHT, walking_right);
    set_key(SCAN_LEFT, !walking_right);

    // Jump now and then, and whenever the walk is held up.
    bool stuck = frame > 1 && (player_x - last_x) * (walking_right ? 1 : -1) < 0.5;
    last_x = player_x;
    if (jump_hold > 0) jump_hold--;
    else if (player_motion == 0 && (frame % 97 == 0 || stuck)) jump_hold = 40;
    set_key(key_bindings[KEY_JUMP], jump_hold > 1);

    // Each weapon in turn by its key; the trigger pulled in bursts.
    int weapon = frame / WEAPON_TURN % WEAPON_COUNT;
    set_key(key_bindings[KEY_SELECT_HANDGUN + weapon], frame % WEAPON_TURN == 0);
    KitTestSetMouseButton(KIT_MOUSE_LEFT, frame % 24 < 20 ? 1 : 0);
    KitTestSetMouseButton(KIT_MOUSE_RIGHT, frame % 150 == 75 ? 1 : 0);

    // The pointer sweeps the field ahead of the mech.
    int sweep = frame % 120 < 60 ? frame % 60 : 60 - frame % 60;
    KitTestMoveMouse(walking_right ? 560 : 80, 60 + sweep * 5);
}

// What the enemies would do: those on screen fire bullets and missiles at
// the mech, and explosions go off among them. The mech's health and
// ammunition are kept up as life and weapon items would.
void enemies_act(int frame)
{
    static const int32_t bullet_kinds[5] = {1, 3, 11, 0, 6};
    for (int slot = 0; slot < OBJECT_POOL_SIZE; slot++) {
        ObjectRecord* o = &object_pool[slot];
        if (o->state != STATE_ACTIVE || is_off_screen(1, o->x, o->y, 0)) continue;
        double px = player_hit_circle_x(1), py = player_hit_circle_y(1);
        if ((frame + slot * 7) % 30 == 0) {
            int32_t kind = bullet_kinds[(frame / 30 + slot) % 5];
            spawn_bullet(kind, (int16_t)slot, 0, 0, 1, 3, o->x, o->y - 8, 1.6,
                         angle_to(o->x, o->y - 8, px, py), 16);
        }
        if ((frame + slot * 13) % 90 == 0) spawn_missile(slot % 3, slot, o->x, o->y - 16, -1);
        if ((frame + slot * 11) % 40 == 0) burst_explosion_medium(1, o->x, o->y);
    }
    player_hp = PLAYER_HP_MAX;
    for (int w = 0; w < WEAPON_COUNT; w++) weapon_ammo[w] = weapon_max_ammo[w];
}

// One frame of the play, timed.
double play_frame(int frame)
{
    press_inputs(frame);
    double t0 = thread_cpu_ms();
    enemies_act(frame);
    run_area_frame();
    return thread_cpu_ms() - t0;
}

std::vector<std::vector<double>> repeated_runs;

// Plays the script once more in a child process (forked before this
// process starts its own play, so it starts from the same state) and
// collects its frame times; false if it did not finish.
bool play_in_child(std::vector<double>& times)
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    fflush(stdout);
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        bool ok = start_play();
        for (int frame = 0; ok && frame < PLAY_FRAMES && !quit_requested; frame++) {
            double ms = play_frame(frame);
            ok = write(fds[1], &ms, sizeof ms) == (ssize_t)sizeof ms;
        }
        close(fds[1]);
        remove_data();
        _exit(ok && !quit_requested ? 0 : 1);
    }
    close(fds[1]);
    double ms;
    while (read(fds[0], &ms, sizeof ms) == (ssize_t)sizeof ms) times.push_back(ms);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && (int)times.size() == PLAY_FRAMES;
}

// Each frame's time becomes its shortest over all the runs.
bool keep_minima(int frames)
{
    if (frames != PLAY_FRAMES) return false;
    for (const std::vector<double>& run : repeated_runs)
        for (int i = 0; i < frames; i++) frame_ms_samples[i] = std::min(frame_ms_samples[i], run[i]);
    return true;
}

void BM_PlayFrames(benchmark::State& state)
{
    static bool started = false, ready = false;
    if (!started) {
        started = true;
        if (const char* runs = getenv("PLAY_BENCH_RUNS")) play_runs = std::max(1, atoi(runs));
        for (int r = 1; r < play_runs; r++) {
            repeated_runs.emplace_back();
            if (!play_in_child(repeated_runs.back())) {
                state.SkipWithError("a repeated play failed");
                return;
            }
        }
        ready = start_play();
    }
    if (!ready) {
        state.SkipWithError("the play could not start");
        remove_data();
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        frame_ms_samples.push_back(play_frame(frame));
        frame++;
        if (quit_requested) {
            state.SkipWithError("the area ended during the play");
            break;
        }
    }
    if (play_runs > 1 && !keep_minima(frame)) state.SkipWithError("a repeated play failed");
    // Leave the kit as the other benchmarks expect it.
    stop_music();
    stop_all_se();
    KitSetDrawArea(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    KitSetDrawScreen(KIT_SCREEN_BACK);
    KitSetBlendMode(KIT_BLEND_NONE, 0);
    remove_data();
}
BENCHMARK(BM_PlayFrames)->Iterations(PLAY_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
