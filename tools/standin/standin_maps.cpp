// Stand-in maps: builds each area's map from its layout text and writes the
// background grid file, the map file and, where the area has one, the easy
// map file (the same layout).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/map.h"
#include "tools/standin/area_layouts.h"
#include "tools/standin/fmf_writer.h"
#include "tools/standin/standin.h"

static constexpr int LAYERS = 5;
static constexpr int BG_W = 16, BG_H = 6;        // background grid: values 0..95
static constexpr int CHIP_GROUND_FILL = 48;
static constexpr int CHIP_SPOTLIGHT = 511;
static constexpr int NO_CELL = -1;

// Map codes of layer 3.
enum {
    CODE_COUNTED_SOLID = 113, CODE_START = 128, CODE_COUNTED = 129,
    CODE_SCROLL_TOP_LEFT = 130, CODE_SCROLL_BOTTOM_RIGHT = 131, CODE_WAVE_RECT = 132,
    CODE_GOAL_RIGHT_EXIT = 144, CODE_GOAL_BOTTOM_RIGHT = 159, CODE_PARAMETER = 160,
    CODE_PARAMETER_SOLID = 176, CODE_PARAMETER_RESERVED = 192, CODE_EVENT_RECT = 196,
    CODE_CULL_RECT = 212, CODE_CULL_ALL_RECT = 228,
};
// Layer-4 wave codes: the wave itself, a wave that raises a map flag, and a
// wave whose objects wait until the player comes near.
enum { WAVE_FLAG_CODE = 8, WAVE_WAITING_CODE = 24 };
// Layer-4 facing codes.
enum { CODE_FACE_RIGHT = 17, CODE_FACE_LEFT = 18 };

struct MapBuild {
    int w, h;
    int ground;                            // surface row at the left edge
    int cells[LAYERS][MAP_MAX_ROWS][MAP_MAX_COLUMNS];  // chips / codes, NO_CELL empty
    bool marker[MAP_MAX_ROWS][MAP_MAX_COLUMNS];        // layer-3 cell holds a marker
    int surface[MAP_MAX_COLUMNS];          // first row of full ground per column
    int top[MAP_MAX_COLUMNS];              // row of the topmost ground tile (slope or surface)
    int rects;                             // spawn-wave rectangles placed
    int event_rects, cull_rects, cull_all_rects;
    bool loop;
    bool face_left;
    std::string error;
};

static MapBuild mb;

static void fail(const std::string &why)
{
    if (mb.error.empty()) mb.error = why;
}

static bool on_map(int c, int r) { return c >= 0 && r >= 0 && c < mb.w && r < mb.h; }

static void set_cell(int layer, int c, int r, int value)
{
    if (on_map(c, r)) mb.cells[layer][r][c] = value;
    else fail("cell off the map");
}

// A tile of terrain: its collision shape and the chip that shows it.
static void set_tile(int c, int r, int shape)
{
    set_cell(3, c, r, shape);
    set_cell(1, c, r, shape);
}

// Slope shapes for one row of rise or fall: ground shapes and one-way ones.
static int slope_length(const std::string &kind)
{
    if (kind == "45") return 1;
    if (kind == "half") return 2;
    if (kind == "quarter") return 4;
    if (kind == "flat") return 0;
    fail("unknown slope kind " + kind);
    return 1;
}

static const int *rise_shapes(int len)
{
    static const int s45[] = {2}, half[] = {4, 5}, quarter[] = {8, 9, 10, 11};
    return len == 1 ? s45 : len == 2 ? half : quarter;
}

static const int *fall_shapes(int len)
{
    static const int s45[] = {3}, half[] = {6, 7}, quarter[] = {12, 13, 14, 15};
    return len == 1 ? s45 : len == 2 ? half : quarter;
}

// Ceiling undersides: descending into the roof on the left, rising out of it
// on the right.
static const int *roof_in_shapes(int len)
{
    static const int s45[] = {18}, half[] = {20, 21}, quarter[] = {24, 25, 26, 27};
    return len == 1 ? s45 : len == 2 ? half : quarter;
}

