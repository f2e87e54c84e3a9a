/*
 * Sorted lists are searched by Find; unsorted ones return the first match ignoring ASCII case.
 * Both give -1 when absent.
 */
#include "resources/strings.h"

#include "platform/codepage.h"

int TiStrings::IndexOf(std::string_view text) const {
    if (Sorted()) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i) {
        if (platform::EqualsIgnoringAsciiCase((*this)[i], text)) return i;
    }
    return -1;
}
