// The stand-in data generator: writes a complete data folder so that the game
// runs and is tested without the player's own data. One writer per asset
// family; each takes the data folder (the game's "data/") and returns false
// when something could not be written.
#pragma once

// Makes a folder and its missing parents; true when it exists afterwards.
bool standin_make_folder(const char *path);

// Maps: data/map/stageNN/mapbg.fmf, map.fmf and map_e.fmf for areas 1-43.
// Terrain chip n (1..47) of the stand-in maps shows collision shape n, chip 48
// is ground fill below the surface, chip 511 a spotlight; back chips 1..32
// are scenery; background grid values are 0..95.
bool standin_write_maps(const char *data_dir);

// Written by their own engineers (pending.cpp holds empty bodies until then).
bool standin_write_images(const char *data_dir);
bool standin_write_sounds(const char *data_dir);
bool standin_write_texts(const char *data_dir);
bool standin_write_balance(const char *data_dir);
