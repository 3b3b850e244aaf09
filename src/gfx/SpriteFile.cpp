/*
 * Encodes the in-memory sprite and collection descriptions into the byte layout that Sprite and
 * SpriteCollection read, and writes them to disk. Each encoder writes the header (magic length,
 * magic bytes, version) and then the body. A sprite body is the name, the action count, and each
 * action's name with its flagged layers. A collection adds a sprite count and a present flag
 * before each sprite body.
 */
#include "gfx/SpriteFile.h"

#include <cstring>

#include "platform/FileSystem.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"

namespace tb {
namespace {

void WriteHeader(ByteWriter& w, const char* magic) {
    const size_t n = std::strlen(magic);
    w.I32(int32_t(n));
    w.Bytes(magic, n);
    w.I32(spritefile::kVersion);
}

bool WritePicture(ByteWriter& w, const PictureDef& p) {
    w.String(p.path);
    // The 0x00RRGGBB key is written as the int32 with the same bits.
    w.I32(int32_t(p.colorKey));
    w.I32(p.useColorKey);
    // The four inclusive edges follow only when this flag is 1, in the reader's left, top, right,
    // bottom order.
    w.I32(p.hasRect ? 1 : 0);
    if (p.hasRect) {
        w.I32(p.rect.left);
        w.I32(p.rect.top);
        w.I32(p.rect.right);
        w.I32(p.rect.bottom);
    }
    return true;
}

void WriteTimes(ByteWriter& w, const std::vector<float>& times) {
    w.I32(int32_t(times.size()));
    for (float t : times) w.F32(t);
}

bool WriteLayer(ByteWriter& w, const LayerDef& l) {
    // Checked before any of this layer is written. A false result makes the encoder return an
    // empty vector, so the partly written buffer is dropped.
    if (l.pictures.size() != l.pictureTimes.size() || l.positions.size() != l.positionTimes.size() ||
        l.alphas.size() != l.alphaTimes.size())
        return false;
    w.String(l.name);
    w.I32(int32_t(l.pictures.size()));
    for (const auto& p : l.pictures) {
        // An absent key is a 0 flag with no bytes after it; the loader stores it as an empty
        // entry.
        w.I32(p ? 1 : 0);
        if (p) WritePicture(w, *p);
    }
    WriteTimes(w, l.pictureTimes);
    w.I32(int32_t(l.positions.size()));
    for (const auto& p : l.positions) {
        w.I32(p ? 1 : 0);
        if (p) {
            w.F32(p->x);
            w.F32(p->y);
        }
    }
    WriteTimes(w, l.positionTimes);
    w.I32(int32_t(l.alphas.size()));
    for (const auto& a : l.alphas) {
        w.I32(a ? 1 : 0);
        if (a) w.F32(*a);
    }
    WriteTimes(w, l.alphaTimes);
    // The five loop and interpolate flags follow all three tracks, in this order.
    w.I32(l.pictureLoop);
    w.I32(l.positionLoop);
    w.I32(l.positionInterpolate);
    w.I32(l.alphaLoop);
    w.I32(l.alphaInterpolate);
    return true;
}

bool WriteSpriteBody(ByteWriter& w, const SpriteDef& s) {
    w.String(s.name);
    w.I32(int32_t(s.actions.size()));
    for (const ActionDef& a : s.actions) {
        w.String(a.name);
        w.I32(int32_t(a.layers.size()));
        for (const auto& l : a.layers) {
            w.I32(l ? 1 : 0);
            if (l && !WriteLayer(w, *l)) return false;
        }
    }
    return true;
}

int Save(const char* path, const std::vector<uint8_t>& bytes, bool pack) {
    // An empty vector means the encoder refused the model, so no file is written.
    if (bytes.empty()) return 0;
    if (pack) {
        const std::vector<uint8_t> packed = PackBytes(bytes.data(), bytes.size());
        return fs::WriteFileAtomic(path, packed.data(), packed.size()) ? 1 : 0;
    }
    return fs::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

} // namespace

std::vector<uint8_t> EncodeSpriteFile(const SpriteDef& sprite) {
    ByteWriter w;
    WriteHeader(w, spritefile::kSpriteMagic);
    if (!WriteSpriteBody(w, sprite)) return {};
    return std::move(w.Data());
}

std::vector<uint8_t> EncodeCollectionFile(const CollectionDef& collection) {
    ByteWriter w;
    WriteHeader(w, spritefile::kCollectionMagic);
    w.I32(int32_t(collection.sprites.size()));
    for (const auto& s : collection.sprites) {
        w.I32(s ? 1 : 0);
        if (s && !WriteSpriteBody(w, *s)) return {};
    }
    return std::move(w.Data());
}

int WriteSpriteFile(const char* path, const SpriteDef& sprite, bool pack) {
    return Save(path, EncodeSpriteFile(sprite), pack);
}

int WriteCollectionFile(const char* path, const CollectionDef& collection, bool pack) {
    return Save(path, EncodeCollectionFile(collection), pack);
}

} // namespace tb
