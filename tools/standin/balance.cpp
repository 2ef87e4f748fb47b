// Stand-in balance table: "data/balance.txt" holding the game's own default
// factors, laid out as the game reads it: a heading line, then for each of
// the six entries its four difficulty lines (EASY, NORMAL, HARD, INSANE)
// followed by a blank and a heading line, and the blend percent on line 37.
// Each value stands at the start of its line; the words after it are notes.
#include <cstdio>
#include <string>

#include "core/balance.h"
#include "tools/standin/standin.h"

bool standin_write_balance(const char *data_dir)
{
    static const char *const difficulty_words[DIFFICULTY_COUNT] = {"EASY", "NORMAL", "HARD",
                                                                   "INSANE"};
    std::string path = std::string(data_dir) + "/balance.txt";
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) return false;
    // The generator never loads a table, so row 0 still holds the defaults.
    fprintf(f, "# balance: per-mille factors, entries 0-2 intervals, 3-5 speeds\r\n");
    for (int e = 0; e < BALANCE_ENTRIES; e++) {
        for (int d = 0; d < DIFFICULTY_COUNT; d++)
            fprintf(f, "%d %s entry %d\r\n", balance_table[0][d][e], difficulty_words[d], e);
        fprintf(f, "\r\n");
        if (e + 1 < BALANCE_ENTRIES) fprintf(f, "# entry %d\r\n", e + 1);
        else fprintf(f, "# blend: percent of the way from INSANE of the second row\r\n");
    }
    fprintf(f, "%d\r\n", BALANCE_DEFAULT_BLEND);
    return fclose(f) == 0;
}
