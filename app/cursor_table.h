#pragma once
// The program's numbered cursors (unit "iCursors"): ten 32x32 pictures
// carried as embedded PNG resources, registered in the platform's cursor
// table under 1111..1120 with their hot spots.
#include <array>
#include <cstdint>
#include <span>

struct CursorTableEntry {
    int number;
    const char* resource;  // embedded resource name
    int hot_x;
    int hot_y;
};

const std::array<CursorTableEntry, 10>& CursorTable();

// Registers one cursor from PNG bytes of a 32x32 picture; false (and
// nothing registered) when the bytes are not such a picture.
bool RegisterCursorPicture(int number, std::span<const uint8_t> png, int hot_x, int hot_y);

// Registers every cursor of the table whose picture is embedded, once per
// process; a missing or broken picture leaves its number to the default
// arrow. Returns how many of the ten are registered.
int RegisterCursorTable();
