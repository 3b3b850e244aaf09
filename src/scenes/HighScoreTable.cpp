/*
 * Holds the three score tables in memory and converts them to and from the file's bytes. The file
 * stores each table in turn: a little-endian int32 count, then for each entry an int32 name
 * length, the name bytes and an int32 score. Insert keeps each table at a fixed length and in
 * descending order.
 */
#include "scenes/HighScoreTable.h"

#include "platform/FileSystem.h"
#include "util/ByteWriter.h"
#include "util/Log.h"

namespace tb {

namespace {

// Little-endian int32 from a bounded buffer; false when fewer than four bytes are left.
bool ReadI32(const uint8_t* data, size_t size, size_t& pos, int32_t& value) {
    // The pos > size test comes first, so size - pos cannot wrap around.
    if (pos > size || size - pos < 4) return false;
    const uint32_t v = uint32_t(data[pos]) | (uint32_t(data[pos + 1]) << 8) | (uint32_t(data[pos + 2]) << 16) |
                       (uint32_t(data[pos + 3]) << 24);
    value = static_cast<int32_t>(v);
    pos += 4;
    return true;
}

} // namespace

void HighScoreTable::SetDefaults() {
    for (int mode = 0; mode < kTableCount; ++mode) {
        m_tables[mode].clear();
        for (int i = 0; i < kDefaultEntries; ++i) {
            Entry e;
            e.name = "AAA";
            // Scores fall by 100 per row, so each default table is in the descending order Insert
            // relies on.
            e.score = 1000 * mode + 900 - 100 * i;
            m_tables[mode].push_back(e);
        }
    }
}

int HighScoreTable::Parse(const uint8_t* data, size_t size) {
    std::vector<Entry> tables[kTableCount];
    size_t pos = 0;
    for (int mode = 0; mode < kTableCount; ++mode) {
        int32_t count = 0;
        if (!ReadI32(data, size, pos, count) || count < 0 || count > kMaxEntries) return 0;
        // Each entry needs at least its two int32s; refuse counts the bytes cannot hold.
        if (static_cast<size_t>(count) * 8 > size - pos) return 0;
        tables[mode].reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            Entry e;
            int32_t length = 0;
            if (!ReadI32(data, size, pos, length) || length < 0 || length > kMaxNameLength) return 0;
            if (static_cast<size_t>(length) > size - pos) return 0;
            // Name bytes are copied as they are, with no check on their content.
            e.name = string(reinterpret_cast<const char*>(data + pos), static_cast<size_t>(length));
            pos += static_cast<size_t>(length);
            if (!ReadI32(data, size, pos, e.score)) return 0;
            tables[mode].push_back(e);
        }
    }
    // Entries are built in local tables, so a failure partway through leaves m_tables unchanged.
    for (int mode = 0; mode < kTableCount; ++mode) m_tables[mode] = std::move(tables[mode]);
    return 1;
}

int HighScoreTable::Read(const char* gamePath) {
    std::vector<uint8_t> bytes;
    // A missing file returns 0 and leaves the current tables untouched.
    if (!fs::ReadWholeFile(gamePath, bytes)) return 0;
    if (!Parse(bytes.data(), bytes.size())) {
        ReportError(string("Error : Damaged score file in HighScoreTable::Read:") + gamePath);
        // A damaged file is reported and replaced in memory by the defaults.
        SetDefaults();
        return 0;
    }
    return 1;
}

std::vector<uint8_t> HighScoreTable::Serialize() const {
    ByteWriter w;
    for (int mode = 0; mode < kTableCount; ++mode) {
        w.I32(static_cast<int32_t>(m_tables[mode].size()));
        for (const Entry& e : m_tables[mode]) {
            w.String(e.name);
            w.I32(e.score);
        }
    }
    return w.Data();
}

int HighScoreTable::Write(const char* gamePath) const {
    const std::vector<uint8_t> bytes = Serialize();
    if (!fs::WriteFileAtomic(gamePath, bytes.data(), bytes.size())) {
        ReportError(string("Error : Can't write score file in HighScoreTable::Write:") + gamePath);
        return 0;
    }
    return 1;
}

int HighScoreTable::Insert(int mode, int32_t score, const string& name) {
    if (mode < 0 || mode >= kTableCount) return -1;
    std::vector<Entry>& table = m_tables[mode];
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].score < score) {
            // Dropping the last entry first keeps the length fixed. Example: with 900..200, a
            // score of 650 first beats 600 at index 3, so 200 is dropped and 3 is returned. An
            // equal score does not beat an entry and goes below it.
            table.pop_back();
            Entry e;
            e.name = name;
            e.score = score;
            table.insert(table.begin() + static_cast<std::ptrdiff_t>(i), e);
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace tb