static const int *roof_out_shapes(int len)
{
    static const int s45[] = {19}, half[] = {22, 23}, quarter[] = {28, 29, 30, 31};
    return len == 1 ? s45 : len == 2 ? half : quarter;
}

// Places a layer-3 marker; when its cell is taken, the next cell down (or
// up, for bottom-right corners) is used.
static void place_marker(int code, int c, int r, int step)
{
    while (on_map(c, r) && mb.marker[r][c]) r += step;
    if (!on_map(c, r)) {
        fail("no room for a marker");
        return;
    }
    mb.cells[3][r][c] = code;
    mb.marker[r][c] = true;
}

struct Words {
    std::string w[12];
    int n;
};

static Words split(const std::string &cmd)
{
    Words ws = {};
    size_t i = 0;
    while (i < cmd.size() && ws.n < 12) {
        while (i < cmd.size() && cmd[i] == ' ') i++;
        size_t j = i;
        while (j < cmd.size() && cmd[j] != ' ') j++;
        if (j > i) ws.w[ws.n++] = cmd.substr(i, j - i);
        i = j;
    }
    return ws;
}

static int num(const Words &ws, int i)
{
    if (i >= ws.n) {
        fail("missing number in '" + ws.w[0] + "'");
        return 0;
    }
    return atoi(ws.w[i].c_str());
}

static std::string word(const Words &ws, int i) { return i < ws.n ? ws.w[i] : std::string(); }

// ---------------------------------------------------------------- ground profile

// Surface changes are applied in column order: each command changes the
// surface from its column on, and rises and falls leave slope tiles.
struct ProfileStep {
    int column;
    int kind;      // 0 rise, 1 fall, 2 drop
    int length;    // slope tiles, or rows for a drop
};

static constexpr int MAX_STEPS = 2 * MAP_MAX_COLUMNS;
static ProfileStep steps[MAX_STEPS];
static int step_count;

static void add_step(int column, int kind, int length)
{
    if (step_count >= MAX_STEPS) {
        fail("too many ground steps");
        return;
    }
    steps[step_count++] = {column, kind, length};
}

// A rise or a fall of one row, or of N rows one after the other.
static void add_slope(const Words &ws, int kind)
{
    int len = slope_length(word(ws, 2));
    int rows = ws.n > 3 ? num(ws, 3) : 1;
    if (rows < 1 || (rows > 1 && len == 0)) fail("bad slope");
    for (int n = 0; n < rows; n++) add_step(num(ws, 1) + n * len, kind, len);
}

static void build_ground()
{
    // sort steps by column (few of them)
    for (int i = 1; i < step_count; i++)
        for (int j = i; j > 0 && steps[j].column < steps[j - 1].column; j--) {
            ProfileStep t = steps[j];
            steps[j] = steps[j - 1];
            steps[j - 1] = t;
        }
    int s = mb.ground, k = 0;
    int slope_left = 0;
    const int *slope = nullptr;
    int slope_row = 0, slope_index = 0;
    for (int c = 0; c < mb.w; c++) {
        while (k < step_count && steps[k].column == c) {
            const ProfileStep &st = steps[k++];
            if (st.kind == 2) {
                s += st.length;
            } else if (st.kind == 0) {
                slope = rise_shapes(st.length), slope_left = st.length, slope_index = 0;
                slope_row = s - 1;
                s -= 1;
            } else {
                slope = fall_shapes(st.length), slope_left = st.length, slope_index = 0;
                slope_row = s;
                s += 1;
            }
        }
        bool has_slope = slope_left > 0;
        if (has_slope) {
            // under a slope the full ground starts below the slope tile
            mb.surface[c] = slope_row + 1;
            mb.top[c] = slope_row;
            set_tile(c, slope_row, slope[slope_index++]);
            slope_left--;
        } else {
            mb.surface[c] = mb.top[c] = s;
        }
        if (mb.top[c] < 3 || mb.surface[c] > mb.h - 3) fail("ground outside the map");
        for (int r = mb.surface[c]; r < mb.h; r++) {
            set_cell(3, c, r, 1);
            set_cell(1, c, r, r == mb.surface[c] && !has_slope ? 1 : CHIP_GROUND_FILL);
        }
    }
}

