// The window: start and end, screen mode, presenting the picture, the
// mapping between window and picture coordinates, title and icon, and the
// requests to end the game (a closed window, SIGINT, SIGTERM, SIGHUP).
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kit_internal.h"

KitScreen kit_screen = {
    0, 0, 1, KIT_PICTURE_W, KIT_PICTURE_H,
    0, 0, KIT_PICTURE_W, KIT_PICTURE_H,
    0, 0, KIT_PICTURE_W, KIT_PICTURE_H,
    0, 1, 1, 0, "",
};

// The picture reaches the window through the window's own surface (shared
// memory with the X server): a 640x480 window takes a plain copy, a larger
// one our bilinear stretch. A renderer would go through OpenGL, which on a
// machine without a GPU is rendered on the processor and costs more than
// the game itself.
static SDL_Window* kit_window;
static SDL_Surface* kit_picture;   // kit_back_pixels as an SDL surface
static int kit_quit_seen;
static char kit_error[256];

// SIGINT, SIGTERM and SIGHUP (the terminal the game was started from was
// closed) ask the game to end as a closed window does: the next message pump
// reports it, every scene leaves and the options are written; a load under
// way stops at its next file (KitEndRequested). The game catches them first
// thing, before its settings are read (KitInit does it for a caller that
// has not): one that comes before the window opens is kept, and the game
// ends in order without opening it. The handlers are set whatever the game
// inherited (a game started in the background of a script inherits SIGINT
// ignored, which SDL's own handlers leave as it is), but for SIGHUP ignored
// on purpose: a game started under nohup outlives its terminal. The signals
// caught are unblocked too (a parent may have blocked them: they would never
// arrive), on the game's thread before SDL starts any, so that every thread
// made later inherits the mask. The handlers only note the request; a signal
// may come on another thread than the game's (a lock-free atomic is safe in
// a handler).
static const int kit_end_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int KIT_END_SIGNALS = sizeof kit_end_signals / sizeof kit_end_signals[0];
static std::atomic<int> kit_signal_seen;
static bool kit_signals_caught;
static struct sigaction kit_old_actions[KIT_END_SIGNALS];
static sigset_t kit_old_mask;

static void note_signal(int) { kit_signal_seen = 1; }

void KitCatchEndSignals() {
    // A write to a pipe with no reader gives EPIPE, not a signal that ends
    // the program: the game's one-line messages go to stderr, which may be
    // such a pipe once whatever read it has gone. Never given back: KitEnd
    // comes before the last of them ("cannot start: ...").
    signal(SIGPIPE, SIG_IGN);
    if (kit_signals_caught) return;
    kit_signals_caught = true;
    kit_signal_seen = 0;
    struct sigaction sa = {};
    sa.sa_handler = note_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;  // a file being read or written goes on
    sigset_t caught;
    sigemptyset(&caught);
    for (int i = 0; i < KIT_END_SIGNALS; i++) {
        sigaction(kit_end_signals[i], nullptr, &kit_old_actions[i]);
        if (kit_end_signals[i] == SIGHUP && kit_old_actions[i].sa_handler == SIG_IGN) continue;
        sigaction(kit_end_signals[i], &sa, nullptr);
        sigaddset(&caught, kit_end_signals[i]);
    }
    // One that came while blocked is delivered here, to the handler.
    pthread_sigmask(SIG_UNBLOCK, &caught, &kit_old_mask);
}

// Those that were blocked are blocked again, then the old actions return;
// a request they made is forgotten.
static void release_signals() {
    if (!kit_signals_caught) return;
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int i = 0; i < KIT_END_SIGNALS; i++)
        if (sigismember(&kit_old_mask, kit_end_signals[i])) sigaddset(&blocked, kit_end_signals[i]);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    for (int i = 0; i < KIT_END_SIGNALS; i++)
        sigaction(kit_end_signals[i], &kit_old_actions[i], nullptr);
    kit_signals_caught = false;
    kit_signal_seen = 0;
}

void KitOpenStandardStreams() {
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is taken: fd itself, as those below it are open.
        int opened = open("/dev/null", (fd == 0 ? O_RDONLY : O_WRONLY) | O_NOCTTY);
        if (opened < 0) opened = open("/", O_RDONLY | O_DIRECTORY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

// How long a window manager may take to give a window the whole display.
constexpr Uint32 FULL_SCREEN_WAIT_MS = 500;

const char* KitGetError() { return kit_error; }

// Keeps why the start failed, on one line.
static int fail_init(const char* what, const char* why)
{
    snprintf(kit_error, sizeof kit_error, "%s%s", what, why && *why ? why : "unknown reason");
    for (char* c = kit_error; *c; c++)
        if (*c == '\n' || *c == '\r') *c = ' ';
    return -1;
}

static void destroy_window() {
    if (kit_picture) SDL_FreeSurface(kit_picture);
    if (kit_window) SDL_DestroyWindow(kit_window);
    kit_picture = nullptr;
    kit_window = nullptr;
}

int KitSetHeadless(int on) {
    if (kit_screen.initialised) return -1;
    kit_screen.headless = on ? 1 : 0;
    return 0;
}

int KitIsHeadless() { return kit_screen.headless; }

int KitIsRunning() { return kit_screen.initialised; }

static void reset_present_rect() {
    kit_screen.present_x1 = kit_screen.shown_x1 = 0;
    kit_screen.present_y1 = kit_screen.shown_y1 = 0;
    kit_screen.present_x2 = kit_screen.shown_x2 = kit_screen.width;
    kit_screen.present_y2 = kit_screen.shown_y2 = kit_screen.height;
}

// Waits up to FULL_SCREEN_WAIT_MS for SDL's size of the window and the
// windowing system's to agree; true when they do or only SDL can tell. A
// request to end the game stops the wait: the size no longer matters.
static bool window_size_settles() {
    Uint32 start = SDL_GetTicks();
    for (;;) {
        if (kit_signal_seen) return true;
        int w, h, real_w, real_h;
        SDL_GetWindowSize(kit_window, &w, &h);
        if (!kit_system_window_size(kit_window, &real_w, &real_h)) return true;
        if (w == real_w && h == real_h) return true;
        if (SDL_GetTicks() - start >= FULL_SCREEN_WAIT_MS) return false;
        SDL_Delay(10);
        SDL_PumpEvents();
    }
}

static void place_window() {
    SDL_SetWindowSize(kit_window, kit_screen.width, kit_screen.height);
    SDL_SetWindowPosition(kit_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Full screen is the window manager's to grant. Without one (a bare X
// server) the window keeps its size while SDL takes it for the whole
// display: the picture would be scaled for a screen the window does not
// have, only a corner of it would show and the pointer would be put outside
// it. Such a window becomes a plain one, for the rest of the run.
static void keep_full_screen_or_fall_back() {
    if (window_size_settles()) return;
    kit_screen.full_screen_refused = 1;
    SDL_SetWindowFullscreen(kit_window, 0);
    place_window();
    window_size_settles();
}

static bool wants_full_screen() {
    return !kit_screen.window_mode && !kit_screen.full_screen_refused;
}

static void apply_window_mode() {
    if (!kit_window) return;
    SDL_SetWindowFullscreen(kit_window, wants_full_screen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (wants_full_screen()) keep_full_screen_or_fall_back();
    else place_window();
}

static int open_window() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The window's surface is plain memory, not a texture of a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours are set by KitCatchEndSignals
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail_init("SDL video: ", SDL_GetError());
    if (!kit_driver_allowed(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        // SDL's last resort would run the game unseen.
        kit_describe_missing_display(kit_error, sizeof kit_error);
        SDL_Quit();
        return -1;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (wants_full_screen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    kit_window = SDL_CreateWindow(kit_screen.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kit_screen.width, kit_screen.height, flags);
    // The picture's pixels are 0xAARRGGBB words, always opaque: the top byte is not read.
    if (kit_window)
        kit_picture = SDL_CreateRGBSurfaceWithFormatFrom(kit_back_pixels, KIT_PICTURE_W, KIT_PICTURE_H,
                                                         32, KIT_PICTURE_W * 4, SDL_PIXELFORMAT_RGB888);
    if (!kit_picture || !SDL_GetWindowSurface(kit_window)) {
        fail_init("no window: ", SDL_GetError());
        destroy_window();
        SDL_Quit();
        return -1;
    }
    if (wants_full_screen()) keep_full_screen_or_fall_back();
    SDL_ShowCursor(kit_screen.mouse_visible ? SDL_ENABLE : SDL_DISABLE);
    return 0;
}

int KitInit() {
    if (kit_screen.initialised) return 0;
    kit_quit_seen = 0;
    kit_error[0] = 0;
    kit_screen.full_screen_refused = 0;
    kit_clock_reset();
    kit_images_reset();
    reset_present_rect();
    bool caught_here = !kit_signals_caught;
    KitCatchEndSignals();
    if (!kit_screen.headless && open_window() != 0) {
        if (caught_here) release_signals();
        return -1;
    }
    kit_audio_init(kit_screen.headless);
    kit_input_init(kit_screen.headless);
    kit_text_init();
    kit_screen.initialised = 1;
    if (kit_screen.icon_id) KitApplyWindowIcon();
    return 0;
}

int KitEnd() {
    if (!kit_screen.initialised) {
        release_signals();
        return 0;
    }
    kit_files_close_all();
    KitDeleteAllSounds();
    kit_audio_quit();
    kit_text_quit();
    kit_input_quit();
    kit_images_reset();
    if (!kit_screen.headless) {
        destroy_window();
        SDL_Quit();
    }
    release_signals();
    kit_screen.initialised = 0;
    return 0;
}

int KitProcessMessage() {
    if (!kit_screen.initialised) return -1;
    kit_input_begin_events();
    if (!kit_screen.headless) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) kit_quit_seen = 1;
            kit_input_event(&e);
        }
    }
    if (kit_signal_seen) kit_quit_seen = 1;
    kit_input_apply_script();
    kit_audio_pump();
    return kit_quit_seen ? -1 : 0;
}

// A closed window is looked for in the queue without taking anything from
// it: the next message pump still sees every event in its order. A signal
// counts from KitCatchEndSignals on, before KitInit too.
int KitEndRequested() {
    if (kit_signal_seen) return 1;
    if (!kit_screen.initialised) return 0;
    if (kit_quit_seen) return 1;
    if (!kit_window) return 0;
    SDL_PumpEvents();
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) kit_quit_seen = 1;
    return kit_quit_seen;
}

void KitTestQuit() { kit_quit_seen = 1; }

int ChangeWindowMode(int window) {
    kit_screen.window_mode = window ? 1 : 0;
    return 0;
}

int KitSetScreenMode(int width, int height, int depth, int rate) {
    if (width <= 0 || height <= 0) return -1;
    kit_images_reset();
    kit_text_reset();
    kit_screen.width = width;
    kit_screen.height = height;
    reset_present_rect();
    apply_window_mode();
    return 0;
}

int KitScreenFlip() {
    kit_screen.shown_x1 = kit_screen.present_x1;
    kit_screen.shown_y1 = kit_screen.present_y1;
    kit_screen.shown_x2 = kit_screen.present_x2;
    kit_screen.shown_y2 = kit_screen.present_y2;
    if (!kit_window) return 0;
    // The surface follows the window's size (made anew after a change).
    SDL_Surface* out = SDL_GetWindowSurface(kit_window);
    if (!out) return -1;
    int ow = out->w, oh = out->h;
    SDL_Rect dst;
    dst.x = (int)((int64_t)kit_screen.shown_x1 * ow / kit_screen.width);
    dst.y = (int)((int64_t)kit_screen.shown_y1 * oh / kit_screen.height);
    dst.w = (int)((int64_t)kit_screen.shown_x2 * ow / kit_screen.width) - dst.x;
    dst.h = (int)((int64_t)kit_screen.shown_y2 * oh / kit_screen.height) - dst.y;
    if (dst.x > 0 || dst.y > 0 || dst.w < ow || dst.h < oh) SDL_FillRect(out, nullptr, 0);
    if (dst.w == KIT_PICTURE_W && dst.h == KIT_PICTURE_H)
        SDL_BlitSurface(kit_picture, nullptr, out, &dst);
    else if (out->format->format == SDL_PIXELFORMAT_RGB888 && dst.w > 0 && dst.h > 0)
        SDL_SoftStretchLinear(kit_picture, nullptr, out, &dst);
    else
        SDL_BlitScaled(kit_picture, nullptr, out, &dst);
    SDL_UpdateWindowSurface(kit_window);
    return 0;
}

int KitGetPresentRect(int* x1, int* y1, int* x2, int* y2, int* screen_w, int* screen_h) {
    if (x1) *x1 = kit_screen.present_x1;
    if (y1) *y1 = kit_screen.present_y1;
    if (x2) *x2 = kit_screen.present_x2;
    if (y2) *y2 = kit_screen.present_y2;
    if (screen_w) *screen_w = kit_screen.width;
    if (screen_h) *screen_h = kit_screen.height;
    return 0;
}

int KitGetWindowSize(int* w, int* h) {
    int ww = kit_screen.width, wh = kit_screen.height;
    if (kit_window) SDL_GetWindowSize(kit_window, &ww, &wh);
    if (ww <= 0) ww = kit_screen.width;
    if (wh <= 0) wh = kit_screen.height;
    if (w) *w = ww;
    if (h) *h = wh;
    return 0;
}

// Window point -> screen point (the window shows the whole screen) ->
// picture point through the rectangle the picture was last shown in.
void kit_window_to_picture(int wx, int wy, int* px, int* py) {
    int ww, wh;
    KitGetWindowSize(&ww, &wh);
    int64_t rw = kit_screen.shown_x2 - kit_screen.shown_x1;
    int64_t rh = kit_screen.shown_y2 - kit_screen.shown_y1;
    if (rw <= 0) rw = 1;
    if (rh <= 0) rh = 1;
    // px = (wx * W / ww - x1) * 640 / rw, on the window pixel's centre
    int64_t nx = ((2 * (int64_t)wx + 1) * kit_screen.width - 2 * (int64_t)kit_screen.shown_x1 * ww) *
                 KIT_PICTURE_W;
    int64_t dx = 2 * rw * ww;
    int64_t ny = ((2 * (int64_t)wy + 1) * kit_screen.height - 2 * (int64_t)kit_screen.shown_y1 * wh) *
                 KIT_PICTURE_H;
    int64_t dy = 2 * rh * wh;
    *px = (int)(nx >= 0 ? nx / dx : -((-nx + dx - 1) / dx));
    *py = (int)(ny >= 0 ? ny / dy : -((-ny + dy - 1) / dy));
}

void kit_picture_to_window(int px, int py, int* wx, int* wy) {
    int ww, wh;
    KitGetWindowSize(&ww, &wh);
    int64_t rw = kit_screen.shown_x2 - kit_screen.shown_x1;
    int64_t rh = kit_screen.shown_y2 - kit_screen.shown_y1;
    // the window pixel under the picture pixel's centre
    int64_t nx = ((2 * (int64_t)px + 1) * rw + 2 * (int64_t)kit_screen.shown_x1 * KIT_PICTURE_W) * ww;
    int64_t dx = 2 * (int64_t)KIT_PICTURE_W * kit_screen.width;
    int64_t ny = ((2 * (int64_t)py + 1) * rh + 2 * (int64_t)kit_screen.shown_y1 * KIT_PICTURE_H) * wh;
    int64_t dy = 2 * (int64_t)KIT_PICTURE_H * kit_screen.height;
    *wx = (int)(nx >= 0 ? nx / dx : -((-nx + dx - 1) / dx));
    *wy = (int)(ny >= 0 ? ny / dy : -((-ny + dy - 1) / dy));
}

void* KitGetMainWindow() { return kit_window; }

int KitSetWindowTitle(const char* title) {
    if (!title) return -1;
    strncpy(kit_screen.title, title, sizeof kit_screen.title - 1);
    kit_screen.title[sizeof kit_screen.title - 1] = 0;
    if (kit_window) SDL_SetWindowTitle(kit_window, kit_screen.title);
    return 0;
}

int KitSetWindowIconId(int id) {
    kit_screen.icon_id = id;
    return 0;
}

// The icon is drawn here: a dark shield with a yellow chevron, 32x32.
int KitApplyWindowIcon() {
    if (!kit_window) return 0;
    static uint32_t icon[32 * 32];
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++) {
            int cx = x * 2 - 31, cy = y * 2 - 31;
            int inside = cx * cx / 4 + cy * cy / 4 <= 240 || (y < 16 && x > 3 && x < 28);
            uint32_t c = 0;
            if (inside) {
                c = 0xff2f2f47u;
                int d = y - 10 - (x < 16 ? 15 - x : x - 16) / 2;
                if (d >= 0 && d < 5 && x > 5 && x < 26) c = 0xffffd020u;
                if (y > 22 && y < 26 && x > 11 && x < 20) c = 0xffe05030u;
            }
            icon[y * 32 + x] = c;
        }
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon, 32, 32, 32, 32 * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return -1;
    SDL_SetWindowIcon(kit_window, s);
    SDL_FreeSurface(s);
    return 0;
}

int KitEnableLogFile(int on) { return 0; }

int KitSetMouseVisible(int visible) {
    kit_screen.mouse_visible = visible ? 1 : 0;
    if (kit_window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    return 0;
}

int KitSetMouseMayLeaveWindow(int may_leave) {
    kit_screen.mouse_may_leave = may_leave ? 1 : 0;
    if (kit_window) SDL_SetWindowGrab(kit_window, may_leave ? SDL_FALSE : SDL_TRUE);
    return 0;
}
