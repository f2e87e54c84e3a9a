/*
 * Registers the framework's classes by name in the class registry, each with its published
 * properties, events, object references and sub-objects. RegisterControlClasses runs the steps in
 * a fixed order: first the transition classes, then the control bases, then the pages, then the
 * scheduler, timers and storages. The control-base step returns the container's ClassInfo, and the
 * page step uses it as TiPage's base. Where one step needs another class's ClassInfo it looks it
 * up by name with Require, so that class must already be registered.
 */
#include "controls/control_classes.h"

#include "controls/director.h"
#include "controls/group.h"
#include "controls/pages.h"
#include "controls/timer.h"
#include "controls/transition.h"
#include "controls/transition_classes.h"
#include "pixel/effect_bitmap.h"
#include "pixel/effect_classes.h"
#include "platform/published.h"
#include "platform/timer.h"
#include "resources/published_strings.h"
#include "resources/storage.h"

namespace {

using platform::ClassInfo;
using platform::Published;
using platform::PublishedEvent;
using platform::PublishedReference;
using platform::PublishedStored;

// What every visible control publishes: bounds, cursor, state, mouse events.
void AddControlBasics(ClassInfo& info) {
    using C = platform::Control;
    // Bounds come first and use PublishedStored, which takes no default value, unlike the
    // Published entries that follow.
    AddControlBounds(info);
    AddCursorAndTag(info);
    // Both default to true, the value a freshly created control is published with.
    info.Add(Published<C>("Enabled", &C::Enabled, &C::SetEnabled, true))
        .Add(Published<C>("Visible", &C::Visible, &C::SetVisible, true));
    // Only the five basic mouse events go here; enter, leave and the other events are added per
    // class, since TiControl and TiWinControl publish them from their own members.
    AddMouseEvents(info);
}

}  // namespace

// The four coordinates are integers read and written through the platform control's accessors, so
// every class that calls this publishes the same Left, Top, Width and Height.
void AddControlBounds(ClassInfo& info) {
    using C = platform::Control;
    info.Add(PublishedStored<C, int>("Left", &C::Left, &C::SetLeft))
        .Add(PublishedStored<C, int>("Top", &C::Top, &C::SetTop))
        .Add(PublishedStored<C, int>("Width", &C::Width, &C::SetWidth))
        .Add(PublishedStored<C, int>("Height", &C::Height, &C::SetHeight));
}

void AddCursorAndTag(ClassInfo& info) {
    using C = platform::Control;
    // Tag is bound to platform::Component's accessors rather than the control's, so it reaches the
    // tag through the component base; both Cursor and Tag default to 0.
    info.Add(Published<C>("Cursor", &C::Cursor, &C::SetCursor, 0))
        .Add(Published<C>("Tag", &platform::Component::Tag, &platform::Component::SetTag, 0));
}

void AddMouseEvents(ClassInfo& info) {
    using C = platform::Control;
    // Each event is bound to a handler member of the platform control, so any class registered
    // with these events shares the same five handler slots.
    info.Add(PublishedEvent<C>("OnClick", &C::OnClick))
        .Add(PublishedEvent<C>("OnDblClick", &C::OnDblClick))
        .Add(PublishedEvent<C>("OnMouseDown", &C::OnMouseDown))
        .Add(PublishedEvent<C>("OnMouseMove", &C::OnMouseMove))
        .Add(PublishedEvent<C>("OnMouseUp", &C::OnMouseUp));
}

