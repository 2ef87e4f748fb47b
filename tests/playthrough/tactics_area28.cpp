// Area 28 is a scene the mech only watches: the burning ship breaks under
// the beams and the area clears itself once its clock has run.
#include "play_tactics.h"

static bool watch() { return true; }

static const AreaTactic tactic = {28, "scene", nullptr, nullptr, watch, 0};
static TacticRegistration registration(tactic);
