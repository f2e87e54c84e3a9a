// A scene declared as text: the framework's classes read from a
// declaration, started, and written back.
#include <gtest/gtest.h>

#include "app/framework_classes.h"
#include "controls/director.h"
#include "controls/form.h"
#include "controls/group.h"
#include "controls/pages.h"
#include "controls/transition.h"
#include "platform/component_reader.h"
#include "platform/headless/headless_backend.h"

namespace {

const char* kScene = R"(object main: TiForm
  object iDirector: TiDirector
    Interval = 25
  end
  object iPages: TiPages
    Left = 0
    Top = 0
    Width = 200
    Height = 100
    Loader.Language = 'en'
    StartPage = start
    StartTransition.Steps = 10
    AfterPageShow = pages_after_show
    Director = iDirector
    object header: TiPage
      Left = 0
      Top = 0
      Width = 200
      Height = 100
      Visible = False
      Color = clSilver
      object bar: TiGroup
        Left = 0
        Top = 0
        Width = 200
        Height = 20
        Cursor = 1111
      end
    end
    object start: TiPage
      Left = 0
      Top = 0
      Width = 200
      Height = 100
      Visible = False
      Color = clWhite
      Transition.Style = tsAlpha
      Transition.Steps = 5
      LayerAbove = header
      object panel: TiGroup
        Left = 10
        Top = 30
        Width = 50
        Height = 40
        Visible = False
        GroupClip = True
      end
    end
  end
end
)";

TEST(Scene, ADeclaredSceneWritesBackAsDeclaredAndStarts) {
    platform::HeadlessBackend* backend = new platform::HeadlessBackend;
    platform::Application app{std::unique_ptr<platform::Backend>(backend)};
    platform::ClassRegistry registry;
    RegisterFrameworkClasses(registry);
    registry.Register<TiForm>("TiForm");
    std::vector<std::string> shown;
    platform::HandlerTable handlers;
    // The name matches the value of AfterPageShow in the declaration; reading binds that event to
    // this handler through the table, so `shown` records each page the host shows.
    handlers.Add<void(TiPage*)>("pages_after_show", [&](TiPage* page) { shown.push_back(page->Name()); });

    TiForm form;
    platform::ReadDeclaration(form, platform::ParseDeclaration(kScene, "scene.txt"), "scene.txt", &handlers, registry);
    // Writing uses the same registry to name classes, so a scene that reads and writes back
    // unchanged shows that every declared property survived the round trip.
    EXPECT_EQ(platform::WriteDeclaration(platform::WriteComponents(form, registry)), kScene);

    auto* pages = dynamic_cast<TiPages*>(form.FindComponent("iPages"));
    auto* start = dynamic_cast<TiPage*>(form.FindComponent("start"));
    ASSERT_TRUE(pages && start);
    EXPECT_EQ(pages->Director()->Interval(), 25u);
    EXPECT_EQ(pages->Loader().Language(), "en");
    EXPECT_EQ(start->Transition().Style, tsAlpha);
    EXPECT_EQ(start->LayerAbove()->Name(), "header");
    // Start shows the StartPage, here `start`, and fires AfterPageShow once for it.
    pages->Start();
    EXPECT_EQ(pages->ActivePage(), start);
    EXPECT_EQ(shown, std::vector<std::string>{"start"});
    // Because `start` declares LayerAbove = header, showing it moves header's children, such as
    // `bar`, onto `start` while it is active.
    EXPECT_EQ(dynamic_cast<platform::Control*>(form.FindComponent("bar"))->Parent(), start);  // borrowed
}

}  // namespace
