/*
 * Checks that swallowed failures are reported on stderr as one line each: the program's name, the
 * given context, and the failure's message. A line already written is never written again in the
 * process, no matter how often or from how many threads it is reported. The exception comes from
 * the pointer passed in, or otherwise from the one being handled. A null pointer or a non-standard
 * exception gives "unknown error".
 */
#include "platform/report_error.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/exception.h"

namespace {

// The lines written so far are remembered for the whole process, so every
// test reports under names of its own.

TEST(ReportSwallowed, WritesEachDistinctLineOnce) {
    // The two messages differ, so the same context is reported once per message; duplicates are
    // judged on the whole line.
    const platform::Exception missing("Cannot open file \"a.png\"");
    const platform::Exception damaged("Not a picture");
    testing::internal::CaptureStderr();
    platform::ReportSwallowed("report test: the picture 'a.png' is left out", &missing);
    // An identical line, as a failure repeated every frame would produce, adds nothing.
    platform::ReportSwallowed("report test: the picture 'a.png' is left out", &missing);  // every frame: once
    platform::ReportSwallowed("report test: the picture 'a.png' is left out", &damaged);  // another failure
    // Written, because the context differs, even though the message is the one already seen.
    platform::ReportSwallowed("report test: the picture 'b.png' is left out", &missing);  // another picture
    platform::ReportSwallowed("report test: a hook", nullptr);
    platform::ReportSwallowed("report test: a hook", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Kalmira: report test: the picture 'a.png' is left out: Cannot open file \"a.png\"\n"
              "Kalmira: report test: the picture 'a.png' is left out: Not a picture\n"
              "Kalmira: report test: the picture 'b.png' is left out: Cannot open file \"a.png\"\n"
              "Kalmira: report test: a hook: unknown error\n");
}

// Inside a catch block the report asks the exception being handled; Swallow
// does the same for whatever its function throws, and goes on.
TEST(ReportSwallowed, NamesTheExceptionBeingHandled) {
    // With no exception argument, the report takes the exception currently being handled:
    // std::out_of_range gives its what() text and a thrown int gives "unknown error".
    testing::internal::CaptureStderr();
    try {
        throw std::out_of_range("index 7");
    } catch (...) {
        platform::ReportSwallowed("handled test: a standard error");
    }
    try {
        throw 42;
    } catch (...) {
        platform::ReportSwallowed("handled test: something else");
    }
    bool went_on = false;
    // Swallow runs the function and reports what it throws without letting it escape. The repeated
    // failure adds no line, and a function that returns normally writes nothing.
    platform::Swallow("handled test: an event", [] { throw platform::Exception("the handler failed"); });
    platform::Swallow("handled test: an event", [] { throw platform::Exception("the handler failed"); });
    platform::Swallow("handled test: a quiet event", [&] { went_on = true; });
    EXPECT_TRUE(went_on);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Kalmira: handled test: a standard error: index 7\n"
              "Kalmira: handled test: something else: unknown error\n"
              "Kalmira: handled test: an event: the handler failed\n");
}

// Four threads make 800 identical calls between them, and the captured output must still hold the
// line exactly once.
TEST(ReportSwallowed, ThreadsFailingAlikeWriteOneLine) {
    const std::runtime_error error("device lost");
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&error] {
            for (int i = 0; i < 200; ++i) platform::ReportSwallowed("thread test: the sound is not played", &error);
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kalmira: thread test: the sound is not played: device lost\n");
}

}  // namespace
