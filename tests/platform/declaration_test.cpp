/*
 * Tests the textual declaration format that builds component trees. ParseDeclaration turns text
 * into a DeclObject tree. ReadDeclaration applies it to an existing root, creating owned children
 * by class name through the registry and binding references and handler names. WriteComponents and
 * WriteDeclaration turn a tree back into text. The registry lists each class's published
 * properties with their defaults, and the tests check round trips, error messages and the nesting
 * limit.
 */
#include "platform/component_reader.h"

#include <gtest/gtest.h>

#include "platform/published.h"

namespace {

using platform::ClassRegistry;
using platform::DeclarationError;

enum class Style { None, Alpha, Push };

// A loader-like sub-object with a reference to a storage.
class Store;
// Not a component, so it can only appear as a sub-object property such as "Settings.Steps"; its
// Storage reference is resolved by component name.
class Settings : public platform::Persistent {
public:
    int Steps() const { return steps_; }
    void SetSteps(int v) { steps_ = v; }
    Store* Storage() const { return storage_; }
    void SetStorage(Store* s) { storage_ = s; }

private:
    // Matches the registered default of 50, so a tree that keeps it writes no Steps line.
    int steps_ = 50;
    Store* storage_ = nullptr;
};

class Store : public platform::Component {
public:
    using Component::Component;
    const std::string& FileName() const { return file_; }
    void SetFileName(const std::string& f) { file_ = f; }

private:
    std::string file_;
};

// Owner and visual parent are separate here: the reader makes every object owned by the root but
// sets ParentComponent from the nesting.
class Widget : public platform::Component {
public:
    using Component::Component;
    int Left() const { return left_; }
    void SetLeft(int v) { left_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    Style GetStyle() const { return style_; }
    void SetStyle(Style s) { style_ = s; }
    std::vector<std::string> Names() const { return names_; }
    void SetNames(const std::vector<std::string>& n) { names_ = n; }
    Settings* GetSettings() { return &settings_; }
    Component* ParentComponent() const override { return parent_; }
    void SetParentComponent(Component* p) override { parent_ = p; }
    std::function<void(Component*)> OnPress;
    bool loaded = false;
    bool loading_seen_by_setter = false;

protected:
    // The reader calls this once it has finished loading the component, so the tests can check
    // each component's loaded flag.
    void LoadingEnded() override { loaded = true; }

private:
    int left_ = 0;
    bool visible_ = true;
    Style style_ = Style::None;
    std::vector<std::string> names_;
    Settings settings_;
    Component* parent_ = nullptr;
};

// Registered with Widget's ClassInfo as its base, so "TForm" accepts every property published for
// TWidget.
class Form : public Widget {
public:
    using Widget::Widget;
};

ClassRegistry& Registry() {
    // Built once, on first use, by the lambda. Each Published entry carries a default, and the
    // round trip below shows that properties left at their default are not written. For example,
    // panel's Left of 0 and main's Visible of true produce no lines.
    static ClassRegistry registry = [] {
        ClassRegistry r;
        platform::ClassInfo& settings = r.Register<Settings>("TSettings");
        settings.Add(platform::Published<Settings>("Steps", &Settings::Steps, &Settings::SetSteps, 50))
            .Add(platform::PublishedReference<Settings, Store>("Storage", &Settings::Storage, &Settings::SetStorage));
        r.Register<Store>("TStore").Add(
            platform::Published<Store>("FileName", &Store::FileName, &Store::SetFileName, std::string()));
        platform::ClassInfo& widget = r.Register<Widget>("TWidget");
        widget.Add(platform::Published<Widget>("Left", &Widget::Left, &Widget::SetLeft, 0))
            .Add(platform::Published<Widget>("Visible", &Widget::Visible, &Widget::SetVisible, true))
            .Add(platform::PublishedEnum<Widget>("Style", &Widget::GetStyle, &Widget::SetStyle, Style::None,
                                                 {{"tsNone", Style::None}, {"tsAlpha", Style::Alpha}, {"tsPush", Style::Push}}))
            .Add(platform::Published<Widget>("Names", &Widget::Names, &Widget::SetNames, std::vector<std::string>{}))
            .Add(platform::PublishedObject<Widget>("Settings", &Widget::GetSettings, settings))
            .Add(platform::PublishedEvent<Widget>("OnPress", &Widget::OnPress));
        r.Register<Form>("TForm", &widget);
        return r;
    }();
    return registry;
}

// Settings.Storage names archive before archive is declared, so references must be resolved after
// all objects exist. '' is an escaped quote and #13#10 are character codes joined to the quoted
// parts around them.
const char* kScene = R"(object main: TForm
  Left = 25
  Settings.Storage = archive
  object archive: TStore
    FileName = 'res:DATA1'
  end
  object panel: TWidget
    Visible = False
    Style = tsAlpha
    Settings.Steps = 10
    object button: TWidget
      Left = -3
      Names = ( 'a.png' 'it''s'#13#10'two lines' )
      OnPress = button_click
    end
  end
end
)";

TEST(Declaration, ReadsComponentsReferencesAndEvents) {
    platform::HandlerTable handlers;
    int presses = 0;
    handlers.Add<void(platform::Component*)>("button_click", [&](platform::Component*) { ++presses; });
    Form form(nullptr);
    // The handler table maps the name in OnPress = button_click to the lambda.
    platform::ReadDeclaration(form, platform::ParseDeclaration(kScene, "scene.txt"), "scene.txt", &handlers, Registry());

    EXPECT_EQ(form.Name(), "main");
    EXPECT_EQ(form.Left(), 25);
    auto* archive = dynamic_cast<Store*>(form.FindComponent("archive"));
    auto* panel = dynamic_cast<Widget*>(form.FindComponent("panel"));
    auto* button = dynamic_cast<Widget*>(form.FindComponent("button"));
    // Found through the form even though button is nested two levels down, since the form owns
    // every object in the text.
    ASSERT_TRUE(archive && panel && button);  // all owned by the form
    EXPECT_EQ(form.GetSettings()->Storage(), archive);
    EXPECT_EQ(archive->FileName(), "res:DATA1");
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(panel->GetStyle(), Style::Alpha);
    EXPECT_EQ(panel->GetSettings()->Steps(), 10);
    EXPECT_EQ(panel->ParentComponent(), &form);
    EXPECT_EQ(button->ParentComponent(), panel);
    EXPECT_EQ(button->Left(), -3);
    EXPECT_EQ(button->Names(), (std::vector<std::string>{"a.png", "it's\r\ntwo lines"}));
    ASSERT_TRUE(button->OnPress);
    button->OnPress(button);
    EXPECT_EQ(presses, 1);
    // Every object, nested or not, must have had LoadingEnded called and have left the loading
    // state once reading returns.
    EXPECT_TRUE(form.loaded && panel->loaded && button->loaded);
    EXPECT_FALSE(button->Loading());
}

TEST(Declaration, WritingGivesBackWhatWasRead) {
    platform::HandlerTable handlers;
    handlers.Add<void(platform::Component*)>("button_click", [](platform::Component*) {});
    Form form(nullptr);
    platform::ReadDeclaration(form, platform::ParseDeclaration(kScene, "scene.txt"), "scene.txt", &handlers, Registry());
    const std::string written = platform::WriteDeclaration(platform::WriteComponents(form, Registry()));
    // The match is byte for byte, so the writer must reproduce property order, two-space
    // indentation and the quoted form 'it''s'#13#10'two lines'.
    EXPECT_EQ(written, kScene);
    // And it reads again into an equal tree.
    std::unique_ptr<platform::Component> copy(platform::CreateFromDeclaration(
        platform::ParseDeclaration(written, "copy"), "copy", nullptr, &handlers, Registry()));
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(*copy, Registry())), written);
}

