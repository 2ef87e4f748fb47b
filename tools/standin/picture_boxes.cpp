// The stand-in picture box table and the deck painter (see picture_boxes.h).
#include "tools/standin/picture_boxes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tools/standin/images_canvas.h"

// One row per solid box a picture shows. A whole picture is made at the
// size its boxes need; a sheet cut into tiles keeps the tile size the game
// cuts, and the deck is painted where the box falls in each tile.
const PictureBox standin_picture_boxes[] = {
    // path                      half_w  up  down   dx   dy  tiles
    // The carriers' lift platform (part 24 of areas 1, 12, 13, 24 and 36),
    // hung 96 px above the floor of the unseen lift controller as in area 1
    // (the other areas hang it 3 or 5 px higher).
    {"enemy/stage01/lift",          196, 16,  12,   0, 112, 0, 0},
    {"enemy/stage04/elv",           192, 32,  32,   0,   0, 0, 0},  // areas 4, 9 elevator (24)
    {"enemy/stage05/elv",            48, 16,  12,   0,   0, 0, 0},  // area 5 lift, area 10 elevator
    {"enemy/stage05/lift",           48, 16,  12,   0,   0, 0, 0},  // area 10 moving lift (24)
    {"enemy/stage05/tenjo",          64, 16,  16,   0,   0, 0, 0},  // area 5 ceiling block (27)
    {"enemy/stage08/asiba",          48, 80,  96,   0,   0, 0, 0},  // area 8 scaffold (27)
    {"enemy/stage08/asiba2",         48, 80,  96,   0,   0, 0, 0},  // area 8 bursting scaffold
    // Area 17 bridge (kind 25): its halves (part 29) draw it, each hinged at
    // one end of it (tiles 0-1 the left half, 2-3 the right).
    {"enemy/stage17/bridge",         96, 16,  16,  96,  16, 0, 2},
    {"enemy/stage17/bridge",         96, 16,  16, -96,  16, 2, 2},
    {"enemy/stage18/asiba",          48, 16,  12,   0,   0, 0, 0},  // area 18, 20 platforms (24)
    {"enemy/stage19/train",          96, 16,  12,   0,   0, 0, 0},  // area 18 train car (25)
    {"enemy/stage19/train4",         96, 16,  12,   0,   0, 0, 0},  // area 18 train car, variant 1
    // Area 37 near carrier (kind 24): the deck is its box and the row of
    // solid cells the map lays over it, 16 px higher (area 25's launching
    // carrier lifts the mech to 5 px over that).
    {"enemy/stage25/bokan",         224, 48,  32,   0,   0, 0, 0},
    {"enemy/stage26/hatch",          88, 15,   2,   0,   0, 0, 0},  // area 26 hatch (25)
    {"enemy/stage28/agano",         176, 48,  48,   0,   0, 0, 0},  // area 28 burning ship (24)
    {"enemy/stage29/hikouki",        96, 16,  16,   0,   0, 0, 0},  // aircraft of areas 27, 29, 30
    {"enemy/stage31/press_bou",       8, 88,  88,   0,   0, 0, 0},  // area 31 press pole (28)
    {"enemy/stage31/press",          96,  8,   8,   0,   0, 0, 0},  // area 31 press head (28)
    {"enemy/stage33/press_bou",       8, 88,  88,   0,   0, 0, 0},  // area 33 press pole (28)
    {"enemy/stage33/press",          96,  8,   8,   0,   0, 0, 0},  // area 33 press head (28)
    {"enemy/stage32/asiba",          80, 16,  12,   0,   0, 0, 0},  // area 32 sinking platform
    {"enemy/stage34/asiba",          48, 80,  96,   0,   0, 0, 0},  // area 34 falling scaffold
    {"enemy/stage34/asiba2",         48, 80,  96,   0,   0, 0, 0},  // (27), both variants
    // Area 40 inclined elevator (kind 24) and the six blocks hanging under
    // it, which have no picture of their own.
    {"enemy/stage40/elv",           192, 16,  16,   0,   0, 0, 0},
    {"enemy/stage40/elv",            16, 16,  16, 128,  32, 0, 0},
    {"enemy/stage40/elv",            16, 16,  16,  96,  64, 0, 0},
    {"enemy/stage40/elv",            16, 16,  16,  64,  96, 0, 0},
    {"enemy/stage40/elv",            16, 16,  16,  32, 128, 0, 0},
    {"enemy/stage40/elv",            16, 16,  16,   0, 160, 0, 0},
    {"enemy/stage40/elv",            16, 16,  16, -32, 192, 0, 0},
    {"enemy/stage40/chikei",        128, 60,  64,   0,   0, 0, 0},  // area 40 terrain block (29)
    {"enemy/stage41/elv",            64, 16,  12,   0,   0, 0, 0},  // area 41 elevator (24)
    {"enemy/stage42/lift",          192, 48,  48,   0,   0, 0, 0},  // area 42 lift (34)
    {"enemy/stage42/liftopen",       96, 32, 640,   0,   0, 0, 0},  // area 42 lift doors (34)
    {"enemy/stage42/chikei1",       416, 32,  32,   0,   0, 0, 0},  // area 42 platform (30),
                                                                    // whole and broken
    // The gate of every stage (kind 12; area 40's 26, area 42's 28, area 26's 27).
    {"enemy/standard1/gate",         16, 48,  48,   0,   0, 0, 0},
    {"enemy/standard2/gate",         16, 48,  48,   0,   0, 0, 0},
    {"enemy/standard3/gate",         16, 48,  48,   0,   0, 0, 0},
    {"enemy/standard3/gate_aga",     16, 48,  48,   0,   0, 0, 0},
    {"enemy/standard4/gate",         16, 48,  48,   0,   0, 0, 0},
};
const int standin_picture_box_count =
    (int)(sizeof standin_picture_boxes / sizeof standin_picture_boxes[0]);

