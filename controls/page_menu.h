#pragma once
// What a page asks of the menu shown with it. The menus live in a layer
// above the pages and implement this.
#include "platform/component.h"

class TiPageMenu : public platform::Component {
public:
    using platform::Component::Component;

    // Before the page is shown (every item takes its start look at once),
    // after it has been shown (items start moving) and as it is hidden.
    virtual void PrepareShow() = 0;
    virtual void StartItems() = 0;
    virtual void StopItems() = 0;
};
