/*
 * Describes TiChrome to the class registry: each property pairs a name with the chrome's getter,
 * setter and default, the two file lists use the string-list form, and OnSelectChannel is
 * published as an event.
 */
#include "effects/chrome_classes.h"

#include "effects/chrome.h"
#include "platform/published.h"
#include "resources/published_strings.h"

void RegisterChromeClasses(platform::ClassRegistry& registry) {
    using platform::Published;
    using C = TiChrome;
    // FrameCount is listed before Frame because SetFrame ignores values outside 1..FrameCount;
    // against the default count of 1, a Frame of 3 would be dropped.
    registry.Register<C>("TiChrome", &registry.Require("TiEffectControl"))
        .Add(Published<C>("BitmapFileName", &C::BitmapFileName, &C::SetBitmapFileName, std::string()))
        .Add(PublishedStrings<C>("BitmapFileList", &C::BitmapFileList, &C::SetBitmapFileList))
        .Add(Published<C>("ChannelFileName", &C::ChannelFileName, &C::SetChannelFileName, std::string()))
        .Add(PublishedStrings<C>("ChannelFileList", &C::ChannelFileList, &C::SetChannelFileList))
        .Add(Published<C>("FrameCount", &C::FrameCount, &C::SetFrameCount, 1))
        .Add(Published<C>("Frame", &C::Frame, &C::SetFrame, 1))
        .Add(Published<C>("SelectChannel", &C::SelectChannel, &C::SetSelectChannel, -1))
        .Add(Published<C>("SelectEnabled", &C::SelectEnabled, &C::SetSelectEnabled, false))
        .Add(Published<C>("HoverEnabled", &C::HoverEnabled, &C::SetHoverEnabled, false))
        .Add(platform::PublishedEvent<C>("OnSelectChannel", &C::OnSelectChannel));
}
