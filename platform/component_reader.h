#pragma once
// Builds components from a declaration and writes them back.
//
// The top object of a declaration is the root: it exists already (a form)
// or is created. Every nested object becomes a component owned by the root
// and nested in its enclosing object (SetParentComponent). References
// between components resolve by name once all exist; events bind to the
// handlers the caller offers. While reading, every component is in the
// loading state; at the end each gets LoadingEnded(), in creation order.
#include <string>

#include "platform/class_registry.h"

namespace platform {

// Reads decl into the existing root, whose class must be decl's class or
// derive from it.
void ReadDeclaration(Component& root, const DeclObject& decl, const std::string& file,
                     const HandlerTable* handlers = nullptr,
                     const ClassRegistry& registry = ClassRegistry::Global());

// Creates the top object as well (owned by owner) and returns it.
Component* CreateFromDeclaration(const DeclObject& decl, const std::string& file, Component* owner,
                                 const HandlerTable* handlers = nullptr,
                                 const ClassRegistry& registry = ClassRegistry::Global());

// The declaration of root and the components nested in it.
DeclObject WriteComponents(const Component& root, const ClassRegistry& registry = ClassRegistry::Global());

// Sets the properties of a sub-object or component from declared ones
// (dotted paths allowed); used by the reader and by stored sub-texts.
void ReadProperties(Persistent& object, const ClassInfo& cls, const std::vector<DeclProperty>& properties,
                    ReadContext& context);

}  // namespace platform
