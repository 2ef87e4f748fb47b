// Helpers of the platform tests: a temporary folder, tiny PNG and WAV
// writers, and a headless kit started per test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

// A fresh folder under the system's temp folder; removed by the destructor.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return path + "/" + name; }
};

void write_text_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
void make_dir(const std::string& path);

// Writes 0xAARRGGBB pixels as an RGBA (alpha true) or RGB PNG.
void write_png(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h,
               bool alpha);
// Writes a 1 x 1 PNG that runs to `size` bytes: unknown chunks of zeros,
// which libpng reads through and skips, come before its end. The zeros are
// a hole in the file, so a file of gigabytes takes no disk.
void write_padded_png(const std::string& path, uint64_t size);
// Writes a 16-bit PCM WAV of the given interleaved samples.
void write_wav(const std::string& path, const std::vector<int16_t>& samples, int channels,
               int rate);

// Decodes base64 text (for small binary fixtures kept in the sources).
std::string base64_decode(const char* text);
extern const char* const tone_ogg_base64;
extern const char* const short_tone_ogg_base64;
extern const char* const stereo_tone_ogg_base64;

// Starts the kit headless at 640x480 for each test, ends it afterwards.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The back buffer's pixel at (x, y) without its alpha byte.
uint32_t back_pixel(int x, int y);
// Fills the whole back buffer with one colour.
void fill_back(uint32_t rgb);
// A test image from 0xAARRGGBB pixels (magenta is made transparent).
int make_image(const std::vector<uint32_t>& pixels, int w, int h);