// ---------------------------------------------------------------- features

static void build_oneway(int c0, int c1, int r, const std::string &kind)
{
    int len = slope_length(kind);
    if (c1 - c0 + 1 < 2 * len) fail("one-way platform too short");
    for (int c = c0; c <= c1; c++) {
        int shape = 33;
        if (c - c0 < len) shape = rise_shapes(len)[c - c0] + 32;
        else if (c1 - c < len) shape = fall_shapes(len)[len - 1 - (c1 - c)] + 32;
        set_tile(c, r, shape);
    }
}

static void build_roof(int c0, int c1, int r, const std::string &kind)
{
    int len = slope_length(kind);
    if (len == 0 || c1 - c0 + 1 < 2 * len) fail("roof too short");
    for (int c = c0; c <= c1; c++) {
        int shape = 1;
        if (c - c0 < len) shape = roof_in_shapes(len)[c - c0];
        else if (c1 - c < len) shape = roof_out_shapes(len)[len - 1 - (c1 - c)];
        set_tile(c, r, shape);
    }
}

static void build_object(const Words &ws)
{
    int c = num(ws, 1), r = num(ws, 2), code = num(ws, 3), wave = num(ws, 4);
    if (code < 0 || code > 255 || wave < 1 || wave > 6) fail("bad object");
    set_cell(2, c, r, code + 1);
    int wave_code = wave;
    bool solid = on_map(c, r) && mb.cells[3][r][c] == 1;
    bool counted = false;
    int param = -1;
    for (int i = 5; i < ws.n; i++) {
        if (ws.w[i] == "counted") counted = true;
        else if (ws.w[i] == "param") param = num(ws, ++i);
        else if (ws.w[i] == "waiting") wave_code = WAVE_WAITING_CODE + wave;
        else if (ws.w[i] == "flag") wave_code = WAVE_FLAG_CODE + wave;
        else fail("unknown object option " + ws.w[i]);
    }
    set_cell(4, c, r, wave_code);
    // One layer-3 code per cell: counted, or a parameter (on a solid cell
    // only 0-3, and not both).
    if (counted && param >= 0) fail("an object cannot be both counted and given a parameter");
    int mark = NO_CELL;
    if (counted) {
        mark = solid ? CODE_COUNTED_SOLID : CODE_COUNTED;
    } else if (param >= 0) {
        if (param > 19 || (solid && param > 3)) fail("object parameter out of range");
        else if (solid) mark = CODE_PARAMETER_SOLID + param;
        else mark = param < 16 ? CODE_PARAMETER + param : CODE_PARAMETER_RESERVED + param - 16;
    }
    if (mark != NO_CELL) {
        set_cell(3, c, r, mark);
        if (on_map(c, r)) mb.marker[r][c] = true;
    }
}

// An enemy standing on the ground at column C: the object command with the
// row taken from the terrain, in draw layer 1 unless "layer L" says.
static void build_enemy(const Words &ws)
{
    int c = num(ws, 1);
    if (c < 0 || c >= mb.w) {
        fail("enemy off the map");
        return;
    }
    Words object = {};
    object.w[0] = "object";
    object.w[1] = ws.w[1];
    object.w[2] = std::to_string(mb.top[c] - 1);
    object.w[4] = ws.w[3];
    object.n = 5;
    int layer = 1;
    for (int i = 4; i < ws.n; i++) {
        if (ws.w[i] == "layer" && i + 1 < ws.n) layer = num(ws, ++i);
        else object.w[object.n++] = ws.w[i];
    }
    if (layer < 0 || layer > 3) fail("bad enemy layer");
    object.w[3] = std::to_string(num(ws, 2) + 64 * layer);
    build_object(object);
}

