#pragma once
// A form: a top-level component that receives messages through its window
// handle and knows whether it is showing. The program's main window class
// builds on it.
#include "platform/application.h"
#include "platform/component.h"

namespace platform {

class Form : public Component, public MessageTarget {
public:
    explicit Form(Component* owner = nullptr) : Component(owner) {}

    bool Showing() const { return showing_; }
    void SetShowing(bool showing) {
        if (showing == showing_) return;
        ShowingChanging(showing);
        showing_ = showing;
    }

    void HandleMessage(const Message&) override {}

protected:
    // Called before the showing state changes.
    virtual void ShowingChanging(bool) {}

private:
    bool showing_ = false;
};

}  // namespace platform
