// A scratch folder made the working folder for each test, with the store
// client started on its "option/store.dat", and readers of what it holds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

class StoreTest : public ::testing::Test {
protected:
    std::string scratch, old_cwd;
    void SetUp() override;
    void TearDown() override;
};

const char* const STORE_FILE = "option/store.dat";

// (Re)starts the store client as the program entry does: what was not
// written before is lost, the file is read again.
void start_store();
// A fresh, empty store: no file, nothing known.
void wipe_store();

// The statistic of an achievement as the store gives it (-1 unanswered).
int32_t stat_of(int32_t index);
void set_stat_of(int32_t index, int32_t value);
bool achieved(int32_t index);
// The indices of every achievement the store has set.
std::vector<int32_t> achieved_list();

bool file_exists(const std::string& path);
void write_file(const std::string& path, const std::string& text);
