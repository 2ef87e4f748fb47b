// A whole run of the program, headless, from the logo to QUIT on the title,
// in a fresh working folder holding the stand-in data, with a scripted
// player that reads the game's state at the end of every frame and presses
// keys and mouse buttons as a player would: it skips the logo and the story
// screens, picks NEW GAME and a difficulty, walks (and jumps) every area to
// its goal, confirms the result screens and the ending, and quits at the
// title it comes back to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int PLAY_AREAS = 43;
// The pictures of every PICTURE_SAMPLE_GAP-th frame of an area's play are
// hashed: frames 30, 60, 90, ... counted from the area's first frame of play.
constexpr int32_t PICTURE_SAMPLE_GAP = 30;

// What one run did, gathered by the scripted player and from the files the
// run left.
struct PlayRecord {
    int32_t return_value = -99;
    std::vector<int> areas_entered;            // areas in the order their play began
    int32_t area_frames[PLAY_AREAS + 1] = {};  // frames booked for each cleared area
    bool area_reached_goal[PLAY_AREAS + 1] = {};  // the area was cleared
    std::string area_end_word[PLAY_AREAS + 1];  // what cleared it ("goal", "boss", ...)
    // What the game's state on the frame of the clear says cleared it: the
    // goal zone the map set (goal_zone), the goal zone that a boss's end
    // opened to the whole map through open_scroll_when_cleared
    // (goal_zone_opened), a boss's end with no exit side, which clears the
    // area in open_scroll_when_cleared itself (scroll_unlock), or an area
    // script that cleared it with the clear timer at its last frames, as the
    // rides and scenes do (clear_timer).
    std::string area_end_reason[PLAY_AREAS + 1];
    int32_t area_clear_frame[PLAY_AREAS + 1] = {};  // the frame of play the area cleared on
    // From the area's first frame of play to its last: points scored, hit
    // points the mech lost, and objects the player's shots destroyed.
    int32_t area_score[PLAY_AREAS + 1] = {};
    int64_t area_damage[PLAY_AREAS + 1] = {};
    int32_t area_kills[PLAY_AREAS + 1] = {};
    // The sound effects the area played, one-shot or looped, as the game
    // handed them to the kit: how many, and a hash of their sequence (each
    // frame of play that played any folds in its number and its slots in the
    // order they started), so that another slot, one more or fewer, or
    // another order or frame changes it.
    int32_t area_sounds[PLAY_AREAS + 1] = {};
    uint32_t area_sound_hash[PLAY_AREAS + 1] = {};
    // What the area drew: the hash of the picture each sampled frame of its
    // play presented, in order.
    std::vector<uint64_t> area_pictures[PLAY_AREAS + 1];
    int32_t area_results = 0;                  // stage result screens run
    int32_t area_result_stages[4] = {};        // the stage of each, in order (0..3)
    bool area_result_after[PLAY_AREAS + 1] = {};  // a stage result followed the area
    int32_t stories = 0;                       // story screens run
    // The scenes (SCENE_*) run after the last area's play, in order.
    std::vector<int32_t> closing_scenes;
    bool title_after_play = false;             // the title took input after the total result
    bool game_over = false;
    int32_t final_score = 0, final_time = 0;   // total_score and total_time at the total result
    uint64_t last_picture_hash = 0;            // the total result's last picture
    std::string score_file, time_file;         // option/score<d>.dat and option/time<d>.dat
    std::vector<int32_t> achievements;         // those the store holds after the run
    int64_t frames = 0;                        // every frame of the run
    int64_t damage_taken = 0;                  // HP the mech lost (the bot repairs it)
    std::string failure;                       // the first thing the player could not do
};

// The area's sounds as pinned and printed: "<count>:<hash in hex>".
std::string area_sound_digest(const PlayRecord& r, int area);
// The area's pictures as pinned and printed: "<frames sampled>:<hash of
// their hashes in hex>".
std::string area_picture_digest(const PlayRecord& r, int area);
// The short form of each sampled picture's hash (four hex digits), which
// names the first sampled frame that differs when the digest does.
std::vector<std::string> area_picture_samples(const PlayRecord& r, int area);

// Writes the stand-in data once into a folder of its own (kept until the
// program ends); true when it was written.
bool make_template_data();
// Runs game_main on a copy of the stand-in data in a new folder, choosing
// difficulty 0..3 on the title; the folder is removed afterwards.
PlayRecord run_whole_play(int difficulty);
// Plays areas first to last only, from a new game's state saved in the
// automatic slot and loaded on the title; the run quits once the last is
// cleared (or plays the ending when it is the last area of the game).
PlayRecord run_areas(int difficulty, int first, int last);
void remove_template_data();

// Starts noting which routines of the dispatch tables run, from now on.
void start_routine_trace();
// Writes the names of the routines that ran since, one per line, into the
// file; false when it could not be written.
bool write_routine_trace(const char* path);
// The routines of the area entries of areas first to last that have not
// run since the trace started, each after a space.
std::string routines_not_run_in_areas(int first, int last);
