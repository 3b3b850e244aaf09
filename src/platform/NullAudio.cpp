/*
 * A silent audio backend: opening reports 0, it never reports being open, and every clip load
 * yields null.
 */
#include "platform/Audio.h"

namespace tb {
namespace {

class NullAudio final : public Audio {
public:
    int Open() override { return 0; }
    void Close() override {}
    int IsOpen() const override { return 0; }
    std::unique_ptr<AudioClip> LoadClip(const char*, int) override { return nullptr; }
};

} // namespace

std::unique_ptr<Audio> CreateNullAudio() { return std::make_unique<NullAudio>(); }

} // namespace tb
