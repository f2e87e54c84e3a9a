/*
 * Serialises a Design into the bytes of the project file. A Writer appends single bytes, 32-bit
 * integers and length-prefixed code page 1250 strings to one growing buffer. WriteProject lays out
 * one project record field by field in a fixed order. ProjectFileBytes puts the author list and a
 * record count before that record, so the order of the writes is the format itself.
 */
#include "tools/assetgen/project_file.h"

#include <string_view>

#include "platform/codepage.h"

namespace assetgen {

namespace {

class Writer {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U32(uint32_t v) {
        // Least significant byte first: 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // UTF-8 in, code page 1250 out.
    void Text(std::string_view utf8) {
        const std::string text = platform::Utf8ToCp1250(utf8);
        // The prefix counts the bytes after conversion, not the UTF-8 bytes.
        U32(static_cast<uint32_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    template <typename List, typename Field>
    void TextList(const List& items, Field field) {
        U32(static_cast<uint32_t>(items.size()));
        for (const auto& item : items) Text(field(item));
    }
    // Moves the buffer out, so this is meant to be called once, after the last write.
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

void WriteProject(Writer& w, const Design& d) {
    w.Text(d.code);
    w.Text(d.number);
    w.U8(1);  // flag 1
    w.Text(d.name);
    w.U32(static_cast<uint32_t>(d.authorIndices.size()));
    for (uint32_t index : d.authorIndices) w.U32(index);
    for (uint8_t flag : {0, 1, 0}) w.U8(flag);  // flags 2..4
    // Parameters 0..13 come before the six flag bytes and 14..18 come after them, so parameters
    // must hold at least 19 values.
    for (int i = 0; i < 14; ++i) w.I32(d.parameters[i]);
    for (int i = 0; i < 6; ++i) w.U8(0);  // flags 5..10
    for (int i = 14; i < 19; ++i) w.I32(d.parameters[i]);
    w.Text(d.description);
    w.Text(d.construction);
    w.Text(d.finish);
    w.I32(d.parameter20);
    w.U32(static_cast<uint32_t>(d.floorPlans.size()));
    for (const FloorPlan& plan : d.floorPlans) {
        w.Text(plan.name);
        // Three parallel lists, each with its own count, so a room's number, name and area share
        // one index.
        w.TextList(plan.rooms, [](const Room& r) { return std::string_view(r.number); });
        w.TextList(plan.rooms, [](const Room& r) { return std::string_view(r.name); });
        w.TextList(plan.rooms, [](const Room& r) { return std::string_view(r.area); });
    }
    w.Text(d.layout);
    // Colours go out with no count before them, as TColor integers.
    for (const Rgb& c : d.colours) w.I32(ToTColor(c));
}

}  // namespace

std::vector<uint8_t> ProjectFileBytes(const Design& design) {
    Writer w;
    w.TextList(design.authors, [](const std::string& a) { return std::string_view(a); });
    // The number of project records that follow.
    w.U32(1);
    WriteProject(w, design);
    return w.Take();
}

}  // namespace assetgen
