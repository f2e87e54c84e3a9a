// The recolouring control declared as the scene declares it, and written back.
#include "effects/chrome_classes.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/framework_classes.h"
#include "effects/chrome.h"
#include "platform/application.h"
#include "platform/component_reader.h"
#include "platform/declaration.h"
#include "platform/headless/headless_backend.h"

namespace {

// The registry is built once, on first call, by the immediately invoked lambda, and holds both the
// framework classes and the chrome classes. It must know TiChrome both to create the declared
// object and to write it back.
platform::ClassRegistry& Registry() {
    static platform::ClassRegistry registry = [] {
        platform::ClassRegistry r;
        RegisterFrameworkClasses(r);
        RegisterChromeClasses(r);
        return r;
    }();
    return registry;
}

TEST(ChromeClasses, DeclaredChromeIsReadAndWrittenBack) {
    // The headless application lives for the whole test, around the component created from the
    // text.
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    const std::string text =
        "object widok_chrome: TiChrome\n"
        "  Left = 15\n"
        "  Top = 109\n"
        "  Width = 600\n"
        "  Height = 470\n"
        "  LoadCache = True\n"
        "  BitmapFileList = ( 'a.jpg' 'b.jpg' )\n"
        "  ChannelFileName = 'i\\projekt\\widok_m#.jpg'\n"
        "  FrameCount = 2\n"
        "  SelectEnabled = True\n"
        "  HoverEnabled = True\n"
        "end\n";
    // The text is parsed and then instantiated; the unique_ptr owns the resulting root.
    std::unique_ptr<platform::Component> root(platform::CreateFromDeclaration(
        platform::ParseDeclaration(text, "scene"), "scene", nullptr, nullptr, Registry()));
    auto* chrome = dynamic_cast<TiChrome*>(root.get());
    ASSERT_NE(chrome, nullptr);
    EXPECT_EQ(chrome->BitmapFileList().Count(), 2);
    EXPECT_EQ(chrome->ChannelFileName(), "i\\projekt\\widok_m#.jpg");
    EXPECT_EQ(chrome->FrameCount(), 2);
    // Frame is not declared, so it reads 1; SelectChannel reads -1 because nothing is selected.
    EXPECT_EQ(chrome->Frame(), 1);
    EXPECT_EQ(chrome->SelectChannel(), -1);
    EXPECT_TRUE(chrome->HoverEnabled());
    // The round trip must reproduce the input byte for byte, including property order, list syntax
    // and quoting.
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(*chrome, Registry())), text);
}

}  // namespace
