// The reader feeds: see reader_feeds.h.
#include "reader_feeds.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/balance.h"
#include "core/map.h"
#include "front/images.h"
#include "front/options.h"
#include "front/records.h"
#include "front/saves.h"
#include "front/scenes.h"
#include "platform/kit.h"
#include "platform/store.h"

namespace fs = std::filesystem;

// The folder made by feed_enter_scratch; empty until then and again after feed_leave_scratch, so a
// second leave removes nothing.
static std::string scratch_path;
// The working folder before entering; it stays empty when current_path fails, and then
// feed_leave_scratch skips the chdir back.
static std::string scratch_old_cwd;

bool feed_enter_scratch(const char* tag)
{
    // mkdtemp rewrites the trailing six X's in place, so the pattern is copied into a writable
    // buffer with its terminating zero before the call.
    std::string pattern = (fs::temp_directory_path() / (std::string(tag) + "_XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (!mkdtemp(name.data())) return false;
    scratch_path = name.data();
    std::error_code ec;
    scratch_old_cwd = fs::current_path(ec).string();
    // Every feed writes and reads relative paths, so each of them lands inside this folder only
    // once the chdir succeeds.
    if (chdir(scratch_path.c_str()) != 0) return false;
    // Headless mode is set before KitInit, which starts the kit.
    KitSetHeadless(1);
    return KitInit() == 0;
}

void feed_leave_scratch()
{
    KitEnd();
    // When the way back fails, this returns before removing anything, so the scratch folder stays
    // and scratch_path keeps its value.
    if (!scratch_old_cwd.empty() && chdir(scratch_old_cwd.c_str()) != 0) return;
    std::error_code ec;
    if (!scratch_path.empty()) fs::remove_all(scratch_path, ec);
    scratch_path.clear();
}

// Removes whatever an earlier input left in the scratch folder, so that each
// input is read alone and replays the same.
static void clear_scratch()
{
    // clear_scratch and feed_put_file pass an error_code, so a failing iteration or removal ends
    // quietly instead of throwing.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(".", ec))
        fs::remove_all(e.path(), ec);
}

void feed_put_file(const char* path, const void* data, size_t size)
{
    std::error_code ec;
    fs::path p(path);
    // For "data/map/stage01/map.fmf" this makes data, data/map and data/map/stage01; a bare file
    // name makes nothing.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    FILE* f = fopen(path, "wb");
    // An unopenable path writes nothing and reports nothing, so the reader later sees the file as
    // missing.
    if (!f) return;
    // An empty input still leaves the file behind, zero bytes long.
    if (size) fwrite(data, 1, size, f);
    fclose(f);
}

// ---------------------------------------------------------------- maps

std::vector<uint8_t> fmf_file_bytes(uint32_t w, uint32_t h, uint8_t layers, uint8_t bits,
                                    const std::vector<uint16_t>& cells)
{
    // The header is the 4-byte tag, three little-endian 32-bit values and four single bytes: 20
    // bytes in all.
    std::vector<uint8_t> out = {'F', 'M', 'F', '_'};
    auto put_u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; i++) out.push_back((uint8_t)(v >> (8 * i)));
    };
    // The first value is the cell data's byte count: small_grid's 8 cells at 16 bits give 16.
    put_u32((uint32_t)cells.size() * (bits / 8));
    put_u32(w);
    put_u32(h);
    // The two fixed 32s, then the layer count and the bits per cell.
    out.insert(out.end(), {32, 32, layers, bits});
    for (uint16_t v : cells) {
        // Low byte first; the high byte is written only when bits is 16.
        out.push_back((uint8_t)v);
        if (bits == 16) out.push_back((uint8_t)(v >> 8));
    }
    return out;
}

// The file beside the fuzzed one: a 2 x 2 background grid, or a 4 x 3 map
// with terrain along its middle row.
static std::vector<uint8_t> small_grid()
{
    // 2 layers of 2 x 2 cells, holding 0 to 7 in order.
    return fmf_file_bytes(2, 2, 2, 16, {0, 1, 2, 3, 4, 5, 6, 7});
}

static std::vector<uint8_t> small_map()
{
    // 4 columns x 3 rows x 5 layers = 60 cells, all 0xFFFF.
    std::vector<uint16_t> cells(4 * 3 * 5, 0xFFFF);
    // Index 12 + 4 + c skips layer 0 (12 cells) and row 0 of layer 1 (4 cells), so columns 0..3 of
    // layer 1's middle row get 1 to 4.
    for (int c = 0; c < 4; c++) cells[4 * 3 + 4 + c] = (uint16_t)(1 + c);
    return fmf_file_bytes(4, 3, 5, 16, cells);
}

