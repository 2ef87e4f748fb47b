// Area 2 is a ride: the mech is pinned in front of the vehicle until it has
// rammed the wall and the mech has jumped out and landed; the empty vehicle
// is then a platform, and the rest of the area is walked.
#include "play_tactics.h"

static bool ride_over()
{
    const ObjectRecord* vehicle = bot_find_object(26);
    return vehicle && vehicle->obj_class == CLASS_SOLID;
}

static const AreaTactic tactic = {2, "ride", ride_over, nullptr, nullptr, 0};
static TacticRegistration registration(tactic);
