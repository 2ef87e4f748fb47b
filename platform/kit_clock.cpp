// The millisecond clock, the frame wait, the kit's random generator and the
// local date. The clock is 64-bit underneath; the game sees 31 bits.
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/kit_internal.h"

// Serves milliseconds from a 64-bit source, the steady clock or a virtual count in headless mode,
// and gives the game its low 31 bits. KitWaitFrame compares readings modulo 2^31. Headless, it
// moves the virtual clock and the mixer together instead of sleeping. KitGetRand is xorshift32 on
// one shared state, and kit_clock_reset and KitSrand put it back to the same non-zero seed.
static int64_t virtual_ms;           // headless clock
// Xorshift never leaves a zero state, so the state always starts non-zero.
static uint32_t rand_state = 0x2545f491u;

static int64_t real_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

static int64_t now64() { return kit_screen.headless ? virtual_ms : real_ms(); }

void kit_clock_reset() {
    virtual_ms = 0;
    rand_state = 0x2545f491u;
}

int KitGetNowMs() { return (int)(now64() & 0x7fffffff); }

// Elapsed time from a 31-bit reading to another, across the wrap.
static int elapsed31(int from, int to) { return (int)(((uint32_t)to - (uint32_t)from) & 0x7fffffffu); }

int KitWaitFrame(int last_ms, int frame_ms) {
    if (frame_ms < 0) frame_ms = 0;
    if (kit_screen.headless) {
        int passed = elapsed31(last_ms, KitGetNowMs());
        // Moves the clock only by what is missing: last_ms 1000, a reading of 1005 and frame_ms 16
        // advance 11 and return 1016. The wrap is handled too, since from 0x7ffffff0 to 5 counts
        // as 21.
        if (passed < frame_ms) KitTestAdvanceClock(frame_ms - passed);
        return KitGetNowMs();
    }
    for (;;) {
        int passed = elapsed31(last_ms, KitGetNowMs());
        if (passed >= frame_ms) break;
        int left = frame_ms - passed;
        if (left > 2) std::this_thread::sleep_for(std::chrono::milliseconds(left - 2));
        else std::this_thread::yield();
    }
    return KitGetNowMs();
}

void KitTestAdvanceClock(int ms) {
    if (!kit_screen.headless || ms <= 0) return;
    virtual_ms += ms;
    // The mixer is advanced by the same time, so sounds keep pace with the virtual clock.
    kit_audio_advance(ms);
}

void KitTestSetClock(int64_t ms) {
    if (kit_screen.headless) virtual_ms = ms;
}

// xorshift32; 0..max inclusive.
int KitGetRand(int max) {
    rand_state ^= rand_state << 13;
    rand_state ^= rand_state >> 17;
    rand_state ^= rand_state << 5;
    // The state moves on even when max is 0 or less.
    if (max <= 0) return 0;
    return (int)(rand_state % ((uint32_t)max + 1));
}

int KitSrand(int seed) {
    // A zero seed would stop the generator, so it takes the starting value instead.
    rand_state = (uint32_t)seed ? (uint32_t)seed : 0x2545f491u;
    return 0;
}

int KitGetDateTime(KitDateTime* out) {
    if (!out) return -1;
    time_t t = time(nullptr);
    struct tm lt;
    if (!localtime_r(&t, &lt)) return -1;
    out->year = lt.tm_year + 1900;
    out->month = lt.tm_mon + 1;
    out->day = lt.tm_mday;
    out->hour = lt.tm_hour;
    out->minute = lt.tm_min;
    out->second = lt.tm_sec;
    return 0;
}
