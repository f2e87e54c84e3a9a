/*
 * Keeps classes by name and by C++ type, walks parent chains for inheritance and property lookup,
 * and tracks one reading's errors and name references. Each ClassInfo sits behind a unique_ptr, so
 * references handed out stay put while the maps grow. ReadContext collects references while
 * reading, and ResolveReferences binds them once the whole component tree exists.
 */
#include "platform/class_registry.h"

#include <algorithm>

#include "platform/exception.h"

namespace platform {

bool ClassInfo::InheritsFrom(const ClassInfo* other) const {
    // The walk starts at this, so a class inherits from itself.
    for (const ClassInfo* c = this; c; c = c->parent_) {
        if (c == other) return true;
    }
    return false;
}

ClassInfo& ClassInfo::Add(PropertyInfo property) {
    properties_.push_back(std::move(property));
    return *this;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
    // Nearest class first, so a property declared again by a descendant wins over the ancestor's.
    for (const ClassInfo* c = this; c; c = c->parent_) {
        for (const PropertyInfo& p : c->properties_) {
            if (p.name == name) return &p;
        }
    }
    return nullptr;
}

std::vector<const PropertyInfo*> ClassInfo::AllProperties() const {
    // Built from the root class down, so ancestors' properties come first.
    std::vector<const PropertyInfo*> list = parent_ ? parent_->AllProperties() : std::vector<const PropertyInfo*>{};
    for (const PropertyInfo& p : properties_) {
        // A class that declares an ancestor's property again (with its own
        // default) replaces it in place, so it is written once.
        auto same = std::find_if(list.begin(), list.end(), [&](const PropertyInfo* q) { return q->name == p.name; });
        if (same != list.end()) {
            *same = &p;
        } else {
            list.push_back(&p);
        }
    }
    return list;
}

ClassRegistry& ClassRegistry::Global() {
    static ClassRegistry registry;
    return registry;
}

ClassInfo& ClassRegistry::Add(const std::string& name, const ClassInfo* parent, std::type_index type) {
    auto& slot = by_name_[name];
    slot = std::make_unique<ClassInfo>(name, parent);
    by_type_[type] = slot.get();
    return *slot;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    // The transparent comparator lets a string_view be looked up without building a string.
    const auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second.get();
}

const ClassInfo& ClassRegistry::Require(std::string_view name) const {
    const ClassInfo* info = Find(name);
    if (!info) throw Exception("Class not registered yet: " + std::string(name));
    return *info;
}

ClassInfo& ClassRegistry::Extend(std::string_view name) {
    const auto it = by_name_.find(name);
    if (it == by_name_.end()) throw Exception("Class not registered yet: " + std::string(name));
    return *it->second;
}

const ClassInfo* ClassRegistry::ClassOf(const Persistent& object) const {
    // An exact type match only: an unregistered subclass gives nullptr, not its parent's class.
    const auto it = by_type_.find(std::type_index(typeid(object)));
    return it == by_type_.end() ? nullptr : it->second;
}

const std::any* HandlerTable::Find(const std::string& name) const {
    const auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

void ReadContext::Fail(const std::string& what, const std::string& word) const {
    // Reads as file:line: what 'word', e.g. form.decl:12: unknown component 'OkButton'.
    throw DeclarationError(file_ + ":" + std::to_string(line_) + ": " + what + " '" + word + "'");
}

void ReadContext::AddReference(const std::string& name, std::function<void(Component*)> resolve) {
    references_.push_back({name, line_, std::move(resolve)});
}

namespace {

Component* FindByName(Component& root, const std::string& name) {
    // Pre-order: the root itself, then each child's subtree in order; the first match wins.
    if (root.Name() == name) return &root;
    for (Component* c : root.Components()) {
        if (Component* found = FindByName(*c, name)) return found;
    }
    return nullptr;
}

}  // namespace

void ReadContext::ResolveReferences(Component& root) {
    for (const Reference& r : references_) {
        Component* target = FindByName(root, r.name);
        // Set before failing so the error points at the line the reference was written on, not the
        // line where reading ended.
        line_ = r.line;
        if (!target) Fail("unknown component", r.name);
        r.resolve(target);
    }
    // Emptied so a second call resolves nothing again.
    references_.clear();
}

}  // namespace platform
