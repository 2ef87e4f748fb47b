// Area 19 is ridden on the train's roofs: the first form of the boss walks
// after the mech, crushing the cars, and its wheel destroys the mech at a
// touch; the mech keeps running ahead (firing at what comes) beyond the
// head of the train. There the first form falls and bursts into the second,
// which the mech fights on the track close up; its wreck ends the area.
#include "core/objects.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t SECOND_FORM_KIND = 26;
constexpr double WAIT_X = 7950.0;  // clear of the wheel when it falls at x 7620

bool second_form_beaten() { return bot_beaten(SECOND_FORM_KIND); }

bool step()
{
    const ObjectRecord* boss = bot_find_object(SECOND_FORM_KIND);
    if (boss && boss->state == STATE_ACTIVE) {
        double x, y;
        bot_circle_of(boss, 0, &x, &y);
        bot_fight_close(x, y);
        return true;
    }
    // Ahead of the first form: never stop to fight.
    bot_fire_on_the_move();
    bot_walk(player_x < WAIT_X ? 1 : 0);
    return true;
}

const AreaTactic tactic = {19, "boss", second_form_beaten, nullptr, step, 0};
TacticRegistration registration(tactic);

}  // namespace