TEST(Declaration, ErrorsNameTheFileLineAndWord) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is "file:line: text 'word'", with the line where the offending word sits: 3 for
    // missing_click after a blank line, and 3 for the missing end, reported at 'end of text'.
    // ''x'' quotes a token that already includes its quotes.
    const Case cases[] = {
        {"object a: TForm\n  Colour = 3\nend\n", "f.txt:2: unknown property of TForm 'Colour'"},
        {"object a: TForm\n  object b: TGadget\n  end\nend\n", "f.txt:2: unknown class 'TGadget'"},
        {"object a: TForm\n  Settings.Storage = nowhere\nend\n", "f.txt:2: unknown component 'nowhere'"},
        {"object a: TForm\n\n  OnPress = missing_click\nend\n", "f.txt:3: unknown event handler 'missing_click'"},
        {"object a: TForm\n  Visible = 1\nend\n", "f.txt:2: expected True or False, not '1'"},
        {"object a: TForm\n  Style = tsSpin\nend\n", "f.txt:2: unknown value 'tsSpin'"},
        {"object a: TForm\n  Left = 'x'\nend\n", "f.txt:2: expected a whole number, not ''x''"},
        {"object a: TForm\n  Left = 1\n", "f.txt:3: missing 'end' of object a at 'end of text'"},
        {"object a: TForm\n  Left = 'open\nend\n", "f.txt:2: unterminated string 'open'"},
        {"object a: TForm\n  object s: TSettings\n  end\nend\n", "f.txt:2: not a component class 'TSettings'"},
    };
    for (const Case& c : cases) {
        Form form(nullptr);
        try {
            // No handler table is passed here, so a named event handler cannot be found.
            platform::ReadDeclaration(form, platform::ParseDeclaration(c.text, "f.txt"), "f.txt", nullptr, Registry());
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const DeclarationError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Objects and lists nest 256 levels deep together, the top object being the
// first; one more is refused with the file and line of the level too many
// (deep text would otherwise exhaust the stack: 50,000 levels crashed).
TEST(Declaration, NestingIsLimitedTo256Levels) {
    const auto objects = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "object o" + std::to_string(i) + ": T\n";
        for (int i = 0; i < levels; ++i) text += "end\n";
        return text;
    };
    const auto lists = [](int levels) {
        return "object x: T\n  L = " + std::string(static_cast<size_t>(levels), '(') + " 1 " +
               std::string(static_cast<size_t>(levels), ')') + "\nend\n";
    };
    EXPECT_NO_THROW(platform::ParseDeclaration(objects(256), "deep.txt"));
    EXPECT_NO_THROW(platform::ParseDeclaration(lists(255), "deep.txt"));
    const struct {
        std::string text;
        const char* message;
    } refused[] = {
        {objects(257), "deep.txt:257: nesting deeper than 256 levels at 'object'"},
        {lists(256), "deep.txt:2: nesting deeper than 256 levels at '('"},
        {objects(50000), "deep.txt:257: nesting deeper than 256 levels at 'object'"},
        {lists(50000), "deep.txt:2: nesting deeper than 256 levels at '('"},
    };
    for (const auto& c : refused) {
        try {
            platform::ParseDeclaration(c.text, "deep.txt");
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const DeclarationError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(Declaration, ValuesOfEveryKindRoundTrip) {
    const std::string text =
        "object x: T\n"
        "  A = -12\n"
        "  B = 2.5\n"
        "  C = 'q''uote'#9'tab'\n"
        "  D = [akLeft, akTop]\n"
        "  E = ( 1 'two' [] )\n"
        "  F = 1e+20\n"
        "end\n";
    // Six properties: an integer, a real, a string mixing '' and #9, a set, a list holding an
    // integer, a string and an empty set, and a real in exponent form.
    const platform::DeclObject decl = platform::ParseDeclaration(text, "v");
    ASSERT_EQ(decl.properties.size(), 6u);
    EXPECT_EQ(decl.properties[2].value.text, "q'uote\ttab");
    EXPECT_EQ(decl.properties[5].value.real, 1e20);
    // The writer must reproduce each kind's spelling exactly, including 1e+20 and the quoted
    // string with #9.
    EXPECT_EQ(platform::WriteDeclaration(decl), text);
    // A string may continue over lines with "+".
    const platform::DeclObject joined = platform::ParseDeclaration("object x: T\n  S = 'ab' +\n    'cd'\nend\n", "v");
    EXPECT_EQ(joined.properties[0].value.text, "abcd");
}

}  // namespace
