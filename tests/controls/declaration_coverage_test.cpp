// Declarations of the form's input settings and events, alignment and the
// windowed controls' drag, dock and key events, group scroll positions, the
// form's tick timer and a font's size in points: each is read
// into a form, reaches its object (events run the handlers named), and is
// written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/framework_classes.h"
#include "controls/container.h"
#include "controls/form.h"
#include "controls/form_classes.h"
#include "controls/group.h"
#include "controls/timer.h"
#include "effects/effect_group.h"
#include "effects/effect_ruler.h"
#include "platform/component_reader.h"
#include "platform/font_description.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_window.h"

namespace {

using platform::Component;
using platform::NativeMouseEvent;

// A fixture in which each test gets a headless application, a class registry filled with the
// framework and form classes, and a table of named handlers. Every handler only appends a word to
// calls_, so a case can tell which of the events named in its declaration actually ran.
class DeclarationCoverageTest : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, so backend_ is set before app_
    // takes ownership of it through the unique_ptr. After that, backend_ is only a non-owning
    // pointer.
    DeclarationCoverageTest()
        : backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {
        RegisterFrameworkClasses(registry_);
        RegisterFormClasses(registry_);
        // record builds a closure that keeps its own copy of name and appends it to calls_. Each
        // handler below drops its arguments and calls such a closure, so only the fact that the
        // event arrived is recorded.
        const auto record = [this](const std::string& name) { return [this, name] { calls_.push_back(name); }; };
        handlers_.Add<void(Component*)>("form_click", [call = record("click")](Component*) { call(); });
        handlers_.Add<void(Component*)>("form_dblclick", [call = record("dblclick")](Component*) { call(); });
        handlers_.Add<void(Component*, platform::MouseButton, platform::ShiftState, int, int)>(
            "form_down", [call = record("down")](Component*, platform::MouseButton, platform::ShiftState, int, int) {
                call();
            });
        handlers_.Add<void(Component*, platform::MouseButton, platform::ShiftState, int, int)>(
            "form_up",
            [call = record("up")](Component*, platform::MouseButton, platform::ShiftState, int, int) { call(); });
        handlers_.Add<void(Component*, platform::ShiftState, int, int)>(
            "form_move", [call = record("move")](Component*, platform::ShiftState, int, int) { call(); });
        // The key handler records the key code and the shift state as numbers. The cases check
        // Ctrl+Q as "key 81 4" and a bare 'A' as "key 65 0".
        handlers_.Add<void(Component*, int, platform::ShiftState)>(
            "form_key", [this](Component*, int key, platform::ShiftState shift) {
                calls_.push_back("key " + std::to_string(key) + " " + std::to_string(shift));
            });
        handlers_.Add<void(Component*)>("timer_tick", [call = record("tick")](Component*) { call(); });
        handlers_.Add<void(Component*, Component*, int, int)>(
            "drag_drop", [call = record("drag drop")](Component*, Component*, int, int) { call(); });
        handlers_.Add<void(Component*, Component*, int, int, platform::DragState, bool&)>(
            "drag_over", [call = record("drag over")](Component*, Component*, int, int, platform::DragState,
                                                      bool&) { call(); });
        handlers_.Add<void(Component*, Component*, int, int)>(
            "drag_end", [call = record("drag end")](Component*, Component*, int, int) { call(); });
        handlers_.Add<void(Component*, char&)>("key_press", [call = record("key press")](Component*, char&) { call(); });
    }

    platform::HeadlessBackend* backend_;
    platform::Application app_;
    platform::ClassRegistry registry_;
    platform::HandlerTable handlers_;
    // This is cleared before each case. The check lambda gets it by const reference, so events
    // fired inside the check still show up in it.
    std::vector<std::string> calls_;
};

// This is a linear search that ignores order and repeats; it only asks whether the event arrived
// at least once.
bool Called(const std::vector<std::string>& calls, const std::string& name) {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
}

// dynamic_cast gives null both when no component has that name and when it has another type.
// Throwing turns that into a failed test that names the component, instead of a null dereference.
template <class T>
T& Named(TiForm& form, const std::string& name) {
    T* found = dynamic_cast<T*>(form.FindComponent(name));
    if (!found) throw std::runtime_error("no " + name);
    return *found;
}

