#pragma once
// Classes by name with their published properties: what the component
// reader needs to build objects from a declaration and the writer needs to
// write them back. Each class lists its own properties; a class sees its
// ancestors' properties too.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/component.h"
#include "platform/declaration.h"

namespace platform {

class ReadContext;
class ClassInfo;

struct PropertyInfo {
    std::string name;
    // Sets the property of object from a declared value.
    std::function<void(Persistent& object, const DeclValue& value, ReadContext& context)> read;
    // The value to store, or nothing when it equals the default.
    std::function<std::optional<DeclValue>(const Persistent& object)> write;
    // A published sub-object (a persistent the object owns) and its class:
    // its properties are addressed as "Name.Property".
    std::function<Persistent*(Persistent& object)> sub_object;
    const ClassInfo* sub_class = nullptr;
};

class ClassInfo {
public:
    ClassInfo(std::string name, const ClassInfo* parent) : name_(std::move(name)), parent_(parent) {}

    const std::string& Name() const { return name_; }
    const ClassInfo* Parent() const { return parent_; }
    bool InheritsFrom(const ClassInfo* other) const;

    // Components only: makes an instance owned by owner.
    std::function<Component*(Component* owner)> create;

    ClassInfo& Add(PropertyInfo property);
    const PropertyInfo* FindProperty(std::string_view name) const;
    // Ancestors' properties first, each class's in the order added; one
    // declared again by a descendant takes the ancestor's place.
    std::vector<const PropertyInfo*> AllProperties() const;

private:
    std::string name_;
    const ClassInfo* parent_;
    std::vector<PropertyInfo> properties_;
};

class ClassRegistry {
public:
    static ClassRegistry& Global();

    // Registers C under name (with the parent's properties when given).
    // Components get a factory; persistent sub-objects need none.
    template <class C>
    ClassInfo& Register(const std::string& name, const ClassInfo* parent = nullptr) {
        ClassInfo& info = Add(name, parent, typeid(C));
        if constexpr (std::is_base_of_v<Component, C> && std::is_constructible_v<C, Component*>)
            info.create = [](Component* owner) -> Component* { return new C(owner); };
        return info;
    }

    const ClassInfo* Find(std::string_view name) const;
    // A class another part registered before this one: raises when it is
    // not there yet. Extend gives it for adding properties that belong to
    // the part that calls it (a page's menu is published by the menus).
    const ClassInfo& Require(std::string_view name) const;
    ClassInfo& Extend(std::string_view name);
    // The class registered for the object's own type, if any.
    const ClassInfo* ClassOf(const Persistent& object) const;

private:
    ClassInfo& Add(const std::string& name, const ClassInfo* parent, std::type_index type);

    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> by_name_;
    std::map<std::type_index, ClassInfo*> by_type_;
};

// Event handlers by name, as the top object of a declaration offers them.
class HandlerTable {
public:
    template <class Signature>
    void Add(const std::string& name, std::function<Signature> handler) {
        handlers_[name] = std::move(handler);
    }
    const std::any* Find(const std::string& name) const;

private:
    std::map<std::string, std::any> handlers_;
};

// State of one reading: where errors point, references to resolve once
// every component exists, the handlers events bind to.
class ReadContext {
public:
    ReadContext(std::string file, const HandlerTable* handlers) : file_(std::move(file)), handlers_(handlers) {}

    [[noreturn]] void Fail(const std::string& what, const std::string& word) const;
    void SetLine(int line) { line_ = line; }
    int Line() const { return line_; }

    // Calls resolve with the component named name once all are read.
    void AddReference(const std::string& name, std::function<void(Component*)> resolve);
    void ResolveReferences(Component& root);

    template <class Signature>
    std::function<Signature> Handler(const std::string& name) const {
        const std::any* any = handlers_ ? handlers_->Find(name) : nullptr;
        if (!any) Fail("unknown event handler", name);
        const auto* handler = std::any_cast<std::function<Signature>>(any);
        if (!handler) Fail("event handler of the wrong kind", name);
        return *handler;
    }

private:
    struct Reference {
        std::string name;
        int line;
        std::function<void(Component*)> resolve;
    };
    std::string file_;
    const HandlerTable* handlers_;
    int line_ = 0;
    std::vector<Reference> references_;
};

}  // namespace platform
