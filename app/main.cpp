// Program entry: the application, its cursors, the presentation's main form
// with its scene, the page host started, then the message loop.
#include <cstdio>
#include <exception>

#include "app/cursor_table.h"
#include "app/presentation.h"
#include "controls/pages.h"
#include "platform/application.h"
#include "platform/backend.h"

int main() {
    try {
        platform::Application app(platform::CreateBackend(platform::BackendFromEnvironment(platform::BackendKind::Sdl)));
        app.SetTitle("Kalmira");
        RegisterCursorTable();
        {
            std::unique_ptr<TiForma> form = CreatePresentation();
            form->Pages()->Start();
            app.Run();
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Kalmira: %s\n", error.what());
        return 1;
    }
}
