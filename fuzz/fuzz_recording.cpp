// Fuzz target: arbitrary bytes read as a recorded replay (REPLAY START / STOP); a replay that
// decoded has its event log walked record by record, and written back it must decode again.
// The file ends in a CRC-32 of the rest: the target seals its input with the right one, so that
// mutations reach the fields instead of stopping at the checksum.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "main/Replay.h"
#include "main/ReplayLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    if (size >= 12) {
        const uint32_t crc = uint32_t(crc32(0, bytes.data(), uInt(size - 4)));
        for (int i = 0; i < 4; ++i) bytes[size - 4 + size_t(i)] = uint8_t(crc >> (8 * i));
    }
    tb::Replay replay;
    tb::string error;
    if (!tb::DecodeReplay(bytes.data(), bytes.size(), replay, error)) return 0;
    tb::ReplayLogReader reader(replay.log);
    tb::ReplayRecord record;
    size_t records = 0;
    // Every record takes at least one byte; the walk ends at the end or at a damaged record.
    while (reader.Next(record))
        if (++records > replay.log.size()) std::abort();
    if (!reader.AtEnd() && !reader.Damaged()) std::abort();
    const std::vector<uint8_t> written = tb::EncodeReplay(replay);
    tb::Replay again;
    if (!tb::DecodeReplay(written.data(), written.size(), again, error)) std::abort();
    return 0;
}
