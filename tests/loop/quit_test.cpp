// A request to end the game, sent in each scene: SIGINT, SIGTERM, SIGHUP or
// a closed window ends the whole program (game_main, headless) in order, at
// once, with 0 and the option files written. A script plays each run to its
// scene as a player would. SIGINT and SIGTERM are ignored when a run starts,
// as a game started in the background of a script inherits SIGINT; SIGHUP
// is as a terminal leaves it (one ignored under nohup stays ignored: see
// tests/platform). A request during a load cuts it short: no scene begins
// after it, and it is not taken for a failed load. One already there when
// the program starts (held blocked by its parent) ends it before any frame.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/balance.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/options.h"
#include "front/records.h"
#include "front/saves.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "loop_fixture.h"
#include "platform/kit.h"
#include "player/player.h"
#include "support/process_io.h"
#include "tools/standin/standin.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Where a frame belongs: a scene loop, or one of the loops that have no
// scene of their own.
enum Where {
    AT_LOGO = SCENE_LOGO,
    AT_LOADING = SCENE_LOADING,
    AT_STORY = SCENE_STORY,
    AT_AREA_RESULT = SCENE_AREA_RESULT,
    AT_TOTAL_RESULT = SCENE_TOTAL_RESULT,
    AT_GAME_OVER = SCENE_GAME_OVER,
    AT_ENDING = SCENE_ENDING,
    AT_TITLE = SCENE_TITLE,
    AT_LOAD_SCREEN,
    AT_PLAY,
    AT_PAUSE,
    AT_SAVE_SCREEN,
    AT_AREA_LOAD,   // the area's loading screen, before its images and sounds
    AT_START_LOAD,  // the start-up's loads, before any frame
    AT_FIRST_MOMENT,  // before the program's first step: held blocked by its parent
    AT_ELSEWHERE,
};

// What the script does on the fifth frame of play.
enum PlayStep { PLAY_ON, PLAY_PAUSE, PLAY_SAVE, PLAY_FALL, PLAY_CLEAR };

struct Route {
    const char* scene;
    Where where;
    int16_t area;  // a saved game of this area is loaded on the title; 0 NEW GAME
    PlayStep step;
};

const Route routes[] = {
    {"logo", AT_LOGO, 0, PLAY_ON},
    {"title", AT_TITLE, 0, PLAY_ON},
    {"story", AT_STORY, 0, PLAY_ON},
    {"play", AT_PLAY, 3, PLAY_ON},
    {"pause menu", AT_PAUSE, 3, PLAY_PAUSE},
    {"save screen", AT_SAVE_SCREEN, 3, PLAY_SAVE},
    {"load screen", AT_LOAD_SCREEN, 3, PLAY_ON},
    {"game over", AT_GAME_OVER, 3, PLAY_FALL},
    {"area result", AT_AREA_RESULT, 12, PLAY_CLEAR},
    {"ending", AT_ENDING, 43, PLAY_CLEAR},
    {"total result", AT_TOTAL_RESULT, 43, PLAY_CLEAR},
    {"area load", AT_AREA_LOAD, 3, PLAY_ON},
    {"start-up load", AT_START_LOAD, 0, PLAY_ON},
    {"program's start, held blocked by its parent", AT_FIRST_MOMENT, 0, PLAY_ON},
};

struct Way {
    const char* name;
    int signal;  // 0: the window is closed
};
const Way ways[] = {
    {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"a closed window", 0}};

// The start-up loads 24 sound effects of BIG_EFFECT_BYTES each (silence
// at the mixer's rate, taken whole: files of the largest size the game
// takes), which takes seconds. The signal is sent as soon as the game has
// read the first of them whole (it has then read that many bytes since it
// began to catch the signal): the loader is decoding it, the longest
// stretch in which it cannot look at a request. It must be answered within
// a second all the same. A window can only be closed on a frame here
// (tests/window closes one during a load).
constexpr int BIG_EFFECTS = 24;
constexpr uint32_t BIG_EFFECT_BYTES = KIT_WAV_MAX_BYTES - 44;
constexpr int CATCH_WAIT_MS = 5000;  // no request when the game never catches the signal

