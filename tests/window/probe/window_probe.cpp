// The window test's eyes and hand on the X display.
//
//   window_probe CHECK FILE.xwd   exit 0 when the picture shows the scene CHECK:
//                                 logo, title (main menu), difficulty, story or field
//   window_probe sight FILE.xwd   prints "X Y", where the aim's sight is drawn in the
//                                 play field (the centre of its pixels); exit 1 when
//                                 it is not there
//   window_probe png FILE.xwd OUT.png   the picture as a PNG, to look at after a failure
//   window_probe close WINDOW_ID  asks the window to close, as a window manager's
//                                 close button does (WM_DELETE_WINDOW)
//
// The checks read the picture as the game draws it at 640 x 480. Every check
// prints what it measured, so a failing run says which part was missing.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

struct Picture {
    int32_t w, h;
    std::vector<uint32_t> rgb;   // 0x00rrggbb, row by row
};

struct Rgb {
    int32_t r, g, b;
};

static Rgb pixel(const Picture& p, int32_t x, int32_t y)
{
    uint32_t c = p.rgb[(size_t)y * p.w + x];
    return {(int32_t)(c >> 16 & 255), (int32_t)(c >> 8 & 255), (int32_t)(c & 255)};
}

// ---------------------------------------------------------------- XWD reading

static uint32_t be32(const uint8_t* p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// The value of a colour mask's field, scaled to 0..255.
static int32_t mask_value(uint32_t v, uint32_t mask)
{
    if (!mask) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) shift++;
    uint32_t top = mask >> shift;
    return (int32_t)(((v & mask) >> shift) * 255 / top);
}

// Z-pixmap XWD files of 24 or 32 bits per pixel, as xwd writes a TrueColor or
// DirectColor window.
static bool read_xwd(const char* path, Picture* out)
{
    FILE* f = fopen(path, "rb");
    if (!f) {
        fprintf(stderr, "window_probe: cannot open %s\n", path);
        return false;
    }
    std::vector<uint8_t> d;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) d.insert(d.end(), buf, buf + n);
    fclose(f);
    if (d.size() < 100) {
        fprintf(stderr, "window_probe: %s is not an XWD file\n", path);
        return false;
    }
    uint32_t h[25];
    for (int i = 0; i < 25; i++) h[i] = be32(&d[(size_t)i * 4]);
    uint32_t header_size = h[0], format = h[2], width = h[4], height = h[5];
    uint32_t byte_order = h[7], bpp = h[11], bytes_per_line = h[12];
    uint32_t red = h[14], green = h[15], blue = h[16], ncolors = h[19];
    if (h[1] != 7 || format != 2 || (bpp != 32 && bpp != 24) || width == 0 || height == 0 ||
        width > 8192 || height > 8192) {
        fprintf(stderr, "window_probe: %s: unsupported XWD (version %u format %u bpp %u)\n",
                path, h[1], format, bpp);
        return false;
    }
    uint64_t start = (uint64_t)header_size + (uint64_t)ncolors * 12;
    if (start + (uint64_t)bytes_per_line * height > d.size() ||
        (uint64_t)bytes_per_line * 8 < (uint64_t)width * bpp) {
        fprintf(stderr, "window_probe: %s is cut short\n", path);
        return false;
    }
    out->w = (int32_t)width;
    out->h = (int32_t)height;
    out->rgb.assign((size_t)width * height, 0);
    uint32_t step = bpp / 8;
    for (uint32_t y = 0; y < height; y++) {
        const uint8_t* row = &d[start + (size_t)y * bytes_per_line];
        for (uint32_t x = 0; x < width; x++) {
            const uint8_t* p = row + (size_t)x * step;
            uint32_t v = 0;
            for (uint32_t k = 0; k < step; k++)
                v |= (uint32_t)(byte_order == 0 ? p[k] : p[step - 1 - k]) << (8 * k);
            out->rgb[(size_t)y * width + x] = (uint32_t)mask_value(v, red) << 16 |
                                              (uint32_t)mask_value(v, green) << 8 |
                                              (uint32_t)mask_value(v, blue);
        }
    }
    return true;
}

// ---------------------------------------------------------------- measures

struct Box {
    int32_t x1, y1, x2, y2;   // x2, y2 excluded
};

static bool is_white(Rgb c) { return c.r >= 200 && c.g >= 200 && c.b >= 200; }
static bool is_black(Rgb c) { return c.r < 16 && c.g < 16 && c.b < 16; }

static int32_t count_in(const Picture& p, Box b, bool (*test)(Rgb))
{
    int32_t n = 0;
    for (int32_t y = b.y1; y < b.y2; y++)
        for (int32_t x = b.x1; x < b.x2; x++)
            if (test(pixel(p, x, y))) n++;
    return n;
}

