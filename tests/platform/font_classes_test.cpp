// A control's font set by a declaration, written back, and reporting changes.
#include <gtest/gtest.h>

#include "platform/component_reader.h"
#include "platform/font_classes.h"
#include "platform/font_description.h"
#include "platform/published.h"

using namespace platform;

namespace {

// A minimal component whose only published property is the font reached through Font().
class Label : public Component {
public:
    using Component::Component;
    TFont* Font() { return &font_; }

private:
    TFont font_;
};

ClassRegistry& Registry() {
    // Built once per process. RegisterFontClass is called twice to show it hands back the same
    // class info, which then types TLabel's published Font object.
    static ClassRegistry registry = [] {
        ClassRegistry r;
        const ClassInfo& font = RegisterFontClass(r);
        EXPECT_EQ(&RegisterFontClass(r), &font);  // registered once
        r.Register<Label>("TLabel").Add(PublishedObject<Label>("Font", &Label::Font, font));
        return r;
    }();
    return registry;
}

}  // namespace

TEST(FontClasses, DeclarationSetsAndWritesTheFont) {
    const char* text = R"(object label: TLabel
  Font.Charset = EASTEUROPE_CHARSET
  Font.Color = 9737364
  Font.Height = -21
  Font.Name = 'Embed 6'
  Font.Style = [fsBold, fsUnderline]
end
)";
    Label label(nullptr);
    // ParseDeclaration turns the text into a tree, and ReadDeclaration applies it to label; the
    // dotted names set members of the font object.
    ReadDeclaration(label, ParseDeclaration(text, "label.txt"), "label.txt", nullptr, Registry());
    const TFont& f = *label.Font();
    EXPECT_EQ(f.Name(), "Embed 6");
    EXPECT_EQ(f.Height(), -21);
    EXPECT_EQ(f.Color(), 9737364);
    EXPECT_EQ(f.Charset(), EASTEUROPE_CHARSET);
    EXPECT_EQ(f.Style(), fsBold | fsUnderline);

    Label copy(nullptr);
    // Round trip: the declaration that WriteComponents produces, read into a fresh label, gives an
    // equal font.
    ReadDeclaration(copy, WriteComponents(label, Registry()), "copy.txt", nullptr, Registry());
    EXPECT_TRUE(*copy.Font() == f);

    Label bad(nullptr);
    // An unknown member of the style set makes reading throw DeclarationError.
    EXPECT_THROW(ReadDeclaration(bad, ParseDeclaration("object l: TLabel\n  Font.Style = [fsShiny]\nend\n", "b.txt"),
                                 "b.txt", nullptr, Registry()),
                 DeclarationError);
}

TEST(FontClasses, ChangesAreReportedButCopiesDoNotReport) {
    TFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.SetColor(clRed);
    font.SetColor(clRed);  // same value: no report
    font.SetSize(12);
    // Red once and size once make two reports out of three calls.
    EXPECT_EQ(changes, 2);

    TFont shadow = font;  // values only
    // The copy carries no handler, so its own changes reach no counter.
    EXPECT_FALSE(shadow.OnChange);
    shadow.SetColor(clBlack);
    EXPECT_EQ(changes, 2);

    font = shadow;  // assigning other values reports once
    EXPECT_EQ(changes, 3);
    // Assigning equal values again changes nothing and so reports nothing.
    font = shadow;
    EXPECT_EQ(changes, 3);
}
