// The stand-in layouts of the 43 areas, in area order. Each area's layout
// lives in its own file under layouts/, with what its geometry is for.
#include "tools/standin/area_layouts.h"

#include <cstring>

const AreaLayout area_layouts[AREA_LAYOUT_COUNT] = {
    {1, area01_layout},
    {2, area02_layout},
    {3, area03_layout},
    {4, area04_layout},
    {5, area05_layout},
    {6, area06_layout},
    {7, area07_layout},
    {8, area08_layout},
    {9, area09_layout},
    {10, area10_layout},
    {11, area11_layout},
    {12, area12_layout},
    {13, area13_layout},
    {14, area14_layout},
    {15, area15_layout},
    {16, area16_layout},
    {17, area17_layout},
    {18, area18_layout},
    {19, area19_layout},
    {20, area20_layout},
    {21, area21_layout},
    {22, area22_layout},
    {23, area23_layout},
    {24, area24_layout},
    {25, area25_layout},
    {26, area26_layout},
    {27, area27_layout},
    {28, area28_layout},
    {29, area29_layout},
    {30, area30_layout},
    {31, area31_layout},
    {32, area32_layout},
    {33, area33_layout},
    {34, area34_layout},
    {35, area35_layout},
    {36, area36_layout},
    {37, area37_layout},
    {38, area38_layout},
    {39, area39_layout},
    {40, area40_layout},
    {41, area41_layout},
    {42, area42_layout},
    {43, area43_layout},
};

bool area_layout_walks_to_goal(int16_t area)
{
    for (const AreaLayout &layout : area_layouts) {
        if (layout.area != area) continue;
        // A command "goal C": at the text's start or after a ';'.
        for (const char *p = layout.text; *p; p++) {
            bool command_start = p == layout.text || p[-1] == ';' || p[-1] == ' ';
            if (command_start && strncmp(p, "goal ", 5) == 0) return true;
        }
    }
    return false;
}