// Distinct colours in a box, counted up to a limit.
static int32_t colours_in(const Picture& p, Box b, int32_t limit)
{
    std::vector<uint32_t> seen;
    for (int32_t y = b.y1; y < b.y2; y++) {
        for (int32_t x = b.x1; x < b.x2; x++) {
            uint32_t c = p.rgb[(size_t)y * p.w + x];
            bool known = false;
            for (uint32_t s : seen) known = known || s == c;
            if (!known) {
                seen.push_back(c);
                if ((int32_t)seen.size() >= limit) return limit;
            }
        }
    }
    return (int32_t)seen.size();
}

static int32_t area_of(Box b) { return (b.x2 - b.x1) * (b.y2 - b.y1); }

// Prints one measure against its limit; gives ok.
static bool expect(bool ok, const char* what, int32_t measured, int32_t limit)
{
    printf("  %-48s %7d  (limit %d) %s\n", what, measured, limit, ok ? "ok" : "FAILED");
    return ok;
}

static bool check_size(const Picture& p)
{
    if (p.w == 640 && p.h == 480) return true;
    printf("  picture is %dx%d, not the 640x480 window\n", p.w, p.h);
    return false;
}

// White text pixels on menu line i (x 96, y 300 + 32 i).
static int32_t menu_line_white(const Picture& p, int32_t i)
{
    Box line = {96, 300 + 32 * i, 96 + 160, 300 + 32 * i + 18};
    int32_t white = count_in(p, line, is_white);
    printf("  menu line %d white pixels %d\n", i, white);
    return white;
}

// The title's menus: the backdrop is drawn (the picture is not mostly black)
// and the menu lines carry white glyphs. The lit line is drawn in another
// colour, so the lines after the first must hold white text: three for the
// main menu (NEW GAME, LOAD, CONFIG, QUIT), four for the difficulty menu,
// whose fifth line (RETURN) the main menu does not have.
static bool check_menu(const Picture& p, int32_t lines)
{
    if (!check_size(p)) return false;
    bool ok = true;
    Box whole = {0, 0, 640, 480};
    int32_t lit = area_of(whole) - count_in(p, whole, is_black);
    ok &= expect(lit > area_of(whole) / 4, "non-black pixels in the picture", lit,
                 area_of(whole) / 4);
    int32_t with_text = 0;
    for (int32_t i = 1; i < lines; i++)
        if (menu_line_white(p, i) >= 40) with_text++;
    ok &= expect(with_text == lines - 1, "menu lines after the lit one with white text",
                 with_text, lines - 1);
    int32_t below = menu_line_white(p, lines);
    ok &= expect(below < 40, "white pixels on the line below the menu", below, 40);
    return ok;
}

// The logo: its plate (320 x 120, centred) shows on a black screen.
static bool check_logo(const Picture& p)
{
    if (!check_size(p)) return false;
    bool ok = true;
    Box plate = {160, 180, 480, 300};
    int32_t shown = area_of(plate) - count_in(p, plate, is_black);
    ok &= expect(shown > area_of(plate) / 3, "non-black pixels on the logo plate", shown,
                 area_of(plate) / 3);
    Box above = {0, 0, 640, 170};
    int32_t black = count_in(p, above, is_black);
    ok &= expect(black > area_of(above) * 98 / 100, "black pixels above the logo", black,
                 area_of(above) * 98 / 100);
    return ok;
}

// The story: a backdrop under the text window, and the first line of white
// text at x 45, y 60 being revealed; no menu below.
static bool check_story(const Picture& p)
{
    if (!check_size(p)) return false;
    bool ok = true;
    Box whole = {0, 0, 640, 480};
    int32_t lit = area_of(whole) - count_in(p, whole, is_black);
    ok &= expect(lit > area_of(whole) / 4, "non-black pixels in the picture", lit,
                 area_of(whole) / 4);
    Box first_line = {45, 60, 600, 78};
    int32_t text = count_in(p, first_line, is_white);
    ok &= expect(text >= 20, "white text pixels on the first story line", text, 20);
    int32_t menu = 0;
    for (int32_t i = 1; i < 4; i++) menu += menu_line_white(p, i);
    ok &= expect(menu < 40, "white pixels where the menu lines were", menu, 40);
    return ok;
}

// The play field: the status panel fills the bottom 80 rows with its own
// colours and white text, the score line's white text runs along the top,
// and the field between (sky, backdrop) is drawn, not black. During a
// scripted scene (the opening of the first area) black bars cover the panel
// and the score line instead, and the field between them is drawn.
static bool check_field(const Picture& p)
{
    if (!check_size(p)) return false;
    bool ok = true;
    Box panel = {0, 400, 640, 480};
    Box top_bar = {0, 0, 640, 36};
    bool scripted = count_in(p, panel, is_black) == area_of(panel) &&
                    count_in(p, top_bar, is_black) == area_of(top_bar);
    if (scripted) {
        printf("  black bars of a scripted scene over the panel and the score line\n");
    } else {
        int32_t panel_drawn = area_of(panel) - count_in(p, panel, is_black);
        ok &= expect(panel_drawn > area_of(panel) / 2, "non-black pixels in the status panel",
                     panel_drawn, area_of(panel) / 2);
        int32_t panel_colours = colours_in(p, panel, 8);
        ok &= expect(panel_colours >= 4, "colours in the status panel", panel_colours, 4);
        int32_t panel_text = count_in(p, panel, is_white);
        ok &= expect(panel_text > 50, "white text pixels in the status panel", panel_text, 50);
        Box score_line = {0, 0, 640, 20};
        int32_t score_text = count_in(p, score_line, is_white);
        ok &= expect(score_text > 150, "white text pixels in the score line", score_text, 150);
    }
    Box sky = {0, 36, 640, 200};
    int32_t sky_drawn = area_of(sky) - count_in(p, sky, is_black);
    ok &= expect(sky_drawn > area_of(sky) * 3 / 4, "non-black pixels in the upper field",
                 sky_drawn, area_of(sky) * 3 / 4);
    return ok;
}

// The aim's sight: the stand-in draws it as a ring with four spokes in one
// green that nothing else in the play field has.
static bool is_sight(Rgb c) { return c.r == 120 && c.g == 255 && c.b == 120; }

static int find_sight(const Picture& p)
{
    if (!check_size(p)) return 1;
    int64_t sx = 0, sy = 0, n = 0;
    for (int32_t y = 0; y < 400; y++) {
        for (int32_t x = 0; x < 640; x++) {
            if (!is_sight(pixel(p, x, y))) continue;
            sx += x;
            sy += y;
            n++;
        }
    }
    if (n < 30) {
        fprintf(stderr, "window_probe: no sight in the play field (%lld pixels of its green)\n",
                (long long)n);
        return 1;
    }
    printf("%lld %lld\n", (long long)((sx + n / 2) / n), (long long)((sy + n / 2) / n));
    return 0;
}

// ---------------------------------------------------------------- PNG writing

static bool write_png(const Picture& p, const char* path)
{
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)p.w, (png_uint_32)p.h, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row((size_t)p.w * 3);
    for (int32_t y = 0; y < p.h; y++) {
        for (int32_t x = 0; x < p.w; x++) {
            Rgb c = pixel(p, x, y);
            row[(size_t)x * 3] = (uint8_t)c.r;
            row[(size_t)x * 3 + 1] = (uint8_t)c.g;
            row[(size_t)x * 3 + 2] = (uint8_t)c.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fclose(f) == 0;
}

// ---------------------------------------------------------------- closing

static int close_window(const char* id_text)
{
    char* end = nullptr;
    unsigned long id = strtoul(id_text, &end, 0);
    if (!end || *end || id == 0) {
        fprintf(stderr, "window_probe: bad window id %s\n", id_text);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        fprintf(stderr, "window_probe: cannot open the display\n");
        return 2;
    }
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = (Window)id;
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(dpy, (Window)id, False, NoEventMask, &e);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return sent ? 0 : 1;
}

// ---------------------------------------------------------------- entry

int main(int argc, char** argv)
{
    static const struct {
        const char* name;
        bool (*check)(const Picture&);
    } checks[] = {
        {"logo", check_logo},
        {"title", [](const Picture& p) { return check_menu(p, 4); }},
        {"difficulty", [](const Picture& p) { return check_menu(p, 5); }},
        {"story", check_story},
        {"field", check_field},
    };
    for (const auto& c : checks) {
        if (argc != 3 || strcmp(argv[1], c.name) != 0) continue;
        Picture p;
        if (!read_xwd(argv[2], &p)) return 2;
        printf("%s check of %s:\n", c.name, argv[2]);
        return c.check(p) ? 0 : 1;
    }
    if (argc == 3 && !strcmp(argv[1], "sight")) {
        Picture p;
        if (!read_xwd(argv[2], &p)) return 2;
        return find_sight(p);
    }
    if (argc == 4 && !strcmp(argv[1], "png")) {
        Picture p;
        if (!read_xwd(argv[2], &p)) return 2;
        return write_png(p, argv[3]) ? 0 : 1;
    }
    if (argc == 3 && !strcmp(argv[1], "close")) return close_window(argv[2]);
    fprintf(stderr,
            "usage: window_probe logo|title|difficulty|story|field FILE.xwd\n"
            "       window_probe sight FILE.xwd\n"
            "       window_probe png FILE.xwd OUT.png\n"
            "       window_probe close WINDOW_ID\n");
    return 2;
}
