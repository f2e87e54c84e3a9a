#pragma once
// Failures the program survives on purpose (a picture that cannot be read,
// a sound device that will not open, a page event that throws) still leave
// a trace: one line on stderr. Each distinct line is written once, so a
// failure that comes back every tick or every frame does not flood the
// output.
#include <exception>
#include <string_view>

namespace platform {

// Writes "Kalmira: <what>: <error's message>" ("unknown error" when there is
// no std::exception to ask) unless that very line was written before. Safe
// to call from any thread.
void ReportSwallowed(std::string_view what, const std::exception* error);
// The same for the exception being handled, inside a catch block.
void ReportSwallowed(std::string_view what);

// Runs f; whatever it throws is reported and goes no further.
template <class F>
void Swallow(std::string_view what, F&& f) {
    try {
        f();
    } catch (...) {
        ReportSwallowed(what);
    }
}

}  // namespace platform