static void place_rect(int first_code, int c0, int r0, int c1, int r1)
{
    place_marker(first_code, c0, r0, 1);
    place_marker(first_code + 1, c1, r1, -1);
}

// The next of a kind of trigger rectangle (six of each kind at most).
static void add_rect(const char *what, int *count, int first_code, int c0, int r0, int c1, int r1)
{
    if (*count >= TRIGGER_RECTS) {
        fail(std::string("more than six ") + what + " rectangles");
        return;
    }
    if (c1 < c0 || r1 < r0) fail(std::string(what) + " rectangle inside out");
    place_rect(first_code + 2 * *count, c0, r0, c1, r1);
    (*count)++;
}

static void add_wave_rect(int c0, int r0, int c1, int r1)
{
    add_rect("spawn-wave", &mb.rects, CODE_WAVE_RECT, c0, r0, c1, r1);
}

// Terrain taken away: the cells of the box hold no tile and no shape.
static void clear_terrain(int c0, int c1, int r0, int r1)
{
    for (int c = c0; c <= c1; c++)
        for (int r = r0; r <= r1; r++) {
            set_cell(1, c, r, NO_CELL);
            set_cell(3, c, r, NO_CELL);
        }
}

// Terrain drawn without collision: an object of the area writes the
// collision there (a floor that breaks away).
static void draw_terrain(int c0, int c1, int r0, int r1)
{
    for (int c = c0; c <= c1; c++)
        for (int r = r0; r <= r1; r++) {
            set_cell(1, c, r, r == r0 ? 1 : CHIP_GROUND_FILL);
            set_cell(3, c, r, NO_CELL);
        }
}

// Scenery behind the terrain: a band of back chips above the ground, in a
// pattern eight columns wide (so it repeats on maps whose width is a multiple
// of eight), and the ground fill behind the ground.
static void build_scenery()
{
    for (int c = 0; c < mb.w; c++)
        for (int r = 0; r < mb.h; r++) {
            int s = mb.loop ? mb.ground : mb.top[c];
            if (r >= s) mb.cells[0][r][c] = 1;
            else if (r >= s - 6) mb.cells[0][r][c] = 1 + (c % 8) + 8 * (r % 4);
        }
}

static bool known_command(const std::string &w)
{
    static const char *const names[] = {
        "size",  "ground",  "rise",   "fall",  "drop",     "oneway", "roof",  "block",  "solid", "clear",
        "tiles", "cell",    "spot",   "start", "startat",  "facing", "waves", "arena",  "event",
        "cull",  "cullall", "scroll", "goal",  "goalzone", "nogoal", "loop",  "object", "enemy"};
    for (const char *n : names)
        if (w == n) return true;
    return false;
}

