#pragma once
// A platform form whose windowed controls paint into a bitmap, as the forms
// of the control layer do; for tests of the window tree without them.
#include <memory>

#include "pixel/window_bitmap.h"
#include "platform/form.h"

class PaintedForm : public platform::Form {
protected:
    std::unique_ptr<platform::WindowPicture> CreatePicture() override { return std::make_unique<TiWindowBitmap>(); }
};
