#pragma once
// TiForm: the main window class of the framework. It keeps the list of
// TiTimers that tick on it and turns their tick messages into calls on the
// main thread.
#include <cstdint>
#include <vector>

#include "platform/form.h"

class TiTimer;

class TiForm : public platform::Form {
public:
    // The tick message a timer's worker posts (WM_USER + 435).
    static constexpr uint32_t kTickMessage = 1459;

    explicit TiForm(platform::Component* owner = nullptr) : Form(owner) {}

    void RegisterTimer(TiTimer* timer);
    void UnregisterTimer(TiTimer* timer);
    // Hands the current window handle to every registered timer and lets
    // each running one post again.
    void RearmTimers();
    bool HasTimer(const TiTimer* timer) const;

    void HandleMessage(const platform::Message& message) override;
    // The wheel goes to the form, which passes it down to its framework children.
    void MouseWheelMessage(const platform::MouseMessage& m) override;

protected:
    void ShowingChanging(bool showing) override;

private:
    std::vector<TiTimer*> timers_;
};
