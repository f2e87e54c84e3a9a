// Stock cursor numbers stand for shapes the system draws itself; the others
// are the arrow or pictures of the cursor table.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/cursors.h"

namespace {

TEST(SystemCursor, TheHourglassIsTheSystemsWaitPointerAndNothingElseIsStock) {
    const struct {
        int number;
        int system;
    } cases[] = {
        {platform::kHourglassCursor, SDL_SYSTEM_CURSOR_WAIT},
        {-11, SDL_SYSTEM_CURSOR_WAIT},
        {0, -1},     // the arrow
        {1112, -1},  // a picture of the table
        {-12, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::SystemCursorFor(c.number), c.system) << c.number;
}

}  // namespace
