// Placeholder bodies of routines that are not built yet, so that every
// declared routine links. Each is removed here when its real body is written.
#include "core/bullets.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/player_move.h"
#include "core/sight.h"




