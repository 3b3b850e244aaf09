/*
 * Checks what a soak run left on disk. FolderSnapshot records each file's size and write time, so
 * two snapshots give the files written or changed in between. ReadLogEntries splits the logs into
 * time-stamped entries. LogWatch brackets simulated faults with Begin and End, remembering the
 * byte ranges written meanwhile, and Rest returns the entries outside them. LoadBack sorts the
 * written files by path into kinds and checks each with the game's own readers, ending with a
 * fresh headless game for saved games and stage scripts; that game logs into the same Log folder,
 * so a caller wanting only the run's entries reads them before LoadBack.
 */
#include "soak/WrittenFiles.h"

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/PlayScene.h"
#include "main/GameHost.h"
#include "platform/CodePage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/GameShareData.h"
#include "scenes/HighScoreTable.h"
#include "scenes/Profiles.h"
#include "sound/SoundManager.h"
#include "sound/SoundSettings.h"
#include "uik/UikResources.h"

namespace tb::soak {
namespace {

namespace sfs = std::filesystem;

// Only ASCII letters change, so path keys compare case-insensitively just for ASCII names; other
// bytes stay as they are.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// A missing or unreadable file gives an empty vector rather than an error; the callers then judge
// the empty content.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian; the caller must ensure at + 4 <= b.size(), which the callers do by checking for
// at least 4 bytes.
int32_t I32At(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// "HH:MM:SS\t" at p.
bool TimeStampAt(const std::string& text, size_t p) {
    // Nine characters are needed: eight for HH:MM:SS and the tab. Only digits are checked, not
    // their ranges, so "99:99:99" passes.
    if (p + 9 > text.size()) return false;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (text[p + i] < '0' || text[p + i] > '9') return false;
    return text[p + 2] == ':' && text[p + 5] == ':' && text[p + 8] == '\t';
}

// Decoding every pixel makes truncated image data fail at png_image_finish_read even when the
// header reads; the image must then also be exactly 640 x 480.
bool PngLoads(const std::vector<uint8_t>& bytes, std::string& why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        why = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    // With PNG_FORMAT_RGB a 640 x 480 image needs 640 * 480 * 3 = 921600 bytes.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        why = image.message;
        return false;
    }
    if (image.width != 640 || image.height != 480) {
        why = "size " + std::to_string(image.width) + " x " + std::to_string(image.height);
        return false;
    }
    return true;
}

// profile is the folder name as found on disk, and mode is read from the file's first four bytes.
struct SavedGameFile {
    std::string path;
    std::string profile;
    int mode = 0;
};

// Saved games and stage scripts load back through the play scene of a fresh run of the game.
void LoadBackInGame(const std::vector<SavedGameFile>& saves, const std::vector<std::string>& stages,
                    const std::set<std::pair<std::string, int>>& refusable, LoadBackCounts& counts,
                    std::vector<std::string>& problems) {
    // With nothing to check, no game is started.
    if (saves.empty() && stages.empty()) return;
    // The bytes are kept before the game starts because leaving the play scene writes the saved
    // games again; they are written back at the end.
    std::vector<std::vector<uint8_t>> savedBytes;
    for (const SavedGameFile& save : saves) savedBytes.push_back(ReadBytes(save.path));
    // The run names profiles in the game's code page; their folders on disk are named in UTF-8.
    std::set<std::pair<std::string, int>> refusableOnDisk;
    // The tainted keys hold code-page names, while the save paths come from UTF-8 folder names;
    // converting lets the two compare.
    for (const auto& key : refusable) refusableOnDisk.insert({codepage::Cp1252ToUtf8(key.first), key.second});
    {
        HeadlessPlatform platform;
        platform.SetStepMs(16);
        GameHost host(platform);
        if (!host.Start()) {
            problems.push_back("load-back: the game does not start again");
            return;
        }
        GameShareData* share = host.App()->GetGameShareData();
        // Waits up to 3000 frames until loading is over and no scene switch is pending.
        for (int i = 0; i < 3000 && host.Running(); ++i) {
            Scene* s = share->CurrentScene();
            if (s && s->name != "SCENE_LOAD" && s->nextScene.empty()) break;
            host.Run(1);
        }
        auto* play = dynamic_cast<PlayScene*>(share->FindScene("SCENE_PLAY_ZAVERO"));
        // Sets the hand-over values for a fresh game (continueGame 0) of that profile and mode,
        // then switches to the play scene, allowing 10 frames for each switch; returns whether the
        // play scene was reached.
        auto enterPlay = [&](const std::string& profile, int mode) {
            share->profileName = profile.c_str();
            share->gameMode = mode;
            share->continueGame = 0;
            share->helpFinished = share->storyHelpFlag = 1;
            share->savedStage = 1;
            // The scene takes its mode when it is entered: leave it first.
            if (share->CurrentScene() == play) {
                play->nextScene = "SCENE_MAIN_MENU";
                for (int i = 0; i < 10 && share->CurrentScene() == play; ++i) host.Run(1);
            }
            share->CurrentScene()->nextScene = "SCENE_PLAY_ZAVERO";
            for (int i = 0; i < 10 && share->CurrentScene() != play; ++i) host.Run(1);
            return share->CurrentScene() == play;
        };
        for (const SavedGameFile& save : saves) {
            if (!play || !enterPlay(save.profile, save.mode)) {
                problems.push_back("load-back: cannot reach the play scene for " + save.path);
                continue;
            }
            // A load returning 1 counts as loaded. Any other result is accepted only for a profile
            // and mode the run recorded as saved after track edits.
            if (play->LoadGame() == 1) ++counts.kinds["saved games"];
            else if (refusableOnDisk.count({save.profile, save.mode})) ++counts.kinds["saved games refused after track edits"];
            else problems.push_back("load-back: the game refuses its own saved game " + save.path);
            host.Run(2);
        }
        for (const std::string& path : stages) {
            // Stage scripts reuse whichever play game is current and enter one with an empty
            // profile only if the play scene is not current.
            if (!play || (share->CurrentScene() != play && !enterPlay("", 0))) {
                problems.push_back("load-back: cannot reach the play scene for " + path);
                continue;
            }
            const std::vector<uint8_t> bytes = ReadBytes(path);
            const std::string name = sfs::path(path).filename().string();
            // A round trip: the script is run through the console's call, rebuilt from the
            // resulting tracks and compared byte for byte with the file, so any difference, line
            // endings included, is reported.
            play->ExecuteLine(("call = \"" + name + "\"").c_str());
            const string again = play->BuildStageScript();
            if (std::string(again.c_str(), again.length()) != std::string(bytes.begin(), bytes.end()))
                problems.push_back("load-back: stage script " + path + " does not give itself back when run");
            else ++counts.kinds["stage scripts"];
        }
        // The game is finished before the saved files are restored, because finishing may write
        // them once more.
        host.Finish();
    }
    // Leaving the play scene saved each game again: put the files back as the run left them.
    for (size_t i = 0; i < saves.size(); ++i)
        std::ofstream(saves[i].path, std::ios::binary)
            .write(reinterpret_cast<const char*>(savedBytes[i].data()), std::streamsize(savedBytes[i].size()));
    // Sound and UI resources are released as after each soak session, so that another game can
    // start later in the same process.
    SoundManager::Shutdown();
    UikResources::Get().Release();
}

} // namespace

// Keys are paths relative to root with forward slashes; an iteration error ends the walk quietly
// with what was gathered so far.
void FolderSnapshot::Take(const std::string& root) {
    m_files.clear();
    std::error_code ec;
    for (auto it = sfs::recursive_directory_iterator(root, ec); !ec && it != sfs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string path = it->path().lexically_relative(root).generic_string();
        // The write time is stored as raw clock ticks, so it is only compared against snapshots
        // taken in the same process.
        m_files[path] = {it->file_size(ec), int64_t(it->last_write_time(ec).time_since_epoch().count())};
    }
}

// Reports files that are new or whose size or time differ; files that disappeared are not listed,
// which is why the run also calls it with the two snapshots swapped.
std::vector<std::string> FolderSnapshot::ChangedSince(const FolderSnapshot& earlier) const {
    std::vector<std::string> changed;
    for (const auto& [path, state] : m_files) {
        const auto it = earlier.m_files.find(path);
        if (it == earlier.m_files.end() || it->second != state) changed.push_back(path);
    }
    return changed;
}

// Log files are read in name order.
std::vector<LogEntry> ReadLogEntries(std::vector<std::string>& problems) {
    std::vector<LogEntry> entries;
    std::error_code ec;
    std::vector<sfs::path> files;
    for (const auto& e : sfs::directory_iterator("Log", ec))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const sfs::path& file : files) {
        const std::vector<uint8_t> bytes = ReadBytes(file.string());
        const std::string text(bytes.begin(), bytes.end());
        // An entry starts at "\r\n" + time stamp; a "\r\n" inside a message does not start one.
        std::vector<size_t> starts;
        // For "\r\n12:34:56\tError : X " an entry starts at 0, and its message begins 11 bytes
        // later (2 for the line break, 9 for the stamp).
        for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 1))
            if (TimeStampAt(text, p + 2)) starts.push_back(p);
        // A non-empty log must begin with a line break followed by a stamp; otherwise the bytes
        // before the first entry belong to no entry.
        if (!text.empty() && (starts.empty() || starts[0] != 0))
            problems.push_back("log " + file.string() + " does not start with an entry");
        for (size_t i = 0; i < starts.size(); ++i) {
            const size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
            LogEntry entry;
            entry.file = file.generic_string();
            entry.offset = starts[i];
            // The message runs from after the tab up to the next entry start or the end of the
            // file.
            entry.message = text.substr(starts[i] + 11, end - starts[i] - 11);
            // Each entry must end with a space, which is removed from the message.
            if (entry.message.empty() || entry.message.back() != ' ')
                problems.push_back("log entry without its closing space in " + entry.file + ": " + entry.message);
            else entry.message.pop_back();
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// Maps each log file to its size; with no Log folder the map is empty.
std::map<std::string, uintmax_t> LogWatch::LogSizes() {
    std::map<std::string, uintmax_t> sizes;
    std::error_code ec;
    for (const auto& e : sfs::directory_iterator("Log", ec))
        if (e.is_regular_file()) sizes[e.path().generic_string()] = e.file_size();
    return sizes;
}

void LogWatch::Begin() { m_started = LogSizes(); }

// Every log file that grew since Begin has its new byte range recorded, and the entries starting
// inside it are counted and checked against allowed; a file created meanwhile counts from 0.
// Format problems are dropped here because Rest reads the same files and reports them.
long LogWatch::End(const std::function<bool(const std::string&)>& allowed, std::vector<std::string>& problems) {
    const std::map<std::string, uintmax_t> now = LogSizes();
    long count = 0;
    std::vector<std::string> ignored;
    const std::vector<LogEntry> entries = ReadLogEntries(ignored);
    for (const auto& [file, size] : now) {
        const auto it = m_started.find(file);
        const uintmax_t from = it == m_started.end() ? 0 : it->second;
        if (size <= from) continue;
        // The recorded ranges keep these entries out of what Rest returns.
        m_provoked.push_back({file, {from, size}});
        for (const LogEntry& e : entries) {
            if (e.file != file || e.offset < from || e.offset >= size) continue;
            ++count;
            if (!allowed(e.message)) problems.push_back("log (while a fault was simulated): " + e.message);
        }
    }
    return count;
}

// Returns the messages of entries that start outside every range recorded by End.
std::vector<std::string> LogWatch::Rest(std::vector<std::string>& problems) const {
    std::vector<std::string> rest;
    for (const LogEntry& e : ReadLogEntries(problems)) {
        bool provoked = false;
        for (const auto& [file, range] : m_provoked)
            provoked |= file == e.file && e.offset >= range.first && e.offset < range.second;
        if (!provoked) rest.push_back(e.message);
    }
    return rest;
}

// Files are classified by their lowercased path; with strict off, a file of no known kind is let
// through silently.
void LoadBack(const std::vector<std::string>& written, bool strict,
              const std::set<std::pair<std::string, int>>& refusable, LoadBackCounts& counts,
              std::vector<std::string>& problems) {
    std::vector<SavedGameFile> saves;
    std::vector<std::string> stages;
    for (const std::string& path : written) {
        const std::string key = Lower(path);
        const std::vector<uint8_t> bytes = ReadBytes(path);
        const std::vector<std::string> parts = [&] {
            std::vector<std::string> out;
            for (const auto& part : sfs::path(path)) out.push_back(part.string());
            return out;
        }();
        if (parts.size() == 2 && Lower(parts[0]) == "log") {
            ++counts.kinds["logs"]; // read entry by entry by the log check
        } else if (key == "profile/nplay.dat") {
            // The file holds a 4-byte length followed by that many name bytes, with 0 meaning no
            // profile; a length of 5 needs exactly 9 bytes.
            const int32_t length = bytes.size() >= 4 ? I32At(bytes, 0) : -1;
            const size_t expected = 4 + size_t(length > 0 ? length : 0);
            const string name = ReadCurrentProfile();
            if (length < 0 || bytes.size() != expected || (length > 0 && !IsValidProfileName(name)))
                problems.push_back("load-back: " + path + " is not a whole profile name");
            else ++counts.kinds["profile names"];
        } else if (parts.size() == 3 && Lower(parts[0]) == "profile" && key.size() > 4 &&
                   Lower(parts[2]).rfind("save", 0) == 0 && key.compare(key.size() - 4, 4, ".dat") == 0) {
            SavedGameFile save;
            save.path = path;
            save.profile = parts[1];
            // The mode must match the file name: save1.dat has to start with 1. Too short a file
            // gets -1, which never matches.
            save.mode = bytes.size() >= 4 ? I32At(bytes, 0) : -1;
            if (Lower(parts[2]) != "save" + std::to_string(save.mode) + ".dat")
                problems.push_back("load-back: " + path + " does not hold its own mode");
            else saves.push_back(save);
        } else if (key == "data/hscore.dat") {
            HighScoreTable table;
            if (table.Read(path.c_str()) != 1) problems.push_back("load-back: " + path + " does not read");
            else ++counts.kinds["score files"];
        } else if (key == "data/sound.dat") {
            SoundSettings s;
            // The file must have exactly kSoundSettingsSize bytes, and each of the three flags
            // must be 0 or 1.
            const bool read = bytes.size() == kSoundSettingsSize && ReadSoundSettings(s, path.c_str()) == 1;
            const auto flag = [](int v) { return v == 0 || v == 1; };
            if (!read || !flag(s.soundOn) || !flag(s.floatOn) || !flag(s.bumpOn))
                problems.push_back("load-back: " + path + " is not three settings");
            else ++counts.kinds["settings files"];
        } else if (parts.size() == 2 && Lower(parts[0]) == "stage") {
            stages.push_back(path);
        } else if (parts.size() == 2 && Lower(parts[0]) == "screenshots") {
            std::string why;
            if (!PngLoads(bytes, why)) problems.push_back("load-back: screenshot " + path + ": " + why);
            else ++counts.kinds["screenshots"];
        } else if (key == "tobble.lock") {
            // The single-instance lock: not the player's data.
        } else if (strict) {
            problems.push_back("the game wrote an unexpected file: " + path);
        }
    }
    // Saved games and stage scripts are checked last, in one game run for all of them.
    LoadBackInGame(saves, stages, refusable, counts, problems);
}

} // namespace tb::soak
