// The world the kind frames are taken in: the stand-in pictures of every
// image list in a scratch data folder, a field of floors laid out as a grid
// of cells, one kind placed in each cell the way the game places it, and
// frames of play run through the real frame driver (every dispatcher and
// the real drawing code) from a fixed random seed and player position.
//
// The field is the 640 x 400 picture of play, seen with the view at the
// world's origin (world and picture coordinates are the same, unless the
// frame moves the view). Each grid
// row of cells ends in a floor one tile high at its foot; the cells of the
// top row have a roof above them. The player stands below the field, out
// of the picture but where every kind can see it, and aims to the right;
// a frame whose kinds come to the player's level puts it on a floor of
// the field instead.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "support/golden.h"

// The pools a cell's record is placed in.
enum KindPool : uint8_t { KIND_OBJECT, KIND_BULLET, KIND_MISSILE, KIND_EFFECT };

// How an object is placed in its cell.
enum PlaceStyle : uint8_t {
    STAND,  // on the cell's floor, as a map cell just above the ground places it
    HANG,   // under the cell's roof, with the map flag that holds it there
    FLOAT,  // at the cell's centre (bullets, missiles and effects always are)
};

struct KindPlace {
    uint8_t pool;
    int16_t kind;
    const char* what;   // the kind as a player knows it
    int16_t param = 0;  // an object's spawn parameter (its variant); else the angle
    uint8_t style = STAND;
    uint8_t layer = 1;       // an object's draw layer
    uint8_t span = 1;        // grid cells the place takes, along its row
    int16_t dx = 0, dy = 0;  // moves the placing point (a kind set up that far from its cell)
};

struct KindFrame {
    const char* name;       // of the golden picture
    int16_t area;           // whose tables and pictures are loaded, as the game loads them
    int16_t columns, rows;  // the grid; rows of 1, 2 or 3 cells high (400 / rows, floor aligned)
    int16_t frames;         // frames of play run before the picture is taken
    std::vector<KindPlace> places;  // cell by cell, row by row
    // Where the player stands: at x on the floor of this tile row (the
    // floor below the field, or one of the grid's).
    int16_t player_x = 320, player_row = 15;
    // The world point at the picture's top left, for kinds that live at a
    // fixed place of their area's map (multiples of 32).
    int16_t origin_x = 0, origin_y = 0;
    // A moment of play that the placed records do not reach by themselves
    // within a few frames (a walker's jump, an area's event, a boss's death,
    // the view moved to a boss taller than the field): it sets the state or
    // flag the routines wait for once moment_frame frames of play have run,
    // and the frames after it play the moment out.
    void (*moment)() = nullptr;
    int16_t moment_frame = 1;
};

// A kind of a picture table as the frames show it: the table, the set or
// area whose rows hold it (-1 for the common rows), the kind.
struct ShownKind {
    int16_t table;  // IT_ENEMY, IT_PART, IT_BULLET, IT_MISSILE or IT_EFFECT
    int16_t selector;
    int16_t kind;
    bool operator<(const ShownKind& o) const
    {
        return table != o.table         ? table < o.table
               : selector != o.selector ? selector < o.selector
                                        : kind < o.kind;
    }
};

// What a frame drew: the picture and the kinds whose records were on it.
struct TakenKindFrame {
    std::vector<uint32_t> pixels;  // 640 x 480, row after row
    std::vector<GoldenBox> cells;  // one per place, named after its kind
    std::set<ShownKind> shown;
};

// Starts the headless kit and writes the stand-in pictures, once per program.
void start_kind_world();
// Builds the frame's world, places its kinds, runs its frames of play and
// takes the picture.
TakenKindFrame take_kind_frame(const KindFrame& frame);
