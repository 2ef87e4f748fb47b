#include "kind_frames/kind_world.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/view.h"
#include "front/image_steps.h"
#include "front/images.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "player/weapons.h"
#include "support/movement_world.h"
#include "support/world.h"
#include "tools/standin/standin.h"

namespace fs = std::filesystem;

namespace {

constexpr int FIELD_COLUMNS = 20;  // 640 px
constexpr int WORLD_ROWS = 16;     // the field's 12.5 rows and the player's floor below
constexpr int PLAYER_FLOOR_ROW = 15;

// The cell rows of a grid: rows of 12 / rows tiles, each ending in its floor.
int cell_tiles_high(const KindFrame& f) { return 12 / f.rows; }

// The boxes of the frame's places: each takes the next span cells of its
// grid row.
std::vector<GoldenBox> place_boxes(const KindFrame& f)
{
    std::vector<GoldenBox> boxes;
    int w = 640 / f.columns, h = cell_tiles_high(f) * MAP_TILE;
    int cell = 0;
    for (const KindPlace& p : f.places) {
        int c = cell % f.columns, r = cell / f.columns;
        int last = c + p.span - 1;
        GoldenBox box;
        box.left = c * w;
        box.right = last >= f.columns - 1 ? 639 : (last + 1) * w - 1;
        box.top = r * h;
        box.bottom = r == f.rows - 1 ? 399 : (r + 1) * h - 1;
        static const char* const pools[] = {"object", "bullet", "missile", "effect"};
        char name[160];
        snprintf(name, sizeof name, "cell %d (x %d-%d, y %d-%d): %s kind %d, %s", cell, box.left,
                 box.right, box.top, box.bottom, pools[p.pool], p.kind, p.what);
        box.name = name;
        boxes.push_back(box);
        cell += p.span;
        EXPECT_LE(c + p.span, f.columns) << f.name << ": " << name << " does not fit its row";
    }
    EXPECT_LE(cell, f.columns * f.rows) << f.name << ": more places than cells";
    return boxes;
}

// The world of the frame: an empty map (no spawn cells, no trigger or goal
// rectangles) with the grid's floors and roofs, the area's settings, tables
// and pictures as the area loader sets and loads them, the player on its
// floor, the view fixed on the field.
void build_world(const KindFrame& f)
{
    release_area_images();
    release_standard_images();
    int first = f.origin_x / MAP_TILE, end = first + FIELD_COLUMNS;
    int top = f.origin_y / MAP_TILE, bottom = top + WORLD_ROWS;
    reset_world((int16_t)end, (int16_t)bottom);
    reset_movement_world(end, bottom);
    goal_zone_left = goal_zone_top = goal_zone_right = goal_zone_bottom = -1;
    scroll_limit_left = scroll_target_left = f.origin_x;
    scroll_limit_top = f.origin_y;
    scroll_limit_right = scroll_target_right = f.origin_x + FIELD_WIDTH;
    scroll_limit_bottom = f.origin_y + FIELD_HEIGHT;

    area_number = f.area;
    set_area_view_settings(f.area);  // the layer splits and draw order of the area
    standard_set = -1;               // as the title leaves it: nothing of a set loaded
    load_standard_images(f.area);
    load_area_images(f.area);

    int h = cell_tiles_high(f);
    fill_row(top, first, end - 1, 1);
    for (int r = 1; r <= f.rows; r++) fill_row(top + r * h, first, end - 1, 1);
    fill_row(top + PLAYER_FLOOR_ROW, first, end - 1, 1);
    place_player(f.origin_x + f.player_x, stand_y_on_row(top + f.player_row), 0);
    view_offset_x = -f.origin_x;
    view_offset_y = -f.origin_y;
    cursor_x = 636;
    cursor_y = 440;
    current_weapon = WEAPON_HANDGUN;
}

void place(const KindFrame& f, const KindPlace& p, const GoldenBox& box)
{
    int column = (f.origin_x + (box.left + box.right + 1) / 2 + p.dx) / MAP_TILE;
    double x = column * MAP_TILE + 16.0;
    double y = (box.top + box.bottom + 1) / 2;
    int row = (int)y / MAP_TILE;
    if (p.pool == KIND_OBJECT && p.style == STAND) row = (box.bottom + 1) / MAP_TILE - 1;
    if (p.pool == KIND_OBJECT && p.style == HANG) row = box.top / MAP_TILE + 1;
    if (p.pool == KIND_OBJECT && p.style != FLOAT) y = row * MAP_TILE + 16.0;
    y += f.origin_y + p.dy;
    row = (int)y / MAP_TILE;
    switch (p.pool) {
    case KIND_OBJECT:
        spawn_object(p.kind + SPAWN_CODES_PER_LAYER * p.layer, 0, column, row, 0, 0, 0, p.param,
                     p.style == HANG ? 1 : 0, 0, 0, 0, x, y);
        break;
    case KIND_BULLET:
        spawn_bullet(p.kind, (int16_t)OBJECT_LAYER_FIRST[1], 1, 1, 0, 0, x, y, 0.0, p.param, -1.0);
        break;
    case KIND_MISSILE: spawn_missile(p.kind, 0, x, y, p.param); break;
    case KIND_EFFECT: spawn_effect(p.kind, 1, x, y, 0.0, p.param, 0, 1.0); break;
    }
}

// The set or area whose rows hold a kind's pictures, -1 for the common rows.
int16_t selector_of(int16_t table, int32_t kind)
{
    return group_holds_row(AREA_GROUP, table, kind)  ? area_number
           : group_holds_row(SET_GROUP, table, kind) ? standard_set
                                                     : -1;
}

bool on_field(double x, double y, int16_t parallax = 1)
{
    return !is_off_screen(parallax, x, y, 0.0);
}

// The kinds whose records hold a picture on the field.
std::set<ShownKind> shown_kinds()
{
    std::set<ShownKind> shown;
    for (const ObjectRecord& o : object_pool)
        if (o.state >= STATE_ACTIVE && on_field(o.x, o.y + o.body_dy, o.parallax) &&
            image_at(IT_ENEMY, o.kind, o.frame) > 0)
            shown.insert({IT_ENEMY, selector_of(IT_ENEMY, o.kind), (int16_t)o.kind});
    for (const PartRecord& p : part_pool)
        if (p.state >= STATE_ACTIVE && p.placed && p.owner &&
            on_field(p.x, p.y, p.owner->parallax) && image_at(IT_PART, p.kind, p.image) > 0)
            shown.insert({IT_PART, selector_of(IT_PART, p.kind), (int16_t)p.kind});
    // A bullet shows its body, its muzzle flash while young, or the end glow
    // of its beam.
    for (const EnemyBulletRecord& b : enemy_bullet_pool) {
        int32_t picture = image_at(IT_BULLET, b.kind, b.frame);
        if (b.age < 4) picture |= image_at(IT_BULLET, b.kind, b.age);
        if (b.beam_x > NO_BEAM) picture |= image_at(IT_BULLET, b.kind, 8);
        if (b.state >= STATE_ACTIVE && on_field(b.x, b.y) && picture > 0)
            shown.insert({IT_BULLET, selector_of(IT_BULLET, b.kind), (int16_t)b.kind});
    }
    for (const EnemyMissileRecord& m : enemy_missile_pool)
        if (m.state >= STATE_ACTIVE && on_field(m.x, m.y) && image_at(IT_MISSILE, m.kind, m.frame) > 0)
            shown.insert({IT_MISSILE, selector_of(IT_MISSILE, m.kind), (int16_t)m.kind});
    // The chasing wall is drawn from its kind's pictures: its head on the
    // kill line and its edge 96 px behind it, rising from below (direction
    // 256) or else advancing from the left. Area 24's wall is of the second
    // sort with no kill line x (-1): its head and edge stand at the left edge.
    if (chasing_wall_kind >= 0) {
        bool rising = chasing_wall_direction == 256;
        double head = rising ? kill_line_y + view_offset_y : kill_line_x + view_offset_x;
        double edge = rising ? head - 96.0 : head + 96.0;
        double side = rising ? FIELD_HEIGHT : FIELD_WIDTH;
        if ((head >= 0.0 && head < side) || (edge >= 0.0 && edge < side))
            shown.insert({IT_ENEMY, area_number, chasing_wall_kind});
    }
    for (const EffectRecord& e : effect_pool)
        if (e.state == 2 && on_field(e.x, e.y) && image_at(IT_EFFECT, e.kind, e.frame) > 0)
            shown.insert({IT_EFFECT, selector_of(IT_EFFECT, e.kind), (int16_t)e.kind});
    return shown;
}

}  // namespace

