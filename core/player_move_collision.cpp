// The movement's collision step: the proposed position against the solid
// objects and the map, landing, ceilings, walls, squeezing, then gravity and
// the booster with its looping sound.
#include "core/player_move.h"

#include "core/camera.h"
#include "core/collision.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"

// Body boxes: half width, height above and below the reference point.
constexpr int32_t BODY_HALF_W = 2;
constexpr int32_t BODY_UP_OBJECTS = 32, BODY_DOWN_OBJECTS = 32;
constexpr int32_t BODY_UP_MAP = 24, BODY_DOWN_MAP = 32;

static void land_player()
{
    if (player_motion > 0) {
        player_leg_angle = 512;
        player_wheel_angle = 0;
        if (!(area_number == 13 && frame_counter <= 320)) request_se(SE_LANDING);
    }
    if (area_number == 17) area_event_flag = 0;
    player_motion = 0;
    player_vy = 0.0;
}

static void puff_booster_jet()
{
    bool left = player_facing < 2;
    int32_t rotation = game_rand() % 1024;
    spawn_effect(21, 0, player_x + (left ? 15 : -15), player_y, 16.0, left ? 160 : 352,
                 rotation, 1.0);
}

static void apply_gravity(int32_t jump)
{
    double vy = player_vy;
    // A rise slows in every state but the held jump's: a scripted hop gives
    // speed to a mech still on the ground (state 0), which brakes as a
    // released jump does.
    if (vy < 0.0 && player_motion <= 2) {
        if (player_motion == 1 && (jump == 0 || clear_timer > 0)) player_motion = 2;
        vy += player_motion == 1 ? (double)0.24f : (double)1.2f;
        if (vy >= 0.0) {
            vy = 0.0;
            player_motion = 3;
        }
    } else if (player_motion == 3 && jump > 0 && player_boost_frames < PLAYER_BOOST_FRAMES_MAX &&
               player_death_timer == 0) {
        player_boost_frames += 1;
        player_boost_flame += 1;
        if (player_boost_flame >= 8) player_boost_flame = 4;
        vy = approach(vy, 0.12, -2.4);
        bool turning = player_facing == 1 || player_facing == 2;
        if (frame_counter % 4 == 0 && !turning) puff_booster_jet();
    } else if (player_motion == 3) {
        if (player_boost_flame > 0) player_boost_flame -= 1;
        vy += player_death_timer != 0 ? (double)0.12f : (double)0.24f;
    } else if (player_boost_flame > 0) {
        player_boost_flame -= 1;
    }
    player_vy = vy;
}

// The booster loops its sound from its first frame until it runs out or the
// mech lands.
static void update_booster_sound(int16_t boost_frames_before)
{
    if (boost_frames_before == 0 && player_boost_frames > 0) start_sound_loop(SE_BOOSTER);
    if (player_boost_frames >= PLAYER_BOOST_FRAMES_MAX || player_boost_frames == 0)
        stop_sound_loop(SE_BOOSTER);
}

void collide_player_and_fall(int32_t jump, double nx, double ny, int16_t *slope,
                             int32_t *carried)
{
    int32_t os = 0, pinch = 0, platform = player_platform;
    int32_t oc = resolve_solid_object_collision(&nx, &ny, player_motion > 0, &os, &pinch,
                                                &platform, carried, BODY_HALF_W,
                                                BODY_UP_OBJECTS, BODY_DOWN_OBJECTS, player_x,
                                                player_y);
    player_platform = (int16_t)platform;
    double object_y = ny;
    bool rising = ny < player_y ? true : player_motion > 0;
    int32_t ms = 0;
    int32_t mc = resolve_map_collision(&nx, &ny, rising, player_death_timer != 0,
                                       &player_ground_speed, slope, &ms, false, BODY_HALF_W,
                                       BODY_UP_MAP, BODY_DOWN_MAP, player_x, player_y);

    if (pinch || oc * mc < 0 || os * ms < 0) {
        if (area_number == 17) area_event_flag = 1;
        else if (player_death_timer <= 0) damage_player(DAMAGE_KILL);
    }
    if ((os < 0 || ms < 0) && player_vx > 0.0) player_vx = 0.0;
    if ((os > 0 || ms > 0) && player_vx < 0.0) player_vx = 0.0;

    // In flight the motion state stays 1: no landing and no fall.
    bool lands = false;
    if (mc > 0) {
        if (oc > 0) {
            if (ny <= object_y) player_platform = -1;   // the map's ground is higher
            else ny = object_y;
        }
        lands = true;
    } else if (oc > 0) {
        lands = true;
    } else if (mc < 0 || oc < 0) {
        if (player_vy < 0.0) player_vy = 0.0;
        if (!flight_mode) player_motion = 3;
    } else if (player_vy >= 0.0 && !flight_mode) {
        player_motion = 3;   // walked off an edge
    }
    if (lands && !flight_mode) land_player();
    player_x = nx;
    player_y = ny;

    int16_t boost_frames_before = player_boost_frames;
    if (!flight_mode) apply_gravity(jump);
    update_booster_sound(boost_frames_before);
}
