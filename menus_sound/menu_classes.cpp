/*
 * Registers the menu and menu item classes with their published properties. It also extends TiPage
 * with a Menu reference and TiControl with an OnTouchMenu reference, so that declarations can link
 * pages and controls to menus.
 */
#include "menus_sound/menu_classes.h"

#include "controls/director.h"
#include "controls/page.h"
#include "menus_sound/menu.h"
#include "platform/published.h"

namespace {

using platform::Published;
using platform::PublishedEvent;
using platform::PublishedReference;

}  // namespace

void RegisterMenuClasses(platform::ClassRegistry& registry) {
    using M = TiMenu;
    registry.Register<M>("TiMenu")
        .Add(Published<M>("AntiShakerDelay", &M::AntiShakerDelay, &M::SetAntiShakerDelay, 1u))
        .Add(PublishedReference<M, TiDirector>("Director", &M::Director, &M::SetDirector))
        .Add(PublishedEvent<M>("BeforeStart", &M::BeforeStart))
        .Add(PublishedEvent<M>("AfterStart", &M::AfterStart))
        .Add(PublishedEvent<M>("OnStop", &M::OnStop));

    using I = TiMenuItem;
    // Require fetches the action set class registered earlier, so Ejecting and Hiding are
    // published as nested objects of that class.
    const platform::ClassInfo& set = registry.Require("TiActionSet");
    registry.Register<I>("TiMenuItem")
        .Add(platform::PublishedObject<I>("Ejecting", [](I& item) { return &item.Ejecting(); }, set))
        .Add(platform::PublishedObject<I>("Hiding", [](I& item) { return &item.Hiding(); }, set))
        .Add(platform::PublishedEnum<I>("StateOnStart", &I::StateOnStart, &I::SetStateOnStart, isHidden,
                                        {{"isHidden", isHidden},
                                         {"isEjecting", isEjecting},
                                         {"isEjected", isEjected},
                                         {"isHiding", isHiding}}))
        .Add(Published<I>("AutoHide", &I::AutoHide, &I::SetAutoHide, false))
        .Add(PublishedEvent<I>("BeforeEjecting", &I::BeforeEjecting))
        .Add(PublishedEvent<I>("AfterEjecting", &I::AfterEjecting))
        .Add(PublishedEvent<I>("BeforeHiding", &I::BeforeHiding))
        .Add(PublishedEvent<I>("AfterHiding", &I::AfterHiding));

    // The reference is typed as TiPageMenu, so a page can name any page menu, not only a TiMenu.
    registry.Extend("TiPage").Add(PublishedReference<TiPage, TiPageMenu>("Menu", &TiPage::Menu, &TiPage::SetMenu));
    registry.Extend("TiControl")
        .Add(PublishedReference<TiControl, TiMenuItem>(
            "OnTouchMenu", [](const TiControl& c) { return dynamic_cast<const TiMenuItem*>(c.OnTouchMenu()); },
            [](TiControl& c, TiMenuItem* item) { c.SetOnTouchMenu(item); }));
}