bool picture_box_covers(const PictureBox &box, const char *path, int tile)
{
    if (strcmp(box.path, path) != 0) return false;
    return box.tiles == 0 || (tile >= box.first_tile && tile < box.first_tile + box.tiles);
}

bool picture_box_size(const char *path, int *w, int *h)
{
    int half_w = 0, half_h = 0;
    bool found = false;
    for (int i = 0; i < standin_picture_box_count; i++) {
        const PictureBox &b = standin_picture_boxes[i];
        if (strcmp(b.path, path) != 0) continue;
        found = true;
        half_w = std::max({half_w, std::abs(b.dx - b.half_w), std::abs(b.dx + b.half_w)});
        half_h = std::max({half_h, std::abs(b.dy - b.up), std::abs(b.dy + b.down)});
    }
    *w = 2 * half_w, *h = 2 * half_h;
    return found;
}

// A line two pixels wide from (x0, y0) to (x1, y1).
static void girder_line(Canvas &c, const Tile &t, int x0, int y0, int x1, int y1,
                        uint32_t colour)
{
    int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int k = 0; k <= steps; k++) {
        int x = steps ? x0 + (x1 - x0) * k / steps : x0;
        int y = steps ? y0 + (y1 - y0) * k / steps : y0;
        fill_rect(c, t, x, y, x + 2, y + 2, colour);
    }
}

void paint_deck(Canvas &c, const Tile &t, const PictureBox &box)
{
    const uint32_t steel = rgb(142, 150, 164);
    int cx = t.w / 2 + box.dx, cy = t.h / 2 + box.dy;
    int x0 = cx - box.half_w, x1 = cx + box.half_w, y0 = cy - box.up, y1 = cy + box.down;
    int plate = y1 - y0 <= 24 ? y1 - y0 : 10;

    // Below the plate: a dark body braced with crosses, one to each square panel.
    if (y1 - y0 > plate) {
        int top = y0 + plate, height = y1 - top;
        fill_rect(c, t, x0, top, x1, y1, shade(steel, 42));
        int panels = std::max(1, (x1 - x0 + height / 2) / std::max(height, 1));
        for (int p = 0; p < panels; p++) {
            int a = x0 + (x1 - x0) * p / panels, b = x0 + (x1 - x0) * (p + 1) / panels;
            girder_line(c, t, a, top, b - 2, y1 - 2, shade(steel, 70));
            girder_line(c, t, b - 2, top, a, y1 - 2, shade(steel, 70));
            fill_rect(c, t, a, top, a + 2, y1, shade(steel, 80));
        }
        outline_rect(c, t, x0, top, x1, y1, 2, shade(steel, 80));
    }

    // The plate: lit top edge, dark foot and ends, a row of rivets.
    fill_rect(c, t, x0, y0, x1, y0 + plate, steel);
    fill_rect(c, t, x0, y0, x1, y0 + std::min(2, plate), rgb(228, 232, 240));
    if (plate > 3) fill_rect(c, t, x0, y0 + plate - 1, x1, y0 + plate, shade(steel, 45));
    fill_rect(c, t, x0, y0, x0 + 1, y0 + plate, shade(steel, 45));
    fill_rect(c, t, x1 - 1, y0, x1, y0 + plate, shade(steel, 45));
    if (plate >= 8)
        for (int x = x0 + 6; x + 2 < x1 - 4; x += 16)
            fill_rect(c, t, x, y0 + plate / 2, x + 2, y0 + plate / 2 + 2, shade(steel, 60));
}
