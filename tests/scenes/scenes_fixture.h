// Headless scene runs: a scratch folder holding the stand-in texts, a fresh
// run state before each test, and a scripted player that is called on every
// scene frame and presses keys, pad buttons and mouse buttons (taking effect
// from the next frame's input).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Inputs of a script: scan codes as they are, pad buttons and mouse buttons
// offset so that one list can hold all three.
constexpr int PAD = 1000;                     // PAD + KIT_XINPUT_* index
constexpr int MOUSE = 2000;                   // MOUSE + KIT_MOUSE_* bits
// The pad's triggers (4 left, 5 right): TRIGGER + 4 pulls the left one to
// level 193 of 255, just past the 192 that counts as a press; TRIGGER_SHORT
// + 4 pulls it to 192, not a press.
constexpr int TRIGGER = 3000;
constexpr int TRIGGER_SHORT = 3100;

void set_input(int input, bool down);

// Taps the inputs of a list one after the other: each is pressed on one
// frame and released on the next, and the next one is pressed only when
// ready says so. HOLD | input presses and keeps it down, RELEASE | input
// lets it go, and WAIT | n lets n frames pass whether ready or not.
constexpr int HOLD = 1 << 16;
constexpr int RELEASE = 1 << 17;
constexpr int WAIT = 1 << 18;
constexpr int INPUT_MASK = 0xffff;
struct TapList {
    std::vector<int> inputs;
    size_t next = 0;
    int down = -1;                            // the input held now, -1 none
    int wait = 0;                             // frames still to let pass
};
// One frame of a tap list; true once every input was tapped and released.
bool tap_step(TapList* list, bool ready);

// The title takes input on the frame after this one.
bool title_ready();

// Runs while installed: step(scene, frame) on every scene frame, frame
// counting from 1. Past frame_limit the window is closed (and the test
// fails), so that no scene can hang a test.
struct Script {
    std::function<void(int32_t scene, int frame)> step;
    int frame_limit = 20000;
    int frames = 0;
    std::vector<int32_t> scenes;              // the scene of every frame so far
};
void script_install(Script* script);
void script_remove();

class SceneTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;
    static std::string scratch;
    static std::string old_cwd;
};

// Every global the scenes read, at its value at the start of a run.
void reset_scene_state();
