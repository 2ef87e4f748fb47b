// Writes the seed corpus of every fuzz target: small valid examples of each
// file the game reads, in the form the target's feed takes them (see
// tests/fuzz_regressions/reader_feeds.h). Usage: make_fuzz_seeds OUT_DIR;
// the seeds of target T go to OUT_DIR/T/.
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/input.h"
#include "player/weapons.h"
#include "test_util.h"
#include "tests/fuzz_regressions/reader_feeds.h"
#include "tools/standin/standin.h"

namespace fs = std::filesystem;

typedef std::vector<uint8_t> Bytes;

static std::string out_dir;
// Any failed write clears this flag, and main then exits with 1.
static bool all_written = true;

static void seed(const char* target, const char* name, const Bytes& bytes)
{
    fs::path dir = fs::path(out_dir) / target;
    std::error_code ec;
    // Errors from creating the folder surface as the fopen failure below.
    fs::create_directories(dir, ec);
    FILE* f = fopen((dir / name).c_str(), "wb");
    // ok is false if the file does not open, the write is short, or the close fails.
    bool ok = f && fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && fclose(f) != 0) ok = false;
    if (!ok) {
        fprintf(stderr, "make_fuzz_seeds: cannot write %s/%s\n", dir.c_str(), name);
        all_written = false;
    }
}

// A seed of a feed whose byte 0 is a selector.
static void seed_with(const char* target, const char* name, uint8_t selector,
                      const std::string& text)
{
    // Byte 0 comes first, then the text bytes unchanged.
    Bytes b = {selector};
    b.insert(b.end(), text.begin(), text.end());
    seed(target, name, b);
}

static Bytes bytes_of(const std::string& s) { return Bytes(s.begin(), s.end()); }

// ---------------------------------------------------------------- maps

static uint16_t chip(int32_t n) { return (uint16_t)(((n / 16) << 8) | (n % 16)); }

// A 6 x 5 map using every layer: back chips, terrain with a spotlight, spawn
// codes, map codes (start, scroll limits, rectangles, goal, attributes,
// layer flags) and wave and navigation codes.
static std::vector<uint16_t> full_map_cells(int w, int h)
{
    // The cells are layer by layer, each row by row, filled with 0xFFFF. at() indexes them as
    // ((layer * h + r) * w + c), so layer 3, column 1, row 2 of a 6 x 5 map is cell 103. chip()
    // packs n / 16 into the high byte and n % 16 into the low one, so chip(70) is 0x0406.
    std::vector<uint16_t> cells((size_t)w * h * 5, 0xFFFF);
    auto at = [&](int layer, int c, int r) -> uint16_t& {
        return cells[((size_t)layer * h + r) * w + c];
    };
    for (int c = 0; c < w; c++) {
        // Layer 0 gets chips 1..6 on its top row. Layer 1 gets chip 48 along its bottom row and
        // chips 1 + c % 47 on the row above.
        at(0, c, 0) = chip(1 + c);
        at(1, c, h - 1) = chip(48);
        at(1, c, h - 2) = chip(1 + c % 47);
    }
    at(1, 2, 0) = chip(511);
    at(2, 1, 2) = chip(5);
    at(2, 3, 2) = chip(70);
    static const int32_t codes[] = {128, 130, 131, 132, 133, 144, 159, 113, 129, 161, 177, 180,
                                    184, 186, 193, 196, 197, 212, 213, 228, 229, 240, 241, 150};
    int k = 0;
    for (int32_t code : codes) {
        // The codes fill layer 3 in reading order: the 24 codes cover rows 0..3 of the six
        // columns.
        at(3, k % w, k / w % h) = chip(code);
        k++;
    }
    static const int32_t waves[] = {1, 2, 9, 17, 18, 25, 33, 49, 65, 81};
    k = 0;
    for (int32_t code : waves) {
        // The wave codes take every second cell in reading order: the 10 codes cover cells 0, 2,
        // ..., 18.
        at(4, (k * 2) % w, (k * 2) / w % h) = chip(code);
        k++;
    }
    return cells;
}

