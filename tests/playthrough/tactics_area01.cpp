// Area 1 opens with a scripted scene: carriers land, a lift lowers the
// vehicle and it drives off with the mech; the area ends when it has left.
#include "play_tactics.h"

static const AreaTactic tactic = {1, "scene", nullptr, nullptr, nullptr, 0};
static TacticRegistration registration(tactic);
