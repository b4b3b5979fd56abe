#pragma once
// Moves the element at `from` to `to` in a fixed-size array; the others keep their order
// (what dragging a tab does to the tabs).
#include <algorithm>
#include <iterator>

namespace kit {

template <typename Array>
void moveItem(Array& array, int from, int to)
{
    const int n = int(std::size(array));
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    auto first = std::begin(array);
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

} // namespace kit
