/*
 * Converts the editable sprite model into the gfx definition types and encodes them with the gfx
 * sprite encoders. Before encoding it checks that pictures exist, that key times are in order,
 * that action names are unique ignoring case and that sprite names are unique and upper case. Any
 * violation stops generation through Fail with a location string. Absent sprites become null
 * entries so that later sprites keep their slot numbers.
 */
#include "datagen/SpriteModel.h"

#include <algorithm>
#include <set>

#include "gfx/SpriteFile.h"

namespace tb::datagen {

// The latest final key time across the three tracks; this relies on keys being in time order,
// which encoding checks. With no keys it is 0.
float Layer::Duration() const {
    float d = 0;
    if (!pics.empty()) d = std::max(d, pics.back().first);
    if (!pos.empty()) d = std::max(d, pos.back().first);
    if (!alpha.empty()) d = std::max(d, alpha.back().first);
    return d;
}

float Action::Duration() const {
    float d = 0;
    for (const Layer& l : layers) d = std::max(d, l.Duration());
    return d;
}

// The query is upper-cased before comparing, so only sprites stored with upper-case names can be
// found; absent entries are skipped and the first match wins.
Sprite* Collection::Find(const std::string& name) {
    for (Sprite& s : sprites)
        if (s.present && s.name == Upper(name)) return &s;
    return nullptr;
}

Action& StillAction(Sprite& s, const std::string& actionName, const std::string& path, float x, float y) {
    Action& a = s.Add(actionName);
    // One unnamed layer with a picture key and a position key, both at time 0.
    a.Add("").Picture(0, path).At(0, x, y);
    return a;
}

Sprite& StillSprite(Collection& c, const std::string& name, const std::string& path, float x, float y) {
    Sprite& s = c.Add(name);
    StillAction(s, "NORMAL", path, x, y);
    return s;
}

namespace {

// Equal neighbouring times pass; only a decrease fails.
void CheckTimes(const std::vector<float>& times, const std::string& where) {
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i] < times[i - 1]) Fail("key times out of order in " + where);
}

LayerDef ToDef(const Layer& l, const Pictures& pictures, const std::string& where) {
    LayerDef d(tb::string(l.name.c_str()));
    for (auto& kp : l.pics) {
        const Pic& p = kp.second;
        if (!pictures.Has(p.path)) Fail("missing picture " + p.path + " in " + where);
        if (p.colorKey == 0x00FF00FF) Fail("magenta colour key in " + where);
        d.AddPicture(kp.first, PictureDef(tb::string(p.path.c_str()), p.colorKey, p.useColorKey));
    }
    for (auto& kp : l.pos) d.AddPosition(kp.first, Vec2(kp.second.first, kp.second.second));
    for (auto& ka : l.alpha) d.AddAlpha(ka.first, ka.second);
    // The order checks run on the converted definition's key times.
    CheckTimes(d.pictureTimes, where);
    CheckTimes(d.positionTimes, where);
    CheckTimes(d.alphaTimes, where);
    d.pictureLoop = l.pictureLoop;
    d.positionLoop = l.positionLoop;
    d.positionInterpolate = l.positionInterpolate;
    d.alphaLoop = l.alphaLoop;
    d.alphaInterpolate = l.alphaInterpolate;
    return d;
}

SpriteDef ToDef(const Sprite& s, const Pictures& pictures, const std::string& file) {
    std::set<std::string> names;
    SpriteDef d(tb::string(s.name.c_str()));
    for (const Action& a : s.actions) {
        // The location reads as "file SPRITE/action" in error messages.
        std::string where = file + " " + s.name + "/" + a.name;
        // The loader keeps only the first of two actions whose names match ignoring case, which
        // would shift every later action index.
        if (!names.insert(Upper(a.name)).second) Fail("duplicate action name " + where);
        ActionDef ad(tb::string(a.name.c_str()));
        for (const Layer& l : a.layers) ad.AddLayer(ToDef(l, pictures, where));
        d.AddAction(ad);
    }
    return d;
}

} // namespace

std::vector<uint8_t> EncodeCollection(const Collection& c, const Pictures& pictures) {
    std::set<std::string> names;
    CollectionDef d;
    for (const Sprite& s : c.sprites) {
        // A null entry keeps the indices of later sprites unchanged.
        if (!s.present) { d.AddNull(); continue; }
        // Lookups by name take the first match, so names must be unique (and upper case when looked up).
        if (!names.insert(s.name).second) Fail("duplicate sprite name " + s.name + " in " + c.gamePath);
        // Upper case is required because Find upper-cases its query.
        if (s.name != Upper(s.name)) Fail("sprite name not upper case: " + s.name + " in " + c.gamePath);
        d.AddSprite(ToDef(s, pictures, c.gamePath));
    }
    std::vector<uint8_t> bytes = EncodeCollectionFile(d);
    // An empty result from the encoder is treated as failure.
    if (bytes.empty()) Fail("cannot encode " + c.gamePath);
    return bytes;
}

std::vector<uint8_t> EncodeSpriteFile(const Sprite& s, const std::string& gamePath, const Pictures& pictures) {
    std::vector<uint8_t> bytes = tb::EncodeSpriteFile(ToDef(s, pictures, gamePath));
    if (bytes.empty()) Fail("cannot encode " + gamePath);
    return bytes;
}

} // namespace tb::datagen
