#pragma once
// An ordered list of texts, optionally kept sorted. Comparison ignores letter
// case (code page 1250) unless CaseSensitive is set.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StringList {
public:
    enum class Duplicates { Accept, Ignore, Error };

    virtual ~StringList() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Items() const { return items_; }

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    Duplicates DuplicatesMode() const { return duplicates_; }
    void SetDuplicates(Duplicates mode) { duplicates_ = mode; }
    bool CaseSensitive() const { return case_sensitive_; }
    void SetCaseSensitive(bool value);

    // Appends (or, when sorted, inserts in order); returns the index, or -1
    // when a duplicate was ignored. Raises on a duplicate in Error mode.
    int Add(std::string_view text);
    void Insert(int index, std::string_view text);  // not on sorted lists
    void Delete(int index);
    void Clear() { items_.clear(); }

    virtual int IndexOf(std::string_view text) const;

    // Binary search of a sorted list: true and the index when found, else
    // false and the index where the text would go.
    bool Find(std::string_view text, int& index) const;

protected:
    virtual int CompareStrings(std::string_view a, std::string_view b) const;

private:
    std::vector<std::string> items_;
    bool sorted_ = false;
    bool case_sensitive_ = false;
    Duplicates duplicates_ = Duplicates::Ignore;
};

}  // namespace platform
