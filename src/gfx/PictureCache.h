// The sprite registry's picture cache: one loaded Surface per distinct upper-cased image path,
// shared by every sprite picture that names it and freed when the last one lets go.
#pragma once

#include <functional>
#include <memory>

#include "util/GrowArray.h"
#include "util/String.h"

namespace tb {

class Surface;

class PictureCache {
public:
    // Loads an image file into a surface; 1 on success. The default is Surface::LoadFromFile.
    using Loader = std::function<int(Surface& surface, const char* path)>;
    // Told the fill fraction (entries x 1/373) after every new entry (the loading screen's bar).
    using ProgressObserver = std::function<void(float fraction)>;

    static constexpr float kProgressPerEntry = 0.0026809652f;

    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // key is the upper-cased path. A known key gains a reference (1); a new one gets an entry with
    // count 1 (the observer is told), then its image is loaded and the load's result returned.
    // An entry whose image failed stays, holding that first reference itself, so later
    // references neither load the file again nor repeat its error messages; they get a null
    // surface, as does Find.
    int Acquire(const string& key, Surface** surface = nullptr);
    // Drops one reference; the surface and the entry go when the count reaches 0. 0 when unknown.
    int Release(const string& key);

    Surface* Find(const string& key) const;
    int RefCount(const string& key) const; // 0 when unknown
    size_t Count() const { return m_entries.size(); }
    // Bytes the loaded surfaces hold (pixels and alpha maps), for the memory figures.
    size_t Bytes() const;
    // Frees every surface (sprites still holding pictures must be gone or reloaded first).
    void Clear();

    void SetProgressObserver(ProgressObserver observer) { m_observer = std::move(observer); }
    void SetLoader(Loader loader) { m_loader = std::move(loader); }

private:
    struct Entry {
        string key;
        int refs = 0;
        std::unique_ptr<Surface> surface; // null when the image failed to load
    };
    long IndexOf(const string& key) const;

    GrowArray<std::unique_ptr<Entry>> m_entries; // sorted by key, signed-char byte order
    ProgressObserver m_observer;
    Loader m_loader;
};

} // namespace tb
