#pragma once
// The cursor table: numbered pointer shapes (0 is the default arrow) and the
// screen-wide cursor that, while not 0, overrides every control's cursor.
#include <cstdint>
#include <vector>

struct SDL_Cursor;

namespace platform {

constexpr int kCursorSide = 32;
// A stock shape that the system draws itself: the busy (wait) pointer.
constexpr int kHourglassCursor = -11;

// The SDL_SystemCursor that a stock cursor number stands for, or -1 for a
// number that is no stock shape (0, the arrow, and the registered pictures).
int SystemCursorFor(int number);

// A 32x32 picture with straight alpha, bytes red, green, blue, alpha.
void RegisterCursor(int number, std::vector<uint8_t> rgba, int hot_x, int hot_y);
bool HasCursor(int number);

int ScreenCursor();
// Applies at once to every form's window.
void SetScreenCursor(int cursor);

// The picture enlarged for a display scale: every pixel a scale x scale block.
std::vector<uint8_t> ScaledCursorPicture(const std::vector<uint8_t>& rgba, int scale);
// The SDL cursor made from the registered picture, enlarged for the display
// scale with its hot spot; for a stock number the system's own shape
// (nullptr when there is neither).
SDL_Cursor* SdlCursorFor(int number, int scale = 1);

}  // namespace platform
