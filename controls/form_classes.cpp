#include "controls/form_classes.h"

#include "controls/form.h"
#include "platform/published.h"

void RegisterFormClasses(platform::ClassRegistry& registry) {
    using platform::Published;
    using platform::PublishedEvent;
    using C = platform::Control;
    registry.Register<TiForm>("TiForm")
        .Add(platform::PublishedStored<C, int>("Left", &C::Left, &C::SetLeft))
        .Add(platform::PublishedStored<C, int>("Top", &C::Top, &C::SetTop))
        .Add(platform::PublishedStored<C, int>("Width", &C::Width, &C::SetWidth))
        .Add(platform::PublishedStored<C, int>("Height", &C::Height, &C::SetHeight))
        .Add(platform::PublishedEnum<TiForm>("Resolution", &TiForm::Resolution, &TiForm::SetResolution, rOriginal,
                                             {{"rOriginal", rOriginal},
                                              {"r640x480", r640x480},
                                              {"r800x600", r800x600},
                                              {"r1024x768", r1024x768}}))
        .Add(Published<TiForm>("SingleRun", &TiForm::SingleRun, &TiForm::SetSingleRun, false))
        .Add(PublishedEvent<TiForm>("BeforeStart", &TiForm::BeforeStart))
        .Add(PublishedEvent<TiForm>("AfterStart", &TiForm::AfterStart))
        .Add(PublishedEvent<TiForm>("OnResolutionChange", &TiForm::OnResolutionChange))
        .Add(PublishedEvent<TiForm>("OnActiveChange", &TiForm::OnActiveChange));
}
