// The stand-in picture box table against the game: each kind that stands
// the mech on a solid box is placed as a map places it and run through its
// set-up; every solid object it brings (the kind itself, the blocks it
// hangs, the lift under it) must be painted where it lies by a row of the
// picture its kind or one of its parts is drawn with: the row's box of the
// same size, at the same place from the picture's drawn point. Every row
// of the table must be met by one of these kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/images.h"
#include "support/run.h"
#include "support/world.h"
#include "tools/standin/picture_boxes.h"

namespace {

struct Placed {
    int32_t kind;
    int16_t variant;
    double dx = 0.0;   // from x 640 (the first carrier moves 16 px right as it sets up)
};

struct Setting {
    int16_t area;
    const char* what;
    std::vector<Placed> kinds;   // placed in this order in layer 3
    int16_t raised;              // how far the picture's deck stands over the box (map cells)
    double y = 480.0;            // where they are placed
};

const Setting settings[] = {
    // The controller above the floor it lowers the lift to (y 400); the
    // carrier that hangs the lift's picture after it, so that the lift reads
    // this frame's floor.
    {1, "area 1 lift controller and first carrier", {{27, 0, 0}, {24, 0, -16}}, 0, 240.0},
    // Variant 4 sets a gate up opening: its box is on while it moves (shut,
    // three map cells of the same size block instead).
    {1, "stage 1 gate", {{12, 4}}, 0},
    {4, "area 4 elevator", {{24, 0}}, 0},
    {5, "area 5 lift", {{24, 0}}, 0},
    {5, "area 5 ceiling block", {{27, 0}}, 0},
    {8, "area 8 scaffold", {{27, 0}}, 0},
    {8, "area 8 bursting scaffold", {{27, 1}}, 0},
    {10, "area 10 moving lift", {{24, 0}}, 0},
    {13, "stage 2 gate", {{12, 4}}, 0},
    {17, "area 17 bridge", {{25, 0}}, 0},
    {18, "area 18 chained platform", {{24, 0}}, 0},
    {18, "area 18 train car", {{25, 0}}, 0},
    {18, "area 18 train car, variant 1", {{25, 1}}, 0},
    {25, "stage 3 gate", {{12, 4}}, 0},
    {26, "area 26 hatch", {{25, 0}}, 0},
    {26, "area 26 gate", {{12, 4}}, 0},
    {28, "area 28 burning ship", {{24, 0}}, 0},
    {29, "area 29 aircraft", {{24, 0}}, 0},
    {31, "area 31 press", {{28, 0}}, 0},
    {32, "area 32 sinking platform", {{24, 0}}, 0},
    {33, "area 33 press", {{28, 0}}, 0},
    {34, "area 34 falling scaffold", {{27, 0}}, 0},
    {34, "area 34 falling scaffold, variant 1", {{27, 1}}, 0},
    // The map lays a row of solid cells on the near carrier, 16 px over its box.
    {37, "area 37 near carrier", {{24, 0}}, 16},
    {37, "stage 4 gate", {{12, 4}}, 0},
    {40, "area 40 inclined elevator", {{24, 0}}, 0},
    {40, "area 40 terrain block", {{29, 0}}, 0},
    {41, "area 41 elevator", {{24, 0}}, 0},
    {42, "area 42 lift", {{34, 0}}, 0},
    {42, "area 42 lift door", {{34, 1}}, 0},
    {42, "area 42 platform", {{30, 2}}, 0},
};

int16_t set_of_area(int16_t area) { return area >= 37 ? 3 : area >= 25 ? 2 : area >= 13 ? 1 : 0; }

// The step of the area's or its set's lists that fills (table, row, entry).
const ImageStep* picture_step(int16_t area, uint8_t table, int32_t row, int32_t entry)
{
    const ImageList lists[] = {area_image_list(area), standard_set_image_lists[set_of_area(area)],
                               standard_shared_image_list};
    for (const ImageList& list : lists)
        for (int32_t i = 0; i < list.count; i++) {
            const ImageStep& s = list.steps[i];
            if (s.table != table || s.row != row || s.op == IMAGE_NONE || !s.path) continue;
            if (entry >= s.entry && entry < s.entry + image_step_entries(s)) return &s;
        }
    return nullptr;
}

// A picture that is drawn: its path, its tile in the sheet and its drawn point.
struct Drawn {
    const char* path;
    int cell;
    double x, y;
};

void add_drawn(std::vector<Drawn>* out, const ImageStep* s, int32_t entry, double x, double y)
{
    if (s) out->push_back({s->path, s->op == IMAGE_TILES ? entry - s->entry : 0, x, y});
}

std::vector<Drawn> drawn_pictures(int16_t area)
{
    std::vector<Drawn> out;
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.frame >= 0)
            add_drawn(&out, picture_step(area, IT_ENEMY, o.kind, o.frame), o.frame, o.x,
                      o.y + o.body_dy);
    for (const PartRecord& p : part_pool)
        if (p.state == STATE_ACTIVE && p.image >= 0)
            add_drawn(&out, picture_step(area, IT_PART, p.kind, p.image), p.image, p.x,
                      p.y + p.body_dy);
    return out;
}

}  // namespace

TEST(StandinPictureBoxes, EverySolidBoxIsPaintedWhereItLies)
{
    std::set<int> rows_met;
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.what);
        reset_world(60, 60);
        area_number = setting.area;
        standard_set = set_of_area(setting.area);
        place_player(1800.0, 64.0);
        area_scratch_b[0] = 1e9;   // no boss body below for area 42's platforms to break on
        int slot = OBJECT_LAYER_FIRST[3];
        for (const Placed& p : setting.kinds)
            new_object_in_slot(slot++, p.kind, 640.0 + p.dx, setting.y, p.variant);
        run_world_frames(3);

        std::vector<Drawn> drawn = drawn_pictures(setting.area);
        int solids = 0;
        for (const ObjectRecord& s : object_pool) {
            if (s.state != STATE_ACTIVE || s.obj_class != CLASS_SOLID || s.map_half_w == 0)
                continue;
            solids++;
            bool painted = false;
            for (const Drawn& d : drawn)
                for (int i = 0; i < standin_picture_box_count; i++) {
                    const PictureBox& b = standin_picture_boxes[i];
                    // A lift drawn by the carrier's part trails it by a frame's move.
                    if (!picture_box_covers(b, d.path, d.cell) || b.half_w != s.map_half_w ||
                        b.up != s.map_up + setting.raised || b.down != s.map_down ||
                        std::fabs(d.x + b.dx - s.x) > 2.0 || std::fabs(d.y + b.dy - s.y) > 2.0)
                        continue;
                    painted = true;
                    rows_met.insert(i);
                }
            EXPECT_TRUE(painted) << "area " << setting.area << " kind " << s.kind << " frame "
                                 << s.frame << ": its box " << s.map_half_w << "/" << s.map_up
                                 << "/" << s.map_down << " is painted by no picture drawn there";
        }
        EXPECT_GT(solids, 0) << "no solid object was set up";
    }
    for (int i = 0; i < standin_picture_box_count; i++)
        EXPECT_TRUE(rows_met.count(i))
            << standin_picture_boxes[i].path << " row " << i << " meets no solid object";
}
