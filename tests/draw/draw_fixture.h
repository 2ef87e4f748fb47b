// Shared set-up of the drawing tests: the headless kit, a data folder of
// small patterned pictures written for the game's image lists, and the
// golden frames' check of the back buffer.
#pragma once

#include <cstdint>
#include <string>

#include "front/images.h"

// Starts the headless kit and makes a data folder with every image of the
// common, standard-set, area and map-stage (stage 1) lists, once per test
// program (the current directory moves into it); releases every image.
void start_draw_fixture();
// Releases every image group and the map images.
void release_all_images();
// Clears the back buffer to black, draw area whole, blending none.
void clear_picture();
bool picture_is_black();
// Compares the back buffer with the golden picture tests/draw/golden/<name>
// (see tests/support/golden.h).
void expect_golden(const char* name);
