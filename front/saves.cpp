// Save slot files "option/sav/save%02d.dat": one line of 49 decimal numbers
// describing the run at the start of an area. A slot is loaded only when all
// 49 numbers are there and each lies in its range, so a damaged file never
// puts a half-loaded or impossible state into the run.
#include "front/saves.h"

#include <cstdio>
#include <cstring>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/options_io.h"
#include "platform/kit.h"
#include "player/player.h"
#include "player/weapons.h"

const char save_slot_file_format[] = "option/sav/save%02d.dat";

char slot_date_texts[SAVE_SLOT_COUNT][SAVE_SLOT_TEXT];
char slot_stage_texts[SAVE_SLOT_COUNT][SAVE_SLOT_TEXT];
int16_t slot_difficulty[SAVE_SLOT_COUNT];
int16_t slot_hp[SAVE_SLOT_COUNT];
int32_t slot_scores[SAVE_SLOT_COUNT];
uint8_t slot_used[SAVE_SLOT_COUNT];

// Field positions (0-based) of the slot line.
enum : int32_t {
    SF_YEAR = 0, SF_MONTH = 1, SF_DAY = 2, SF_HOUR = 3, SF_MINUTE = 4,
    SF_DIFFICULTY = 5, SF_AREA = 6, SF_TOTAL_SCORE = 7, SF_TOTAL_TIME = 8, SF_HP = 9,
    SF_WEAPONS = 10,                          // 17: weapon, 8 ammunition counts, 8 levels
    SF_STAGE_START_SCORE = 27, SF_STAGE_START_TIME = 28, SF_STAGE_START_HP = 29,
    SF_STAGE_START_WEAPONS = 30,              // 17, as above
    SF_STAGE_SCORE = 47, SF_STAGE_TIME = 48,
};
static_assert(SF_STAGE_TIME + 1 == SAVE_SLOT_FIELDS, "the slot line holds 49 numbers");

constexpr int32_t LAST_SAVED_AREA = 43;
constexpr int32_t YEAR_MAX = 9999;            // four digits keep the date text in its place

struct FieldRange {
    int32_t first, count, lo, hi;
};

// The range of every field but the two weapon sets, whose ranges depend on
// the weapon. Scores and times stop at the caps the game keeps them under.
static const FieldRange slot_field_ranges[] = {
    {SF_YEAR, 1, 0, YEAR_MAX},
    {SF_MONTH, 1, 1, 12},
    {SF_DAY, 1, 1, 31},
    {SF_HOUR, 1, 0, 23},
    {SF_MINUTE, 1, 0, 59},
    {SF_DIFFICULTY, 1, 0, 3},
    {SF_AREA, 1, 1, LAST_SAVED_AREA},
    {SF_TOTAL_SCORE, 1, 0, SCORE_CAP},
    {SF_TOTAL_TIME, 1, 0, PLAY_TIME_CAP},
    {SF_HP, 1, 1, PLAYER_HP_MAX},
    {SF_STAGE_START_SCORE, 1, 0, SCORE_CAP},
    {SF_STAGE_START_TIME, 1, 0, PLAY_TIME_CAP},
    {SF_STAGE_START_HP, 1, 1, PLAYER_HP_MAX},
    {SF_STAGE_SCORE, 1, 0, SCORE_CAP},
    {SF_STAGE_TIME, 1, 0, PLAY_TIME_CAP},
};

