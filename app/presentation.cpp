/*
 * Assembles the presentation's main form: one class registry filled from three registration calls,
 * the scene text taken from the embedded resource "FORMA", and both handed with kSceneFile and the
 * options to the TiForma constructor.
 */
#include "app/presentation.h"

#include "app/framework_classes.h"
#include "controls/form_classes.h"
#include "platform/exception.h"
#include "platform/resources.h"

const platform::ClassRegistry& PresentationClasses() {
    static const platform::ClassRegistry registry = [] {
        platform::ClassRegistry r;
        RegisterFrameworkClasses(r);
        RegisterFormClasses(r);
        RegisterFormaClasses(r);
        return r;
    }();
    return registry;
}

std::string SceneText() {
    const auto bytes = platform::FindResource("FORMA");
    if (!bytes) throw platform::Exception("The program carries no scene");
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

std::unique_ptr<TiForma> CreatePresentation(TiForma::Options options) {
    return std::make_unique<TiForma>(SceneText(), kSceneFile, PresentationClasses(), std::move(options));
}
