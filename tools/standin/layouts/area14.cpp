#include "tools/standin/area_layouts.h"

// Buildings of every variant line the way, drawn behind the terrain (layer
// 0) and falling as the player passes them. The wall at columns 147-157
// reaches the top of the map; its lower rows 6-10 open by the area's event
// once the trapped message (spawned with wave 5) has run, and the waves
// behind the wall (wave 6) then come at once.
extern const char area14_layout[] =
    "size 190 14; ground 11; start 3; waves 20 50 80 110 140; rise 30 half; "
    "fall 60 half; spot 90 3; block 147 157 0 10; goal 165; enemy 30 9 1; enemy 60 14 2; "
    "enemy 90 6 3; enemy 120 3 4; enemy 150 10 5; enemy 143 22 5; enemy 162 3 6; "
    "enemy 36 24 1 param 0 layer 0; enemy 66 24 2 param 1 layer 0; "
    "enemy 96 24 3 param 3 layer 0; enemy 112 24 4 param 2 layer 0; "
    "enemy 128 24 5 param 4 layer 0; enemy 168 24 6 param 5 layer 0";
