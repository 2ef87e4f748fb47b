// Stand-in texts: the story screens before the areas that have one and after
// the ending, the pause menu help lines, the area 3 message and the staff
// roll. Plain placeholder lines in the game's text format: one screen line
// per file line, at most 64 characters, CR LF line ends, no empty line
// inside a text (an empty line ends it).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/standin/standin.h"

namespace {

constexpr size_t LINE_MAX = 64;

// The areas whose story the game shows before their play.
const int story_areas[] = {1, 6, 11, 13, 18, 22, 25, 27, 35, 37, 40, 42};

bool write_lines(const std::string &path, const std::vector<std::string> &lines)
{
    for (const std::string &line : lines)
        if (line.empty() || line.size() > LINE_MAX) return false;
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    for (const std::string &line : lines) ok = fprintf(f, "%s\r\n", line.c_str()) > 0 && ok;
    return fclose(f) == 0 && ok;
}

std::vector<std::string> story_lines(int area)
{
    std::vector<std::string> lines = {
        "AREA " + std::to_string(area),
        "Stand-in story text for area " + std::to_string(area) + ".",
        "The mech moves on.",
    };
    // Area 1's text is long enough to scroll (more than 14 lines).
    if (area == 1)
        for (int i = 4; i <= 18; i++)
            lines.push_back("Stand-in line " + std::to_string(i) + " of 18.");
    return lines;
}

std::vector<std::string> closing_story_lines(int variant)
{
    return {
        "AFTER AREA 43",
        "Stand-in closing text " + std::to_string(variant) + ".",
        variant == 1 ? "Shown after EASY and NORMAL plays." : "Shown after HARD and INSANE plays.",
    };
}

// Help lines of the pause menu items RESUME .. RETURN.
const std::vector<std::string> pause_help[6] = {
    {"RESUME", "Go back to the area."},
    {"RESTART", "Play this area again from its start."},
    {"AREA RESTART", "Play this stage again from its first area."},
    {"SAVE", "Write the progress into a save slot."},
    {"LOAD", "Go on from a save slot."},
    {"RETURN", "Leave the play and go back to the title."},
};

const std::vector<std::string> trapped_lines = {
    "Stand-in message for area 3.",
    "The way ahead is closed.",
};

// The head (system font) before "+++", the roll proper after it.
const std::vector<std::string> staff_lines = {
    "VEXIL_OMBRANT",
    "Stand-in ending text.",
    "+++",
    " ",
    "STAND-IN STAFF ROLL",
    " ",
    "PROGRAM",
    "  PLACEHOLDER",
    " ",
    "GRAPHICS",
    "  PLACEHOLDER",
    " ",
    "SOUND",
    "  PLACEHOLDER",
    " ",
    "THANK YOU FOR PLAYING",
};

}  // namespace

bool standin_write_texts(const char *data_dir)
{
    std::string demo = std::string(data_dir) + "/demo";
    std::string end = std::string(data_dir) + "/end";
    if (!standin_make_folder(demo.c_str()) || !standin_make_folder(end.c_str())) return false;
    bool ok = true;
    for (int area : story_areas)
        ok = write_lines(demo + "/demo" + std::to_string(area) + ".txt", story_lines(area)) && ok;
    for (int variant = 1; variant <= 2; variant++)
        ok = write_lines(demo + "/demo43_" + std::to_string(variant) + ".txt",
                         closing_story_lines(variant)) && ok;
    for (int item = 1; item <= 6; item++)
        ok = write_lines(demo + "/PauseMenu" + std::to_string(item) + ".txt",
                         pause_help[item - 1]) && ok;
    ok = write_lines(demo + "/trapped.txt", trapped_lines) && ok;
    ok = write_lines(end + "/staff.txt", staff_lines) && ok;
    return ok;
}
