// Which file draws a family: registered files first, then the system's
// font configuration, and the sans face for families found nowhere.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/font_cache.h"
#include "platform/font_lookup.h"
#include "platform/font_registry.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

const std::string kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

TFont Font(const std::string& name, TFontStyles style = 0) {
    TFont f;
    f.SetName(name);
    f.SetHeight(-13);
    f.SetStyle(style);
    return f;
}

}  // namespace

TEST(FontLookup, InstalledFamilyComesFromTheFontConfigurationInItsStyle) {
    EXPECT_EQ(FileName(FindFontFile("DejaVu Serif", false, false).path), "DejaVuSerif.ttf");
    const FontFileMatch bold = FindFontFile("dejavu serif", true, false);  // case does not matter
    EXPECT_EQ(FileName(bold.path), "DejaVuSerif-Bold.ttf");
    EXPECT_TRUE(bold.bold);
    EXPECT_FALSE(bold.italic);
    EXPECT_TRUE(FindFontFile("DejaVu Serif", false, true).italic);
}

// Each test runs in a process of its own, so the configuration is not loaded
// yet; the family and style are asked by no other test, so the lookup goes
// to the configuration rather than to the kept answers.
TEST(FontLookup, ALookupWhileTheConfigurationLoadsAheadWaitsForIt) {
    const std::jthread ahead = LoadFontConfigurationAhead();
    EXPECT_EQ(FileName(FindFontFile("DejaVu Sans Mono", true, true).path), "DejaVuSansMono-BoldOblique.ttf");
}

TEST(FontLookup, UnknownFamilyFallsBackToTheSansFace) {
    for (const char* family : {"No Such Family 4711", "Embed 4", ""}) {
        EXPECT_EQ(FileName(FindFontFile(family, false, false).path), "DejaVuSans.ttf") << family;
        EXPECT_EQ(FileName(FindFontFile(family, true, false).path), "DejaVuSans-Bold.ttf") << family;
        EXPECT_EQ(FaceFor(Font(family)).FamilyName(), kFallbackFontFamily) << family;
    }
}

TEST(FontLookup, RegisteredFileResolvesByItsFamilyBeforeTheSystem) {
    TempDir dir;
    const std::string copy = dir / "own-serif.ttf";
    WriteFileBytes(copy, ReadFileBytes(kDejaVuDir + "DejaVuSerif.ttf"));

    RegisterFontFile(copy);
    EXPECT_EQ(FindFontFile("DejaVu Serif", false, false).path, ResolvePath(copy));
    EXPECT_EQ(FaceFor(Font("DejaVu Serif")).Key().path, ResolvePath(copy));
    // The registered family has no bold file: its regular face is made bold.
    const FontFileMatch bold = FindFontFile("DejaVu Serif", true, false);
    EXPECT_EQ(bold.path, ResolvePath(copy));
    EXPECT_FALSE(bold.bold);
    EXPECT_TRUE(FaceFor(Font("DejaVu Serif", fsBold)).Key().syntheticBold);

    // Registered twice, unregistered once: still there.
    RegisterFontFile(copy);
    UnregisterFontFile(copy);
    EXPECT_EQ(FindFontFile("DejaVu Serif", false, false).path, ResolvePath(copy));
    UnregisterFontFile(copy);
    EXPECT_EQ(FileName(FindFontFile("DejaVu Serif", false, false).path), "DejaVuSerif.ttf");
    EXPECT_EQ(FileName(FaceFor(Font("DejaVu Serif")).Key().path), "DejaVuSerif.ttf");
}

TEST(FontLookup, AFileReplacedBetweenRegistrationsIsReadAgain) {
    TempDir dir;
    const std::string path = dir / "embedded.ttf";
    WriteFileBytes(path, ReadFileBytes(kDejaVuDir + "DejaVuSerif.ttf"));
    RegisterFontFile(path);
    EXPECT_EQ(FaceFor(Font("DejaVu Serif")).FamilyName(), "DejaVu Serif");
    UnregisterFontFile(path);

    WriteFileBytes(path, ReadFileBytes(kDejaVuDir + "DejaVuSansMono.ttf"));
    RegisterFontFile(path);
    const FontFace& face = FaceFor(Font("DejaVu Sans Mono"));
    EXPECT_EQ(face.Key().path, ResolvePath(path));
    EXPECT_EQ(face.FamilyName(), "DejaVu Sans Mono");
    UnregisterFontFile(path);
}

TEST(FontLookup, RegisteredFamilyPicksTheClosestStyle) {
    TempDir dir;
    const std::string regular = dir / "a.ttf";
    const std::string boldFile = dir / "b.ttf";
    WriteFileBytes(regular, ReadFileBytes(kDejaVuDir + "DejaVuSansMono.ttf"));
    WriteFileBytes(boldFile, ReadFileBytes(kDejaVuDir + "DejaVuSansMono-Bold.ttf"));
    RegisterFontFile(regular);
    RegisterFontFile(boldFile);
    EXPECT_EQ(FindRegisteredFont("DejaVu Sans Mono", false, false)->path, ResolvePath(regular));
    EXPECT_EQ(FindRegisteredFont("DejaVu Sans Mono", true, false)->path, ResolvePath(boldFile));
    EXPECT_EQ(FindRegisteredFont("DejaVu Sans Mono", true, true)->path, ResolvePath(boldFile));
    EXPECT_FALSE(FaceFor(Font("DejaVu Sans Mono", fsBold)).Key().syntheticBold);
    UnregisterFontFile(regular);
    UnregisterFontFile(boldFile);
    EXPECT_FALSE(FindRegisteredFont("DejaVu Sans Mono", false, false));
}

TEST(FontLookup, SyntheticBoldWidensEveryAdvanceByWholePixels) {
    // Only the regular file registered, so the bold comes from it.
    TempDir dir;
    const std::string copy = dir / "sans.ttf";
    WriteFileBytes(copy, ReadFileBytes(kDejaVuDir + "DejaVuSans.ttf"));
    RegisterFontFile(copy);
    FontFace& regular = FaceFor(Font("DejaVu Sans"));
    FontFace& bold = FaceFor(Font("DejaVu Sans", fsBold));
    ASSERT_TRUE(bold.Key().syntheticBold);
    for (unsigned char c : {'i', 'W', 'm'}) {
        EXPECT_EQ(bold.Glyph(c).advance, regular.Glyph(c).advance + 1) << c;  // 13 px: one pixel more
        EXPECT_GT(bold.Glyph(c).width, regular.Glyph(c).width) << c;
    }
    UnregisterFontFile(copy);
}
