#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace lumen {

// A list the scene fills in order (clips and mixer groups by cue). Reading a position past
// the end is a programming error; `Get` answers the fallback instead.
template <class T>
class ReorderableList {
  public:
    std::vector<T> List;

    T& operator[](size_t index) { return List.at(index); }
    const T& operator[](size_t index) const { return List.at(index); }
    // The element at `index`, or `fallback` when the list is shorter.
    const T& Get(size_t index, const T& fallback) const {
        return index < List.size() ? List[index] : fallback;
    }

    void Add(T item) { List.push_back(std::move(item)); }
    // Removes the first element equal to `item`; true when one was there.
    bool Remove(const T& item) {
        auto it = std::find(List.begin(), List.end(), item);
        if (it == List.end()) return false;
        List.erase(it);
        return true;
    }
    size_t Count() const { return List.size(); }

    auto begin() { return List.begin(); }
    auto end() { return List.end(); }
    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }
};

}  // namespace lumen
