// What the display really gives the window: whether SDL's video driver shows
// anything at all, and the window's size as the X server has it (SDL takes a
// window for full screen as soon as it asked, whether or not a window
// manager granted it).
#include <SDL.h>
#include <SDL_syswm.h>

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit_internal.h"

// Whether a comma-separated list of driver names holds this name (any case).
static bool list_names(const char* list, const char* name)
{
    size_t n = strlen(name);
    for (const char* p = list; *p;) {
        const char* end = strchr(p, ',');
        size_t len = end ? (size_t)(end - p) : strlen(p);
        if (len == n && strncasecmp(p, name, n) == 0) return true;
        if (!end) break;
        p = end + 1;
    }
    return false;
}

bool kit_driver_allowed(const char* driver, const char* asked)
{
    if (!driver) return false;
    bool shows_nothing = strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0;
    return !shows_nothing || (asked && list_names(asked, driver));
}

void kit_describe_missing_display(char* out, size_t size)
{
    const char* x = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    if (x && *x)
        snprintf(out, size, "no display to open a window on: cannot reach the X display \"%s\"", x);
    else if (wayland && *wayland)
        snprintf(out, size,
                 "no display to open a window on: cannot reach the Wayland display \"%s\"",
                 wayland);
    else
        snprintf(out, size, "no display to open a window on: DISPLAY is not set");
}

bool kit_system_window_size(void* window, int* w, int* h)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo((SDL_Window*)window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return false;
    *w = a.width;
    *h = a.height;
    return true;
#else
    return false;
#endif
}
