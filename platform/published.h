/*
 * Builds PropertyInfo entries for the class registry from typed getters and setters. ValueCodec
 * converts between a C++ value and a DeclValue for integers, bool, double, text and lists of text.
 * Each Published helper captures the accessors in read and write lambdas that cast the Persistent
 * to class C. Reading reports a wrong kind or value through ReadContext::Fail, and writing returns
 * nullopt to leave a property out. References resolve through the context's reference list, events
 * through its handler table, and sub-objects expose their own properties through sub_object and
 * sub_class.
 */
#pragma once
// Typed descriptions of published properties for the class registry:
//
//   ClassRegistry::Global().Register<TiStorage>("TiStorage", component)
//       .Add(Published<TiStorage>("FileName", &TiStorage::FileName, &TiStorage::SetFileName, std::string()))
//       .Add(Published<TiStorage>("Opened", &TiStorage::Opened, &TiStorage::SetOpened, false));
//
// A value equal to its default is not written.
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/class_registry.h"

namespace platform {

// The primary template is only declared, so publishing a type without a specialization fails to
// compile.
template <class T, class Enable = void>
struct ValueCodec;

template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T Read(const DeclValue& v, ReadContext& context) {
        if (v.kind != DeclValue::Kind::Integer) context.Fail("expected a whole number, not", WriteValue(v));
        // Both bounds of T are widened to int64_t before comparing: for uint8_t, 255 passes while
        // 256 and -1 fail.
        if (v.integer < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v.integer > static_cast<int64_t>(std::numeric_limits<T>::max()))
            context.Fail("number out of range", WriteValue(v));
        return static_cast<T>(v.integer);
    }
    static DeclValue Write(T value) { return DeclValue::Int(static_cast<int64_t>(value)); }
};

template <>
struct ValueCodec<bool> {
    static bool Read(const DeclValue& v, ReadContext& context) {
        // Only the identifiers True and False are accepted, in exactly that case; the number 1 or
        // the quoted text "True" is refused.
        if (v.kind == DeclValue::Kind::Ident && (v.text == "True" || v.text == "False")) return v.text == "True";
        context.Fail("expected True or False, not", WriteValue(v));
    }
    static DeclValue Write(bool value) { return DeclValue::Identifier(value ? "True" : "False"); }
};

template <>
struct ValueCodec<double> {
    static double Read(const DeclValue& v, ReadContext& context) {
        if (v.kind == DeclValue::Kind::Float) return v.real;
        // A whole number is accepted for a double, so 2 reads as 2.0.
        if (v.kind == DeclValue::Kind::Integer) return static_cast<double>(v.integer);
        context.Fail("expected a number, not", WriteValue(v));
    }
    static DeclValue Write(double value) { return DeclValue::Real(value); }
};

template <>
struct ValueCodec<std::string> {
    static std::string Read(const DeclValue& v, ReadContext& context) {
        if (v.kind != DeclValue::Kind::String) context.Fail("expected a quoted text, not", WriteValue(v));
        return v.text;
    }
    static DeclValue Write(const std::string& value) { return DeclValue::Str(value); }
};

template <>
struct ValueCodec<std::vector<std::string>> {
    static std::vector<std::string> Read(const DeclValue& v, ReadContext& context) {
        if (v.kind != DeclValue::Kind::List) context.Fail("expected a list of texts, not", WriteValue(v));
        std::vector<std::string> list;
        // Each item goes through the string codec, so a list holding a number fails on that item.
        for (const DeclValue& item : v.items) list.push_back(ValueCodec<std::string>::Read(item, context));
        return list;
    }
    static DeclValue Write(const std::vector<std::string>& value) {
        DeclValue v;
        v.kind = DeclValue::Kind::List;
        for (const std::string& s : value) v.items.push_back(DeclValue::Str(s));
        return v;
    }
};

// A property read and written through get and set (member functions or
// callables taking the object), of a type ValueCodec knows.
template <class C, class T, class Get, class Set>
PropertyInfo Published(std::string name, Get get, Set set, T default_value) {
    using Value = std::decay_t<T>;
    PropertyInfo p;
    p.name = std::move(name);
    // The setter gets the decoded value; dynamic_cast to a reference throws std::bad_cast when the
    // object is not a C.
    p.read = [set](Persistent& object, const DeclValue& value, ReadContext& context) {
        std::invoke(set, dynamic_cast<C&>(object), ValueCodec<Value>::Read(value, context));
    };
    p.write = [get, default_value](const Persistent& object) -> std::optional<DeclValue> {
        const Value value = std::invoke(get, dynamic_cast<const C&>(object));
        // A value equal to the default gives nullopt, which leaves the property out of what is
        // written.
        if (value == default_value) return std::nullopt;
        return ValueCodec<Value>::Write(value);
    };
    return p;
}

