// The stand-in text and balance writers, built into the scene tests so that
// the scenes read the texts the data generator writes.
#include "tools/standin/balance.cpp"
#include "tools/standin/folders.cpp"
#include "tools/standin/texts.cpp"
