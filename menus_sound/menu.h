#pragma once
// TiMenuItem: a pair of animations that bring a part of a page in and take
// it away, asked for by the controls that touch it.
#include "controls/control.h"
#include "platform/component.h"

class TiMenuItem : public platform::Component, public TiTouchMenu {
public:
    explicit TiMenuItem(platform::Component* owner = nullptr);
    ~TiMenuItem() override;

    void RequestEject() override;
    void RequestHide() override;
};
