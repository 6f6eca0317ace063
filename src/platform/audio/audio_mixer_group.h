#pragma once
// AudioMixerGroup: a named output that sources play through; its volume multiplies the
// volume of every source routed to it, also while they play. Shared by the sources.

#include <memory>
#include <string>
#include <utility>

namespace engine {

struct AudioMixerGroup {
    std::string name;
    float volume = 1;  // 0..1

    explicit AudioMixerGroup(std::string groupName = {}, float groupVolume = 1)
        : name(std::move(groupName)), volume(groupVolume) {}
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

}  // namespace engine
