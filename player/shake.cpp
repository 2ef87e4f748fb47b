// The screen shake: its state and the once-per-frame update. The offsets come
// from the kit's own generator, so a shake never moves the game's sequence.
#include "player/shake.h"

#include "platform/kit.h"

int32_t shake_active;
int32_t shake_frame;
int32_t shake_length;
int32_t shake_amplitude;
int32_t shake_dx, shake_dy;

constexpr int32_t SHAKE_AMPLITUDE_MAX = 8;
constexpr int32_t SHAKE_RAND_MAX = 10000;

// An offset within -A/2 .. A/2 for the amplitude A.
static int32_t shake_offset(int32_t amplitude)
{
    int32_t r = KitGetRand(SHAKE_RAND_MAX);
    int32_t t = (int32_t)(r * 2 * amplitude / 10000.0 - amplitude);
    return t / 2;
}

void update_screen_shake()
{
    if (shake_active != 1) {
        if (shake_amplitude > 0) shake_amplitude--;
        return;
    }
    if (shake_amplitude < SHAKE_AMPLITUDE_MAX) shake_amplitude += 2;
    shake_dx = shake_offset(shake_amplitude);
    shake_dy = shake_offset(shake_amplitude);
    shake_frame++;
    if (shake_frame > shake_length) {
        shake_active = 0;
        shake_dx = 0;
        shake_dy = 0;
    }
}
