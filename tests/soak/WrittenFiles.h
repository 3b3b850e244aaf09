// What a soak run wrote, and whether it is sound: the game folder before and after, the error log
// read entry by entry (with the stretches the run provoked on purpose), and every file the game
// wrote loaded back through the game's own readers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tb::soak {

// Sizes and modification times of every file below a folder.
class FolderSnapshot {
public:
    void Take(const std::string& root);
    // Files that are new or changed compared with an earlier snapshot (paths relative to the
    // folder, with "/", sorted).
    std::vector<std::string> ChangedSince(const FolderSnapshot& earlier) const;

private:
    std::map<std::string, std::pair<uintmax_t, int64_t>> m_files;
};

struct LogEntry {
    std::string file;
    size_t offset = 0; // where the entry's "\r\n" starts
    std::string message;
};

// The game's daily logs ("Log/*.txt"), split into entries ("\r\n" HH:MM:SS tab message space).
// Malformed stretches are reported in problems.
std::vector<LogEntry> ReadLogEntries(std::vector<std::string>& problems);

// Log stretches the run provoked on purpose (a simulated full disk, for example): entries written
// between Begin and End must all pass the given test, and the final check skips them.
class LogWatch {
public:
    void Begin();
    // Returns how many entries the stretch held; those failing allowed go to problems.
    long End(const std::function<bool(const std::string&)>& allowed, std::vector<std::string>& problems);
    // The messages of every entry outside the provoked stretches (malformed entries go to problems).
    std::vector<std::string> Rest(std::vector<std::string>& problems) const;

private:
    static std::map<std::string, uintmax_t> LogSizes();
    std::map<std::string, uintmax_t> m_started;
    std::vector<std::pair<std::string, std::pair<uintmax_t, uintmax_t>>> m_provoked; // file, [from, to)
};

struct LoadBackCounts {
    std::map<std::string, long> kinds; // kind -> files loaded back
};

// Loads back every written file through the game's readers (saved games and stage scripts in a
// fresh run of the game on the headless platform). Problems are described in problems; with
// strict, so is every written file that is none of the player's files. The saved games of
// refusable (profile, mode) may be refused (they were written after the tracks were edited).
void LoadBack(const std::vector<std::string>& written, bool strict,
              const std::set<std::pair<std::string, int>>& refusable, LoadBackCounts& counts,
              std::vector<std::string>& problems);

} // namespace tb::soak
