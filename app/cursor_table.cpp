/*
 * Registers the program's numbered cursors once per process. CursorTable lists each number with
 * its embedded resource and hot spot. RegisterCursorTable looks each resource up and passes its
 * bytes to RegisterCursorPicture, which decodes them and registers only a 32x32 picture.
 */
#include "app/cursor_table.h"

#include <string>
#include <vector>

#include "platform/cursors.h"
#include "platform/exception.h"
#include "platform/png_rgba.h"
#include "platform/report_error.h"
#include "platform/resources.h"

const std::array<CursorTableEntry, 10>& CursorTable() {
    // A function-local static built on the first call, so every call returns the same table.
    static const std::array<CursorTableEntry, 10> table = {{
        {1111, "HANDOPENED", 15, 12},
        {1112, "HANDCLOSED", 15, 12},
        {1113, "FINGER", 6, 0},
        {1114, "FINGERPUSH", 6, 2},
        {1115, "CROSSMOVE", 14, 14},
        {1116, "ZOOM", 10, 10},
        {1117, "ROTATE", 15, 13},
        {1118, "PAINT", 6, 7},
        {1119, "PROBE", 6, 27},
        {1120, "CD", 8, 10},
    }};
    return table;
}

bool RegisterCursorPicture(int number, std::span<const uint8_t> png, int hot_x, int hot_y) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    try {
        // Straight (not premultiplied) alpha, as the cursor table wants it.
        rgba = platform::DecodePngRgba(png, width, height);
    } catch (const platform::Exception& error) {
        // A decoding failure thrown as platform::Exception is reported and swallowed, so the
        // remaining entries are still tried.
        platform::ReportSwallowed("cursor " + std::to_string(number) + " stays the default arrow", &error);
        return false;
    }
    // A picture of any other size is refused without a report and leaves its number unregistered.
    if (width != 32 || height != 32) return false;
    platform::RegisterCursor(number, std::move(rgba), hot_x, hot_y);
    return true;
}

int RegisterCursorTable() {
    // The lambda runs only on the first call; later calls return that first count and register
    // nothing again. A resource FindResource does not find is skipped without a report.
    static const int registered = [] {
        int count = 0;
        for (const CursorTableEntry& entry : CursorTable()) {
            const auto bytes = platform::FindResource(entry.resource);
            if (bytes && RegisterCursorPicture(entry.number, *bytes, entry.hot_x, entry.hot_y)) ++count;
        }
        return count;
    }();
    return registered;
}
