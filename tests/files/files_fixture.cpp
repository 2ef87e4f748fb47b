/*
 * Gives each file test its own temporary working folder and puts back the old one afterwards, so
 * the game's relative paths land in scratch space. ScreenFilesTest adds the headless kit and a
 * fresh game's run state on top. The free helpers plant, read and list files in that folder.
 */
#include "files_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/game_state.h"
#include "front/input.h"
#include "front/menus.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "support/input_state.h"

namespace fs = std::filesystem;

void FilesTest::SetUp()
{
    char tmpl[] = "/tmp/files_test_XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so tmpl then holds the created folder's path.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    scratch = tmpl;
    old_cwd = fs::current_path().string();
    fs::current_path(scratch);
}

void FilesTest::TearDown()
{
    // Restores the old folder before removing scratch; the error_code overload keeps a failed
    // removal from throwing.
    fs::current_path(old_cwd);
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

void ScreenFilesTest::SetUp()
{
    FilesTest::SetUp();
    KitSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    reset_input();
    mouse_mode = 0;
    binding_menu_open = 0;
    quit_requested = 0;
    game_running = 1;
    reset_game_state();
}

void ScreenFilesTest::TearDown()
{
    KitEnd();
    FilesTest::TearDown();
}

void plant(const std::string& path, const std::string& bytes)
{
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void plant_sparse(const std::string& path, const std::string& bytes, uint64_t size)
{
    plant(path, bytes);
    // Extends the planted bytes to `size` with a hole; a smaller size would cut them short.
    fs::resize_file(path, size);
}

std::vector<SizeCase> sizes_around_the_number_file_bound(const std::string& text)
{
    // Pads to exactly the bound: "7" becomes KIT_NUMBER_FILE_MAX_BYTES bytes, and the next case is
    // one byte over.
    std::string at_bound = text + std::string(KIT_NUMBER_FILE_MAX_BYTES - text.size(), ' ');
    return {
        {"a file at the largest size", at_bound, at_bound.size(), true},
        {"a byte more", at_bound + " ", at_bound.size() + 1, false},
        {"4 GB after the text", text, (uint64_t)4 << 30, false},
    };
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A folder at the path also reads as "<missing>".
    if (!in || is_dir(path)) return "<missing>";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool is_file(const std::string& path) { return fs::is_regular_file(path); }
bool is_dir(const std::string& path) { return fs::is_directory(path); }

std::string folder_listing(const std::string& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code form, a missing folder gives an empty listing rather than throwing;
    // names come out sorted, each followed by a space, as in "option ".
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += n + " ";
    return out;
}
