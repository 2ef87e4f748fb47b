// Stand-in images: walks the game's own image lists (common, standard sets,
// areas, map stages and special map sets) and writes every file they name,
// each sheet at the size its tile cut asks, magenta where transparent. Fonts
// carry real glyphs rendered with the game's TrueType font through the kit
// (images_text.cpp); what the mech stands on or rides is a steel deck where
// its solid box lies (picture_boxes.cpp); everything else is simple shapes
// in distinct colours (images_paint.cpp). The scenes' and screens' own
// pictures follow (images_scenes.cpp).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "front/draw_world.h"
#include "front/images.h"
#include "player/weapons.h"
#include "tools/standin/images_canvas.h"
#include "tools/standin/images_png.h"
#include "tools/standin/picture_boxes.h"
#include "tools/standin/standin.h"

namespace {

struct SheetTile {
    int x, y, w, h, index;
    int cell;   // its place in the sheet, row after row
};

struct SheetJob {
    const char *name = "";   // the path as the image lists name it
    int w = 0, h = 0;
    int style = STYLE_ENEMY;
    int table = 0;
    int stage = 0;
    std::vector<SheetTile> tiles;
};

// Sizes of whole images that no cut fixes: the HUD pieces by their places
// on the panel, the rest by what they show (and the pictures of what the
// mech stands on by their solid boxes, picture_boxes.cpp).
struct WholeSize {
    const char *path;
    int w, h;
};
const WholeSize whole_sizes[] = {
    {"jiki/site", 32, 32},          {"jiki/booster", 64, 64},     {"jiki/direct1", 64, 8},
    {"save_select", 612, 36},       {"weapon/napalmdan", 24, 24}, {"weapon/laser", 64, 32},
    {"weapon/railEff_", 64, 32},    {"effect/boss_death", 256, 256},
    {"effect/yakkyou1", 8, 4},      {"effect/yakkyou2", 8, 4},    {"effect/yakkyou3", 8, 4},
    {"effect/yakkyou4", 8, 4},      {"info/warning", 64, 32},     {"item/life1", 16, 16},
    {"item/life2", 16, 16},         {"item/life3", 16, 16},       {"waku", 640, 80},
    {"waku1_", 640, 80},            {"waku_cursor", 65, 40},      {"bossgeji", 80, 12},
    {"bossgeji_frame", 245, 22},    {"demo/window03", 640, 130},  {"jiki/jiki_weapon/stand", 32, 32},
    {"enemy/center", 16, 16},       {"map/stage%02d/smoke", 256, 256},
};

int style_of(const ImageStep &s)
{
    const char *p = s.path ? s.path : "";
    auto has = [p](const char *word) { return strstr(p, word) != nullptr; };
    switch (s.table) {
    case IT_ENEMY:
        if (has("jiki_weapon/stand")) return STYLE_CRATE;
        if (has("jiki/booster")) return STYLE_BOOSTER;
        return STYLE_ENEMY;
    case IT_PART:
        if (has("laser") || has("beam")) return STYLE_BEAM;
        if (has("jet") || has("dash_eff")) return STYLE_JET;
        return STYLE_PART;
    case IT_BULLET: return STYLE_BULLET;
    case IT_MISSILE: return STYLE_MISSILE;
    case IT_EFFECT: return STYLE_EFFECT;
    case IT_SHOT: return has("exp") ? STYLE_EFFECT : STYLE_SHOT;
    case IT_INFO: return STYLE_INFO;
    case IT_EXTRA: return s.entry == 0 || s.entry == 9 ? STYLE_BEAM : STYLE_LAMP;
    case IT_CURSOR: return STYLE_CURSOR;
    case IT_FONT: case IT_FONT2: case IT_FONT_SMALL: case IT_FONT_SMALL2: case IT_FONT_MINI:
        return STYLE_FONT;
    case IT_PLAYER_BODY: return STYLE_PLAYER_BODY;
    case IT_PLAYER_HEAD: return STYLE_PLAYER_HEAD;
    case IT_PLAYER_JET: case IT_BOOSTER_JET: return STYLE_JET;
    case IT_ARM_WEAPON: return STYLE_GUN;
    case IT_ARM: return STYLE_ARM;
    case IT_PLAYER_LEG: return STYLE_LEG;
    case IT_ITEM_WEAPON: return s.entry < 24 ? STYLE_ITEM : STYLE_LIFE;
    case IT_WEAPON_STATUS: return STYLE_STATUS;
    case IT_WEAPON_LABEL: return STYLE_LABEL;
    case IT_BOSS_GAUGE: return s.entry == 0 ? STYLE_GAUGE : STYLE_GAUGE_FRAME;
    case IT_AIM_SIGHT: return STYLE_SIGHT;
    case IT_BOOSTER: return STYLE_BOOSTER;
    case IT_DIRECT: case IT_LASER_BEAM: case IT_RAIL_TRAIL: return STYLE_BEAM;
    case IT_SAVE_SELECT: case IT_HUD_CURSOR_FRAME: return STYLE_FRAME;
    case IT_HUD_FRAME: return STYLE_PANEL;
    case IT_HUD_FRAME1: return STYLE_PANEL_TOP;
    case IT_TRAPPED_WINDOW: return STYLE_WINDOW;
    case IT_MAP_BACK: return STYLE_MAP_BACK;
    case IT_MAP_FRONT:
        if (s.op == IMAGE_REPLACE) return STYLE_SPOTLIGHT;
        return has("cloud") ? STYLE_CLOUDS : STYLE_MAP_FRONT;
    case IT_FAR_BACKGROUND: return STYLE_FAR;
    case IT_NEAR_BACKGROUND: return has("cloud") ? STYLE_CLOUDS : STYLE_NEAR;
    case IT_SMOKE: return STYLE_SMOKE;
    default: return STYLE_ENEMY;
    }
}

void default_whole_size(const ImageStep &s, int stage, int *w, int *h)
{
    if (picture_box_size(s.path, w, h)) return;
    for (const WholeSize &ws : whole_sizes)
        if (strcmp(ws.path, s.path) == 0) {
            *w = ws.w, *h = ws.h;
            return;
        }
    if (s.op == IMAGE_REPLACE) {   // the spotlight: a strip of six cells or a 3 x 3 block
        bool block = stage == 13 || stage == 25;
        *w = block ? 96 : 32, *h = block ? 96 : 192;
        return;
    }
    int side = s.table == IT_ENEMY ? 96 : s.table == IT_EFFECT ? 64 : s.table == IT_PART ? 64 : 32;
    *w = side, *h = side;
}

std::map<std::string, SheetJob> jobs;

void add_list(const ImageList &list, int stage)
{
    for (int i = 0; i < list.count; i++) {
        const ImageStep &s = list.steps[i];
        if (s.op != IMAGE_TILES && s.op != IMAGE_WHOLE && s.op != IMAGE_REPLACE) continue;
        char path[256];
        image_file_path(path, sizeof path, s.path, stage);
        SheetJob next;
        next.name = s.path;
        next.style = style_of(s);
        next.table = s.table;
        next.stage = strstr(path, "stage42") ? 42 : stage;
        if (s.op == IMAGE_TILES) {
            next.w = s.columns * s.w, next.h = s.rows * s.h;
            for (int k = 0; k < s.columns * s.rows; k++)
                next.tiles.push_back(
                    {k % s.columns * s.w, k / s.columns * s.h, s.w, s.h, s.entry + k, k});
        } else {
            // A sheet whose rectangles are cut out: big enough for all of them.
            for (int j = i + 1; j < list.count; j++) {
                const ImageStep &cut = list.steps[j];
                if (cut.op != IMAGE_CUT || cut.table != s.table || cut.row != s.row ||
                    s.entry != IMAGE_CUT_SOURCE_ENTRY)
                    continue;
                next.w = std::max(next.w, cut.x + cut.w);
                next.h = std::max(next.h, cut.y + cut.h);
                int cell = (int)next.tiles.size();
                next.tiles.push_back({cut.x, cut.y, cut.w, cut.h, cut.entry, cell});
            }
            if (next.tiles.empty()) {
                default_whole_size(s, stage, &next.w, &next.h);
                next.tiles.push_back({0, 0, next.w, next.h, s.entry, 0});
            }
        }
        auto found = jobs.find(path);
        if (found == jobs.end()) {
            jobs.emplace(path, next);
        } else {
            found->second.w = std::max(found->second.w, next.w);
            found->second.h = std::max(found->second.h, next.h);
        }
    }
}

// The map lists come first: a file that an area's objects draw too (area
// 42's town rows cut from its near background, its clouds taken from area
// 37's cloud tiles) is a map picture, painted in the map's style and cut as
// the map cuts it; the first list that names a file decides both.
void collect_all_lists()
{
    for (int stage : {1, 13, 25, 37}) add_list(map_stage_image_list, stage);
    for (int area = 1; area <= LAST_AREA; area++) {
        int32_t stage;
        ImageList list = special_map_image_list(area, &stage);
        add_list(list, stage);
    }
    add_list(common_image_list, 0);
    add_list(standard_shared_image_list, 0);
    for (const ImageList &l : standard_set_image_lists) add_list(l, 0);
    for (int area = 1; area <= LAST_AREA; area++) add_list(area_image_list(area), 0);
}

uint32_t font_colour(int table)
{
    switch (table) {
    case IT_FONT: return rgb(255, 214, 90);       // highlighted
    case IT_FONT_SMALL: return rgb(215, 228, 255);
    default: return rgb(245, 245, 245);
    }
}

// A tile that shows a solid box is a deck; the rest take the sheet's style.
bool paint_decks(Canvas &c, const Tile &t, const SheetJob &job, int cell)
{
    bool deck = false;
    for (int i = 0; i < standin_picture_box_count; i++) {
        if (!picture_box_covers(standin_picture_boxes[i], job.name, cell)) continue;
        paint_deck(c, t, standin_picture_boxes[i]);
        deck = true;
    }
    return deck;
}

void paint_sheet(Canvas &c, const SheetJob &job, uint32_t seed)
{
    for (const SheetTile &st : job.tiles) {
        Tile t{st.x, st.y, st.w, st.h, st.index, (int)job.tiles.size()};
        if (paint_decks(c, t, job, st.cell)) continue;
        if (job.style == STYLE_FONT) {
            char s[2] = {(char)st.index, 0};
            if (st.index >= 17 && st.index < 127 && st.index != ' ')
                paint_text(c, t, s, st.h >= 20 ? 17 : st.h >= 16 ? 14 : 9, font_colour(job.table));
            continue;
        }
        if (job.style == STYLE_LABEL) {
            char s[48];
            snprintf(s, sizeof s, "%s L%d", weapon_names[st.index % 8], st.index / 8 + 1);
            paint_text(c, t, s, 11, rgb(230, 240, 255));
            continue;
        }
        paint_tile(c, t, job.style, seed, job.stage);
    }
}

} // namespace

bool standin_write_images(const char *data_dir)
{
    jobs.clear();
    collect_all_lists();
    text_start();
    bool ok = true;
    for (const auto &entry : jobs) {
        const std::string &path = entry.first;
        const SheetJob &job = entry.second;
        if (job.w <= 0 || job.h <= 0) continue;
        Canvas c{job.w, job.h, std::vector<uint32_t>((size_t)job.w * job.h, STANDIN_CLEAR)};
        paint_sheet(c, job, text_hash(path.c_str()));
        ok = standin_write_canvas(data_dir, path.c_str(), c, false) && ok;
    }
    ok = write_scene_images(data_dir) && ok;
    text_stop();
    return ok;
}
