/*
 * Supports the platform tests with file helpers, hand-built PNG and WAV files and a headless kit
 * fixture. write_png lays out raw scanlines, wraps them in an uncompressed zlib stream and frames
 * that in CRC-checked chunks. write_padded_png starts from write_png's 1 x 1 output and grows it
 * with sparse padding chunks written through pwrite. The CRC table is static state shared by every
 * call and filled on the first crc32 call. KitTest::SetUp must run before back_pixel, fill_back
 * and make_image, which all use the started kit.
 */
#include "test_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kit-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    // mkdtemp replaces the trailing Xs in place, so it needs this writable, NUL-terminated copy;
    // on failure path stays empty and the destructor removes nothing.
    char* p = mkdtemp(buf.data());
    path = p ? p : "";
}

TempDir::~TempDir() {
    // The error_code overload keeps remove_all from throwing out of the destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

void write_text_file(const std::string& path, const std::string& bytes) {
    // Binary mode writes the bytes unchanged, so the PNG and WAV data built below also go through
    // this helper.
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

bool file_exists(const std::string& path) {
    struct stat st;
    // Any entry stat can reach counts, a directory as well as a file.
    return stat(path.c_str(), &st) == 0;
}

// Errors, an existing folder among them, are ignored.
void make_dir(const std::string& path) { mkdir(path.c_str(), 0755); }

// ---------------------------------------------------------------- PNG

static uint32_t crc_table[256];

static uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    // Entry 0 of the table is always 0, so a zero entry 1 marks a table not yet built.
    if (!crc_table[1]) {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            crc_table[i] = c;
        }
    }
    // Inverting on the way in and out lets a caller pass an earlier result as crc and continue
    // over more bytes, as write_padded_png does over its zeros in pieces.
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = crc_table[(crc ^ p[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

static void put_be32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back((uint8_t)(v >> s));
}

static void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put_be32(out, (uint32_t)data.size());
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    // The CRC covers the type and the data but not the length.
    put_be32(out, crc32(body.data(), body.size()));
}

void write_png(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h,
               bool alpha) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; y++) {
        // Each scanline starts with its filter byte, and 0 leaves its bytes as they are.
        raw.push_back(0);  // filter: none
        for (int x = 0; x < w; x++) {
            uint32_t p = pixels[(size_t)y * w + x];
            // Bytes go out as R, G, B and then A, so 0x80FF0000 becomes FF 00 00 80 with alpha and
            // FF 00 00 without.
            raw.push_back((uint8_t)(p >> 16));
            raw.push_back((uint8_t)(p >> 8));
            raw.push_back((uint8_t)p);
            if (alpha) raw.push_back((uint8_t)(p >> 24));
        }
    }
    // zlib stream of stored blocks
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        // Stored blocks hold at most 65535 bytes; 70000 raw bytes make a block of 65535, then a
        // last one of 4465.
        size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        bool last = pos + n == raw.size();
        // The low bit of the first header byte marks the final block; LEN and then its ones'
        // complement NLEN follow, both little-endian.
        z.push_back(last ? 1 : 0);
        z.push_back((uint8_t)n);
        z.push_back((uint8_t)(n >> 8));
        z.push_back((uint8_t)~n);
        z.push_back((uint8_t)(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, stored big-endian after the blocks as zlib requires.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put_be32(z, b << 16 | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    std::vector<uint8_t> ihdr;
    put_be32(ihdr, (uint32_t)w);
    put_be32(ihdr, (uint32_t)h);
    // Bit depth 8; colour type 6 is RGBA and 2 is RGB; the three zeros select standard
    // compression, standard filtering and no interlace.
    ihdr.push_back(8);
    ihdr.push_back(alpha ? 6 : 2);
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    write_text_file(path, std::string(out.begin(), out.end()));
}

void write_padded_png(const std::string& path, uint64_t size) {
    write_png(path, {0xff00ff00u}, 1, 1, false);
    std::string head = read_file(path);
    // The 1 x 1 RGB file is 72 bytes: an 8-byte signature, 25 bytes of IHDR, 27 of IDAT (a 15-byte
    // zlib stream) and 12 of IEND.
    std::string end = head.substr(head.size() - 12);  // the IEND chunk
    head.resize(head.size() - 12);
    // libpng refuses a chunk of more than 8000000 bytes; each takes 12 more.
    const uint64_t fill = size - head.size() - end.size(), most = 12 + 8000000;
    // The number of chunks needed at the size cap, rounded up; size 20000072 gives fill 20000000
    // and count 3.
    const uint64_t count = (fill + most - 1) / most;
    int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    // Truncating to size leaves every byte that put does not write as zero; those zeros are the
    // padding chunks' data.
    if (fd < 0 || ftruncate(fd, (off_t)size) != 0) ADD_FAILURE() << "cannot write " << path;
    auto put = [fd](const std::vector<uint8_t>& bytes, uint64_t at) {
        if (pwrite(fd, bytes.data(), bytes.size(), (off_t)at) != (ssize_t)bytes.size())
            ADD_FAILURE() << "cannot write the padded PNG";
    };
    put(std::vector<uint8_t>(head.begin(), head.end()), 0);
    uint64_t at = head.size();
    uint32_t crc_length = 0, crc = 0;
    for (uint64_t k = 0; k < count; k++) {
        // The fill is split as evenly as possible, with the first fill % count chunks one byte
        // longer: 20000000 gives totals 6666667, 6666667 and 6666666, so data lengths 6666655,
        // 6666655 and 6666654.
        uint32_t length = (uint32_t)(fill / count + (k < fill % count ? 1 : 0) - 12);
        // The CRC over the type and the zeros is recomputed only when the length changes, which in
        // the example above happens at k 0 and k 2.
        if (length != crc_length || k == 0) {  // the chunk's type, then its zeros
            static const uint8_t zeros[1 << 16] = {};
            crc = crc32((const uint8_t*)"vxPd", 4);
            // The zeros go through crc32 in 64 KiB pieces, and each piece continues the running
            // value.
            for (uint32_t done = 0; done < length; done += sizeof zeros)
                crc = crc32(zeros, std::min<uint32_t>(sizeof zeros, length - done), crc);
            crc_length = length;
        }
        std::vector<uint8_t> chunk_head, chunk_crc;
        put_be32(chunk_head, length);
        chunk_head.insert(chunk_head.end(), {'v', 'x', 'P', 'd'});
        put_be32(chunk_crc, crc);
        // Only the 8-byte head and the 4-byte CRC are written; the data between them stays as the
        // truncate's zeros.
        put(chunk_head, at);
        put(chunk_crc, at + 8 + length);
        at += 12 + (uint64_t)length;
    }
    // IEND follows the last padding chunk, so it ends the file at size.
    put(std::vector<uint8_t>(end.begin(), end.end()), at);
    close(fd);
}

// ---------------------------------------------------------------- WAV

void write_wav(const std::string& path, const std::vector<int16_t>& samples, int channels,
               int rate) {
    std::string s;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++) s.push_back((char)(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        s.push_back((char)v);
        s.push_back((char)(v >> 8));
    };
    // Two bytes per sample; samples holds every channel's values interleaved, so its size counts
    // all of them.
    uint32_t data = (uint32_t)samples.size() * 2;
    s += "RIFF";
    // The RIFF size counts everything after this field: "WAVE", the 24-byte fmt chunk, the 8-byte
    // data header and the data, 36 + data in all.
    u32(36 + data);
    s += "WAVEfmt ";
    u32(16);
    // Format 1 is integer PCM; the channel count and sample rate follow.
    u16(1);
    u16((uint16_t)channels);
    u32((uint32_t)rate);
    // The byte rate and block align for 16-bit samples; 2 channels at 44100 Hz give 176400 and 4.
    u32((uint32_t)(rate * channels * 2));
    u16((uint16_t)(channels * 2));
    u16(16);
    s += "data";
    u32(data);
    for (int16_t v : samples) u16((uint16_t)v);
    write_text_file(path, s);
}

std::string base64_decode(const char* text) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    // Reading stops at the first '=' or at the end of the text, and characters outside the
    // alphabet, such as line breaks, are skipped.
    for (const char* p = text; *p && *p != '='; p++) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* d = strchr(digits, *p);
        if (!d) continue;
        acc = acc << 6 | (uint32_t)(d - digits);
        bits += 6;
        // Once 8 or more bits are pending, the top 8 become a byte. For "TWFu", T (19) then W (22)
        // give 12 bits and the byte 77 ('M'), leaving 4 bits. Older bits shift out of the top of
        // acc unused.
        if (bits >= 8) {
            bits -= 8;
            out.push_back((char)(acc >> bits & 255));
        }
    }
    return out;
}

// ---------------------------------------------------------------- kit

void KitTest::SetUp() {
    // Headless is set before KitInit so the start itself runs headless; a failing ASSERT here
    // stops the test before its body runs.
    KitSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(KitSetScreenMode(640, 480, 32, 60), 0);
    // Magenta becomes the transparent colour, which make_image's pixels rely on.
    KitSetTransColor(255, 0, 255);
}

void KitTest::TearDown() { KitEnd(); }

uint32_t back_pixel(int x, int y) {
    int pitch;
    const uint32_t* p = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    // pitch is used as a count of 32-bit pixels per row, not as bytes.
    return p[(size_t)y * pitch + x] & 0xffffff;
}

void fill_back(uint32_t rgb) {
    // Draw area, blend and brightness are reset first so that state left by a test cannot clip or
    // tint the fill; alpha is forced to 0xff.
    KitSetDrawArea(0, 0, 640, 480);
    KitSetBlendMode(KIT_BLEND_NONE, 255);
    KitSetDrawBright(255, 255, 255);
    KitDrawBox(0, 0, 640, 480, 0xff000000u | rgb, 1);
}

int make_image(const std::vector<uint32_t>& pixels, int w, int h) {
    // The pitch passed equals w, so the vector must hold w * h pixels, row by row.
    return KitCreateImageFromPixels(pixels.data(), w, h, w);
}