constexpr int FRAMES_IN_SCENE = 20;  // the request comes on this frame of its scene
// A run that never reaches its scene, or is still running a second of frames
// after the request, is abandoned: the script throws out of the game.
constexpr int FRAME_LIMIT = 6000;
constexpr int FRAMES_AFTER_LIMIT = 60;
struct Abandoned {};
const char slot_written[] = "option/sav/save01.dat";

struct RunState {
    const Route* route;
    const Way* way;
    int scene;  // the scene of this frame, -1 none
    int frames, play_frames, frames_there;
    int frames_after;  // frames begun after the request
    bool save_opened;  // SAVE was chosen in the pause menu
    bool sent;
    bool effect_read;  // the first big effect was read whole before the request (read once joined)
    uint64_t read_at_request;  // the bytes read when the signal went (read once joined)
    int sent_clock;  // the game's clock when the request was sent (not during the load)
    int pressed, pressed_at;  // the input down and the frame it went down, 0 none
} run;

const int MOUSE_RIGHT = -1;

void release()
{
    if (run.pressed == MOUSE_RIGHT) KitTestSetMouseButton(KIT_MOUSE_RIGHT, 0);
    else if (run.pressed) KitTestSetKey(run.pressed, 0);
    run.pressed = 0;
}

// Down for one frame and up for the next, so that each tap is a fresh press.
void tap(int input)
{
    if (run.pressed_at >= run.frames - 1) return;
    if (input == MOUSE_RIGHT) KitTestSetMouseButton(KIT_MOUSE_RIGHT, 1);
    else KitTestSetKey(input, 1);
    run.pressed = input;
    run.pressed_at = run.frames;
}

Where where_now()
{
    if (run.scene >= 0) return (Where)run.scene;
    if (title_screen.running) return AT_LOAD_SCREEN;  // the title's own frames are scenes
    if (area_number <= 0 || quit_requested) return AT_ELSEWHERE;
    if (frame_counter == 0) return area_assets_loaded ? AT_ELSEWHERE : AT_AREA_LOAD;
    if (!pause_active) return AT_PLAY;
    return run.save_opened ? AT_SAVE_SCREEN : AT_PAUSE;
}

bool title_ready()
{
    const TitleScreen& t = title_screen;
    return t.frames_in_state >= 2 && !t.state_changed && t.slide == 192;
}

// NEW GAME and EASY, or LOAD.
void title_step()
{
    if (!title_ready()) return;
    int16_t want = title_screen.state == TITLE_MAIN && run.route->area > 0 ? 1 : 0;
    tap(title_screen.cursor < want ? SCAN_DOWN : SCAN_RETURN);
}

void play_step()
{
    if (++run.play_frames != 5) return;
    switch (run.route->step) {
    case PLAY_PAUSE:
    case PLAY_SAVE: tap(SCAN_ESCAPE); break;
    case PLAY_FALL: kill_player_by_fall(); break;
    case PLAY_CLEAR:  // as if the goal had been reached long ago
        area_cleared = 1;
        clear_timer = CLEAR_TIMER_END - 2;
        break;
    default: break;
    }
}

// Down to SAVE and RETURN.
void pause_step()
{
    if (run.route->step != PLAY_SAVE) return;
    if (pause_cursor < 3) {
        tap(SCAN_DOWN);
    } else {
        tap(SCAN_RETURN);
        run.save_opened = run.pressed == SCAN_RETURN;
    }
}

// The save screen counts once it has written the slot of its first row.
bool arrived(Where at)
{
    if (at == AT_TITLE) return title_ready();
    if (at == AT_SAVE_SCREEN) return fs::exists(slot_written);
    if (at == AT_AREA_LOAD) return true;  // a screen of one frame
    return run.frames_there >= FRAMES_IN_SCENE;
}