static void fmf_seeds()
{
    std::vector<uint16_t> cells = full_map_cells(6, 5);
    Bytes map = fmf_file_bytes(6, 5, 5, 16, cells);
    // Byte 0 of each seed is the area index, and the name adds one, so 13 becomes map_area14.
    for (uint8_t area : {0, 13, 41}) {  // areas 1, 14 (stage 2 spotlights) and 42
        Bytes b = {area};
        b.insert(b.end(), map.begin(), map.end());
        seed("fuzz_fmf", ("map_area" + std::to_string(area + 1)).c_str(), b);
    }
    std::vector<uint16_t> cells8((size_t)4 * 3 * 5, 0xFF);
    // With 12 cells per layer, index 12 + 8 + c is layer 1, row 2, columns 0..3. Those cells get
    // values 1..4, and every other cell is 0xFF.
    for (int c = 0; c < 4; c++) cells8[4 * 3 + 8 + c] = (uint16_t)(1 + c);
    Bytes map8 = fmf_file_bytes(4, 3, 5, 8, cells8);
    map8.insert(map8.begin(), 2);
    seed("fuzz_fmf", "map8", map8);
    Bytes grid = fmf_file_bytes(3, 2, 2, 16, {0, 1, 2, 3, 4, 5, 90, 91, 92, 93, 300, 0xFFFF});
    // The selector byte has its top bit set and 5 in its low bits.
    grid.insert(grid.begin(), 0x80 | 5);
    seed("fuzz_fmf", "grid", grid);
}

// ---------------------------------------------------------------- text files

static void balance_seeds()
{
    fs::path tmp = fs::path(out_dir) / "tmp_balance";
    std::error_code ec;
    fs::create_directories(tmp, ec);
    if (standin_write_balance(tmp.c_str())) {
        std::string text = read_file((tmp / "balance.txt").string());
        seed("fuzz_balance", "standin", bytes_of(text));
    } else {
        all_written = false;
    }
    fs::remove_all(tmp, ec);
    std::string odd;
    // There are 38 lines ending in LF only. Every sixth line, from the first, is a heading, and
    // the others carry (n * 977) % 5000 - 100, for example 877 for n 1.
    for (int n = 0; n < 38; n++)
        odd += n % 6 == 0 ? "# heading\n" : std::to_string((n * 977) % 5000 - 100) + "  x\n";
    seed("fuzz_balance", "lf_negative", bytes_of(odd));
}

static void option_seeds()
{
    seed_with("fuzz_options", "se_volume", 0, "55\r\n");
    seed_with("fuzz_options", "screen", 2, "211\r\n");
    seed_with("fuzz_options", "mouse", 3, "  +7 trailing\n");
    seed_with("fuzz_options", "key0", 4, "203\r\n");
    // The key seeds use selectors from 4. The first pad selector comes right after the
    // KEY_BINDING_COUNT key selectors.
    seed_with("fuzz_options", "pad0", 4 + KEY_BINDING_COUNT, "3\r\n");
    seed_with("fuzz_records", "score0", 0, "100 200 300 400 1000\r\n");
    seed_with("fuzz_records", "time1", 5, "123456\r\n");
    seed_with("fuzz_records", "savess", 8, "17\r\n");
}

// A slot line: area, total score and time, stage score and time, with a
// weapon set carrying one extra weapon at its second level.
static std::string slot_line(int area, int32_t score, int32_t time, int32_t stage_score,
                             int32_t stage_time)
{
    std::string line = "2024 5 17 13 45 1 " + std::to_string(area) + " " +
                       std::to_string(score) + " " + std::to_string(time) + " 200";
    // A weapon set is the weapon's index, then WEAPON_COUNT ammo values, then WEAPON_COUNT levels.
    // Weapon 0 and the chosen weapon get their default maximum ammo and the others -1. Only the
    // chosen weapon gets level 2.
    auto weapon_set = [&line](int weapon) {
        line += " " + std::to_string(weapon);
        for (int i = 0; i < WEAPON_COUNT; i++)
            line += " " + std::to_string(i == 0 || i == weapon ? weapon_default_max_ammo[i] : -1);
        for (int i = 0; i < WEAPON_COUNT; i++) line += i == weapon ? " 2" : " 0";
    };
    weapon_set(3);
    // The second weapon set is preceded by half the total score and time. weapon_set(0) makes
    // weapon 0 the only one at level 2.
    line += " " + std::to_string(score / 2) + " " + std::to_string(time / 2) + " 150";
    weapon_set(0);
    line += " " + std::to_string(stage_score) + " " + std::to_string(stage_time) + "\r\n";
    return line;
}

