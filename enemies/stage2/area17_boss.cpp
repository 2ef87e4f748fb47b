// The area-17 boss's body: it walks to keep one of three distances from
// the player (a new choice every 320 frames), stands still while its cannon
// charges and fires, runs its 1300-frame attack cycle and starts the shell
// volleys. Destroyed, it falls as a burning wreck that stays where it lands.
//
// Fields used: the body's, listed in area17_boss.h; the cannon's aux_s1 (its
// charge, not 0 while it charges and fires) holds the walk.
#include "core/dispatch_stage2.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/enemy_walker_bosses.h"
#include "core/frame.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/random.h"
#include "enemies/stage2/area17_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/shake.h"

// Runs the area-17 boss body frame by frame through its states: set-up attaches every part, the
// fight loop walks and schedules attacks, and the death states drop the body as a wreck. The fight
// loop shares state with the parts in both directions. The cannon's charge stops the walk, and the
// near hip's roll phase drives the body's bob. The body's step, counter_a and counter_b tell the
// gun, cannon and launchers when and how to fire.
constexpr int32_t BOSS_HP = 23900;
constexpr int32_t PART_HIND_LEG = 24;
constexpr int32_t PART_FORE_LEG = 25;
constexpr int32_t PART_GUN = 26;
constexpr int32_t PART_CANNON = 27;
constexpr int32_t PART_LAUNCHER = 28;
constexpr int32_t CYCLE = 1300;
constexpr int32_t DISTANCE_CHOICE_EVERY = 320;
constexpr int32_t EFFECT_RING = 4;
constexpr int32_t LANDING_SHAKE = 60;

// The parent pointer is read from the list being filled, so every leg's parent_entry must be an
// entry attached earlier in the table. The body is set free on the first failed attach.
static bool attach_parts(ObjectRecord* o)
{
    struct Mount {
        int32_t entry, kind;
        double dx, dy;
        int32_t parent_entry;   // entry in the same list, -1 none
        int32_t image;
    };
    // One side's two legs; list A (angle 256) is the far side, list B (768)
    // the near side.
    static const Mount legs[] = {
        {0, PART_HIND_LEG, -21, 101, -1, 0}, {1, PART_HIND_LEG, 54, 0, 0, 2},
        {2, PART_HIND_LEG, 54, 0, 1, 4},     {3, PART_FORE_LEG, 59, 39, -1, 1},
        {4, PART_FORE_LEG, 72, 0, 3, 3},     {5, PART_FORE_LEG, 72, 0, 4, 5},
    };
    static const Mount weapons[] = {
        {A17_ENTRY_GUN, PART_GUN, -48, -26, -1, 0},
        {A17_ENTRY_CANNON, PART_CANNON, -54, -93, -1, 0},
        {8, PART_LAUNCHER, -97, 60, -1, 0},
        {9, PART_LAUNCHER, -81, 45, -1, 0},
        {10, PART_LAUNCHER, -65, 30, -1, 0},
    };
    for (const Mount& m : legs) {
        PartRecord* parent = m.parent_entry >= 0 ? &part_pool[o->list_a[m.parent_entry]] : nullptr;
        if (!attach_part_to_list_a(m.entry, m.kind, o, m.dx, m.dy, 256, parent, m.image))
            return false;
    }
    for (const Mount& m : weapons) {
        // Launchers start aimed at 640, and the gun and cannon at 512.
        double angle = m.kind == PART_LAUNCHER ? 640 : 512;
        if (!attach_part_to_list_a(m.entry, m.kind, o, m.dx, m.dy, angle, nullptr, m.image))
            return false;
    }
    for (const Mount& m : legs) {
        PartRecord* parent = m.parent_entry >= 0 ? &part_pool[o->list_b[m.parent_entry]] : nullptr;
        if (attach_part_to_list_b(m.entry, m.kind, o, m.dx, m.dy, 768, parent, m.image) < 0)
            return false;
    }
    return true;
}

static void set_up(ObjectRecord* o)
{
    static const int16_t circles[3][3] = {{58, -3, -75}, {48, -47, 69}, {82, 32, 31}};
    set_up_walking_boss_body(o, BOSS_HP, circles, 3, 176.0, 8, 136, 169, 8);
    if (!attach_parts(o)) {
        o->state = STATE_FREE;
        return;
    }
    // counter_b is advanced before each volley, so the first volley uses pattern 1.
    music_request = 0;
    o->counter_b = 0;
}