void option_files(std::vector<std::string>* out)
{
    char name[64];
    *out = {option_screen_file, option_se_volume_file, option_music_volume_file, option_mouse_file,
            screenshot_counter_file};
    for (int i = 0; i < KEY_BINDING_COUNT; i++) {
        snprintf(name, sizeof name, option_key_file_format, i);
        out->push_back(name);
    }
    for (int i = 0; i < PAD_BINDING_COUNT; i++) {
        snprintf(name, sizeof name, option_pad_file_format, i);
        out->push_back(name);
    }
}

// The end of the run writes them.
void remove_option_files()
{
    std::vector<std::string> files;
    option_files(&files);
    for (const std::string& f : files) fs::remove(f);
}

bool caught(int number)
{
    struct sigaction now;
    sigaction(number, nullptr, &now);
    return now.sa_handler != SIG_IGN && now.sa_handler != SIG_DFL;
}

void send_request()
{
    remove_option_files();
    run.sent = true;
    run.sent_clock = KitGetNowMs();
    if (run.way->signal == 0) {
        KitTestQuit();
    } else if (caught(run.way->signal)) {
        raise(run.way->signal);
    } else {
        ADD_FAILURE() << run.way->name << " is not caught by the game";
        KitTestQuit();  // the run ends all the same
    }
}

// No frame comes during the load: a thread of its own sends the signal.
std::thread send_request_during_load()
{
    remove_option_files();
    run.sent = true;
    return std::thread([number = run.way->signal] {
        auto give_up = Clock::now() + std::chrono::milliseconds(CATCH_WAIT_MS);
        while (!caught(number) && Clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        uint64_t from = process_bytes_read();
        while (!(run.effect_read = process_bytes_read() - from >= BIG_EFFECT_BYTES) &&
               Clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        run.read_at_request = process_bytes_read();
        if (caught(number)) kill(getpid(), number);
    });
}

// Blocked in this thread and sent to it: pending when the program starts, as
// a parent that blocked the signal and was sent it leaves it to the game.
void send_request_held(sigset_t* mask_before)
{
    remove_option_files();
    run.sent = true;
    run.sent_clock = KitGetNowMs();  // the kit may set it back at its start; no frame runs then
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, run.way->signal);
    pthread_sigmask(SIG_BLOCK, &held, mask_before);
    raise(run.way->signal);
}

// The first BIG_EFFECTS common effects, all one silent file (hard links).
void write_big_effects()
{
    std::string first = se_common_files[0];
    ASSERT_TRUE(standin_make_folder(fs::path(first).parent_path().c_str()));
    FILE* f = fopen(first.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    auto u32 = [f](uint32_t v) { fwrite(&v, 4, 1, f); };  // little-endian here
    auto u16 = [f](uint16_t v) { fwrite(&v, 2, 1, f); };
    fputs("RIFF", f);
    u32(36 + BIG_EFFECT_BYTES);
    fputs("WAVEfmt ", f);
    u32(16);
    u16(1);  // PCM
    u16(2);  // stereo
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    fputs("data", f);
    u32(BIG_EFFECT_BYTES);
    ASSERT_EQ(fclose(f), 0);
    fs::resize_file(first, 44 + BIG_EFFECT_BYTES);  // zeros, without writing them
    for (int i = 1; i < BIG_EFFECTS; i++) {
        ASSERT_TRUE(standin_make_folder(fs::path(se_common_files[i]).parent_path().c_str()));
        fs::create_hard_link(first, se_common_files[i]);
    }
}

void note_quit_scene(int32_t scene) { run.scene = scene; }

void frame_step()
{
    run.frames++;
    Where at = where_now();
    run.scene = -1;
    release();
    if (run.sent) {
        if (++run.frames_after == FRAMES_AFTER_LIMIT) throw Abandoned{};
        return;
    }
    if (run.frames == FRAME_LIMIT) throw Abandoned{};
    if (at == run.route->where) {
        run.frames_there++;
        if (arrived(at)) send_request();
        else if (at == AT_SAVE_SCREEN && run.frames_there > 4) tap(SCAN_RETURN);
        return;
    }
    switch (at) {
    case AT_LOGO:
    case AT_ENDING:
    case AT_AREA_RESULT: tap(SCAN_RETURN); break;
    case AT_STORY: tap(MOUSE_RIGHT); break;
    case AT_TITLE: title_step(); break;
    case AT_LOAD_SCREEN:
        tap(SCAN_RETURN);  // its first row is the planted automatic slot
        break;
    case AT_PLAY: play_step(); break;
    case AT_PAUSE: pause_step(); break;
    default: break;
    }
}

class QuitTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        scratch_enter(&scratch);
        ASSERT_TRUE(standin_make_folder("option/sav"));
        ASSERT_TRUE(standin_write_maps("data"));
        ASSERT_TRUE(standin_write_texts("data"));
        ASSERT_TRUE(standin_write_balance("data"));
    }
    static void TearDownTestSuite() { scratch_leave(&scratch); }
    void SetUp() override { KitSetHeadless(1); }
    static Scratch scratch;
};
Scratch QuitTest::scratch;