static void save_slot_seeds()
{
    seed("fuzz_save_slot", "slot", bytes_of(slot_line(7, 123456, 98765, 23456, 5432)));
    // Played: an ordinary area, the first area of a stage, an area followed
    // by its stage result, the last one with an automatic save, and slots
    // at the longest time and the highest score kept.
    seed("fuzz_save_slot_play", "area7", bytes_of(slot_line(7, 123456, 98765, 23456, 5432)));
    seed("fuzz_save_slot_play", "area13", bytes_of(slot_line(13, 5000, 400000, 0, 0)));
    seed("fuzz_save_slot_play", "area12", bytes_of(slot_line(12, 900000, 300000, 80000, 90000)));
    seed("fuzz_save_slot_play", "area41", bytes_of(slot_line(41, 3000000, 900000, 5000, 6000)));
    seed("fuzz_save_slot_play", "longest_time",
         bytes_of(slot_line(2, 5000, PLAY_TIME_CAP, 100, PLAY_TIME_CAP)));
    seed("fuzz_save_slot_play", "highest_score",
         bytes_of(slot_line(24, SCORE_CAP, 1000000, SCORE_CAP, 1000)));
}

static void text_seeds()
{
    seed_with("fuzz_text_lines", "story", 63,
              "THE FIRST LINE OF THE STORY\r\nA SECOND LINE\r\n\r\nAFTER THE BLANK\r\n");
    seed_with("fuzz_text_lines", "staff", 79,
              "STAFF\r\n\r\n+++\r\nPROGRAM\r\nSOMEONE\r\n+++ again\r\nEND");
    seed_with("fuzz_text_lines", "long_lines", 0,
              std::string(70, 'A') + "\n" + std::string(64, 'B') + "\r" + std::string(130, 'C'));
    seed("fuzz_store", "store",
         bytes_of("# store v1\nstat 3 NumGames\nstat -5 Kills\nach 1 ACH_CLEAR\nach 0 ACH_HARD\n"
                  "board 12345 Score Normal\n"));
}

// ---------------------------------------------------------------- PNG

static void put_be32(Bytes* out, uint32_t v)
{
    // The value is written most significant byte first.
    for (int s = 24; s >= 0; s -= 8) out->push_back((uint8_t)(v >> s));
}

static void png_chunk(Bytes* out, const char* type, const Bytes& data)
{
    put_be32(out, (uint32_t)data.size());
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out->insert(out->end(), body.begin(), body.end());
    // The CRC covers the type and data but not the length.
    put_be32(out, (uint32_t)crc32(0, body.data(), (uInt)body.size()));
}

