/*
 * Writes one stderr line for each distinct swallowed failure, checking every line against a
 * process-wide set under a mutex. The one-argument overload recovers the message by rethrowing the
 * exception being handled.
 */
#include "platform/report_error.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace platform {

void ReportSwallowed(std::string_view what, const std::exception* error) {
    std::string line = "Kalmira: ";
    line += what;
    line += ": ";
    line += error ? error->what() : "unknown error";
    line += '\n';

    static std::mutex mutex;
    static std::set<std::string> written;
    const std::lock_guard lock(mutex);
    // A repeated line stops here. The set only ever grows.
    if (!written.insert(line).second) return;
    std::fputs(line.c_str(), stderr);
}

void ReportSwallowed(std::string_view what) {
    const std::exception_ptr current = std::current_exception();
    try {
        if (current) std::rethrow_exception(current);
        ReportSwallowed(what, nullptr);
    } catch (const std::exception& error) {
        ReportSwallowed(what, &error);
    } catch (...) {
        ReportSwallowed(what, nullptr);
    }
}

}  // namespace platform
