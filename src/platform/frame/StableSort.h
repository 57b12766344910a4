#pragma once

#include <algorithm>

// Sorts [first, last) by `less`, keeping the order of equal elements, in place: an insertion
// sort, for the short lists sorted every frame (canvases, a sequence's items), where
// std::stable_sort would take a heap buffer each time.
template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
    for (It it = first; it != last; ++it) std::rotate(std::upper_bound(first, it, *it, less), it, it + 1);
}