namespace {

// TiControl and TiContainer share this Align property; the table maps each published name to its
// platform enum value, with alNone as the default.
template <class C>
platform::PropertyInfo AlignProperty() {
    return platform::PublishedEnum<C>("Align", &C::Align, &C::SetAlign, platform::alNone,
                                      {{"alNone", platform::alNone},
                                       {"alTop", platform::alTop},
                                       {"alBottom", platform::alBottom},
                                       {"alLeft", platform::alLeft},
                                       {"alRight", platform::alRight},
                                       {"alClient", platform::alClient},
                                       {"alCustom", platform::alCustom}});
}

// The windowless and windowed control bases, groups and containers; gives
// back the container's class, the base of the pages.
ClassInfo& RegisterControlBases(platform::ClassRegistry& registry) {
    // The windowless control is registered without a base ClassInfo, so it and TiWinControl each
    // receive the basics separately.
    ClassInfo& control = registry.Register<TiControl>("TiControl");
    AddControlBasics(control);
    // ScrollBorder is an enum published by name with slNone as default; the OnTouchContext
    // reference and the Categories string list are also published on TiWinControl or TiPages only
    // where repeated below.
    control.Add(PublishedEvent<TiControl>("OnMouseEnter", &TiControl::OnMouseEnter))
        .Add(PublishedEvent<TiControl>("OnMouseLeave", &TiControl::OnMouseLeave))
        .Add(PublishedEvent<TiControl>("OnScroll", &TiControl::OnScroll))
        .Add(AlignProperty<TiControl>())
        .Add(PublishedReference<TiControl, TiGroup>("Group", &TiControl::Group, &TiControl::SetGroup))
        .Add(Published<TiControl>("ScrollCursor", &TiControl::ScrollCursor, &TiControl::SetScrollCursor, false))
        .Add(Published<TiControl>("ScrollGroup", &TiControl::ScrollGroup, &TiControl::SetScrollGroup, false))
        .Add(Published<TiControl>("ScrollSelf", &TiControl::ScrollSelf, &TiControl::SetScrollSelf, false))
        .Add(Published<TiControl>("ScrollWindow", &TiControl::ScrollWindow, &TiControl::SetScrollWindow, false))
        .Add(platform::PublishedEnum<TiControl>("ScrollBorder", &TiControl::ScrollBorder, &TiControl::SetScrollBorder,
                                                slNone,
                                                {{"slNone", slNone}, {"slInside", slInside}, {"slOutside", slOutside}}))
        .Add(PublishedReference<TiControl, TiControl>("OnTouchContext", &TiControl::OnTouchContext,
                                                      &TiControl::SetOnTouchContext))
        .Add(PublishedStrings<TiControl>("OnTouchContextText", &TiControl::OnTouchContextText,
                                         &TiControl::SetOnTouchContextText))
        .Add(PublishedStrings<TiControl>("Categories", &TiControl::Categories, &TiControl::SetCategories));

    // The group derives from the windowless control and inherits everything published above; its
    // scroll offsets default to 0.
    registry.Register<TiGroup>("TiGroup", &control)
        .Add(PublishedEvent<TiGroup>("OnScrollGroup", &TiGroup::OnScrollGroup))
        .Add(Published<TiGroup>("GroupClip", &TiGroup::GroupClip, &TiGroup::SetGroupClip, false))
        .Add(Published<TiGroup>("ScrollMembers", &TiGroup::ScrollMembers, &TiGroup::SetScrollMembers, false))
        .Add(Published<TiGroup>("ScrollX", &TiGroup::ScrollX, &TiGroup::SetScrollX, 0))
        .Add(Published<TiGroup>("ScrollY", &TiGroup::ScrollY, &TiGroup::SetScrollY, 0));

    // The windowed base is registered without a base ClassInfo either, so the basics are added
    // again here.
    ClassInfo& window = registry.Register<TiWinControl>("TiWinControl");
    AddControlBasics(window);
    // The drag and dock events are taken from platform::WinControl members, not TiWinControl's
    // own.
    window.Add(PublishedEvent<TiWinControl>("OnMouseEnter", &TiWinControl::OnMouseEnter))
        .Add(PublishedEvent<TiWinControl>("OnMouseLeave", &TiWinControl::OnMouseLeave))
        .Add(PublishedEvent<TiWinControl>("OnResize", &TiWinControl::OnResize))
        .Add(PublishedEvent<platform::WinControl>("OnDragDrop", &platform::WinControl::OnDragDrop))
        .Add(PublishedEvent<platform::WinControl>("OnDragOver", &platform::WinControl::OnDragOver))
        .Add(PublishedEvent<platform::WinControl>("OnEndDock", &platform::WinControl::OnEndDock))
        .Add(PublishedEvent<platform::WinControl>("OnEndDrag", &platform::WinControl::OnEndDrag))
        .Add(PublishedReference<TiWinControl, TiGroup>("Group", &TiWinControl::Group, &TiWinControl::SetGroup))
        .Add(PublishedStrings<TiWinControl>("Categories", &TiWinControl::Categories, &TiWinControl::SetCategories));

    // The container derives from the windowed base and is returned below as the base for TiPage.
    ClassInfo& container = registry.Register<TiContainer>("TiContainer", &window);
    // Background is a sub-object published through the ClassInfo of TiEffectBitmap, which Require
    // finds only if the effect classes were registered before this call.
    container
        .Add(platform::PublishedObject<TiContainer>("Background", &TiContainer::Background,
                                                    registry.Require("TiEffectBitmap")))
        .Add(PublishedColor<TiContainer>("Color", &TiContainer::Color, &TiContainer::SetColor, clWindow))
        .Add(PublishedEvent<TiContainer>("OnGlobalMouseMove", &TiContainer::OnGlobalMouseMove))
        .Add(PublishedEvent<TiContainer>("OnGlobalMouseDown", &TiContainer::OnGlobalMouseDown))
        .Add(PublishedEvent<TiContainer>("OnGlobalMouseUp", &TiContainer::OnGlobalMouseUp))
        .Add(PublishedEvent<TiContainer>("OnKeyDown", &TiContainer::OnKeyDown))
        .Add(PublishedEvent<TiContainer>("OnKeyPress", &TiContainer::OnKeyPress))
        .Add(PublishedEvent<TiContainer>("OnKeyUp", &TiContainer::OnKeyUp))
        .Add(AlignProperty<TiContainer>());
    // The returned reference is passed straight into RegisterPageClasses, which registers TiPage
    // with it as the base.
    return container;
}

// Pages, their host and the host's loader.
void RegisterPageClasses(platform::ClassRegistry& registry, ClassInfo& container) {
    // TiTransitionProperty comes from RegisterTransitionClasses, which RegisterControlClasses runs
    // first. The same ClassInfo describes the page's Transition and the host's StartTransition and
    // EndTransition.
    const ClassInfo& transition = registry.Require("TiTransitionProperty");
    // Each sub-object getter is a lambda returning the address of an object the page holds, so the
    // registry reaches the settings in place. LayerUnder and LayerAbove are references to other
    // pages.
    registry.Register<TiPage>("TiPage", &container)
        .Add(platform::PublishedObject<TiPage>("Transition", [](TiPage& p) { return &p.Transition(); }, transition))
        .Add(PublishedEvent<TiPage>("BeforeShow", &TiPage::BeforeShow))
        .Add(PublishedEvent<TiPage>("AfterShow", &TiPage::AfterShow))
        .Add(PublishedEvent<TiPage>("BeforeHide", &TiPage::BeforeHide))
        .Add(PublishedEvent<TiPage>("AfterHide", &TiPage::AfterHide))
        .Add(PublishedReference<TiPage, TiPage>("LayerUnder", &TiPage::LayerUnder, &TiPage::SetLayerUnder))
        .Add(PublishedReference<TiPage, TiPage>("LayerAbove", &TiPage::LayerAbove, &TiPage::SetLayerAbove))
        .Add(Published<TiPage>("RefreshByDirector", &TiPage::RefreshByDirector, &TiPage::SetRefreshByDirector,
                               true));

    ClassInfo& loader = registry.Register<TiLoader>("TiLoader");
    // BaseDir defaults to an empty string and Language to "pl".
    loader.Add(Published<TiLoader>("BaseDir", &TiLoader::BaseDir, &TiLoader::SetBaseDir, std::string()))
        .Add(Published<TiLoader>("Cache", &TiLoader::Cache, &TiLoader::SetCache, false))
        .Add(Published<TiLoader>("Language", &TiLoader::Language, &TiLoader::SetLanguage, std::string("pl")));
    // The four storage slots are published under these names: slot 0 is "Storage" and, for
    // example, slot 2 is "Storage2". The array length must match the loop bound.
    const char* storage_names[] = {"Storage", "Storage1", "Storage2", "Storage3"};
    for (int i = 0; i < 4; ++i) {
        // i is captured by value, so each property's getter and setter keep their own slot index
        // after the loop moves on.
        loader.Add(PublishedReference<TiLoader, TiStorage>(
            storage_names[i], [i](const TiLoader& l) { return l.Storage(i); },
            [i](TiLoader& l, TiStorage* s) { l.SetStorage(i, s); }));
    }

    // The pages collection class is registered with no published members here; its ClassInfo
    // describes the host's Pages sub-object.
    const ClassInfo& pages_property = registry.Register<TiPagesProperty>("TiPagesProperty");
    // The host derives from TiWinControl, looked up by name, not from the container, so it does
    // not inherit Background, Color or the key events; it publishes its own global mouse events.
    registry.Register<TiPages>("TiPages", &registry.Require("TiWinControl"))
        .Add(platform::PublishedObject<TiPages>("Pages", [](TiPages& p) { return &p.Pages(); }, pages_property))
        .Add(platform::PublishedObject<TiPages>("Loader", [](TiPages& p) { return &p.Loader(); }, loader))
        .Add(PublishedReference<TiPages, TiPage>("ActivePage", &TiPages::ActivePage, &TiPages::SetActivePage))
        .Add(Published<TiPages>("ScreenShotOnStart", &TiPages::ScreenShotOnStart, &TiPages::SetScreenShotOnStart,
                                false))
        .Add(PublishedReference<TiPages, TiPage>("StartPage", &TiPages::StartPage, &TiPages::SetStartPage))
        .Add(platform::PublishedObject<TiPages>("StartTransition", [](TiPages& p) { return &p.StartTransition(); },
                                                transition))
        .Add(PublishedReference<TiPages, TiPage>("EndPage", &TiPages::EndPage, &TiPages::SetEndPage))
        .Add(platform::PublishedObject<TiPages>("EndTransition", [](TiPages& p) { return &p.EndTransition(); },
                                                transition))
        .Add(PublishedEvent<TiPages>("BeforePageHide", &TiPages::BeforePageHide))
        .Add(PublishedEvent<TiPages>("BeforePageShow", &TiPages::BeforePageShow))
        .Add(PublishedEvent<TiPages>("AfterPageHide", &TiPages::AfterPageHide))
        .Add(PublishedEvent<TiPages>("AfterPageShow", &TiPages::AfterPageShow))
        .Add(PublishedReference<TiPages, TiDirector>("Director", &TiPages::Director, &TiPages::SetDirector))
        .Add(PublishedStrings<TiPages>("Fonts", &TiPages::Fonts, &TiPages::SetFonts))
        .Add(Published<TiPages>("FontsLoad", &TiPages::FontsLoad, &TiPages::SetFontsLoad, false))
        .Add(PublishedEvent<TiPages>("OnGlobalMouseMove", &TiPages::OnGlobalMouseMove))
        .Add(PublishedEvent<TiPages>("OnGlobalMouseDown", &TiPages::OnGlobalMouseDown))
        .Add(PublishedEvent<TiPages>("OnGlobalMouseUp", &TiPages::OnGlobalMouseUp));
}

// The scheduler (the director and the timers) and the storages.
void RegisterSchedulerClasses(platform::ClassRegistry& registry) {
    // The default of 40 ms matches the interval TiDirector's constructor sets on its timer; 40u
    // gives the default the unsigned type of the director's Interval.
    registry.Register<TiDirector>("TiDirector")
        .Add(Published<TiDirector>("Interval", &TiDirector::Interval, &TiDirector::SetInterval, 40u))
        .Add(PublishedEvent<TiDirector>("OnTimer", &TiDirector::OnTimer));

    // A storage's file name and base directory default to empty strings, and it starts closed.
    registry.Register<TiStorage>("TiStorage")
        .Add(Published<TiStorage>("FileName", &TiStorage::FileName, &TiStorage::SetFileName, std::string()))
        .Add(Published<TiStorage>("BaseDir", &TiStorage::BaseDir, &TiStorage::SetBaseDir, std::string()))
        .Add(Published<TiStorage>("Opened", &TiStorage::Opened, &TiStorage::SetOpened, false));

    using Timer = platform::Timer;
    // The platform timer is published as "TTimer", enabled by default, with a 1000 ms interval.
    registry.Register<Timer>("TTimer")
        .Add(Published<Timer>("Enabled", &Timer::Enabled, &Timer::SetEnabled, true))
        .Add(Published<Timer>("Interval", &Timer::Interval, &Timer::SetInterval, 1000u))
        .Add(PublishedEvent<Timer>("OnTimer", &Timer::OnTimer));

    // The form's tick timer starts disabled, with defaults of 50 for Interval and 5 for
    // IntervalWait, both written as uint16_t.
    registry.Register<TiTimer>("TiTimer")
        .Add(Published<TiTimer>("Enabled", &TiTimer::Enabled, &TiTimer::SetEnabled, false))
        .Add(Published<TiTimer>("Interval", &TiTimer::Interval, &TiTimer::SetInterval, uint16_t{50}))
        .Add(Published<TiTimer>("IntervalWait", &TiTimer::IntervalWait, &TiTimer::SetIntervalWait, uint16_t{5}))
        .Add(PublishedEvent<TiTimer>("OnTimer", &TiTimer::OnTimer));
}

}  // namespace

// The order of steps is required: transition classes first for TiTransitionProperty, control bases
// next for TiWinControl and the container, and the scheduler last. The effect classes must be
// registered before this is called.
void RegisterControlClasses(platform::ClassRegistry& registry) {
    RegisterTransitionClasses(registry);
    // RegisterControlBases runs before RegisterPageClasses' body, since it is evaluated as the
    // argument, so the container and TiWinControl exist when the pages are registered.
    RegisterPageClasses(registry, RegisterControlBases(registry));
    RegisterSchedulerClasses(registry);
}
