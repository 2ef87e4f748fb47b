// A headless kit and a scratch folder holding the stand-in maps of every
// area, with the run state of a fresh play before each test.
#pragma once
#include <gtest/gtest.h>

#include <string>

// A fresh folder under the system's temporary folder that becomes the working
// directory until scratch_leave, which removes it.
struct Scratch {
    std::string path;
    std::string old_cwd;
};
void scratch_enter(Scratch* s);
void scratch_leave(Scratch* s);

// Puts every global the area loop reads to its value at the start of a play
// (area_number stays 0) with default bindings and no input held.
void reset_run_state();

class LoopTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;
    static Scratch scratch;
};
