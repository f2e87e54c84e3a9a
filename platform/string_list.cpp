/*
 * Keeps an ordered list of texts that can switch into a sorted mode served by binary search. Every
 * comparison goes through CompareStrings, so case_sensitive_ governs sorting, Find and the linear
 * IndexOf alike. Changing the comparison on a sorted list re-sorts it.
 */
#include "platform/string_list.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/exception.h"

namespace platform {

void StringList::SetSorted(bool sorted) {
    if (sorted_ == sorted) return;
    sorted_ = sorted;
    // Only switching sorting on reorders; switching it off leaves the items where they are, and
    // stable_sort keeps equal texts in their previous order.
    if (sorted_) {
        std::stable_sort(items_.begin(), items_.end(),
                         [this](const std::string& a, const std::string& b) { return CompareStrings(a, b) < 0; });
    }
}

void StringList::SetCaseSensitive(bool value) {
    if (case_sensitive_ == value) return;
    case_sensitive_ = value;
    // Clearing sorted_ first defeats SetSorted's early return and forces a re-sort, since the old
    // order may not hold under the new comparison.
    if (sorted_) {
        sorted_ = false;
        SetSorted(true);
    }
}

int StringList::Add(std::string_view text) {
    // An unsorted list appends without any duplicate check.
    if (!sorted_) {
        items_.emplace_back(text);
        return Count() - 1;
    }
    int index = 0;
    if (Find(text, index)) {
        if (duplicates_ == Duplicates::Ignore) return -1;
        if (duplicates_ == Duplicates::Error) throw Exception("String list does not allow duplicates");
    }
    items_.insert(items_.begin() + index, std::string(text));
    return index;
}

void StringList::Insert(int index, std::string_view text) {
    if (sorted_) throw Exception("Operation not allowed on sorted list");
    if (index < 0 || index > Count()) throw Exception("List index out of bounds");
    items_.insert(items_.begin() + index, std::string(text));
}

void StringList::Delete(int index) {
    if (index < 0 || index >= Count()) throw Exception("List index out of bounds");
    items_.erase(items_.begin() + index);
}

int StringList::IndexOf(std::string_view text) const {
    if (sorted_) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i) {
        if (CompareStrings(items_[static_cast<size_t>(i)], text) == 0) return i;
    }
    return -1;
}

bool StringList::Find(std::string_view text, int& index) const {
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = CompareStrings(items_[static_cast<size_t>(mid)], text);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                // With Accept the search keeps going left and ends on the first equal text;
                // otherwise low = mid, with high = mid - 1, ends the loop on this match. In
                // ["a","b","c"], "b" gives index 1 and found, while "bb" gives index 2 and not
                // found.
                if (duplicates_ != Duplicates::Accept) low = mid;
            }
        }
    }
    index = low;
    return found;
}

int StringList::CompareStrings(std::string_view a, std::string_view b) const {
    if (case_sensitive_) return a.compare(b);
    return CompareTextCp1250(a, b);
}

}  // namespace platform
