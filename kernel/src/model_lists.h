#pragma once
// Walking the model's singly linked lists (head = newest, tail = oldest).
#include <cstddef>
#include <vector>

namespace NUVKernel::detail {

template <typename T>
int CountList(const T* head) {
    int n = 0;
    for (; head; head = head->next) ++n;
    return n;
}

// The nodes of a list, head first, that satisfy keep.
template <typename T, typename Keep>
std::vector<T*> Collect(T* head, Keep&& keep) {
    std::vector<T*> nodes;
    for (; head; head = head->next) {
        if (keep(head)) nodes.push_back(head);
    }
    return nodes;
}

// The element at position i counted from the end of nodes (0 is the oldest); null when out of
// range.
template <typename T>
T* FromEnd(const std::vector<T*>& nodes, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= nodes.size()) return nullptr;
    return nodes[nodes.size() - 1 - static_cast<std::size_t>(i)];
}

// The node at position i counted from the tail of the list (0 is the oldest), or null.
template <typename T>
T* FromTail(T* head, int i) {
    int n = CountList(head);
    if (i < 0 || i >= n) return nullptr;
    for (int k = n - 1; k > i; --k) head = head->next;
    return head;
}

}  // namespace NUVKernel::detail
