// "data\hscore.dat": any bytes give three sane tables; a file that parses writes back the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "scenes/HighScoreTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::HighScoreTable table;
    const int ok = table.Parse(data, size);
    const std::vector<uint8_t> bytes = table.Serialize();
    if (ok) {
        // A parsed file is a prefix of the input, byte for byte.
        if (bytes.size() > size || std::memcmp(bytes.data(), data, bytes.size()) != 0) __builtin_trap();
    } else {
        // Damage leaves the defaults: eight entries per table.
        for (int mode = 0; mode < tb::HighScoreTable::kTableCount; ++mode)
            if (table.Table(mode).size() != size_t(tb::HighScoreTable::kDefaultEntries)) __builtin_trap();
    }
    for (int mode = 0; mode < tb::HighScoreTable::kTableCount; ++mode)
        if (table.Table(mode).size() > size_t(tb::HighScoreTable::kMaxEntries)) __builtin_trap();
    // Inserting never changes a table's length.
    const size_t before = table.Table(1).size();
    table.Insert(1, 1 << 30, "X");
    if (table.Table(1).size() != before) __builtin_trap();
    return 0;
}
