/*
 * Reads font definition text into font sets keyed by upper-cased name, and resolves a set and
 * situation pair to a FontCombination for drawing. Load reads a file and hands it to LoadText,
 * which checks for include cycles and excessive nesting before ReadDefinitions walks the tokens.
 * Include directives recurse into Load with the include flag, so sets already read are kept. A
 * registry shared by every FontDefine instance holds the files currently being read. Sets and
 * situations are inserted at sorted positions so the sorted-name lookups find them.
 */
#include "uik/FontDefine.h"

#include <vector>

#include "uik/FontDefineText.h"
#include "util/FileReader.h"
#include "util/Log.h"
#include "util/NameSet.h"
#include "util/SortedNames.h"
#include "util/TokenStream.h"

namespace tb {
namespace {

// Definition files being read, across all definition objects: an include cycle is cut here.
NameSet& LoadingFiles() {
    // A function-local static, so every FontDefine shares one registry, built on first use.
    static NameSet set;
    return set;
}

} // namespace

// Looks up through FindSortedName over entries kept in sorted order by Add. Names compare
// upper-cased, so "normal" and "NORMAL" are the same situation.
FontCombination* FontSet::Find(const string& situation) const {
    const string key = situation.Upper();
    const long at = FindSortedName(m_entries.size(), key.c_str(), [this](size_t i) { return m_entries[i].key.c_str(); });
    return at < 0 ? nullptr : m_entries[size_t(at)].combination.get();
}

// A duplicate returns 0, and the combination is destroyed with the parameter.
int FontSet::Add(const string& situation, std::unique_ptr<FontCombination> combination) {
    const string key = situation.Upper();
    auto nameOf = [this](size_t i) { return m_entries[i].key.c_str(); };
    if (FindSortedName(m_entries.size(), key.c_str(), nameOf) >= 0) return 0;
    m_entries.insert(SortedInsertPosition(m_entries.size(), key.c_str(), nameOf), Entry{key, std::move(combination)});
    return 1;
}

FontDefine::FontDefine() = default;
FontDefine::~FontDefine() = default;

// Null or empty paths fail at once. An open failure is reported only for a top-level load, because
// includes try the name as given and then retry relative to the including file's folder.
int FontDefine::Load(const char* path, int include) {
    if (!path || !*path) return 0;
    const string identity = FileIdentity(path);
    if (LoadingFiles().Contains(identity)) return 1; // already being read: an include cycle
    FileReader reader;
    if (!reader.Open(path)) {
        if (!include) ReportError(string("Error : Can not open file in FontDefine::Load: ") + path);
        return 0;
    }
    // One extra zero byte terminates the text for the tokenizer.
    std::vector<char> text(reader.Size() + 1, '\0');
    reader.Read(text.data(), reader.Size());
    return LoadText(path, text.data(), include);
}

int FontDefine::LoadText(const char* path, const char* text, int include) {
    const string name(path ? path : "");
    const string identity = FileIdentity(name);
    if (LoadingFiles().Contains(identity)) return 1;
    // Each nested include raises m_depth, so a chain deeper than kMaxIncludeDepth stops with an
    // error while sets already read are kept.
    if (m_depth >= kMaxIncludeDepth) {
        ReportError(string("Error : Includes nested too deep in FontDefine::Load: ") + name);
        return 0;
    }
    // Clearing comes after the cycle and depth checks, so a load rejected by them keeps the old
    // sets.
    if (!include) m_sets.clear();
    // Holds this file's identity in the shared registry while its definitions are read, for the
    // checks above in nested includes.
    NameSetEntry entry(LoadingFiles(), identity);
    ++m_depth;
    const int result = ReadDefinitions(name, text ? text : "");
    --m_depth;
    return result;
}

int FontDefine::ReadDefinitions(const string& path, const char* text) {
    const string folder = fontdef::FolderOf(path.c_str());
    TokenStream tokens;
    tokens.Tokenize(text);
    while (!tokens.AtEnd()) {
        const string word = tokens.UpperTokenAt(0);
        if (word == "#" && tokens.UpperTokenAt(1) == "INCLUDE") {
            const string file = tokens.ReadString(2);
            if (!file.empty() && !Load(file.c_str(), 1)) Load((folder + file).c_str(), 1);
            tokens.Seek(2, 1);
            fontdef::Step(tokens);
        } else if (word == "FONTSET") {
            const string key = tokens.ReadString(1).Upper();
            tokens.Seek(1, 1);
            if (FindFontSet(key)) {
                fontdef::SkipBlock(tokens); // the first definition wins
                continue;
            }
            auto set = std::make_unique<FontSet>();
            // The raw pointer stays valid after the entry moves into the array, because the set
            // lives on the heap behind the unique_ptr.
            FontSet* raw = set.get();
            auto nameOf = [this](size_t i) { return m_sets[i].key.c_str(); };
            m_sets.insert(SortedInsertPosition(m_sets.size(), key.c_str(), nameOf), Entry{key, std::move(set)});
            ReadFontSetBlock(tokens, *raw, folder);
        } else {
            fontdef::Step(tokens);
        }
    }
    return 1;
}

void FontDefine::ReadFontSetBlock(TokenStream& tokens, FontSet& set, const string& folder) {
    while (!tokens.AtEnd() && tokens.TokenAt(0) != "{") fontdef::Step(tokens);
    if (tokens.AtEnd()) return;
    tokens.Seek(1, 1);
    while (!tokens.AtEnd()) {
        const string word = tokens.UpperTokenAt(0);
        if (word == "}") {
            tokens.Seek(1, 1);
            return;
        }
        if (word == "SITUATION" || word == "FONTCOMBO") {
            const string situation = tokens.ReadString(1);
            tokens.Seek(1, 1);
            // A repeated situation within a set has its whole block skipped, so the first
            // definition is kept.
            if (set.Find(situation)) {
                fontdef::SkipBlock(tokens);
                continue;
            }
            auto combination = std::make_unique<FontCombination>();
            combination->ReadBody(tokens, folder);
            combination->LoadFonts();
            set.Add(situation, std::move(combination));
            continue;
        }
        fontdef::Step(tokens);
    }
}

FontSet* FontDefine::FindFontSet(const string& name) const {
    const string key = name.Upper();
    const long at = FindSortedName(m_sets.size(), key.c_str(), [this](size_t i) { return m_sets[i].key.c_str(); });
    return at < 0 ? nullptr : m_sets[size_t(at)].set.get();
}

FontCombination* FontDefine::Find(const string& fontSet, const string& situation) const {
    FontSet* set = FindFontSet(fontSet);
    return set ? set->Find(situation) : nullptr;
}

// Example: ("MENU", "HILIGHT") with no MENU set tries DEFAULT/HILIGHT, then DEFAULT/NORMAL. If
// MENU exists without HILIGHT, MENU/NORMAL comes before DEFAULT/NORMAL.
FontCombination* FontDefine::Resolve(const string& fontSet, const string& situation) const {
    if (FontCombination* exact = Find(fontSet, situation)) return exact;
    FontSet* set = FindFontSet(fontSet);
    if (!set) set = FindFontSet("DEFAULT");
    if (set) {
        if (FontCombination* c = set->Find(situation)) return c;
        if (FontCombination* c = set->Find("NORMAL")) return c;
    }
    return Find("DEFAULT", "NORMAL");
}

// 0 when nothing resolves, otherwise the combination's own result.
int FontDefine::Draw(Gf2D& device, const string& fontSet, const string& situation, float x, float y,
                     const char* text, int useAlpha, float alpha) const {
    FontCombination* combination = Resolve(fontSet, situation);
    if (!combination) return 0;
    return combination->Draw(device, x, y, text, useAlpha, alpha);
}

} // namespace tb
