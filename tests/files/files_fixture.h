// A scratch working folder for the file tests (the game's files are relative
// to the working directory), with small helpers to plant and read files.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::string scratch;
    std::string old_cwd;
};

// A FilesTest with the headless kit started and the run state of a fresh game.
class ScreenFilesTest : public FilesTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// Writes bytes as the whole file, making its folders.
void plant(const std::string& path, const std::string& bytes);
// Writes bytes as the start of a file of `size` bytes, the rest a hole: it
// reads as zeros and takes no disk, so a file of gigabytes costs nothing.
void plant_sparse(const std::string& path, const std::string& bytes, uint64_t size);
// Files of numbers around the largest the game reads: `text` padded with
// spaces to KIT_NUMBER_FILE_MAX_BYTES (read), a byte more, and `text` at the
// start of a 4 GB hole (both refused from their size, unread).
struct SizeCase {
    const char* what;
    std::string bytes;
    uint64_t size;
    bool read;
};
std::vector<SizeCase> sizes_around_the_number_file_bound(const std::string& text);
// The whole file, or "<missing>" when it cannot be read.
std::string slurp(const std::string& path);
bool is_file(const std::string& path);
bool is_dir(const std::string& path);
// Names in a folder (sorted), for "nothing else was written" checks.
std::string folder_listing(const std::string& dir);
