// Area 43 is the closing scene: the mech is carried and the scene ends the
// area by itself; the player only waits.
#include "play_tactics.h"

namespace {

bool wait_out() { return true; }

const AreaTactic tactic = {43, "scene", nullptr, nullptr, wait_out, 0};
TacticRegistration registration(tactic);

}  // namespace
