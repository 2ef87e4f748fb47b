// The stand-in picture box table: the pictures of what the mech stands on or
// rides (lifts, elevators, carriers, scaffolds, gates, ships, aircraft) and
// the solid box each one shows. The game draws a picture centred on its
// object's point (x, y + body_dy); a picture listed here is painted as a
// steel deck exactly where the solid box falls in it, so that the mech is
// seen standing on what it stands on.
#pragma once

#include <cstdint>

struct Canvas;
struct Tile;

struct PictureBox {
    const char *path;           // the image file as the image lists name it
    int16_t half_w, up, down;   // the solid box around its object's point
    int16_t dx, dy;             // that point, from the picture's centre
    int16_t first_tile, tiles;  // the sheet's tiles it is painted in (0, 0: all)
};

extern const PictureBox standin_picture_boxes[];
extern const int standin_picture_box_count;

// Whether a row of the path paints the sheet's tile (its place in the sheet,
// row after row).
bool picture_box_covers(const PictureBox &box, const char *path, int tile);

// The size of a whole picture made for the path: the smallest one, centred
// on its drawn point, that holds every box of the path; false when the path
// has no row.
bool picture_box_size(const char *path, int *w, int *h);

// Paints the box as a deck in the tile: a steel plate with a lit edge on
// top and, below a plate of 10 px, a braced girder body down to the box's
// foot. Clipped to the tile.
void paint_deck(Canvas &c, const Tile &t, const PictureBox &box);
