// Placeholder bodies of the presentation and front-end routines not built
// yet, so that everything links. Whoever builds a routine deletes its
// placeholder. end_frame gives 0 so that any loop run before it exists ends.
#include "front/achievements.h"
#include "front/draw_objects.h"
#include "front/draw_player.h"
#include "front/draw_world.h"
#include "front/hud.h"
#include "front/images.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/options.h"
#include "front/records.h"
#include "front/saves.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"


// Object, part, enemy-bullet, missile and effect drawing.


