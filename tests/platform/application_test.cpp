/*
 * Tests the application message loop against a headless backend whose clock only moves when the
 * test advances it. Messages and tasks are queued with Post and PostTask from any thread and
 * delivered when ProcessMessages or Run drains the queue. Timers fire during that draining, judged
 * by the backend's manual clock. The fixture keeps a raw pointer to the backend so it can move the
 * clock, read recorded errors and count sleepers while the Application owns it.
 */
#include "platform/application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/headless/headless_backend.h"
#include "platform/timer.h"

namespace {

// Keeps the msg number of each delivered message in arrival order, so a test can compare the whole
// delivery sequence at once.
class Recorder : public platform::MessageTarget {
public:
    void HandleMessage(const platform::Message& m) override { received.push_back(m.msg); }
    std::vector<uint32_t> received;
};

class ApplicationTest : public ::testing::Test {
protected:
    // backend_ is declared before app_, so it is initialised first and already points at the new
    // backend when app_ takes ownership of it.
    ApplicationTest()
        : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {}

    // Not owned here; it stays valid only while app_ holds the backend, which is the fixture's
    // whole lifetime.
    platform::HeadlessBackend* backend_;
    platform::Application app_;
};

// Message 1 is posted from the test thread before the worker posts 2 to 4. Joining before
// processing puts all four in the queue, so the expected 1,2,3,4 checks that cross-thread posts
// keep their posting order.
TEST_F(ApplicationTest, PostedMessagesArriveInOrderFromAnyThread) {
    Recorder target;
    app_.Post(target.WindowHandle(), 1);
    std::thread worker([&] {
        for (uint32_t m = 2; m <= 4; ++m) app_.Post(target.WindowHandle(), m);
    });
    worker.join();
    app_.ProcessMessages();
    EXPECT_EQ(target.received, (std::vector<uint32_t>{1, 2, 3, 4}));
}

// The message is queued while the target exists and is processed after it is freed; the only
// expectation is that draining does not throw.
TEST_F(ApplicationTest, MessagesForDestroyedTargetsAreDropped) {
    auto target = std::make_unique<Recorder>();
    app_.Post(target->WindowHandle(), 1459);
    target.reset();
    EXPECT_NO_THROW(app_.ProcessMessages());
}

// The first two idle calls leave done false, so the loop asks for idle work again. The third sets
// done and posts a task that calls Terminate, which ends Run. A final count of 3 shows OnIdle ran
// no more times before Run returned.
TEST_F(ApplicationTest, IdleRunsWhenTheQueueIsEmptyAndTerminateEndsTheLoop) {
    int idle_calls = 0;
    app_.OnIdle = [&](bool& done) {
        ++idle_calls;
        done = idle_calls >= 3;  // ask to be called again twice
        if (idle_calls == 3) app_.PostTask([&] { app_.Terminate(); });
    };
    app_.Run();
    EXPECT_TRUE(app_.Terminated());
    EXPECT_EQ(idle_calls, 3);
}

// The first task throws and the second still runs in the same ProcessMessages call; the
// exception's what() text ends up in the backend's error list.
TEST_F(ApplicationTest, ExceptionsFromHandlersAreShownAndTheLoopGoesOn) {
    bool after = false;
    app_.PostTask([] { throw std::runtime_error("broken handler"); });
    app_.PostTask([&] { after = true; });
    app_.ProcessMessages();
    EXPECT_TRUE(after);
    EXPECT_EQ(backend_->Errors(), std::vector<std::string>{"broken handler"});
}

// With an interval of 100 the timer is due at 100, so 99 fires nothing and one more millisecond
// fires it with NowMs 100.
TEST_F(ApplicationTest, TimersFollowTheClockWithoutBursts) {
    platform::Timer timer;
    std::vector<uint64_t> fired;
    timer.OnTimer = [&](platform::Timer*) { fired.push_back(backend_->NowMs()); };
    timer.SetInterval(100);

    backend_->AdvanceClock(99);
    app_.ProcessMessages();
    EXPECT_TRUE(fired.empty());
    backend_->AdvanceClock(1);
    app_.ProcessMessages();
    EXPECT_EQ(fired, (std::vector<uint64_t>{100}));
    // A late loop fires once; the next tick is an interval after that.
    backend_->AdvanceClock(350);
    // The clock is now 450, three and a half intervals past the last tick. Only one tick fires, at
    // 450, and the second drain adds nothing, so missed ticks are not replayed. The next tick is
    // due at 550.
    app_.ProcessMessages();
    app_.ProcessMessages();
    EXPECT_EQ(fired, (std::vector<uint64_t>{100, 450}));
    backend_->AdvanceClock(100);
    app_.ProcessMessages();
    EXPECT_EQ(fired.size(), 3u);

    // While disabled the timer misses the whole 1000 ms; re-enabling at 1550 makes the next tick
    // due at 1650, which the 99 then 1 steps check.
    timer.SetEnabled(false);
    backend_->AdvanceClock(1000);
    app_.ProcessMessages();
    EXPECT_EQ(fired.size(), 3u);
    // Re-enabling counts a whole interval from now.
    timer.SetEnabled(true);
    backend_->AdvanceClock(99);
    app_.ProcessMessages();
    EXPECT_EQ(fired.size(), 3u);
    backend_->AdvanceClock(1);
    app_.ProcessMessages();
    EXPECT_EQ(fired.size(), 4u);
}

// Both timers are due at 10. a's handler disables b and itself, and b's count of 0 shows that a
// timer disabled during the pass does not fire later in that same pass.
TEST_F(ApplicationTest, ATimerMayStopItselfOrAnother) {
    platform::Timer a, b;
    int a_count = 0, b_count = 0;
    a.SetInterval(10);
    b.SetInterval(10);
    a.OnTimer = [&](platform::Timer*) { ++a_count; b.SetEnabled(false); a.SetEnabled(false); };
    b.OnTimer = [&](platform::Timer*) { ++b_count; };
    backend_->AdvanceClock(10);
    app_.ProcessMessages();
    EXPECT_EQ(a_count, 1);
    EXPECT_EQ(b_count, 0);
}

// The worker sleeps 25 ms on the backend's manual clock, not on real time.
TEST_F(ApplicationTest, WorkerSleepFollowsTheManualClock) {
    std::atomic<bool> woke{false};
    std::thread worker([&] {
        backend_->SleepMs(25);
        woke = true;
    });
    while (backend_->Sleepers() == 0) std::this_thread::yield();
    // The wait above makes sure the worker has started sleeping, so this advance counts toward its
    // 25 ms. The real 20 ms pause gives a wrongly early wake-up time to show.
    backend_->AdvanceClock(24);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(woke);
    // Reaching 25 ms must wake the sleeper; join returns only once it has.
    backend_->AdvanceClock(1);
    worker.join();
    EXPECT_TRUE(woke);
}

}  // namespace