// A w x h PNG of any colour type and bit depth (Adam7 when interlaced),
// with a patterned picture; palette images get `colours` entries and a
// transparency chunk.
static Bytes png_bytes(int w, int h, int colour_type, int depth, bool interlaced)
{
    // The table is indexed by PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6
    // RGBA. Types 1 and 5 are not used. A palette gets 2^depth entries, so depth 4 gives 16.
    static const int channels_of[7] = {1, 0, 3, 1, 2, 0, 4};
    int channels = channels_of[colour_type];
    int colours = colour_type == 3 ? 1 << depth : 0;
    auto sample = [&](int x, int y, int c) {
        uint32_t v = (uint32_t)(x * 37 + y * 91 + c * 53 + x * y);
        if (colour_type == 3) return v % (uint32_t)colours;
        // Palette samples are reduced below the colour count. Other samples are reduced below
        // 2^depth, and 16-bit samples are spread by the factor 331 first.
        return depth == 16 ? v * 331 % 65536 : v % (1u << depth);
    };
    // Each pass: start x, start y, step x, step y (one pass of the whole
    // picture when not interlaced).
    static const int adam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static const int whole[1][4] = {{0, 0, 1, 1}};
    const int(*passes)[4] = interlaced ? adam7 : whole;
    Bytes raw;
    for (int p = 0; p < (interlaced ? 7 : 1); p++) {
        // A pass that starts past the width contributes no scanlines; for 4 x 4, passes 1 and 3
        // are skipped. A pass starting below the last row gives none through the loop bound.
        if (passes[p][0] >= w) continue;
        for (int y = passes[p][1]; y < h; y += passes[p][3]) {
            raw.push_back(0);  // filter: none
            uint32_t bits = 0;
            int filled = 0;
            for (int x = passes[p][0]; x < w; x += passes[p][2])
                for (int c = 0; c < channels; c++) {
                    uint32_t v = sample(x, y, c);
                    if (depth == 16) {
                        raw.push_back((uint8_t)(v >> 8));
                        raw.push_back((uint8_t)v);
                    } else if (depth == 8) {
                        raw.push_back((uint8_t)v);
                    } else {
                        // Samples narrower than a byte are packed from the most significant bit.
                        bits = bits << depth | v;
                        filled += depth;
                        if (filled == 8) {
                            raw.push_back((uint8_t)bits);
                            bits = 0;
                            filled = 0;
                        }
                    }
                }
            // A partial last byte is padded on the right. For example, 10 one-bit samples give one
            // full byte and then the remaining 2 bits shifted left by 6.
            if (filled) raw.push_back((uint8_t)(bits << (8 - filled)));
        }
    }
    uLongf z_size = compressBound((uLong)raw.size());
    Bytes z(z_size);
    // Level 9 zlib, then the buffer is trimmed to the compressed length.
    compress2(z.data(), &z_size, raw.data(), (uLong)raw.size(), 9);
    z.resize(z_size);

    Bytes out = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    Bytes ihdr;
    put_be32(&ihdr, (uint32_t)w);
    put_be32(&ihdr, (uint32_t)h);
    // The bytes are depth, colour type, compression 0, filter 0, and interlace 1 for Adam7.
    ihdr.insert(ihdr.end(), {(uint8_t)depth, (uint8_t)colour_type, 0, 0, (uint8_t)interlaced});
    png_chunk(&out, "IHDR", ihdr);
    if (colours) {
        Bytes plte, trns;
        for (int i = 0; i < colours; i++) {
            plte.insert(plte.end(),
                        {(uint8_t)(i * 40), (uint8_t)(255 - i * 20), (uint8_t)(i * 90)});
            // Entry 1 is fully transparent, and each other entry i has alpha 255 - i.
            trns.push_back((uint8_t)(i == 1 ? 0 : 255 - i));
        }
        png_chunk(&out, "PLTE", plte);
        png_chunk(&out, "tRNS", trns);
    }
    png_chunk(&out, "IDAT", z);
    png_chunk(&out, "IEND", {});
    return out;
}

static void png_seeds()
{
    seed("fuzz_png", "rgb", png_bytes(3, 2, 2, 8, false));
    seed("fuzz_png", "rgba_sheet", png_bytes(16, 14, 6, 8, false));
    seed("fuzz_png", "rgba_interlaced", png_bytes(9, 7, 6, 8, true));
    seed("fuzz_png", "palette4", png_bytes(7, 5, 3, 4, false));
    seed("fuzz_png", "gray1", png_bytes(10, 3, 0, 1, false));
    seed("fuzz_png", "gray_alpha16", png_bytes(4, 4, 4, 16, true));
    seed("fuzz_png", "rgb16", png_bytes(5, 7, 2, 16, false));
}

// ---------------------------------------------------------------- sounds

