// The three high-score tables (Story, Time Attack, Survival) and their file "data\hscore.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "util/String.h"

namespace tb {

class HighScoreTable {
public:
    static constexpr const char* kFile = "data\\hscore.dat";
    static constexpr int kTableCount = 3;
    static constexpr int kDefaultEntries = 8;
    // A table longer than this in a file is treated as damage: the whole file is refused.
    static constexpr int32_t kMaxEntries = 1000;
    // Longest name accepted from the file.
    static constexpr int32_t kMaxNameLength = 4096;

    struct Entry {
        string name;
        int32_t score = 0;
    };

    HighScoreTable() { SetDefaults(); }

    // Eight "AAA" entries per table: Story 900..200, Time Attack 1900..1200, Survival 2900..2200.
    void SetDefaults();
    // Reads the three tables from bytes. Anything cut short, negative or oversized leaves the
    // defaults in place and returns 0; the tables are replaced only by a complete, sane file.
    int Parse(const uint8_t* data, size_t size);
    // Parse over the file; 0 (defaults kept) when it is missing or damaged.
    int Read(const char* gamePath = kFile);
    std::vector<uint8_t> Serialize() const;
    // All three tables, replacing the file atomically. 1 on success.
    int Write(const char* gamePath = kFile) const;

    // Puts the score above the first entry it strictly beats, dropping the last entry so the table
    // keeps its length. Returns the index it took, or -1 when it did not enter (or mode is bad).
    int Insert(int mode, int32_t score, const string& name);

    const std::vector<Entry>& Table(int mode) const { return m_tables[ClampMode(mode)]; }

    static int ClampMode(int mode) { return mode < 0 || mode >= kTableCount ? 0 : mode; }

private:
    std::vector<Entry> m_tables[kTableCount];
};

} // namespace tb
