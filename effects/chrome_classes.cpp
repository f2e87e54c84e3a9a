#include "effects/chrome_classes.h"

#include "effects/chrome.h"
#include "platform/exception.h"
#include "platform/published.h"

namespace {

TiStrings ToStrings(const std::vector<std::string>& lines) {
    TiStrings list;
    for (const std::string& s : lines) list.Add(s);
    return list;
}

}  // namespace

void RegisterChromeClasses(platform::ClassRegistry& registry) {
    using platform::Published;
    using C = TiChrome;
    const platform::ClassInfo* parent = registry.Find("TiEffectControl");
    if (!parent) throw platform::Exception("Class not registered yet: TiEffectControl");
    registry.Register<C>("TiChrome", parent)
        .Add(Published<C>("BitmapFileName", &C::BitmapFileName, &C::SetBitmapFileName, std::string()))
        .Add(Published<C>(
            "BitmapFileList", [](const C& c) { return c.BitmapFileList().Items(); },
            [](C& c, const std::vector<std::string>& v) { c.SetBitmapFileList(ToStrings(v)); },
            std::vector<std::string>{}))
        .Add(Published<C>("ChannelFileName", &C::ChannelFileName, &C::SetChannelFileName, std::string()))
        .Add(Published<C>(
            "ChannelFileList", [](const C& c) { return c.ChannelFileList().Items(); },
            [](C& c, const std::vector<std::string>& v) { c.SetChannelFileList(ToStrings(v)); },
            std::vector<std::string>{}))
        .Add(Published<C>("FrameCount", &C::FrameCount, &C::SetFrameCount, 1))
        .Add(Published<C>("Frame", &C::Frame, &C::SetFrame, 1))
        .Add(Published<C>("SelectChannel", &C::SelectChannel, &C::SetSelectChannel, -1))
        .Add(Published<C>("SelectEnabled", &C::SelectEnabled, &C::SetSelectEnabled, false))
        .Add(Published<C>("HoverEnabled", &C::HoverEnabled, &C::SetHoverEnabled, false))
        .Add(platform::PublishedEvent<C>("OnSelectChannel", &C::OnSelectChannel));
}
