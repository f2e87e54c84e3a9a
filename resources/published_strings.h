#pragma once
// A string-list property of a declaration: written as a list of texts,
// kept by the object as a TiStrings.
#include <functional>
#include <string>
#include <vector>

#include "platform/published.h"
#include "resources/strings.h"

template <class C, class Get, class Set>
platform::PropertyInfo PublishedStrings(std::string name, Get get, Set set) {
    return platform::Published<C>(
        std::move(name), [get](const C& object) { return std::invoke(get, object).Items(); },
        [set](C& object, const std::vector<std::string>& lines) {
            TiStrings list;
            for (const std::string& line : lines) list.Add(line);
            std::invoke(set, object, list);
        },
        std::vector<std::string>{});
}
