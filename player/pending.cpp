// Placeholder bodies of the player and combat routines not built yet, so
// that everything links. Whoever builds a routine deletes its placeholder.
#include "player/aim.h"
#include "player/bursts.h"
#include "player/effects.h"
#include "player/indicators.h"
#include "player/items.h"
#include "player/missile_flight.h"
#include "player/missiles.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "player/weapons.h"

