// The stand-in layout of every area (language in area_layouts.h). Ride areas
// (19, 25, 29, 37) are flat and repeat with their width, as their tiles loop;
// area 14's wall at columns 147-157, rows 6-10 opens by the area's event;
// area 25's flight passes rectangles 1-4 and ends in the arena; area 40 is
// wider than 4480 px; area 42 is a tall shaft for the final climb.
#include "tools/standin/area_layouts.h"

const AreaLayout area_layouts[AREA_LAYOUT_COUNT] = {
    {1, "size 64 16; ground 12; start 3; waves 2; object 9 11 24 1; object 10 11 25 1; "
        "goal 40"},
    {2, "size 120 16; ground 12; start 3; waves 2 28 46 64 82; rise 20 45; "
        "rise 34 half; spot 30 4; fall 48 half; roof 54 64 6 45; oneway 68 76 8 half; "
        "fall 86 45; goal 96; enemy 4 26 1; enemy 40 0 2; enemy 44 27 2"},
    {3, "size 100 18; ground 14; start 4; waves 12 30 48 66; rise 18 quarter; "
        "rise 30 quarter; drop 44 2; roof 50 60 8 quarter; fall 64 quarter; goal 76; "
        "enemy 22 0 1; enemy 24 22 1; enemy 40 1 2; enemy 58 8 3; enemy 74 6 4; "
        "enemy 44 24 2 param 0; enemy 62 25 3 param 1"},
    {4, "size 110 16; ground 12; start 3; waves 10 25 40 55 70 85; oneway 14 20 9 45; "
        "rise 30 half; fall 44 half; oneway 50 60 8 quarter; roof 62 72 7 half; "
        "goal 86; enemy 20 0 1; enemy 33 15 2 layer 0; enemy 36 3 2; enemy 50 7 3; "
        "enemy 66 1 4; enemy 80 16 5"},
    {5, "size 120 18; ground 13; start 3; waves 12 30 48 66 84; rise 16 45; "
        "rise 17 45; fall 40 45; fall 41 45; drop 60 1; oneway 64 72 10 flat; "
        "roof 76 86 7 quarter; goal 96; enemy 22 1 1; enemy 38 13 2; enemy 58 5 3; "
        "enemy 76 0 4; enemy 94 22 5; enemy 44 28 2 param 0; enemy 80 29 4 param 0"},
    {6, "size 130 16; ground 12; start 3; waves 10 30 50 70 90 100; rise 24 quarter; "
        "oneway 34 44 8 half; fall 52 quarter; roof 58 70 6 45; spot 80 4; goal 106; "
        "enemy 20 0 1; enemy 40 7 2; enemy 60 10 3; enemy 80 8 4; enemy 14 25 1 layer 0"},
    {7, "size 110 16; ground 12; start 3; waves 12 32 52 72; rise 40 half; "
        "fall 60 half; goal 86; enemy 22 2 1; enemy 42 1 2; enemy 62 6 3"},
    {8, "size 120 18; ground 14; start 3; waves 10 26 42 58 74; rise 20 45; "
        "rise 30 quarter; roof 38 48 8 45; fall 56 45; fall 66 quarter; "
        "oneway 70 80 10 45; goal 94; enemy 20 4 1; enemy 36 11 2; enemy 52 0 3; "
        "enemy 68 3 4"},
    {9, "size 100 16; ground 12; start 3; waves 10 30 50; oneway 20 30 8 flat; "
        "rise 36 half; fall 50 half; goal 76; enemy 20 0 1; enemy 40 5 2; "
        "enemy 60 1 3"},
    {10, "size 110 16; ground 12; start 3; waves 10 28 46 64; rise 30 45; drop 44 1; "
         "roof 50 60 7 half; goal 86; enemy 20 3 1; enemy 38 16 2; enemy 56 8 3; "
         "enemy 74 0 4"},
    {11, "size 100 16; ground 12; start 3; waves 12 40; oneway 30 40 8 quarter; "
         "goal 70; enemy 22 1 1; enemy 50 0 2"},
    {12, "size 64 16; ground 12; start 3; waves 2; object 12 11 24 1; "
         "object 13 11 25 1; goal 40"},
    {13, "size 80 16; ground 12; start 3; waves 16; goal 56; enemy 26 1 1"},
    {14, "size 190 14; ground 11; start 3; waves 20 50 80 110 140; rise 30 half; "
         "fall 60 half; spot 90 3; block 147 157 6 10; goal 165; enemy 30 9 1; "
         "enemy 60 14 2; enemy 90 6 3; enemy 120 3 4; enemy 150 10 5; "
         "enemy 36 24 1 param 0; enemy 96 24 3 param 3"},
    {15, "size 120 16; ground 12; start 3; waves 10 30 50 70 90; rise 18 half; "
         "rise 30 half; spot 40 3; oneway 44 52 8 45; fall 60 half; fall 70 half; "
         "roof 76 86 6 quarter; goal 96; enemy 20 8 1; enemy 40 2 2; enemy 60 16 3; "
         "enemy 80 5 4"},
    {16, "size 110 16; ground 12; start 3; waves 10 28 46 64 82; rise 24 quarter; "
         "fall 40 quarter; oneway 48 58 9 half; roof 62 72 7 45; goal 86; "
         "enemy 20 19 1; enemy 38 7 2; enemy 56 22 3; enemy 74 15 4 layer 0; "
         "enemy 22 24 1 param 0; enemy 40 25 2 param 0; enemy 58 26 3 param 0"},
    {17, "size 110 16; ground 12; start 3; waves 12 32 52 72; drop 30 1; rise 44 45; "
         "oneway 56 66 9 flat; goal 86; enemy 22 1 1; enemy 42 9 2; enemy 62 14 3; "
         "enemy 82 6 4"},
    {18, "size 120 16; ground 12; start 3; waves 10 30 50 70; rise 22 half; "
         "fall 36 half; roof 44 56 7 half; goal 96; enemy 20 3 1; enemy 40 10 2; "
         "enemy 60 8 3; enemy 80 2 4"},
    {19, "size 48 16; ground 13; start 6; loop; waves 12 20; goal 24"},
    {20, "size 120 16; ground 12; start 3; waves 10 30 50 70 90; rise 20 45; "
         "oneway 30 40 8 quarter; fall 50 45; roof 56 66 6 quarter; goal 96; "
         "enemy 20 16 1; enemy 40 5 2; enemy 60 19 3; enemy 80 7 4"},
    {21, "size 100 16; ground 12; start 3; waves 12 36; oneway 24 34 8 half; goal 70; "
         "enemy 22 22 1; enemy 46 15 2 layer 0"},
    {22, "size 100 18; ground 14; start 3; waves 12 30 48; rise 20 half; rise 40 half; "
         "oneway 50 60 9 flat; goal 76; enemy 22 1 1; enemy 40 9 2; enemy 58 14 3"},
    {23, "size 110 18; ground 14; start 3; waves 12 30 48 66; rise 24 45; rise 25 45; "
         "roof 40 50 7 45; fall 60 quarter; goal 86; enemy 22 6 1; enemy 40 3 2; "
         "enemy 58 10 3; enemy 76 8 4"},
    {24, "size 90 16; ground 12; start 3; waves 14 30; oneway 40 50 8 half; goal 60; "
         "enemy 24 2 1; enemy 40 16 2"},
    {25, "size 200 16; ground 12; start 4; loop; waves 20 40 80 120; arena 160 0 199 14; goal 176"},
    {26, "size 120 16; ground 12; start 3; waves 10 30 50 70 90; spot 26 3; "
         "rise 30 quarter; rise 40 quarter; oneway 48 56 8 45; fall 60 quarter; "
         "fall 70 quarter; roof 76 88 6 half; goal 96; enemy 20 10 1; enemy 40 11 2; "
         "enemy 60 14 3; enemy 80 16 4"},
    {27, "size 120 16; ground 12; start 3; waves 10 30 50 70; rise 36 half; "
         "fall 52 half; oneway 60 70 9 quarter; goal 96; enemy 20 0 1; enemy 40 1 2; "
         "enemy 60 3 3; enemy 80 8 4"},
    {28, "size 64 16; ground 12; start 3; waves 14; goal 40; enemy 24 5 1"},
    {29, "size 48 24; ground 20; start 6; loop; waves 12 20; goal 24"},
    {30, "size 110 16; ground 12; start 3; waves 10 28 46 64 82; rise 20 half; "
         "oneway 30 40 8 flat; fall 44 half; roof 50 62 7 45; goal 86; enemy 20 7 1; "
         "enemy 38 4 2; enemy 56 2 3; enemy 74 9 4"},
    {31, "size 110 16; ground 12; start 3; waves 10 30 50 70; rise 20 45; fall 30 45; "
         "oneway 40 50 9 quarter; goal 86; enemy 20 6 1; enemy 40 10 2; enemy 60 11 3; "
         "enemy 80 14 4"},
    {32, "size 100 16; ground 12; start 3; waves 12 36 60; roof 40 52 6 quarter; "
         "goal 76; enemy 22 16 1; enemy 46 0 2; enemy 70 1 3"},
    {33, "size 110 16; ground 12; start 3; waves 10 30 50 70; rise 24 quarter; "
         "fall 44 quarter; oneway 52 60 8 half; goal 86; enemy 20 3 1; enemy 40 8 2; "
         "enemy 60 5 3; enemy 80 7 4"},
    {34, "size 120 18; ground 14; start 3; waves 10 30 50 70 90; rise 20 45; "
         "rise 32 half; rise 44 quarter; roof 52 62 6 45; fall 70 45; fall 80 half; "
         "fall 90 quarter; goal 96; enemy 20 4 1; enemy 40 2 2; enemy 60 9 3; "
         "enemy 80 6 4"},
    {35, "size 100 16; ground 12; start 3; waves 12 36; oneway 24 34 8 45; goal 70; "
         "enemy 22 10 1; enemy 46 11 2"},
    {36, "size 64 16; ground 12; start 3; waves 2; object 12 11 24 1; "
         "object 13 11 25 1; goal 40"},
    {37, "size 64 16; ground 13; start 6; loop; waves 12 20 28; goal 36"},
    {38, "size 120 16; ground 12; start 3; waves 10 30 50 70 90; rise 20 half; "
         "oneway 30 42 8 45; fall 46 half; roof 52 64 6 half; rise 70 quarter; "
         "fall 84 quarter; goal 96; enemy 20 2 1; enemy 40 6 2; enemy 60 11 3; "
         "enemy 80 7 4"},
    {39, "size 100 16; ground 12; start 3; waves 12 36 60; oneway 20 30 8 quarter; "
         "roof 40 52 6 45; goal 76; enemy 22 10 1; enemy 46 0 2; enemy 70 1 3"},
    {40, "size 160 16; ground 12; start 3; waves 12 40 70 100 130; rise 30 half; "
         "fall 50 half; oneway 60 70 8 flat; roof 80 92 6 quarter; goal 138; "
         "enemy 22 3 1; enemy 50 5 2; enemy 80 8 3; enemy 110 9 4"},
    {41, "size 110 16; ground 12; start 3; waves 10 30 50 70; rise 24 45; fall 40 45; "
         "oneway 50 60 9 half; goal 86; enemy 20 4 1; enemy 40 2 2; enemy 60 6 3; "
         "enemy 80 11 4"},
    {42, "size 40 60; ground 56; start 4; waves 6 12; oneway 10 16 50 flat;"
         "oneway 20 26 44 half; oneway 8 14 38 flat; oneway 21 29 32 quarter;"
         "oneway 10 16 26 flat; oneway 20 26 20 half; oneway 8 14 14 flat; goal 18"},
    {43, "size 80 16; ground 12; start 3; waves 14 30; goal 50"},
};
