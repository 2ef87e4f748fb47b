// Area 24 closes stage 2 with a scene: the carriers bring the lift, the mech
// is walked aboard, the fortress collapses and the carriers take the mech
// away; the area ends when the second carrier has left. The mech is
// carried through it and presses nothing.
#include "play_tactics.h"

namespace {

bool wait_out_the_scene() { return true; }

const AreaTactic tactic = {24, "carriers", nullptr, nullptr, wait_out_the_scene, 0};
TacticRegistration registration(tactic);

}  // namespace
