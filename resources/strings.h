#pragma once
// TiStrings: the framework's string list. Lookup in an unsorted list ignores
// the case of ASCII letters and finds the first match; a sorted list is
// searched by halving with its own case-insensitive comparison.
#include "platform/string_list.h"

class TiStrings : public platform::StringList {
public:
    int IndexOf(std::string_view text) const override;
};
