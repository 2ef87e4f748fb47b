// Spider walker deaths: the burst as the body gives way, then the wreck
// falling (smoking) until it lands and bursts again.
//
// Fields used:
//   phase      cleared as the body gives way (but for the set-0 spider);
//              the set-1 gun spider's wreck: 1 once over the moving floor of
//              the scene's ride, which it then moves with
#include <cmath>

#include "core/collision.h"
#include "core/enemy_walk.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/standard/spiders.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"

constexpr int16_t STATE_WRECK_FALLING = 4;
constexpr int32_t EFFECT_BLAST_40 = 2;

void spider_body_dies(ObjectRecord* object, SpiderBody body)
{
    start_falling_wreck(object, STATE_WRECK_FALLING);
    object->y += object->body_dy;
    object->body_dy = 0;
    if (body != SPIDER_SET1_KIND04) object->phase = 0;
    switch (spider_bodies[body].burst) {
    case SPIDER_BURST_HEAVY: burst_explosion_heavy(object->x, object->y); break;
    case SPIDER_BURST_SMALL: burst_explosion(1, object->x, object->y); break;
    case SPIDER_BURST_TINY: burst_explosion_tiny(object->x, object->y); break;
    }
}

// The set-1 wreck rides along with the scene once it has come down on the
// moving part of the area (ground at or below the published front height).
static void ride_with_scene(ObjectRecord* object)
{
    double ground = find_ground_below(nullptr, true, object->x, object->y, 0, 0);
    if (kill_line_y >= 0.0 && ground >= kill_line_y - 16.0) object->phase = 1;
    if (object->phase > 0) object->x += ride_vx;
}

void spider_wreck_falls(ObjectRecord* object, SpiderBody body)
{
    bool big = body == SPIDER_SET1_KIND04;
    uint8_t was_airborne = object->airborne;
    fall_as_wreck(0, object);
    if (was_airborne && !object->airborne) {
        if (big) burst_explosion_medium(1, object->x, object->y);
        else burst_explosion(1, object->x, object->y);
        object->state = STATE_FREE;
    } else if (object->airborne) {
        if (big) {
            if (object->ticks % 16 == 0) burst_explosion_tiny(object->x, object->y);
        } else if (object->ticks % 8 == 0) {
            int32_t dy = game_rand() % 17 - 8;
            int32_t dx = game_rand() % 17 - 8;
            int32_t rotation = game_rand() % 1024;
            spawn_effect_screen_fixed(EFFECT_BLAST_40, object->x + dx, object->y + dy, 0.0,
                                      rotation);
        }
    }
    if (body == SPIDER_SET2_KIND03) ride_with_scene(object);
}
