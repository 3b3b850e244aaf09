#include "datagen/SpriteModel.h"

#include <algorithm>
#include <set>

#include "util/ByteWriter.h"

namespace tb::datagen {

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

Sprite* Collection::Find(const std::string& name) {
    for (Sprite& s : sprites)
        if (s.present && s.name == Upper(name)) return &s;
    return nullptr;
}

Action& StillAction(Sprite& s, const std::string& actionName, const std::string& path, float x, float y) {
    Action& a = s.Add(actionName);
    a.Add("").Picture(0, path).At(0, x, y);
    return a;
}

Sprite& StillSprite(Collection& c, const std::string& name, const std::string& path, float x, float y) {
    Sprite& s = c.Add(name);
    StillAction(s, "NORMAL", path, x, y);
    return s;
}

namespace {

void Str(ByteWriter& w, const std::string& s) {
    w.I32(int32_t(s.size()));
    w.Bytes(s.data(), s.size());
}

void CheckTimes(const std::vector<float>& times, const std::string& where) {
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i] < times[i - 1]) Fail("key times out of order in " + where);
}

void WriteLayer(ByteWriter& w, const Layer& l, const Pictures& pictures, const std::string& where) {
    Str(w, l.name);
    std::vector<float> times;
    w.I32(int32_t(l.pics.size()));
    for (auto& kp : l.pics) {
        const Pic& p = kp.second;
        if (!pictures.Has(p.path)) Fail("missing picture " + p.path + " in " + where);
        if (p.colorKey == 0x00FF00FF) Fail("magenta colour key in " + where);
        w.I32(1);
        Str(w, p.path);
        w.I32(int32_t(p.colorKey));
        w.I32(p.useColorKey);
        w.I32(0); // no source rectangle
        times.push_back(kp.first);
    }
    CheckTimes(times, where);
    w.I32(int32_t(times.size()));
    for (float t : times) w.F32(t);

    times.clear();
    w.I32(int32_t(l.pos.size()));
    for (auto& kp : l.pos) {
        w.I32(1);
        w.F32(kp.second.first);
        w.F32(kp.second.second);
        times.push_back(kp.first);
    }
    CheckTimes(times, where);
    w.I32(int32_t(times.size()));
    for (float t : times) w.F32(t);

    times.clear();
    w.I32(int32_t(l.alpha.size()));
    for (auto& ka : l.alpha) {
        w.I32(1);
        w.F32(ka.second);
        times.push_back(ka.first);
    }
    CheckTimes(times, where);
    w.I32(int32_t(times.size()));
    for (float t : times) w.F32(t);

    w.I32(l.pictureLoop);
    w.I32(l.positionLoop);
    w.I32(l.positionInterpolate);
    w.I32(l.alphaLoop);
    w.I32(l.alphaInterpolate);
}

void WriteSprite(ByteWriter& w, const Sprite& s, const Pictures& pictures, const std::string& file) {
    std::set<std::string> names;
    Str(w, s.name);
    w.I32(int32_t(s.actions.size()));
    for (const Action& a : s.actions) {
        std::string where = file + " " + s.name + "/" + a.name;
        if (!names.insert(Upper(a.name)).second) Fail("duplicate action name " + where);
        Str(w, a.name);
        w.I32(int32_t(a.layers.size()));
        for (const Layer& l : a.layers) {
            w.I32(1);
            WriteLayer(w, l, pictures, where);
        }
    }
}

void Header(ByteWriter& w, const std::string& magic) {
    Str(w, magic);
    w.I32(1);
}

} // namespace

std::vector<uint8_t> EncodeCollection(const Collection& c, const Pictures& pictures) {
    std::set<std::string> names;
    ByteWriter w;
    Header(w, "QUORVEX_SPRITECOLLECTION");
    w.I32(int32_t(c.sprites.size()));
    for (const Sprite& s : c.sprites) {
        if (!s.present) { w.I32(0); continue; }
        if (!names.insert(s.name).second) Fail("duplicate sprite name " + s.name + " in " + c.gamePath);
        w.I32(1);
        WriteSprite(w, s, pictures, c.gamePath);
    }
    return std::move(w.Data());
}

std::vector<uint8_t> EncodeSpriteFile(const Sprite& s, const std::string& gamePath, const Pictures& pictures) {
    ByteWriter w;
    Header(w, "QUORVEX_SPRITE");
    WriteSprite(w, s, pictures, gamePath);
    return std::move(w.Data());
}

} // namespace tb::datagen