static int32_t fit(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// A weapon set: the weapon 0..7, each ammunition count -1 (not owned) up to
// the weapon's capacity, the HANDGUN always loaded, each level 0..2.
static void fit_weapon_set(int32_t* w)
{
    w[0] = fit(w[0], 0, WEAPON_COUNT - 1);
    for (int32_t i = 0; i < WEAPON_COUNT; i++) {
        int32_t lowest = i == WEAPON_HANDGUN ? 1 : WEAPON_NOT_OWNED;
        w[1 + i] = fit(w[1 + i], lowest, weapon_default_max_ammo[i]);
        w[1 + WEAPON_COUNT + i] = fit(w[1 + WEAPON_COUNT + i], 0, WEAPON_LEVELS - 1);
    }
}

// Brings every field into its range. The writer puts each field through
// this, and the reader takes only lines it leaves unchanged, so the game
// never writes a slot that it would refuse to load.
static void fit_slot_fields(int32_t* f)
{
    for (const FieldRange& r : slot_field_ranges)
        for (int32_t i = r.first; i < r.first + r.count; i++) f[i] = fit(f[i], r.lo, r.hi);
    fit_weapon_set(f + SF_WEAPONS);
    fit_weapon_set(f + SF_STAGE_START_WEAPONS);
}

static bool valid_slot_fields(const int32_t* f)
{
    int32_t fitted[SAVE_SLOT_FIELDS];
    memcpy(fitted, f, sizeof fitted);
    fit_slot_fields(fitted);
    return memcmp(fitted, f, sizeof fitted) == 0;
}

static bool slot_file_name(int32_t slot, char* out, size_t size)
{
    if (slot < 0 || slot >= SAVE_SLOT_COUNT) return false;
    snprintf(out, size, save_slot_file_format, slot);
    return true;
}

// The 49 numbers of a readable slot; false when the file is missing, ends
// early, holds something that is not a number or a field out of range, or
// is larger than any slot (see open_number_text).
static bool read_slot_fields(int32_t slot, int32_t* fields)
{
    char name[64];
    if (!slot_file_name(slot, name, sizeof name)) return false;
    NumberText text;
    if (!open_number_text(name, &text)) return false;
    bool ok = true;
    for (int32_t i = 0; ok && i < SAVE_SLOT_FIELDS; i++) ok = read_text_int(&text, &fields[i]);
    close_number_text(&text);
    return ok && valid_slot_fields(fields);
}

static void put_weapon_set(int32_t* out, int16_t weapon, const int16_t* ammo,
                           const int16_t* level)
{
    out[0] = weapon;
    for (int32_t i = 0; i < WEAPON_COUNT; i++) {
        out[1 + i] = ammo[i];
        out[1 + WEAPON_COUNT + i] = level[i];
    }
}

bool save_slot_write(int32_t slot)
{
    char name[64];
    if (!slot_file_name(slot, name, sizeof name)) return false;
    KitDateTime now = {};
    KitGetDateTime(&now);

    // Slot 0 is written as an area begins, from the live values; a manual
    // save is made during an area and keeps the copies taken as it began.
    int32_t f[SAVE_SLOT_FIELDS];
    f[SF_YEAR] = now.year;
    f[SF_MONTH] = now.month;
    f[SF_DAY] = now.day;
    f[SF_HOUR] = now.hour;
    f[SF_MINUTE] = now.minute;
    f[SF_DIFFICULTY] = difficulty;
    f[SF_AREA] = area_number;
    if (slot == 0) {
        f[SF_TOTAL_SCORE] = total_score;
        f[SF_TOTAL_TIME] = total_time;
        f[SF_HP] = player_hp;
        put_weapon_set(f + SF_WEAPONS, current_weapon, weapon_ammo, weapon_level);
        f[SF_STAGE_SCORE] = stage_score;
        f[SF_STAGE_TIME] = stage_time;
    } else {
        f[SF_TOTAL_SCORE] = total_score_area_start;
        f[SF_TOTAL_TIME] = total_time_area_start;
        f[SF_HP] = player_hp_area_start;
        for (int32_t i = 0; i < WEAPON_SNAPSHOT_SIZE; i++)
            f[SF_WEAPONS + i] = weapons_area_start[i];
        f[SF_STAGE_SCORE] = stage_score_area_start;
        f[SF_STAGE_TIME] = stage_time_area_start;
    }
    f[SF_STAGE_START_SCORE] = total_score_stage_start;
    f[SF_STAGE_START_TIME] = total_time_stage_start;
    f[SF_STAGE_START_HP] = player_hp_stage_start;
    for (int32_t i = 0; i < WEAPON_SNAPSHOT_SIZE; i++)
        f[SF_STAGE_START_WEAPONS + i] = weapons_stage_start[i];

    fit_slot_fields(f);
    char line[SAVE_SLOT_FIELDS * 12 + 4];
    size_t len = 0;
    for (int32_t i = 0; i < SAVE_SLOT_FIELDS; i++)
        len += (size_t)snprintf(line + len, sizeof line - len, i ? " %d" : "%d", f[i]);
    len += (size_t)snprintf(line + len, sizeof line - len, "\r\n");
    return write_file_whole(name, line, len);
}

bool save_slot_read(int32_t slot)
{
    int32_t f[SAVE_SLOT_FIELDS];
    if (!read_slot_fields(slot, f)) return false;

    difficulty = (int16_t)f[SF_DIFFICULTY];
    area_number = (int16_t)f[SF_AREA];
    total_score = f[SF_TOTAL_SCORE];
    total_time = f[SF_TOTAL_TIME];
    player_hp = f[SF_HP];
    current_weapon = (int16_t)f[SF_WEAPONS];
    for (int32_t i = 0; i < WEAPON_COUNT; i++) {
        weapon_ammo[i] = (int16_t)f[SF_WEAPONS + 1 + i];
        weapon_level[i] = (int16_t)f[SF_WEAPONS + 1 + WEAPON_COUNT + i];
    }
    total_score_stage_start = f[SF_STAGE_START_SCORE];
    total_time_stage_start = f[SF_STAGE_START_TIME];
    player_hp_stage_start = f[SF_STAGE_START_HP];
    for (int32_t i = 0; i < WEAPON_SNAPSHOT_SIZE; i++)
        weapons_stage_start[i] = (int16_t)f[SF_STAGE_START_WEAPONS + i];
    stage_score = f[SF_STAGE_SCORE];
    stage_time = f[SF_STAGE_TIME];

    // The area begins again from these values.
    total_score_area_start = total_score;
    total_time_area_start = total_time;
    stage_score_area_start = stage_score;
    stage_time_area_start = stage_time;
    player_hp_area_start = player_hp;
    for (int32_t i = 0; i < WEAPON_SNAPSHOT_SIZE; i++)
        weapons_area_start[i] = (int16_t)f[SF_WEAPONS + i];
    return true;
}

bool save_slot_read_header(int32_t slot, int32_t* year, int32_t* month, int32_t* day,
                           int32_t* hour, int32_t* minute, int16_t* difficulty_out,
                           int16_t* area, int32_t* score, int16_t* hp)
{
    int32_t f[SAVE_SLOT_FIELDS];
    if (!read_slot_fields(slot, f)) return false;
    *year = f[SF_YEAR];
    *month = f[SF_MONTH];
    *day = f[SF_DAY];
    *hour = f[SF_HOUR];
    *minute = f[SF_MINUTE];
    *difficulty_out = (int16_t)f[SF_DIFFICULTY];
    *area = (int16_t)f[SF_AREA];
    *score = f[SF_TOTAL_SCORE];
    *hp = (int16_t)f[SF_HP];
    return true;
}