static bool build_area(const char *text)
{
    memset(&mb.cells, 0xff, sizeof mb.cells);  // NO_CELL everywhere
    memset(&mb.marker, 0, sizeof mb.marker);
    mb.w = mb.h = 0;
    mb.ground = 0;
    mb.rects = mb.event_rects = mb.cull_rects = mb.cull_all_rects = 0;
    mb.loop = mb.face_left = false;
    mb.error.clear();
    step_count = 0;

    // Split into commands; the size and ground come first, the ground profile
    // is built before the features that stand on it, the markers last.
    std::string all = text;
    Words cmds[64];
    int ncmd = 0;
    size_t i = 0;
    while (i <= all.size() && ncmd < 64) {
        size_t j = all.find(';', i);
        if (j == std::string::npos) j = all.size();
        Words ws = split(all.substr(i, j - i));
        if (ws.n > 0 && !known_command(ws.w[0])) fail("unknown command " + ws.w[0]);
        if (ws.n > 0) cmds[ncmd++] = ws;
        i = j + 1;
    }
    for (int k = 0; k < ncmd; k++) {
        const Words &ws = cmds[k];
        const std::string &w = ws.w[0];
        if (w == "size") mb.w = num(ws, 1), mb.h = num(ws, 2);
        else if (w == "ground") mb.ground = num(ws, 1);
        else if (w == "rise" || w == "fall") add_slope(ws, w == "rise" ? 0 : 1);
        else if (w == "drop") add_step(num(ws, 1), 2, num(ws, 2));
        else if (w == "loop") mb.loop = true;
        else if (w == "facing") mb.face_left = word(ws, 1) == "left";
    }
    if (mb.w < 20 || mb.w > MAP_MAX_COLUMNS || mb.h < 13 || mb.h > MAP_MAX_ROWS)
        fail("bad map size");
    if (!mb.error.empty()) return false;
    build_ground();

    int start_column = -1, start_c = -1, start_r = -1, goal_column = -1;
    bool no_goal = false, goal_box = false;
    int goal[5] = {};       // an explicit goal zone: corners and exit direction
    bool scroll_box = false;
    int scroll[4] = {};
    for (int k = 0; k < ncmd; k++) {
        const Words &ws = cmds[k];
        const std::string &w = ws.w[0];
        if (w == "oneway") build_oneway(num(ws, 1), num(ws, 2), num(ws, 3), word(ws, 4));
        else if (w == "roof") build_roof(num(ws, 1), num(ws, 2), num(ws, 3), word(ws, 4));
        else if (w == "block" || w == "solid") {
            for (int c = num(ws, 1); c <= num(ws, 2); c++)
                for (int r = num(ws, 3); r <= num(ws, 4); r++) {
                    if (w == "block") set_tile(c, r, 1);
                    else set_cell(3, c, r, 1);
                }
        } else if (w == "clear") clear_terrain(num(ws, 1), num(ws, 2), num(ws, 3), num(ws, 4));
        else if (w == "tiles") draw_terrain(num(ws, 1), num(ws, 2), num(ws, 3), num(ws, 4));
        else if (w == "cell") {
            int layer = num(ws, 1);
            if (layer < 0 || layer >= LAYERS) fail("bad cell layer");
            else set_cell(layer, num(ws, 2), num(ws, 3), num(ws, 4));
        } else if (w == "spot") set_cell(1, num(ws, 1), num(ws, 2), CHIP_SPOTLIGHT);
        else if (w == "object") build_object(ws);
        else if (w == "enemy") build_enemy(ws);
        else if (w == "start") start_column = num(ws, 1);
        else if (w == "startat") start_c = num(ws, 1), start_r = num(ws, 2);
        else if (w == "goal") goal_column = num(ws, 1);
        else if (w == "nogoal") no_goal = true;
        else if (w == "goalzone") {
            goal_box = true;
            for (int i = 0; i < 4; i++) goal[i] = num(ws, i + 1);
            goal[4] = ws.n > 5 ? num(ws, 5) : 0;
            if (goal[4] < 0 || goal[4] > 768 || goal[4] % 256) fail("bad goal direction");
        } else if (w == "scroll") {
            scroll_box = true;
            for (int i = 0; i < 4; i++) scroll[i] = num(ws, i + 1);
        }
    }

    // Markers: scroll limits first, then the goal, the rectangles, the start.
    if (scroll_box) {
        place_marker(CODE_SCROLL_TOP_LEFT, scroll[0], scroll[1], 1);
        place_marker(CODE_SCROLL_BOTTOM_RIGHT, scroll[2], scroll[3], -1);
    } else {
        place_marker(CODE_SCROLL_TOP_LEFT, 0, 0, 1);
        place_marker(CODE_SCROLL_BOTTOM_RIGHT, mb.w - 1, mb.h - 1, -1);
    }
    int goals = (goal_column >= 0) + goal_box + no_goal;
    if (goals != 1) {
        fail("one of goal, goalzone or nogoal is needed");
    } else if (goal_column >= 0) {
        place_marker(CODE_GOAL_RIGHT_EXIT, goal_column, 0, 1);
        place_marker(CODE_GOAL_BOTTOM_RIGHT, mb.w - 1, mb.h - 1, -1);
    } else if (goal_box) {
        place_marker(CODE_GOAL_RIGHT_EXIT + goal[4] / 256, goal[0], goal[1], 1);
        place_marker(CODE_GOAL_BOTTOM_RIGHT, goal[2], goal[3], -1);
    }
    for (int k = 0; k < ncmd; k++) {
        const Words &ws = cmds[k];
        const std::string &w = ws.w[0];
        if (w == "waves") {
            for (int n = 1; n < ws.n; n++) {
                int c = num(ws, n);
                add_wave_rect(c, 0, c + 1, mb.h - 1);
            }
        } else if (w == "arena") {
            add_wave_rect(num(ws, 1), num(ws, 2), num(ws, 3), num(ws, 4));
        } else if (w == "event") {
            add_rect("event", &mb.event_rects, CODE_EVENT_RECT, num(ws, 1), num(ws, 2),
                     num(ws, 3), num(ws, 4));
        } else if (w == "cull") {
            add_rect("cull", &mb.cull_rects, CODE_CULL_RECT, num(ws, 1), num(ws, 2), num(ws, 3),
                     num(ws, 4));
        } else if (w == "cullall") {
            add_rect("cull-all", &mb.cull_all_rects, CODE_CULL_ALL_RECT, num(ws, 1), num(ws, 2),
                     num(ws, 3), num(ws, 4));
        }
    }
    if (start_c >= 0) place_marker(CODE_START, start_c, start_r, 1);
    else if (start_column < 0 || start_column >= mb.w) fail("no start");
    else place_marker(CODE_START, start_column, mb.top[start_column] - 2, 1);
    set_cell(4, 0, 0, mb.face_left ? CODE_FACE_LEFT : CODE_FACE_RIGHT);

    build_scenery();
    return mb.error.empty();
}

