#pragma once
// The application object: one per process, on the main thread. It owns the
// message loop, takes messages posted from any thread, fires main-thread
// timers, calls the idle handler and ends the loop on Terminate().
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

using Handle = uint32_t;  // 0 is no target

struct Message {
    uint32_t msg = 0;
    intptr_t wparam = 0;
    intptr_t lparam = 0;
};

// Something that messages can be posted to by handle, also from other
// threads: a message for a target that no longer exists is dropped.
class MessageTarget {
public:
    MessageTarget();
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    Handle WindowHandle() const { return handle_; }
    virtual void HandleMessage(const Message& message) = 0;

private:
    Handle handle_;
};

class Timer;

class Application {
public:
    explicit Application(std::unique_ptr<Backend> backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application of this process (nullptr before one is made).
    static Application* Current();

    Backend& GetBackend() { return *backend_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // Thread-safe: queue a message for a target, or a piece of work.
    void Post(Handle target, uint32_t msg, intptr_t wparam = 0, intptr_t lparam = 0);
    void PostTask(std::function<void()> task);
    // From any thread: queues task on the application of this process, if
    // one is (still) there; false when none is.
    static bool PostToCurrent(std::function<void()> task);

    // Called when the queue has run empty. Leave done true to wait for the
    // next message; set it false to be called again at once.
    std::function<void(bool& done)> OnIdle;
    // Shows an exception that escaped a handler; by default the back end's
    // standard error message.
    std::function<void(const std::exception&)> OnException;

    void Run();               // until Terminate()
    void HandleMessage();     // one message, or timers and idle, then wait
    void ProcessMessages();   // everything pending, without waiting
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Messages and tasks waiting in the queue.
    size_t PendingCount();

    void ShowException(const std::exception& error);

    // Work to run each time the queue has run empty (window repaints, the
    // mouse's enter and leave); returns a token for removal.
    int AddQueueEmptiedHandler(std::function<void()> handler);
    void RemoveQueueEmptiedHandler(int token);

    // Used by the timer component.
    void RegisterTimer(Timer* timer);
    void UnregisterTimer(Timer* timer);

private:
    struct Posted {
        Handle target = 0;
        Message message;
        std::function<void()> task;
    };

    bool DispatchOne();       // false when the queue was empty
    void QueueEmptied();
    bool FireDueTimers();     // true when any fired
    int MsUntilNextTimer();   // -1 without timers
    template <class F> void Guarded(F&& f);

    std::unique_ptr<Backend> backend_;
    std::string title_;
    std::mutex queue_mutex_;
    std::deque<Posted> queue_;
    std::vector<Timer*> timers_;
    std::vector<std::pair<int, std::function<void()>>> emptied_handlers_;
    int next_emptied_token_ = 1;
    bool terminated_ = false;
    // When the window system's input was last read (reading it costs a
    // run of system calls even when nothing came).
    std::optional<uint64_t> last_pump_ms_;
};

}  // namespace platform