// Returning a vector lets a single EXPECT_EQ compare all four values and print them when they
// differ.
std::vector<int> Box(const platform::Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// Every event lands at (5,5); only the kind and the timestamp vary. The first case sends two
// down/up pairs 100 ms apart and expects both click and dblclick.
void InjectMouse(TiForm& form, NativeMouseEvent::Kind kind, uint64_t time_ms) {
    NativeMouseEvent event;
    event.kind = kind;
    event.x = 5;
    event.y = 5;
    event.time_ms = time_ms;
    // A dynamic_cast to a reference throws std::bad_cast if the form's window is not a headless
    // one.
    dynamic_cast<platform::HeadlessWindow&>(form.Window()).Inject(event);
}

// One declaration to read, write back and inspect. declared is the body placed between the shared
// form head and the closing "end".
struct Case {
    const char* what;
    // The form's own properties and nested objects, as the writer indents them.
    const char* declared;
    // What the writer gives back when it is not the declared text.
    const char* written;
    // This runs only after the write-back comparison, so any state it changes cannot affect the
    // text that was compared.
    std::function<void(TiForm& form, const std::vector<std::string>& calls)> check;
};

}  // namespace

TEST_F(DeclarationCoverageTest, DeclaredSettingsReachTheirObjectsAndWriteBack) {
    const std::vector<Case> cases = {
        {"the form's cursor, tag, mouse and key events",
         "  Cursor = 1111\n  Tag = 7\n  OnClick = form_click\n  OnDblClick = form_dblclick\n"
         "  OnMouseDown = form_down\n  OnMouseMove = form_move\n  OnMouseUp = form_up\n  OnKeyDown = form_key\n",
         nullptr,
         [](TiForm& form, const std::vector<std::string>& calls) {
             EXPECT_EQ(form.Cursor(), 1111);
             EXPECT_EQ(form.Tag(), 7);
             // The mouse and the keyboard of the form's window run the handlers named.
             InjectMouse(form, NativeMouseEvent::Kind::Move, 1000);
             InjectMouse(form, NativeMouseEvent::Kind::Down, 1000);
             InjectMouse(form, NativeMouseEvent::Kind::Up, 1010);
             InjectMouse(form, NativeMouseEvent::Kind::Down, 1100);
             InjectMouse(form, NativeMouseEvent::Kind::Up, 1110);
             // One move and two clicks should yield all five of these records.
             for (const char* event : {"move", "down", "up", "click", "dblclick"}) EXPECT_TRUE(Called(calls, event)) << event;
             dynamic_cast<platform::HeadlessWindow&>(form.Window()).InjectKey({'Q', platform::ssCtrl});
             EXPECT_TRUE(Called(calls, "key 81 4"));
         }},
        {"the scroll positions of groups",
         "  object outer: TiGroup\n    Left = 10\n    Top = 20\n    Width = 100\n    Height = 80\n"
         "    ScrollX = 15\n    ScrollY = -5\n  end\n"
         "  object inner: TiGroup\n    Left = 40\n    Top = 50\n    Width = 10\n    Height = 10\n    Group = outer\n  end\n"
         "  object sliding: TiEffectGroup\n    Left = 0\n    Top = 0\n    Width = 50\n    Height = 50\n"
         "    ScrollY = 30\n    TransitionHide.State = igHide\n  end\n",
         nullptr,
         [](TiForm& form, const std::vector<std::string>&) {
             auto& outer = Named<TiGroup>(form, "outer");
             auto& inner = Named<TiGroup>(form, "inner");
             EXPECT_EQ(outer.ScrollX(), 15);
             EXPECT_EQ(outer.ScrollY(), -5);
             EXPECT_EQ(Named<TiEffectGroup>(form, "sliding").ScrollY(), 30);
             // A member is declared where the scroll left it; scrolling on moves it.
             EXPECT_EQ(inner.Left(), 40);
             EXPECT_EQ(inner.Top(), 50);
             // Moving ScrollX from 15 to 20 shifts the member by the difference, 5, so Left goes
             // from 40 to 45. The declared Left is taken as already scrolled and is not offset
             // again on load.
             outer.SetScrollX(20);
             EXPECT_EQ(inner.Left(), 45);
         }},
        {"alignment, and the drag, dock and key events of windowed controls",
         "  object box: TiContainer\n    Left = 5\n    Top = 5\n    Width = 50\n    Height = 40\n"
         "    OnDragDrop = drag_drop\n    OnDragOver = drag_over\n    OnEndDock = drag_end\n    OnEndDrag = drag_end\n"
         "    OnKeyDown = form_key\n    OnKeyPress = key_press\n    OnKeyUp = form_key\n    Align = alClient\n"
         "    object bar: TiEffectRuler\n      Left = 0\n      Top = 0\n      Width = 10\n      Height = 20\n"
         "      Align = alBottom\n    end\n  end\n",
         "  object box: TiContainer\n    Left = 0\n    Top = 0\n    Width = 320\n    Height = 240\n"
         "    OnDragDrop = drag_drop\n    OnDragOver = drag_over\n    OnEndDock = drag_end\n    OnEndDrag = drag_end\n"
         "    OnKeyDown = form_key\n    OnKeyPress = key_press\n    OnKeyUp = form_key\n    Align = alClient\n"
         "    object bar: TiEffectRuler\n      Left = 0\n      Top = 220\n      Width = 320\n      Height = 20\n"
         "      Align = alBottom\n      Font.Charset = DEFAULT_CHARSET\n      Font.Height = -11\n"
         "      Font.Name = 'Tahoma'\n    end\n  end\n",
         [](TiForm& form, const std::vector<std::string>& calls) {
             auto& box = Named<TiContainer>(form, "box");
             auto& bar = Named<TiEffectRuler>(form, "bar");
             // The box fills the form, the bar lies along the box's bottom.
             EXPECT_EQ(Box(box), (std::vector<int>{0, 0, 320, 240}));
             EXPECT_EQ(Box(bar), (std::vector<int>{0, 220, 320, 20}));
             // A new size of the parent moves the aligned child along.
             box.SetBounds(0, 0, 100, 60);
             // With the box resized to 100×60, bar follows: Top becomes 60 − 20 = 40 and its width
             // becomes 100.
             EXPECT_EQ(Box(bar), (std::vector<int>{0, 40, 100, 20}));
             bool accept = false;
             char key = 'a';
             // The event properties are called directly rather than through injected input.
             // OnEndDock is declared but never called here, so "drag end" comes from OnEndDrag,
             // and "key 65 0" comes from OnKeyUp.
             box.OnDragDrop(&box, &bar, 1, 2);
             box.OnDragOver(&box, &bar, 1, 2, platform::dsDragMove, accept);
             box.OnEndDrag(&box, &bar, 1, 2);
             box.OnKeyPress(&box, key);
             box.OnKeyUp(&box, 'A', 0);
             for (const char* event : {"drag drop", "drag over", "drag end", "key press", "key 65 0"})
                 EXPECT_TRUE(Called(calls, event)) << event;
         }},
        {"the form's tick timer",
         "  object tick: TiTimer\n    Enabled = True\n    Interval = 20\n    IntervalWait = 2\n"
         "    OnTimer = timer_tick\n  end\n",
         nullptr,
         [](TiForm& form, const std::vector<std::string>& calls) {
             auto& tick = Named<TiTimer>(form, "tick");
             EXPECT_TRUE(tick.Enabled());
             // The form knows about a declared timer. The tick itself is not waited for; OnTimer
             // is called directly below.
             EXPECT_TRUE(form.HasTimer(&tick));
             EXPECT_EQ(tick.Interval(), 20);
             EXPECT_EQ(tick.IntervalWait(), 2);
             tick.OnTimer(&tick);
             EXPECT_TRUE(Called(calls, "tick"));
         }},
        {"a font's size in points, written as its height",
         "  object ruler: TiEffectRuler\n    Left = 0\n    Top = 0\n    Width = 100\n    Height = 20\n"
         "    Font.Size = 12\n  end\n",
         "  object ruler: TiEffectRuler\n    Left = 0\n    Top = 0\n    Width = 100\n    Height = 20\n"
         "    Font.Charset = DEFAULT_CHARSET\n    Font.Height = -16\n    Font.Name = 'Tahoma'\n  end\n",
         [](TiForm& form, const std::vector<std::string>&) {
             const platform::TFont& font = *Named<TiEffectRuler>(form, "ruler").Font();
             // Size 12 is written back as Height −16, which matches 12 × 96 / 72 = 16 pixels. Size
             // still reads 12 after that conversion.
             EXPECT_EQ(font.Height(), -16);
             EXPECT_EQ(font.Size(), 12);
         }},
    };
    // The head is shared by the read text and the expected written text, so the form's own bounds
    // have to round-trip unchanged in every case.
    const std::string form_head = "object main: TiForm\n  Left = 0\n  Top = 0\n  Width = 320\n  Height = 240\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls_.clear();
        const std::string text = form_head + c.declared + "end\n";
        // A fresh form for each case keeps components, timers and alignment from one case out of
        // the next.
        TiForm form;
        // Passing handlers_ lets names such as form_click resolve to the recording handlers.
        // registry_ turns class names such as TiGroup into objects.
        platform::ReadDeclaration(form, platform::ParseDeclaration(text, "coverage.txt"), "coverage.txt", &handlers_,
                                  registry_);
        // The comparison comes before the check because the checks change scroll positions and
        // bounds, which would change the written text. A null written means the declaration must
        // come back exactly as declared.
        EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(form, registry_)),
                  form_head + (c.written ? c.written : c.declared) + "end\n");
        c.check(form, calls_);
    }
}
