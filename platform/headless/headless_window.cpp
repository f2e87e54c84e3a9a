/*
 * A window that lives only in memory, with a picture of 3 bytes per pixel at its current size,
 * white to begin with. SetBackend puts it in its back end's window list so screen captures include
 * it, and the destructor takes it out again. Present copies the given rows into the picture,
 * clipped to the window, and Inject forwards synthetic mouse events after moving the headless back
 * end's pointer.
 */
#include "platform/headless/headless_window.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/application.h"
#include "platform/headless/headless_backend.h"

namespace platform {

HeadlessWindow::HeadlessWindow(int width, int height)
    : bounds_{0, 0, width, height}, picture_(static_cast<size_t>(width) * height * 3, 255) {}

HeadlessWindow::~HeadlessWindow() {
    // Leaves the back end's list before the window goes, so a later capture never reads a
    // destroyed window.
    if (backend_) std::erase(backend_->windows_, this);
}

void HeadlessWindow::SetBackend(HeadlessBackend* backend) {
    backend_ = backend;
    backend->windows_.push_back(this);
}

void HeadlessWindow::SetBounds(int x, int y, int width, int height) {
    // A move alone keeps the pixels; a new size starts a white picture of that size, and a
    // negative size gives an empty one.
    if (width != bounds_.width || height != bounds_.height) {
        picture_.assign(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 3, 255);
    }
    bounds_ = {x, y, width, height};
}

void HeadlessWindow::Present(const uint8_t* pixels, int stride, const ScreenRect& area) {
    // The area is clipped to the window. An area at x -5 and 20 wide in a 10-pixel window copies
    // columns 0 to 9.
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.width, bounds_.width);
    const int y1 = std::min(area.y + area.height, bounds_.height);
    if (x1 <= x0 || y1 <= y0) return;
    for (int y = y0; y < y1; ++y) {
        // Source and picture use the same window coordinates; the source rows are stride bytes
        // apart.
        std::memcpy(&picture_[(static_cast<size_t>(y) * bounds_.width + x0) * 3],
                    pixels + static_cast<ptrdiff_t>(y) * stride + x0 * 3, static_cast<size_t>(x1 - x0) * 3);
    }
}

}  // namespace platform

namespace platform {

void HeadlessWindow::Inject(const NativeMouseEvent& event) {
    // A Leave event keeps the last position. Other events are window-relative, so the window's
    // origin is added.
    if (event.kind != NativeMouseEvent::Kind::Leave) {
        if (Application* app = Application::Current()) {
            if (auto* headless = dynamic_cast<HeadlessBackend*>(&app->GetBackend()))
                headless->SetPointer({bounds_.x + event.x, bounds_.y + event.y});
        }
    }
    if (OnMouse) OnMouse(event);
}

}  // namespace platform
