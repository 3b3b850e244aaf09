// Font definitions: which font combination draws text of a given font set in a given situation.
#pragma once

#include <cstddef>
#include <memory>

#include "uik/FontDefineCombination.h"
#include "util/GrowArray.h"
#include "util/String.h"

namespace tb {

class Gf2D;

// The situations of one font set ("NORMAL", "HILIGHT"...), sorted by upper-cased name.
class FontSet {
public:
    FontCombination* Find(const string& situation) const;
    // Takes ownership; 0 (and the combination deleted) when the situation exists already.
    int Add(const string& situation, std::unique_ptr<FontCombination> combination);
    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        string key;
        std::unique_ptr<FontCombination> combination;
    };
    GrowArray<Entry> m_entries;
};

// The definitions read from "UIK\Data\Font\FontDefine.txt" (and its includes), in the command
// language's token syntax:
//   # INCLUDE "file"
//   FONTSET "name" { SITUATION "name" { BG { ... } FG { ... } } ... }
// The first definition of a set or a situation wins.
class FontDefine {
public:
    static constexpr const char* kDefaultPath = "UIK\\Data\\Font\\FontDefine.txt";
    // Deepest chain of includes followed.
    static constexpr int kMaxIncludeDepth = 32;

    FontDefine();
    ~FontDefine();
    FontDefine(const FontDefine&) = delete;
    FontDefine& operator=(const FontDefine&) = delete;

    // Reads a definition file; without the include flag the old font sets are dropped first. A file
    // already being read (an include cycle) is skipped and reported as read.
    int Load(const char* path, int include = 0);
    // The same over text already in memory; path anchors relative names.
    int LoadText(const char* path, const char* text, int include = 0);

    FontSet* FindFontSet(const string& name) const;
    FontCombination* Find(const string& fontSet, const string& situation) const;
    // For drawing: the exact pair, else the set (or "DEFAULT") with the situation (or "NORMAL"),
    // else ("DEFAULT", "NORMAL"); null when none of these exists.
    FontCombination* Resolve(const string& fontSet, const string& situation) const;
    int Draw(Gf2D& device, const string& fontSet, const string& situation, float x, float y, const char* text,
             int useAlpha = 0, float alpha = 1.0f) const;

    size_t Count() const { return m_sets.size(); }
    void Clear() { m_sets.clear(); }

private:
    int ReadDefinitions(const string& path, const char* text);
    void ReadFontSetBlock(TokenStream& tokens, FontSet& set, const string& folder);

    struct Entry {
        string key;
        std::unique_ptr<FontSet> set;
    };
    GrowArray<Entry> m_sets;
    int m_depth = 0;
};

} // namespace tb