void feed_fmf(const uint8_t* data, size_t size)
{
    clear_scratch();
    if (size < 1) return;
    // The low six bits give 0..63, reduced modulo LAST_AREA, plus one: the area is always
    // 1..LAST_AREA.
    int16_t area = (int16_t)(1 + (data[0] & 63) % LAST_AREA);
    bool input_is_grid = (data[0] & 128) != 0;
    std::vector<uint8_t> grid = small_grid();
    std::vector<uint8_t> map = small_map();
    const uint8_t* grid_bytes = input_is_grid ? data + 1 : grid.data();
    // size - 1 cannot wrap, because an empty input returned above.
    size_t grid_size = input_is_grid ? size - 1 : grid.size();
    const uint8_t* map_bytes = input_is_grid ? map.data() : data + 1;
    size_t map_size = input_is_grid ? map.size() : size - 1;

    char path[64];
    area_map_path(path, sizeof path, area, "mapbg");
    feed_put_file(path, grid_bytes, grid_size);
    area_map_path(path, sizeof path, area, "map");
    feed_put_file(path, map_bytes, map_size);
    // The map_e file gets the same bytes as the map file.
    area_map_path(path, sizeof path, area, "map_e");
    feed_put_file(path, map_bytes, map_size);
    load_area_map_data(area);
}

// ---------------------------------------------------------------- balance

void feed_balance(const uint8_t* data, size_t size)
{
    clear_scratch();
    feed_put_file("data/balance.txt", data, size);
    load_balance();
    // Every factor is divided by or multiplied with, at every difficulty.
    int16_t old_difficulty = difficulty;
    for (int16_t d = 0; d < DIFFICULTY_COUNT; d++) {
        difficulty = d;
        for (int32_t e = 0; e < BALANCE_ENTRIES; e++) {
            scale_by_difficulty(e, 100000, 0);
            divide_by_difficulty(3.5, e);
        }
        for (int32_t i = 0; i < 3; i++) scale_speed_by_difficulty(4.0, i);
        ease_for_low_difficulty(INT32_MAX / 2);
    }
    difficulty = old_difficulty;
}

// ---------------------------------------------------------------- settings and records

void feed_options(const uint8_t* data, size_t size)
{
    clear_scratch();
    if (size < 1) return;
    // Four fixed settings files, then one per key binding and one per pad binding, numbered from 0
    // after the fixed four.
    const int32_t files = 4 + KEY_BINDING_COUNT + PAD_BINDING_COUNT;
    // Byte 0 picks modulo the file count: byte 4 names key binding file 0, and byte 4 +
    // KEY_BINDING_COUNT names pad binding file 0.
    int32_t pick = data[0] % files;
    char name[64];
    if (pick == 0) snprintf(name, sizeof name, "%s", option_se_volume_file);
    else if (pick == 1) snprintf(name, sizeof name, "%s", option_music_volume_file);
    else if (pick == 2) snprintf(name, sizeof name, "%s", option_screen_file);
    else if (pick == 3) snprintf(name, sizeof name, "%s", option_mouse_file);
    else if (pick < 4 + KEY_BINDING_COUNT)
        snprintf(name, sizeof name, option_key_file_format, pick - 4);
    else
        snprintf(name, sizeof name, option_pad_file_format, pick - 4 - KEY_BINDING_COUNT);
    feed_put_file(name, data + 1, size - 1);
    load_options();
}

void feed_records(const uint8_t* data, size_t size)
{
    clear_scratch();
    if (size < 1) return;
    // Choices 0 to RECORD_DIFFICULTIES - 1 are score files, the next RECORD_DIFFICULTIES are time
    // files, and the last one is the screenshot counter.
    int32_t pick = data[0] % (2 * RECORD_DIFFICULTIES + 1);
    char name[64];
    if (pick < RECORD_DIFFICULTIES) snprintf(name, sizeof name, score_record_file_format, pick);
    else if (pick < 2 * RECORD_DIFFICULTIES)
        snprintf(name, sizeof name, fastest_time_file_format, pick - RECORD_DIFFICULTIES);
    else snprintf(name, sizeof name, "%s", screenshot_counter_file);
    feed_put_file(name, data + 1, size - 1);
    // The tables are zeroed before all three loads, so nothing read for an earlier input carries
    // into this one and a saved input replays the same.
    memset(score_records, 0, sizeof score_records);
    memset(fastest_time, 0, sizeof fastest_time);
    screenshot_counter = 0;
    load_score_records();
    load_fastest_times();
    load_screenshot_counter();
}

void feed_save_slot(const uint8_t* data, size_t size)
{
    clear_scratch();
    char name[64];
    // Both slots hold the same bytes, so each slot list shows the fuzzed slot twice.
    for (int32_t slot = 0; slot < 2; slot++) {
        snprintf(name, sizeof name, save_slot_file_format, slot);
        feed_put_file(name, data, size);
    }
    save_slot_read(0);
    fill_save_slot_list(0);
    fill_save_slot_list(1);
}

// ---------------------------------------------------------------- text lines

