/*
 * Turns a declaration tree into components and back. Reading sets the root's properties, then
 * creates nested objects depth first, all owned by the root and each put in the loading state
 * before its properties are set. Once the whole tree exists, name references resolve and
 * EndLoading runs on every created component, root first. Writing scans the root's owned
 * components, rebuilds nesting from ParentComponent and emits each writable property, flattening
 * sub-objects to dotted names.
 */
#include "platform/component_reader.h"

#include <memory>

namespace platform {

namespace {

const ClassInfo& RequireClass(const ClassRegistry& registry, const DeclObject& decl, ReadContext& context) {
    context.SetLine(decl.line);
    const ClassInfo* cls = registry.Find(decl.class_name);
    // Fail is treated as not returning: the class pointer is dereferenced right after.
    if (!cls) context.Fail("unknown class", decl.class_name);
    return *cls;
}

// Creates the nested components, depth first, in declaration order.
void ReadChildren(Component& root, Component& parent, const DeclObject& decl, const ClassRegistry& registry,
                  ReadContext& context, std::vector<Component*>& created) {
    for (const DeclObject& child : decl.children) {
        const ClassInfo& cls = RequireClass(registry, child, context);
        if (!cls.create) context.Fail("not a component class", child.class_name);
        // The owner is always the root, whatever the nesting; the parent link is set separately
        // below. Creation order is pre-order: root, A, A's child A1, then B.
        Component* component = cls.create(&root);
        created.push_back(component);
        component->SetName(child.name);
        component->BeginLoading();
        component->SetParentComponent(&parent);
        ReadProperties(*component, cls, child.properties, context);
        ReadChildren(root, *component, child, registry, context, created);
    }
}

void Finish(Component& root, std::vector<Component*>& created, ReadContext& context) {
    // References resolve before any EndLoading, so LoadingEnded overrides see them set.
    context.ResolveReferences(root);
    for (Component* c : created) c->EndLoading();
}

void WriteProperties(const Persistent& object, const ClassInfo& cls, const std::string& prefix,
                     std::vector<DeclProperty>& out, const ClassRegistry& registry) {
    for (const PropertyInfo* p : cls.AllProperties()) {
        if (p->sub_object) {
            Persistent* sub = p->sub_object(const_cast<Persistent&>(object));
            // The prefix grows per level: property Color of sub-object Effect is written as
            // Effect.Color. An empty sub-object writes nothing, and a write that yields no value
            // leaves the property out.
            if (sub) WriteProperties(*sub, *p->sub_class, prefix + p->name + ".", out, registry);
        } else if (p->write) {
            if (std::optional<DeclValue> value = p->write(object)) out.push_back({prefix + p->name, *value, 0});
        }
    }
}

DeclObject WriteObject(const Component& component, const Component& root, const ClassRegistry& registry) {
    const ClassInfo* cls = registry.ClassOf(component);
    if (!cls) throw DeclarationError("No registered class for component '" + component.Name() + "'");
    DeclObject decl;
    decl.name = component.Name();
    decl.class_name = cls->Name();
    WriteProperties(component, *cls, "", decl.properties, registry);
    for (Component* c : root.Components()) {
        const Component* parent = c->ParentComponent();
        // Every component of a declaration is owned by the root, so each level scans the root's
        // list: at the root, those with no parent component or the root as parent are nested here;
        // elsewhere, those whose parent is this component.
        const bool nested_here = &component == &root ? (parent == nullptr || parent == &root) : parent == &component;
        if (nested_here && c != &component) decl.children.push_back(WriteObject(*c, root, registry));
    }
    return decl;
}

}  // namespace

void ReadProperties(Persistent& object, const ClassInfo& cls, const std::vector<DeclProperty>& properties,
                    ReadContext& context) {
    for (const DeclProperty& property : properties) {
        context.SetLine(property.line);
        Persistent* target = &object;
        const ClassInfo* target_class = &cls;
        std::string path = property.name;
        // Walk "Sub.Sub.Property" through the published sub-objects.
        while (true) {
            // For Font.Style.Bold, Font must be an object property; the target becomes that
            // sub-object with path Style.Bold, and so on until a name without a dot, whose read
            // accessor takes the value.
            const size_t dot = path.find('.');
            const std::string head = path.substr(0, dot);
            const PropertyInfo* info = target_class->FindProperty(head);
            if (!info) context.Fail("unknown property of " + target_class->Name(), head);
            if (dot == std::string::npos) {
                if (!info->read) context.Fail("property cannot be set", head);
                info->read(*target, property.value, context);
                break;
            }
            if (!info->sub_object) context.Fail("not an object property", head);
            target = info->sub_object(*target);
            target_class = info->sub_class;
            if (!target) context.Fail("object property is empty", head);
            path = path.substr(dot + 1);
        }
    }
}

void ReadDeclaration(Component& root, const DeclObject& decl, const std::string& file, const HandlerTable* handlers,
                     const ClassRegistry& registry) {
    ReadContext context(file, handlers);
    const ClassInfo& cls = RequireClass(registry, decl, context);
    const ClassInfo* actual = registry.ClassOf(root);
    // The root's registered class may derive from the declared one, so a derived form can read its
    // base's declaration.
    if (!actual || !actual->InheritsFrom(&cls)) context.Fail("the object read into is not a", decl.class_name);
    std::vector<Component*> created{&root};
    root.SetName(decl.name);
    root.BeginLoading();
    ReadProperties(root, cls, decl.properties, context);
    ReadChildren(root, root, decl, registry, context, created);
    Finish(root, created, context);
}

Component* CreateFromDeclaration(const DeclObject& decl, const std::string& file, Component* owner,
                                 const HandlerTable* handlers, const ClassRegistry& registry) {
    ReadContext context(file, handlers);
    const ClassInfo& cls = RequireClass(registry, decl, context);
    if (!cls.create) context.Fail("not a component class", decl.class_name);
    // The root starts unowned and gets its owner only after a full read; if a step throws, the
    // unique_ptr deletes it and, with it, every nested component it owns.
    std::unique_ptr<Component> root(cls.create(nullptr));
    std::vector<Component*> created{root.get()};
    root->SetName(decl.name);
    root->BeginLoading();
    ReadProperties(*root, cls, decl.properties, context);
    ReadChildren(*root, *root, decl, registry, context, created);
    Finish(*root, created, context);
    if (owner) root->SetOwner(owner);
    return root.release();
}

DeclObject WriteComponents(const Component& root, const ClassRegistry& registry) {
    return WriteObject(root, root, registry);
}

}  // namespace platform
