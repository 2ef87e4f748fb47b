// The direction that an invisible spawner hands to the enemies it releases,
// shared by the dispensers of areas 3, 5 and 16 and the rider spawner of
// area 4; and the count that a dispenser holds of itself.
#pragma once

struct ObjectRecord;

// From the spawn parameter (in frame): the walk direction into counter_a and
// the facing direction into counter_b (0: +1, +2; 1: 0, +2; 2: -1, -2;
// 3: 0, -2; other values 0, 0); an odd parameter sets the map flag.
void set_spawner_directions(ObjectRecord* o);
// A dispenser counts itself in children_alive from its set-up; the count
// goes back once, when it removes itself or, should it be culled or freed
// first, through the object dispatcher.
void count_dispenser(ObjectRecord* o);
// The dispenser frees itself and gives its count back.
void remove_dispenser(ObjectRecord* o);