// The kit's line reader at any buffer size: it must never write past the
// buffer, and every read before the end must take at least one byte.
static void read_all_lines(const char* path, int line_size, size_t file_size)
{
    int handle = KitFileOpen(path, 0);
    if (handle == 0) return;
    char* buf = (char*)malloc((size_t)line_size);
    size_t reads = 0;
    // Reads run until the reader returns a negative value.
    while (KitFileReadLine(buf, line_size, handle) >= 0) {
        // Each read before the end takes at least one byte, so a 10-byte file allows at most 11
        // reads; a 12th means a read that made no progress.
        if (++reads > file_size + 1) abort();  // a read that takes nothing: a hang
    }
    free(buf);
    KitFileClose(handle);
    // A second pass with the plain reader, in 7-byte chunks, until it returns 0 or less.
    handle = KitFileOpen(path, 0);
    char chunk[7];
    while (KitFileRead(chunk, (int)sizeof chunk, handle) > 0) {}
    KitFileClose(handle);
}

void feed_text_lines(const uint8_t* data, size_t size)
{
    clear_scratch();
    if (size < 1) return;
    // Byte 200 gives 200 % 99 = 2, a 4-byte buffer; 2 is the smallest, leaving room for one byte
    // and the terminator.
    int line_size = 2 + data[0] % 99;  // 2..100: one byte a read at the least
    const uint8_t* text = data + 1;
    size_t text_size = size - 1;
    static const char* const paths[] = {
        "data/demo/demo1.txt", "data/end/staff.txt", "data/demo/trapped.txt",
        "data/demo/PauseMenu1.txt", "data/demo/PauseMenu6.txt",
    };
    // All five texts get the same bytes.
    for (const char* p : paths) feed_put_file(p, text, text_size);

    read_all_lines(paths[0], line_size, text_size);
    static char story[STORY_MAX_LINES][SCENE_TEXT_LINE_SIZE];
    read_text_lines(paths[0], story, STORY_MAX_LINES);
    static StaffRoll roll;
    read_staff_roll(paths[1], &roll);
    load_common_images();
    release_images();
}

// ---------------------------------------------------------------- images

void feed_png(const uint8_t* data, size_t size)
{
    clear_scratch();
    feed_put_file("data/fuzz.png", data, size);
    // Only a handle above 0 is drawn, at negative coordinates, then deleted.
    int image = KitLoadImage("data/fuzz.png", 0);
    if (image > 0) {
        KitDrawImage(-3, -5, image, 1);
        KitDeleteImage(image, 0);
    }
    int tiles[6];
    KitLoadImageTiles("data/fuzz.png", 6, 3, 2, 5, 7, tiles, 0);
    for (int t : tiles)
        if (t > 0) KitDeleteImage(t, 0);
}

// ---------------------------------------------------------------- sounds

static void play_sound(const char* path)
{
    int sound = KitLoadSound(path, 2, 0);
    if (sound <= 0) return;
    // Room for 4096 frames of two 16-bit channels.
    static int16_t out[4096 * 2];
    KitPlaySound(sound, KIT_PLAY_NORMAL, 1);
    // At most 16 mixes, stopping early once the sound has ended.
    for (int i = 0; i < 16 && KitIsSoundPlaying(sound) == 1; i++) KitTestMix(out, 4096);
    KitPlaySound(sound, KIT_PLAY_LOOP, 1);
    // A looping sound does not end by itself, so it gets a fixed 8 mixes.
    for (int i = 0; i < 8; i++) KitTestMix(out, 4096);
    KitDeleteSound(sound);
}

void feed_wav(const uint8_t* data, size_t size)
{
    clear_scratch();
    feed_put_file("data/fuzz.wav", data, size);
    play_sound("data/fuzz.wav");
}

void feed_ogg(const uint8_t* data, size_t size)
{
    clear_scratch();
    feed_put_file("data/fuzz.ogg", data, size);
    play_sound("data/fuzz.ogg");
}

// ---------------------------------------------------------------- store

void feed_store(const uint8_t* data, size_t size)
{
    clear_scratch();
    feed_put_file("option/store.dat", data, size);
    store_set_file_path("option/store.dat");
    SteamAPI_Init();
    ISteamUserStats* stats = SteamUserStats();
    stats->RequestCurrentStats();
    int32_t value = 0;
    bool achieved = false;
    // The result is not checked; value stays 0 when the statistic is missing.
    stats->GetStat("NumGames", &value);
    stats->SetStat("NumGames", 7);
    stats->GetAchievement("ACH_CLEAR", &achieved);
    stats->SetAchievement("ACH_CLEAR");
    stats->FindLeaderboard("Score Normal");
    // Callbacks run between the leaderboard lookup and the best-score query that follows.
    SteamAPI_RunCallbacks();
    store_board_best("Score Normal", &value);
    stats->StoreStats();
    SteamAPI_Shutdown();
    // What was written reads back.
    SteamAPI_Init();
    SteamAPI_Shutdown();
}