// A new game's state at the area, in the automatic slot that LOAD lists first.
void plant_saved_game(int16_t area)
{
    fs::remove_all("option/sav");
    fs::create_directories("option/sav");
    if (area == 0) return;
    reset_game_state();
    difficulty = 0;
    area_number = area;
    ASSERT_TRUE(save_slot_write(0));
    area_number = 0;
}

// The player's own settings, none of them the default: an end asked for
// while they are read must leave them as they were, not write defaults
// over them.
const char* const player_settings[][2] = {
    {option_mouse_file, "7"},
    {screenshot_counter_file, "-1"},   // screenshots switched off
};

void plant_player_settings()
{
    for (const auto& setting : player_settings) {
        FILE* f = fopen(setting[0], "wb");
        ASSERT_NE(f, nullptr);
        fputs(setting[1], f);
        fclose(f);
    }
}

std::string player_settings_lost()
{
    std::string lost;
    for (const auto& setting : player_settings) {
        char text[32] = "";
        FILE* f = fopen(setting[0], "rb");
        if (f) {
            if (!fgets(text, sizeof text, f)) text[0] = 0;
            fclose(f);
        }
        if (atoi(text) != atoi(setting[1]) || !text[0])
            lost += std::string(" ") + setting[0] + " holds \"" + text + "\", not " + setting[1];
    }
    return lost;
}

