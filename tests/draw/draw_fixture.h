// Shared set-up of the drawing tests: the headless kit, a data folder of
// small patterned pictures written for the game's image lists, and the
// picture's hash for the golden frames.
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
// FNV-1a hash of the back buffer's 640 x 480 pixels (colour bits only).
uint64_t picture_hash();
bool picture_is_black();
// Compares the picture's hash with tests/draw/golden/<name>.txt. With
// UPDATE_GOLDEN=1 in the environment the file is rewritten instead. On a
// mismatch the picture is saved as <name>.bmp in the current folder.
void expect_golden(const char* name);
