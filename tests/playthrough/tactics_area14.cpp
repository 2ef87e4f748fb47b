// Area 14: buildings collapse as the mech passes; the wall ahead opens once
// the trapped message has run (the area's event), and the goal lies behind
// it.
#include "core/game_state.h"
#include "play_tactics.h"

namespace {

bool wall_opened() { return trapped_text_progress >= trapped_text_length + 64; }

const AreaTactic tactic = {14, "wall", wall_opened, nullptr, nullptr, 0};
TacticRegistration registration(tactic);

}  // namespace