// Each way to ask for the end, sent on the route to its scene.
void end_on_the_route(const Route& route)
{
    bool start_up_load = route.where == AT_START_LOAD;
    bool first_moment = route.where == AT_FIRST_MOMENT;
    if (start_up_load) write_big_effects();
    for (const Way& way : ways) {
        if ((start_up_load || first_moment) && way.signal == 0) continue;
        SCOPED_TRACE(std::string(way.name) + " in the " + route.scene);
        plant_saved_game(route.area);
        run = RunState{};
        run.route = &route;
        run.way = &way;
        run.scene = -1;
        signal(SIGINT, SIG_IGN);
        signal(SIGTERM, SIG_IGN);
        signal(SIGHUP, SIG_DFL);
        scene_frame_script = note_quit_scene;
        frame_script = frame_step;
        std::thread sender;
        if (start_up_load) sender = send_request_during_load();
        sigset_t mask_before;
        if (first_moment) send_request_held(&mask_before);
        plant_player_settings();   // after the requests sent before the start clear option/
        int32_t status = -1;
        bool abandoned = false;
        try {
            status = game_main();
        } catch (const Abandoned&) {
            abandoned = true;
            end_program();
        }
        int ended_clock = KitGetNowMs();
        uint64_t read_at_end = process_bytes_read();
        if (sender.joinable()) sender.join();
        frame_script = nullptr;
        scene_frame_script = nullptr;
        release();
        if (first_moment) {
            signal(way.signal, SIG_IGN);  // drops it when it is still pending
            pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
        }
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        signal(SIGHUP, SIG_DFL);

        ASSERT_TRUE(run.sent) << "the run never reached the " << route.scene;
        if (start_up_load) {
            EXPECT_TRUE(run.effect_read) << "the game never read the first big effect";
            // Cut short: no whole effect more is read after the request. A
            // count of bytes, not a time, so a loaded machine cannot fail it.
            uint64_t after = read_at_end - run.read_at_request;
            EXPECT_LT(after, BIG_EFFECT_BYTES)
                << "the load went on after the request: " << after << " bytes read";
        }
        ASSERT_FALSE(abandoned) << "the game still ran a second after the request";
        EXPECT_EQ(run.frames_after, 0) << "frames went on after the request";
        if (first_moment) {
            EXPECT_EQ(run.frames, 0) << "frames ran after a request that came before them";
        }
        if (!start_up_load) {
            // On the game's own clock (headless, it moves only as the game
            // waits), so a loaded machine cannot fail it.
            int waited = ended_clock - run.sent_clock;
            EXPECT_LT(waited, 1000) << "the game waited " << waited << " ms before it ended";
        }
        EXPECT_EQ(status, 0);
        std::vector<std::string> files;
        option_files(&files);
        std::string missing;
        for (const std::string& f : files)
            if (!fs::exists(f)) missing += " " + f;
        EXPECT_EQ(missing, "") << "option files not written";
        EXPECT_EQ(player_settings_lost(), "") << "the player's settings were lost";
    }
    if (start_up_load) fs::remove_all("data/se");
}

TEST_F(QuitTest, RequestToEndEndsTheProgramFromEachSceneInOrder)
{
    for (const Route& route : routes)
        if (route.where != AT_START_LOAD) end_on_the_route(route);
}

// The request is sent once the game has read the first big effect, which
// only the bytes this process has read tell (/proc/self/io).
TEST_F(QuitTest, RequestDuringTheStartUpLoadsCutsThemShort)
{
    if (process_bytes_read() == 0) GTEST_SKIP() << "/proc/self/io does not tell the bytes read here";
    for (const Route& route : routes)
        if (route.where == AT_START_LOAD) end_on_the_route(route);
}

// The game's messages go to stderr, which may be closed when the game starts
// (`2>&-`), a pipe whose reader has gone (the terminal or the script that
// read it was closed), a full device, or a pipe, socket or terminal that
// takes no bytes while its reader lives (a reader that does not read, a
// terminal whose output Ctrl-S stopped). A message that cannot be shown at
// once must cost nothing: it is dropped and the game goes on. One that can is
// written whole, as one line. A descriptor of 0 to 2 that was closed at the
// start is taken at once (on /dev/null), so that nothing the game opens later
// (the display connection, a file it writes) becomes the stderr its messages
// go into. Here the end comes at the program's first step (held blocked by
// its parent), and the setting that cannot be saved (a folder in its place)
// is said as the others are written. Run in a child process, since a write
// that ends the program would end this one and one that waits would hold it;
// the child tells through a pipe of its own what each of its descriptors 0 to
// 2 was once the game had ended, and what reached the other end of stderr.
enum Stream { CLOSED, GONE_PIPE, FULL_DEVICE, PIPE, SOCKET, TERMINAL, REGULAR_FILE };
struct Descriptors {
    const char* name;
    Stream stream;
    int fd;     // the descriptor closed, or made the stream
    bool full;  // the pipe or socket full, the terminal's output stopped
};
const Descriptors descriptor_cases[] = {
    {"stdin closed", CLOSED, 0, false},
    {"stdout closed", CLOSED, 1, false},
    {"stderr closed", CLOSED, 2, false},
    {"stdout and stderr a pipe whose reader has gone", GONE_PIPE, 2, false},
    {"stderr the full device", FULL_DEVICE, 2, false},
    {"stderr a pipe", PIPE, 2, false},
    {"stderr a full pipe whose reader lives", PIPE, 2, true},
    {"stderr a socket", SOCKET, 2, false},
    {"stderr a full socket whose other end lives", SOCKET, 2, true},
    {"stderr a terminal", TERMINAL, 2, false},
    {"stderr a terminal whose output is stopped", TERMINAL, 2, true},
    {"stderr a regular file", REGULAR_FILE, 2, false},
};
constexpr int CHILD_SECONDS = 30;
constexpr char FILLER = '.';  // the bytes that fill a pipe or socket before the game starts

