/*
 * Registers TiForm with the class registry so that a main form can be declared as text. The shared
 * helpers add the bounds, the cursor and tag, and the mouse events, and the form adds its key
 * event, its Resolution and SingleRun properties and its start and change events.
 */
#include "controls/form_classes.h"

#include "controls/control_classes.h"
#include "controls/form.h"
#include "platform/published.h"

void RegisterFormClasses(platform::ClassRegistry& registry) {
    using platform::Published;
    using platform::PublishedEvent;
    // A form takes no Visible or Enabled: it is shown by its start step,
    // and the mouse reaches it whatever its Enabled says.
    platform::ClassInfo& form = registry.Register<TiForm>("TiForm");
    AddControlBounds(form);
    AddCursorAndTag(form);
    AddMouseEvents(form);
    // Each Add returns the class info, so the calls chain. Resolution is published as an
    // enumeration of four named values with rOriginal as its default, and SingleRun defaults to
    // false.
    form.Add(PublishedEvent<platform::Form>("OnKeyDown", &platform::Form::OnKeyDown))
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