// A WAV of format tag `format` (1 PCM, 3 float, 7 mu-law) holding data.
static Bytes wav_bytes(int format, int channels, int rate, int bits, const Bytes& data)
{
    Bytes out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; i++) out.push_back((uint8_t)(v >> (8 * i)));
    };
    auto u16 = [&out](uint32_t v) {
        out.push_back((uint8_t)v);
        out.push_back((uint8_t)(v >> 8));
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    int block = channels * bits / 8;
    tag("RIFF");
    // The RIFF size counts "WAVE" (4), the 24-byte fmt chunk and the 8-byte data header, plus the
    // data.
    u32(36 + (uint32_t)data.size());
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16((uint32_t)format);
    u16((uint32_t)channels);
    u32((uint32_t)rate);
    // The byte rate is rate times block alignment. For example, 16-bit stereo at 44100 gives block
    // 4 and 176400.
    u32((uint32_t)(rate * block));
    u16((uint32_t)block);
    u16((uint32_t)bits);
    tag("data");
    u32((uint32_t)data.size());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// frames of a sawtooth, each sample `bytes` wide.
static Bytes tone(int frames, int channels, int bytes)
{
    Bytes d;
    for (int i = 0; i < frames * channels; i++) {
        // Samples run from -10000 to 9999. Floats are scaled by 1 / 32768 and stored
        // little-endian. One-byte samples are unsigned around 128, so -10000 becomes 89.
        int32_t v = (i * 997) % 20000 - 10000;
        if (bytes == 4) {
            float f = (float)v / 32768.0f;
            uint32_t u;
            memcpy(&u, &f, 4);
            for (int k = 0; k < 4; k++) d.push_back((uint8_t)(u >> (8 * k)));
        } else if (bytes == 2) {
            d.push_back((uint8_t)v);
            d.push_back((uint8_t)(v >> 8));
        } else {
            d.push_back((uint8_t)(128 + v / 256));
        }
    }
    return d;
}

static void sound_seeds()
{
    seed("fuzz_wav", "pcm16_stereo_44100", wav_bytes(1, 2, 44100, 16, tone(300, 2, 2)));
    seed("fuzz_wav", "pcm16_mono_22050", wav_bytes(1, 1, 22050, 16, tone(200, 1, 2)));
    seed("fuzz_wav", "pcm8_mono_11025", wav_bytes(1, 1, 11025, 8, tone(150, 1, 1)));
    seed("fuzz_wav", "float_stereo_48000", wav_bytes(3, 2, 48000, 32, tone(100, 2, 4)));
    seed("fuzz_wav", "mulaw_mono_8000", wav_bytes(7, 1, 8000, 8, tone(120, 1, 1)));
    // The tone, its header pages alone, and two tones chained.
    Bytes ogg = bytes_of(base64_decode(tone_ogg_base64));
    seed("fuzz_ogg", "tone", ogg);
    size_t third_page = 0;
    // The page at offset 0 counts as the first, so the third "OggS" marks the end of the first two
    // pages. With fewer than three pages, third_page stays 0 and the header seed is empty.
    for (size_t pos = 1, pages = 1; pos + 4 <= ogg.size() && !third_page; pos++)
        if (memcmp(ogg.data() + pos, "OggS", 4) == 0 && ++pages == 3) third_page = pos;
    seed("fuzz_ogg", "tone_headers", Bytes(ogg.begin(), ogg.begin() + (long)third_page));
    Bytes chained = ogg;
    // The second stream follows the first with no bytes between.
    chained.insert(chained.end(), ogg.begin(), ogg.end());
    seed("fuzz_ogg", "tone_chained", chained);
}

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2. Otherwise the exit code is 0 when every seed was
    // written and 1 when one was not.
    if (argc != 2) {
        fprintf(stderr, "usage: make_fuzz_seeds OUT_DIR\n");
        return 2;
    }
    out_dir = argv[1];
    fmf_seeds();
    balance_seeds();
    option_seeds();
    save_slot_seeds();
    text_seeds();
    png_seeds();
    sound_seeds();
    return all_written ? 0 : 1;
}