void start_kind_world()
{
    static bool started = false;
    if (started) return;
    started = true;
    build_trig_tables();
    KitSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    static fs::path home = fs::current_path();
    static fs::path root = fs::temp_directory_path() / ("kind_frames_" + std::to_string(getpid()));
    fs::remove_all(root);
    ASSERT_TRUE(standin_make_folder((root / "data").c_str()));
    ASSERT_TRUE(standin_write_images((root / "data").c_str()));
    fs::current_path(root);
    load_common_images();
    atexit([] {
        std::error_code ignored;
        fs::current_path(home, ignored);
        fs::remove_all(root, ignored);
    });
}

// Builds the frame's world, places its kinds in their cells, runs its frames
// of play and takes the picture, in this process.
static TakenKindFrame run_kind_frame(const KindFrame& f, const std::vector<GoldenBox>& cells)
{
    TakenKindFrame taken;
    build_world(f);
    for (size_t i = 0; i < f.places.size(); i++) place(f, f.places[i], cells[i]);
    for (int i = 0; i < f.frames; i++) {
        if (f.moment && i == f.moment_frame) f.moment();
        // The last frame draws each record as the frame before it left it.
        if (i == f.frames - 1) taken.shown = shown_kinds();
        frame_counter += 1;
        KitSetDrawScreen(KIT_SCREEN_BACK);
        KitSetDrawArea(0, 0, GOLDEN_WIDTH, GOLDEN_HEIGHT);
        KitSetBlendMode(KIT_BLEND_NONE, 0);
        KitSetDrawBright(255, 255, 255);
        KitClearDrawScreen();
        KitSetDrawArea(0, 0, FIELD_WIDTH, FIELD_HEIGHT);
        frame_driver();
    }
    taken.pixels = golden_back_buffer();
    return taken;
}

