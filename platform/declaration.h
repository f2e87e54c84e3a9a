#pragma once
// The declaration text: a tree of objects with property values, the form in
// which scenes, filter chains and action sets are stored.
//
//   object iPages: TiPages
//     Left = 25
//     Loader.Storage = iStorage
//     Fonts = 'res:EMBED6'
//     OnMouseDown = ramka_mouse_down
//     Anchors = [akLeft, akTop]
//     FileNames = ( 'a.png' 'b.png' )
//     object projekt_1: TiPage
//     end
//   end
//
// Strings are single-quoted ('' is a quote inside), may contain #nnn
// character codes between quoted parts ('a'#13#10'b') and may be continued
// on the next line with "+". Texts are code page 1250 bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/exception.h"

namespace platform {

// A declaration that cannot be read: the message names the file, the line
// and the offending word.
class DeclarationError : public Exception {
public:
    using Exception::Exception;
};

struct DeclValue {
    enum class Kind { Integer, Float, String, Ident, Set, List };
    Kind kind = Kind::Integer;
    int64_t integer = 0;
    double real = 0;
    std::string text;              // String and Ident
    std::vector<DeclValue> items;  // Set (of identifiers) and List

    static DeclValue Int(int64_t v) { DeclValue d; d.kind = Kind::Integer; d.integer = v; return d; }
    static DeclValue Real(double v) { DeclValue d; d.kind = Kind::Float; d.real = v; return d; }
    static DeclValue Str(std::string v) { DeclValue d; d.kind = Kind::String; d.text = std::move(v); return d; }
    static DeclValue Identifier(std::string v) { DeclValue d; d.kind = Kind::Ident; d.text = std::move(v); return d; }
    bool operator==(const DeclValue&) const = default;
};

struct DeclProperty {
    std::string name;  // may be a dotted path into sub-objects: Loader.Storage
    DeclValue value;
    int line = 0;
};

struct DeclObject {
    std::string name;
    std::string class_name;
    int line = 0;
    std::vector<DeclProperty> properties;
    std::vector<DeclObject> children;
};

// Parses one top-level object; file names the source in error messages.
DeclObject ParseDeclaration(const std::string& text, const std::string& file);
std::string WriteDeclaration(const DeclObject& object);
std::string WriteValue(const DeclValue& value);

}  // namespace platform
