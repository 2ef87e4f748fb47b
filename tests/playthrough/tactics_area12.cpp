// Areas 12 and 36 close their stage with the carriers: the lift takes the
// mech up and the area ends when the second carrier has climbed away.
#include "play_tactics.h"

static const AreaTactic area12 = {12, "carriers", nullptr, nullptr, nullptr, 0};
static const AreaTactic area36 = {36, "carriers", nullptr, nullptr, nullptr, 0};
static TacticRegistration registrations[] = {TacticRegistration(area12),
                                             TacticRegistration(area36)};
