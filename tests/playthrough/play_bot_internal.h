// The scripted player's state and the steps its two halves share: the scene
// half (play_bot.cpp) and the area half (play_area.cpp).
#pragma once

#include <cstdint>

#include "front/input.h"
#include "play_run.h"

struct AreaTactic;

constexpr int MOUSE_RIGHT_INPUT = KEY_COUNT;   // the two inputs past the scan codes
constexpr int MOUSE_LEFT_INPUT = KEY_COUNT + 1;
constexpr int INPUT_COUNT = KEY_COUNT + 2;

struct Bot {
    PlayRecord* record;
    int difficulty;
    int first_area, last_area; // the areas to play (a part of the game: from a saved slot)
    bool last_area_ended;      // the last of them is cleared: quit when play leaves it
    int scene;                 // the scene of the frame being ended, NO_SCENE in play
    int last_scene;            // the scene of the previous frame
    bool play_over;            // the total result has run
    bool down[INPUT_COUNT];    // inputs held now (the last two: the mouse buttons)
    bool want[INPUT_COUNT];    // inputs to hold from the next frame
    // The area being played, and its tactic (or null).
    int area;
    const AreaTactic* tactic;
    int32_t area_entry_time;
    int32_t area_play_frames;
    bool area_ended;           // its clear has been seen and booked
    bool rule_fired;           // the tactic's end rule has fired
    int32_t shot_kills;        // objects the player's shots destroyed, not yet booked
    // The sound effects played since the last end of frame: how many, and
    // the hash of their slots, booked to the area on a frame of play.
    int32_t frame_sounds;
    uint32_t frame_sound_hash;
    int32_t goal_zone[4];      // the map's own goal zone, as loaded
    // Walking: the best x reached and the frames since, a jump in progress.
    double best_x;
    int32_t frames_without_progress;
    int32_t jump_frames_left;
    int32_t leap_frames_left;  // the jump key held for bot_leap
    // Fighting: the enemy aimed at and the frames spent on it, and the
    // kinds never aimed at in this area.
    int32_t target_slot;
    int32_t target_frames;
    int16_t ignored_kinds[4];
    int32_t ignored_count;
};

extern Bot bot;

// Records the first thing the player could not do and ends the run.
void fail(const char* what);
void tap(int input);
void hold(int input);
// The hash of the picture the frame presents.
uint64_t picture_hash();

// The area half: one frame of play, and the bookkeeping when play leaves an
// area for a scene.
void play_step();
void close_area();
// The sound hook: notes an effect the game started playing.
void note_sound(int32_t slot, bool looped);