static bool write_all(int fd, const void* data, size_t size)
{
    const char* p = (const char*)data;
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n, size -= (size_t)n;
    }
    return true;
}

static bool read_all(int fd, void* data, size_t size)
{
    char* p = (char*)data;
    while (size > 0) {
        ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n, size -= (size_t)n;
    }
    return true;
}

// Each frame runs in a child process that starts from the state the world
// was started in, so that no frame sees what another left behind (the
// pools, the area's and the bosses' globals), whatever frames run before it.
TakenKindFrame take_kind_frame(const KindFrame& f)
{
    TakenKindFrame taken;
    taken.cells = place_boxes(f);
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe for frame " << f.name;
        return taken;
    }
    fflush(stdout);
    fflush(stderr);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        TakenKindFrame t = run_kind_frame(f, taken.cells);
        uint32_t shown = (uint32_t)t.shown.size();
        bool ok = write_all(fds[1], t.pixels.data(), t.pixels.size() * sizeof(uint32_t)) &&
                  write_all(fds[1], &shown, sizeof shown);
        for (const ShownKind& k : t.shown) ok = ok && write_all(fds[1], &k, sizeof k);
        fflush(stdout);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    taken.pixels.resize((size_t)GOLDEN_WIDTH * GOLDEN_HEIGHT);
    uint32_t shown = 0;
    bool ok = child > 0 &&
              read_all(fds[0], taken.pixels.data(), taken.pixels.size() * sizeof(uint32_t)) &&
              read_all(fds[0], &shown, sizeof shown);
    for (uint32_t i = 0; ok && i < shown; i++) {
        ShownKind k;
        ok = read_all(fds[0], &k, sizeof k);
        if (ok) taken.shown.insert(k);
    }
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    EXPECT_TRUE(ok && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "frame " << f.name << " did not run to its end (see the output above)";
    return taken;
}
