// Area 13 opens stage 2 with the carriers: the lift lowers the mech, it walks
// off by itself, and the area ends when the second carrier has climbed away.
#include "play_tactics.h"

static const AreaTactic tactic = {13, "carriers", nullptr, nullptr, nullptr, 0};
static TacticRegistration registration(tactic);
