/*
 * Layout for a 64-by-16 map with its ground on row 12 and its goal at column 40.
 */
#include "tools/standin/area_layouts.h"

// Objects 24 and 25 stand side by side on row 11, just above the ground.
extern const char area36_layout[] =
    "size 64 16; ground 12; start 3; waves 2; object 12 11 24 1; object 13 11 25 1; "
    "goal 40";
