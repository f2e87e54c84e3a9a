// Program entry: the application, its cursors, the presentation's main form
// with its scene, the page host started, then the message loop.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/cursor_table.h"
#include "app/presentation.h"
#include "controls/pages.h"
#include "effects/effect_group.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/font_lookup.h"

namespace {

void TraceClock(const char* what, clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    std::fprintf(stderr, "kalmira-trace %s %lld%09ld\n", what, static_cast<long long>(now.tv_sec), now.tv_nsec);
}

void TraceMoment(const char* what) { TraceClock(what, CLOCK_REALTIME); }

// With KALMIRA_TRACE_START set, the start-up moments go to stderr as wall
// clock nanoseconds, for scripts/measure-presentation.sh: "first-frame" once
// the shown window has had its first picture (the form's start step
// presents it just before AfterStart), followed by "first-frame-cpu", the
// processor time the process had used by then (on a busy machine a steadier
// figure than the wall clock), and "house-shown" when the house's group has
// finished sliding in.
void TraceStart(TiForma& form) {
    if (!std::getenv("KALMIRA_TRACE_START")) return;
    form.AfterStart = [after = form.AfterStart](platform::Component* sender) {
        TraceMoment("first-frame");
        TraceClock("first-frame-cpu", CLOCK_PROCESS_CPUTIME_ID);
        if (after) after(sender);
    };
    if (auto* group = dynamic_cast<TiEffectGroup*>(form.FindComponent("widok_grupa"))) {
        group->OnTransitionEject = [eject = group->OnTransitionEject](platform::Component* sender) {
            if (eject) eject(sender);
            TraceMoment("house-shown");
        };
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before any display is opened.
    const CommandLine command_line = ParseCommandLine({argv + 1, argv + argc});
    if (const std::optional<int> status = AnswerCommandLine(command_line, stdout, stderr)) return *status;
    try {
        platform::Application app(platform::CreateBackend(platform::BackendFromEnvironment(platform::BackendKind::Sdl),
                                                          command_line.scale));
        // Read beside the scene: the start page's first text needs it.
        const std::jthread font_configuration = platform::LoadFontConfigurationAhead();
        app.SetTitle("Kalmira");
        RegisterCursorTable();
        {
            std::unique_ptr<TiForma> form = CreatePresentation();
            TraceStart(*form);
            form->Pages()->Start();
            app.Run();
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Kalmira: %s\n", error.what());
        return 1;
    }
}
