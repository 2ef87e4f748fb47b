// The stand-in data generator: writes a complete data folder so that the game
// runs and is tested without the player's own data. One writer per asset
// family; each takes the data folder (the game's "data/") and returns false
// when something could not be written.
#pragma once

#include <cstdint>

// Writes every family below into the data folder (made when missing); false
// when something could not be written, each failure named on stderr.
bool standin_write_all(const char *data_dir);

// Makes a folder and its missing parents; true when it exists afterwards.
bool standin_make_folder(const char *path);

// Maps: data/map/stageNN/mapbg.fmf, map.fmf and map_e.fmf for areas 1-43.
// Terrain chip n (1..47) of the stand-in maps shows collision shape n, chip 48
// is ground fill below the surface, chip 511 a spotlight; back chips 1..32
// are scenery; background grid values are 0..95.
bool standin_write_maps(const char *data_dir);
// One area's map files from a layout text (tools/standin/area_layouts.h);
// false, with the reason on stderr, when the text is wrong.
bool standin_write_area_map(const char *data_dir, int16_t area, const char *layout_text);

// Images: every file of the game's image lists and every picture of
// scene_image_files, at the sizes and tile splits they are loaded with. The
// text is rendered through the kit: a headless one started and ended here
// when none runs, else the running one (two off-screen targets, deleted after).
bool standin_write_images(const char *data_dir);
// Sounds: every effect and music file of the game's sound tables.
// Texts: the story, pause help, area 3 message and staff roll files.
// Balance: "data/balance.txt" with the built-in defaults.
bool standin_write_sounds(const char *data_dir);
bool standin_write_texts(const char *data_dir);
bool standin_write_balance(const char *data_dir);
