// A stable sort for the program's short lists (a group's files, the installed JAWS versions).
#pragma once

#include <utility>
#include <vector>

namespace zebo {

// Sorts `items` by `less`, keeping equal items in their order. An insertion sort: these lists
// hold tens of items, and std::stable_sort brings kilobytes of merge code into the stub for each
// element type.
template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
  for (size_t i = 1; i < items.size(); ++i) {
    if (!less(items[i], items[i - 1])) continue;
    T moving = std::move(items[i]);
    size_t j = i;
    do {
      items[j] = std::move(items[j - 1]);
      --j;
    } while (j > 0 && less(moving, items[j - 1]));
    items[j] = std::move(moving);
  }
}

}  // namespace zebo
