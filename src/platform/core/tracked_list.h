#pragma once
// TrackedList: the components a frame system walks (renderers, colliders, clips, sources),
// held by Ref so a destroyed one simply drops out. Components add themselves when they are
// made; the list keeps the order they were made in.

#include <cstddef>
#include <vector>

#include "platform/core/ref.h"

namespace engine {

template <class T>
class TrackedList {
  public:
    void Add(T* item) {
        if (item) items_.emplace_back(item);
    }
    // The live items, oldest first. A snapshot: items made while it is walked join the next one.
    std::vector<T*> Live() {
        std::vector<T*> out;
        out.reserve(items_.size());
        size_t keep = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (T* t = items_[i].get()) {
                out.push_back(t);
                items_[keep++] = items_[i];
            }
        }
        items_.resize(keep);
        return out;
    }
    size_t size() const { return items_.size(); }

  private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine
