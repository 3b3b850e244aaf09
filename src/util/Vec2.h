// Screen-space vector (two floats, y downwards) and the inclusive integer rectangle.
#pragma once

#include <cmath>
#include <cstdint>

namespace tb {

// Plain value type. == compares floats exactly, so two results of different arithmetic may compare
// unequal.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    // Euclidean length, e.g. (3, 4) gives 5.
    float Length() const { return std::sqrt(x * x + y * y); }
    float Distance(Vec2 o) const { return (*this - o).Length(); }
    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
};

// All four edges inclusive.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // Right and bottom edges count as inside, matching the inclusive Width and Height.
    constexpr bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    // Counts both edges: left 0, right 9 gives 10; equal edges give 1.
    constexpr int Width() const { return right - left + 1; }
    constexpr int Height() const { return bottom - top + 1; }
};

// A pair of ints in 640 x 480 logical coordinates (mouse points).
struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Point a, Point b) { return !(a == b); }
};

} // namespace tb