// What each of descriptors 0 to 2 is: 'n' /dev/null, 'c' closed, 'o' other.
void describe_descriptors(char out[3])
{
    struct stat null_device, st;
    bool have_null = stat("/dev/null", &null_device) == 0;
    for (int fd = 0; fd <= 2; fd++) {
        if (fstat(fd, &st) != 0) out[fd] = 'c';
        else if (have_null && S_ISCHR(st.st_mode) && st.st_rdev == null_device.st_rdev) out[fd] = 'n';
        else out[fd] = 'o';
    }
}

// Sends bytes that nobody reads until the pipe or socket takes no more.
void fill(int fd, bool socket)
{
    static const std::string chunk(4096, FILLER);
    for (size_t size : {chunk.size(), size_t(1)}) {
        for (;;) {
            ssize_t w = socket ? send(fd, chunk.data(), size, MSG_DONTWAIT)
                               : write(fd, chunk.data(), size);
            if (w <= 0) break;
        }
    }
}

// A pty whose slave is returned in *slave, raw (a line end stays one byte).
int open_terminal(int* slave)
{
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    const char* name = ptsname(master);
    *slave = name ? open(name, O_RDWR | O_NOCTTY) : -1;
    struct termios raw;
    if (*slave < 0 || tcgetattr(*slave, &raw) != 0) return -1;
    cfmakeraw(&raw);
    if (tcsetattr(*slave, TCSANOW, &raw) != 0) return -1;
    return master;
}

// What the reader's end holds, the filler taken away; "?" when it cannot be read.
std::string drain(int fd, bool socket)
{
    std::string got;
    char buf[4096];
    for (;;) {
        ssize_t r = socket ? recv(fd, buf, sizeof buf, MSG_DONTWAIT) : read(fd, buf, sizeof buf);
        if (r <= 0) break;
        got.append(buf, (size_t)r);
    }
    got.erase(0, got.find_first_not_of(FILLER) == std::string::npos ? got.size()
                                                                     : got.find_first_not_of(FILLER));
    return got;
}

[[noreturn]] void run_child(const Descriptors& c, int report)
{
    signal(SIGPIPE, SIG_DFL);  // as a program started by a shell has it
    int reader = -1;           // the other end of stderr, kept open here
    if (c.stream == CLOSED) {
        close(c.fd);
    } else if (c.stream == GONE_PIPE) {
        int ends[2];
        if (pipe(ends) != 0 || close(ends[0]) != 0) _exit(100);
        if (dup2(ends[1], STDOUT_FILENO) < 0 || dup2(ends[1], STDERR_FILENO) < 0) _exit(101);
        close(ends[1]);
    } else if (c.stream == FULL_DEVICE) {
        int full = open("/dev/full", O_WRONLY);
        if (full < 0 || dup2(full, c.fd) < 0) _exit(102);
        close(full);
    } else if (c.stream == PIPE || c.stream == SOCKET) {
        int ends[2];
        bool socket = c.stream == SOCKET;
        if ((socket ? socketpair(AF_UNIX, SOCK_STREAM, 0, ends) : pipe(ends)) != 0) _exit(104);
        if (c.full) {
            // Filled through a non-blocking write, then blocking again, as the
            // shell leaves a pipe it made.
            int flags = fcntl(ends[1], F_GETFL);
            fcntl(ends[1], F_SETFL, flags | O_NONBLOCK);
            fill(ends[1], socket);
            fcntl(ends[1], F_SETFL, flags);
        }
        if (dup2(ends[1], c.fd) < 0) _exit(105);
        close(ends[1]);
        reader = ends[0];
        fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) | O_NONBLOCK);
    } else if (c.stream == TERMINAL) {
        int slave = -1;
        reader = open_terminal(&slave);
        if (reader < 0) _exit(106);
        if (c.full && tcflow(slave, TCOOFF) != 0) _exit(107);  // as Ctrl-S stops it
        if (dup2(slave, c.fd) < 0) _exit(108);
        close(slave);
        fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) | O_NONBLOCK);
    } else {
        int file = open("said.txt", O_RDWR | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || dup2(file, c.fd) < 0) _exit(109);
        close(file);
    }
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    raise(SIGTERM);
    int status = game_main();

    std::string said = "---";
    describe_descriptors(&said[0]);
    if (c.stream == TERMINAL) {
        tcflow(c.fd, TCOON);
        usleep(100 * 1000);  // what the terminal then lets out reaches the master
    }
    if (reader >= 0) said += drain(reader, c.stream == SOCKET);
    if (c.stream == REGULAR_FILE) {
        char buf[4096];
        ssize_t r = pread(c.fd, buf, sizeof buf, 0);
        if (r > 0) said.append(buf, (size_t)r);
    }
    if (write(report, said.data(), said.size()) != (ssize_t)said.size()) _exit(103);
    _exit(status);
}

// One row: a failed assertion ends the row, and the next goes on.
void end_with_descriptors(const Descriptors& c)
{
    const std::string message =
        std::string("vexil_ombrant: cannot save ") + option_se_volume_file + ": ";
    plant_saved_game(0);
    remove_option_files();
    ASSERT_TRUE(fs::create_directory(option_se_volume_file));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    fflush(nullptr);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(report[0]);
        run_child(c, report[1]);
    }
    close(report[1]);
    int status = 0;
    pid_t ended = 0;
    auto give_up = Clock::now() + std::chrono::seconds(CHILD_SECONDS);
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::string said;
    char buf[4096];
    for (ssize_t r; (r = read(report[0], buf, sizeof buf)) > 0;) said.append(buf, (size_t)r);
    close(report[0]);
    fs::remove(option_se_volume_file);
    fs::remove("said.txt");
    ASSERT_NE(ended, 0) << "the game had not ended " << CHILD_SECONDS
                        << " s after the request: it was killed";
    ASSERT_FALSE(WIFSIGNALED(status))
        << "the game was ended by signal " << WTERMSIG(status) << " ("
        << strsignal(WTERMSIG(status)) << ") as it wrote its message";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_GE(said.size(), 3u) << "the child did not say what its descriptors were";
    if (c.stream == CLOSED) {
        EXPECT_EQ(said[c.fd], 'n') << "descriptor " << c.fd
                                   << ", closed at the start, was not taken on /dev/null";
    }
    std::string reached = said.substr(3);
    if (c.full) {
        EXPECT_EQ(reached, "") << "a message that could not go at once was not dropped whole";
    } else if (c.stream >= PIPE) {
        // One whole line, naming the file and the reason.
        EXPECT_EQ(reached.compare(0, message.size(), message), 0) << reached;
        EXPECT_GT(reached.size(), message.size() + 1) << reached;
        EXPECT_EQ(reached.find('\n'), reached.size() - 1) << reached;
    }
    std::vector<std::string> files;
    option_files(&files);
    std::string missing;
    for (const std::string& f : files)
        if (f != option_se_volume_file && !fs::exists(f)) missing += " " + f;
    EXPECT_EQ(missing, "") << "option files not written";
}

TEST_F(QuitTest, MessagesCostNothingWhateverDescriptorsZeroToTwoAre)
{
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    for (const Descriptors& c : descriptor_cases) {
        SCOPED_TRACE(c.name);
        end_with_descriptors(c);
    }
}

}  // namespace
