// Program entry. Until the presentation is assembled, the program opens its
// borderless window centred on the screen and runs the message loop.
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/native_window.h"

namespace {

constexpr int kWidth = 850;
constexpr int kHeight = 650;

// The frame's ground: white with a light warm-grey border band and a hairline.
std::vector<uint8_t> PlaceholderPicture() {
    std::vector<uint8_t> picture(static_cast<size_t>(kWidth) * kHeight * 3, 255);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int edge = std::min(std::min(x, kWidth - 1 - x), std::min(y, kHeight - 1 - y));
            uint8_t* p = &picture[(static_cast<size_t>(y) * kWidth + x) * 3];
            if (edge == 0 || edge == 24) {
                p[0] = 0xDC, p[1] = 0xDC, p[2] = 0xDC;
            } else if (edge < 24) {
                p[0] = 0xEF, p[1] = 0xF3, p[2] = 0xF4;
            }
        }
    }
    return picture;
}

}  // namespace

int main() {
    try {
        platform::Application app(platform::CreateBackend(platform::BackendFromEnvironment(platform::BackendKind::Sdl)));
        app.SetTitle("Kalmira");
        std::unique_ptr<platform::NativeWindow> window = app.GetBackend().CreateWindow(app.Title(), kWidth, kHeight);
        window->OnCloseRequest = [&app] { app.Terminate(); };
        const platform::ScreenRect screen = app.GetBackend().Screen();
        window->SetBounds(screen.x + (screen.width - kWidth) / 2, screen.y + (screen.height - kHeight) / 2, kWidth,
                          kHeight);
        window->Show();
        const std::vector<uint8_t> picture = PlaceholderPicture();
        window->Present(picture.data(), kWidth * 3, {0, 0, kWidth, kHeight});
        app.Run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Kalmira: %s\n", error.what());
        return 1;
    }
}
