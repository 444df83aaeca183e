#include "engine/audio/Mixer.h"

#include "engine/audio/NullMixer.h"

namespace engine {

namespace {

std::unique_ptr<Mixer>& Installed() {
    static std::unique_ptr<Mixer> installed;
    return installed;
}

}  // namespace

Mixer& Mixer::Current() {
    static auto* fallback = new NullMixer;  // never destroyed: sources may outlive static teardown
    auto& installed = Installed();
    return installed ? *installed : *fallback;
}

void Mixer::Install(std::unique_ptr<Mixer> mixer) { Installed() = std::move(mixer); }

}  // namespace engine
