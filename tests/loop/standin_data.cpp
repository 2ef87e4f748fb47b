// The stand-in map writer, built into the loop tests so that they can play
// areas on real map files.
#include "tools/standin/area_layouts.cpp"
#include "tools/standin/fmf_writer.cpp"
#include "tools/standin/folders.cpp"
#include "tools/standin/standin_maps.cpp"
