// Bitmap fonts for tests: every glyph a solid cell whose colour carries its
// character code and its font, so that what draw_text and the other
// bitmap-font routines (front/hud.h) drew reads back from the picture.
#pragma once

#include <string>

enum CodeFont { CODE_FONT_LARGE, CODE_FONT_LARGE_NORMAL, CODE_FONT_SMALL, CODE_FONT_MINI };

// Puts the code glyphs in font_images, font2_images, font_small_images and
// font_mini_images (glyph 32 stays empty, so a space draws nothing); the
// handles held before are kept for remove_code_fonts.
void install_code_fonts();
// Deletes the code glyphs and puts the handles held before back.
void remove_code_fonts();

// The cells of a font from (x, y), the point given to the drawing routine,
// read from the back buffer: each cell's character, a space where no glyph
// of that font lies; trailing spaces removed.
std::string read_drawn_text(CodeFont font, int x, int y, int cells = 40);
