// Save slots: the automatic slot 0 and the manual slots 1..60 as one-line
// files of 49 numbers, the slot list rows, and the SAVE and LOAD screens.
#pragma once

#include <cstdint>

constexpr int SAVE_SLOT_COUNT = 61;           // 0 automatic, 1..60 manual
constexpr int SAVE_SLOT_FIELDS = 49;
constexpr int SAVE_SLOT_TEXT = 20;            // up to 19 characters and the terminator
constexpr int SAVE_LIST_VISIBLE_ROWS = 8;

extern const char save_slot_file_format[];    // "option/sav/save%02d.dat"

// One row per line of the slot list (row r of LOAD is slot r, of SAVE slot r + 1).
extern char slot_date_texts[SAVE_SLOT_COUNT][SAVE_SLOT_TEXT];   // "%04d/%02d/%02d %02d:%02d"
extern char slot_stage_texts[SAVE_SLOT_COUNT][SAVE_SLOT_TEXT];  // "%6s %d-%02d"
extern int16_t slot_difficulty[SAVE_SLOT_COUNT];  // 4 for an empty row
extern int16_t slot_hp[SAVE_SLOT_COUNT];
extern int32_t slot_scores[SAVE_SLOT_COUNT];      // -1 for an empty row
extern uint8_t slot_used[SAVE_SLOT_COUNT];

// Writes the slot file whole (or leaves the old one); false when it could
// not be written.
bool save_slot_write(int32_t slot);
// Loads the slot into the run state. False, with nothing changed, when the
// file is missing or unreadable: fewer than 49 numbers, or a field out of
// its range.
bool save_slot_read(int32_t slot);
// Fields 1 to 10 of a readable slot for the list (field 9, the time, is
// dropped); false, with nothing written, when save_slot_read would refuse it.
bool save_slot_read_header(int32_t slot, int32_t* year, int32_t* month, int32_t* day,
                           int32_t* hour, int32_t* minute, int16_t* difficulty, int16_t* area,
                           int32_t* score, int16_t* hp);
void fill_save_slot_list(uint8_t save_mode);
void draw_save_slot_list(int16_t top_row, int16_t cursor_row, uint8_t save_mode,
                         uint8_t cancel_highlighted);
// cancelled: 1 when the player left without loading or the slot could not be read.
uint8_t run_load_screen(uint8_t* cancelled);
uint8_t run_save_screen();
