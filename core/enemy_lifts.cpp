// Platform boxes, solid platforms and the elevators' gear sound.
#include "core/enemy_lifts.h"

#include "core/objects.h"
#include "front/sound.h"

// The map box, the ledge-probe width and the body box are all given the same three sizes.
void set_platform_boxes(ObjectRecord* o, int16_t half_width, int16_t up, int16_t down)
{
    o->map_half_w = half_width;
    o->map_up = up;
    o->map_down = down;
    o->stance_width = half_width;
    o->body_half_w = half_width;
    o->body_up = up;
    o->body_down = down;
}

void set_up_platform(ObjectRecord* o, int16_t half_width, int16_t up, int16_t down)
{
    o->state = STATE_ACTIVE;
    set_platform_boxes(o, half_width, up, down);
    o->obj_class = CLASS_SOLID;
    // State, boxes and class are all set before the record is registered as solid.
    register_solid_object(o);
}

void keep_loop_running_after(int32_t start_slot, int32_t loop_slot)
{
    // The loop is requested on every call made while the start sound is silent.
    if (!is_se_playing(start_slot)) start_sound_loop(loop_slot);
}

void keep_gear_loop_running() { keep_loop_running_after(SE_GEAR_START, SE_GEAR_LOOP); }

void stop_gear_loop() { stop_sound_loop(SE_GEAR_LOOP); }

void stop_gear_with_sound()
{
    // With sound effects off, the loop is not stopped either.
    if (se_volume == 0) return;
    stop_gear_loop();
    request_se(SE_GEAR_STOP);
}
