#include "tools/standin/area_layouts.h"

// A ride area: flat, and its tiles repeat with the map's width as they loop.
extern const char area19_layout[] =
    "size 48 16; ground 13; start 6; loop; waves 12 20; goal 24";
