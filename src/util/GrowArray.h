// The growable array every registry and list of the game uses: capacity 0, then capacity x 2 + 1.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tb {

// A std::vector whose growth follows the game's rule, so capacities (and with them the memory a
// list holds) are the same on every platform. Entries may be null pointers where a file format
// carries a present flag.
template <typename T>
class GrowArray {
public:
    size_t size() const { return m_items.size(); }
    size_t capacity() const { return m_capacity; }
    bool empty() const { return m_items.empty(); }

    T& operator[](size_t i) { return m_items[i]; }
    const T& operator[](size_t i) const { return m_items[i]; }
    T& back() { return m_items.back(); }

    void push_back(T value) {
        Grow();
        m_items.push_back(std::move(value));
    }
    void insert(size_t index, T value) {
        Grow();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
    }
    void erase(size_t index) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index)); }
    void pop_back() { m_items.pop_back(); }
    // Frees the storage: count and capacity both 0.
    void clear() {
        std::vector<T>().swap(m_items);
        m_capacity = 0;
    }

    typename std::vector<T>::iterator begin() { return m_items.begin(); }
    typename std::vector<T>::iterator end() { return m_items.end(); }
    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }

private:
    void Grow() {
        if (m_items.size() < m_capacity) return;
        m_capacity = m_capacity * 2 + 1;
        m_items.reserve(m_capacity);
    }

    std::vector<T> m_items;
    size_t m_capacity = 0;
};

} // namespace tb