static uint16_t cells_out[LAYERS * MAP_MAX_ROWS * MAP_MAX_COLUMNS];

static bool write_map_file(const char *path)
{
    size_t k = 0;
    for (int l = 0; l < LAYERS; l++)
        for (int r = 0; r < mb.h; r++)
            for (int c = 0; c < mb.w; c++) {
                int v = mb.cells[l][r][c];
                cells_out[k++] = v == NO_CELL ? FMF_EMPTY_CELL : fmf_chip_value(v);
            }
    return write_fmf(path, (uint32_t)mb.w, (uint32_t)mb.h, LAYERS, cells_out);
}

static bool write_bg_file(const char *path)
{
    uint16_t grid[2 * BG_W * BG_H];
    for (int r = 0; r < BG_H; r++)
        for (int c = 0; c < BG_W; c++) {
            grid[r * BG_W + c] = (uint16_t)(r * BG_W + c);
            grid[BG_W * BG_H + r * BG_W + c] = (uint16_t)((r * BG_W + c + 3) % (BG_W * BG_H));
        }
    return write_fmf(path, BG_W, BG_H, 2, grid);
}

bool standin_write_area_map(const char *data_dir, int16_t area, const char *layout_text)
{
    char folder[1024], path[1100];
    snprintf(folder, sizeof folder, "%s/map/stage%02d", data_dir, area);
    if (!standin_make_folder(folder)) {
        fprintf(stderr, "make_standin_data: cannot make %s\n", folder);
        return false;
    }
    if (!build_area(layout_text)) {
        fprintf(stderr, "make_standin_data: area %d layout: %s\n", area, mb.error.c_str());
        return false;
    }
    bool ok = true;
    const char *names[3] = {"mapbg", "map", "map_e"};
    for (int n = 0; n < 3; n++) {
        if (n == 2 && !area_has_easy_map(area)) continue;
        snprintf(path, sizeof path, "%s/%s.fmf", folder, names[n]);
        bool written = n == 0 ? write_bg_file(path) : write_map_file(path);
        if (!written) {
            fprintf(stderr, "make_standin_data: cannot write %s\n", path);
            ok = false;
        }
    }
    return ok;
}

bool standin_write_maps(const char *data_dir)
{
    bool ok = true;
    for (const AreaLayout &layout : area_layouts)
        ok = standin_write_area_map(data_dir, layout.area, layout.text) && ok;
    return ok;
}