static int16_t cycle_phase(int32_t ticks)
{
    // Bounds are inclusive. For example, 1850 ticks gives t = 550, which is still A17_PHASE_GUNS,
    // while t = 551 gives A17_PHASE_GUN_ONLY.
    int32_t t = ticks % CYCLE;
    if (t <= 550) return A17_PHASE_GUNS;
    if (t <= 600) return A17_PHASE_GUN_ONLY;
    if (t <= 1250) return A17_PHASE_SHELLS;
    return A17_PHASE_QUIET;
}

static void fight(ObjectRecord* o)
{
    // The target distance is phase * 120 + 320, so phases 0, 1 and 2 give 320, 440 and 560.
    double target = clamp_x_to_screen(2.0 * o->map_half_w, 0, o->x, o->phase * 120 + 320);
    notice_player(o, 192, o->facing_row < 2 ? 512 : 0);
    int16_t before = boss_walk_direction(o, target);
    if (o->no_push == 1) o->dir_x = before;

    PartRecord* cannon = live_part_in_list(o, false, A17_ENTRY_CANNON);
    double speed = o->awareness > AWARE_AWARE ? 2.4 : 2.8;
    // A destroyed cannon returns null, so from then on the body never stops for it.
    if (cannon && cannon->aux_s1 >= 1) speed = 0.0;
    walk_with_map_collision(o, WALK_GROUP_LARGE, before, 8, WALK_FREE, WALK_ANY_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, speed, 0.0);

    PartRecord* hip = live_part_in_list(o, true, A17_ENTRY_NEAR_HIP);
    int16_t gait = hip ? hip->roll_phase : 0;
    // The bob ranges from timer - 16 (where cos is 0) to timer (where cos is ±1). Without a live
    // hip, gait 0 gives the top of that range.
    o->body_dy = (int16_t)(std::fabs(16.0 * cos_at(gait)) + o->timer - 16);

    // The ticks > 1 test keeps the first frame from picking a distance.
    if (o->ticks > 1 && o->ticks % DISTANCE_CHOICE_EVERY == 0) o->phase = game_rand() % 3;
    o->step = cycle_phase(o->ticks);
    // A new volley starts only while counter_a is 0. The last launcher clears counter_a when it
    // reaches its end count, so volleys never overlap.
    if (o->step == A17_PHASE_SHELLS && o->counter_a == 0 &&
        o->ticks % scale_by_difficulty(2, 72, 0) == 0) {
        o->counter_b = (o->counter_b + 1) % 5;
        o->counter_a = 1;
    }
    // This also runs on the starting frame, so the launchers first see the clock at 2.
    if (o->counter_a > 0) o->counter_a++;
}

static void fall_apart(ObjectRecord* o)
{
    // Runs for one frame only, since the state change passes the next frame to
    // fall_as_burning_wreck. The drawn bob is folded into y so the wreck starts where the body was
    // shown.
    o->vy = 0.0;
    o->aux_d1 = 0.0;
    o->state = A17_WRECK_FALLING;
    o->map_down = 96;
    o->y += o->body_dy;
    o->airborne = 1;
    o->ticks = 0;
    o->body_dy = 0;
    o->frame = 1;
    burst_explosion_large(1, 1, o->x, o->y);
}

static void fall_as_burning_wreck(ObjectRecord* o)
{
    // Accumulates the distance fallen, which starts from the 0 set in fall_apart.
    o->aux_d1 += o->vy;
    fall_as_wreck(0, o);
    if (o->airborne) {
        if (o->ticks % 16 == 0) burst_explosion_medium(1, o->x, o->y);
        return;
    }
    // Reached on the frame the wreck lands. A17_WRECK_LANDED has no branch in the dispatcher, so
    // these landing effects happen once and the wreck stays put.
    burst_explosion_large(1, 1, o->x, o->y);
    o->state = A17_WRECK_LANDED;
    spawn_effect(EFFECT_RING, 1, o->x, o->y, 0.0, 0, 0, 1.0);
    request_se(SE_BOSS_DEATH);
    bullet_purge_timer = 16;
    start_screen_shake(LANDING_SHAKE);
    stop_music();
}

void enemy_area17_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) set_up(o);
    else if (o->state == STATE_ACTIVE) fight(o);
    else if (o->state == STATE_DYING) fall_apart(o);
    else if (o->state == A17_WRECK_FALLING) fall_as_burning_wreck(o);
    // The bar is drawn in every state, including after the wreck lands.
    show_boss_hp_bar(o);
}