// A property without a default: always written.
template <class C, class T, class Get, class Set>
PropertyInfo PublishedStored(std::string name, Get get, Set set) {
    using Value = std::decay_t<T>;
    PropertyInfo p;
    p.name = std::move(name);
    p.read = [set](Persistent& object, const DeclValue& value, ReadContext& context) {
        std::invoke(set, dynamic_cast<C&>(object), ValueCodec<Value>::Read(value, context));
    };
    // Writes the current value even when it is zero or empty. T appears in no parameter, so
    // callers name it as the second template argument.
    p.write = [get](const Persistent& object) -> std::optional<DeclValue> {
        return ValueCodec<Value>::Write(std::invoke(get, dynamic_cast<const C&>(object)));
    };
    return p;
}

// A run-time value that a declaration may set but that is never written.
inline PropertyInfo NotStored(PropertyInfo p) {
    // Keeps the read lambda of p and replaces only write, so declarations still set the value but
    // nothing is written back.
    p.write = [](const Persistent&) -> std::optional<DeclValue> { return std::nullopt; };
    return p;
}

// An enumeration written by the names of its values.
template <class C, class E, class Get, class Set>
PropertyInfo PublishedEnum(std::string name, Get get, Set set, E default_value,
                           std::vector<std::pair<std::string, E>> names) {
    PropertyInfo p;
    p.name = std::move(name);
    p.read = [set, names](Persistent& object, const DeclValue& value, ReadContext& context) {
        if (value.kind == DeclValue::Kind::Ident) {
            // Only an identifier whose text matches one of the names is accepted; the first
            // matching pair is used.
            for (const auto& [text, e] : names) {
                if (text == value.text) return std::invoke(set, dynamic_cast<C&>(object), e);
            }
        }
        context.Fail("unknown value", WriteValue(value));
    };
    p.write = [get, default_value, names](const Persistent& object) -> std::optional<DeclValue> {
        const E value = std::invoke(get, dynamic_cast<const C&>(object));
        if (value == default_value) return std::nullopt;
        for (const auto& [text, e] : names) {
            if (e == value) return DeclValue::Identifier(text);
        }
        // A value with no name in the table is left out rather than written.
        return std::nullopt;
    };
    return p;
}

// A reference to another component of the declaration, by its name; it is
// set once every component exists.
template <class C, class R, class Get, class Set>
PropertyInfo PublishedReference(std::string name, Get get, Set set) {
    PropertyInfo p;
    p.name = std::move(name);
    p.read = [set](Persistent& object, const DeclValue& value, ReadContext& context) {
        if (value.kind != DeclValue::Kind::Ident) context.Fail("expected a component name, not", WriteValue(value));
        // The identifier nil clears the reference at once, without waiting for the other
        // components.
        if (value.text == "nil") return std::invoke(set, dynamic_cast<C&>(object), static_cast<R*>(nullptr));
        C* target = &dynamic_cast<C&>(object);
        // The callback runs later, when AddReference resolves the name; it captures context by
        // reference, so the context must outlive that call.
        context.AddReference(value.text, [set, target, &context, name = value.text](Component* component) {
            R* referenced = dynamic_cast<R*>(component);
            if (!referenced) context.Fail("component of the wrong class", name);
            std::invoke(set, *target, referenced);
        });
    };
    p.write = [get](const Persistent& object) -> std::optional<DeclValue> {
        const R* referenced = std::invoke(get, dynamic_cast<const C&>(object));
        // A null reference writes nothing; otherwise the component's Name is written, the same
        // text a later read resolves.
        if (!referenced) return std::nullopt;
        return DeclValue::Identifier(referenced->Name());
    };
    return p;
}

// An event, bound by a handler's name from the declaration's handler table.
template <class C, class Signature>
PropertyInfo PublishedEvent(std::string name, std::function<Signature> C::*member) {
    PropertyInfo p;
    p.name = name;
    p.read = [member, name](Persistent& object, const DeclValue& value, ReadContext& context) {
        if (value.kind != DeclValue::Kind::Ident) context.Fail("expected a handler name, not", WriteValue(value));
        dynamic_cast<C&>(object).*member = context.template Handler<Signature>(value.text);
        // The binding is also recorded by name on the object, because the assigned std::function
        // cannot give back the handler's name for writing.
        object.EventBindings().emplace_back(name, value.text);
    };
    p.write = [name](const Persistent& object) -> std::optional<DeclValue> {
        // Writing takes the handler name from those recorded bindings; an event without one is
        // left out.
        for (const auto& [event, handler] : object.EventBindings()) {
            if (event == name) return DeclValue::Identifier(handler);
        }
        return std::nullopt;
    };
    return p;
}

// A sub-object the object owns, whose own properties are addressed as
// "Name.Property".
template <class C, class Get>
PropertyInfo PublishedObject(std::string name, Get get, const ClassInfo& sub_class) {
    PropertyInfo p;
    p.name = std::move(name);
    // No read or write is set: the sub-object is reached through sub_object, and sub_class
    // describes its properties.
    p.sub_object = [get](Persistent& object) -> Persistent* { return std::invoke(get, dynamic_cast<C&>(object)); };
    p.sub_class = &sub_class;
    return p;
}

}  // namespace platform
