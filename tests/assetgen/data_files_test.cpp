// The data files of the archives: the two colour tables in their text format
// and the project file in its binary layout.
#include <gtest/gtest.h>

#include <set>

#include "platform/exception.h"
#include "tests/assetgen/built_assets.h"
#include "tools/assetgen/colour.h"

namespace {

using assetgen::ParseColour;
using assetgen::Rgb;

// Lines split at CR LF; each line's items split at ",".
std::vector<std::vector<std::string>> TableLines(const std::vector<uint8_t>& bytes) {
    // Keeps the raw bytes as they are, one char per byte, with no conversion of any code page.
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        std::vector<std::string> items;
        // Using <= makes the loop yield one item past a final comma and a single empty item for an
        // empty line: "a,b" gives "a" then "b" (comma clamps to 3, from becomes 4 and stops),
        // while "a," gives "a" and "".
        for (size_t from = 0; from <= line.size();) {
            const size_t comma = std::min(line.find(',', from), line.size());
            items.push_back(line.substr(from, comma - from));
            from = comma + 1;
        }
        lines.push_back(items);
        // Skipping two bytes past a last line without CR LF puts start beyond the size and ends
        // the loop; a closing CR LF lands exactly on the size, so it adds no empty line.
        start = end + 2;
    }
    return lines;
}

// A reader of the project file that checks every length against the bytes left.
class ProjectReader {
public:
    explicit ProjectReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint32_t U32() {
        Need(4);
        uint32_t v = 0;
        // Little-endian: bytes 01 02 00 00 read as 0x201.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[at_ + i]) << (8 * i);
        at_ += 4;
        return v;
    }
    uint8_t U8() {
        Need(1);
        return bytes_[at_++];
    }
    std::string Text() {
        const uint32_t n = U32();
        Need(n);
        // Need has already checked that n bytes remain, so both iterators stay inside the vector.
        std::string s(bytes_.begin() + at_, bytes_.begin() + at_ + n);
        at_ += n;
        return s;
    }
    std::vector<std::string> TextList() {
        // The list is sized from the count first; each string then reads its own length and bytes
        // in turn.
        std::vector<std::string> list(U32());
        for (std::string& s : list) s = Text();
        return list;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    void Need(size_t n) {
        // Comparing the bytes left, rather than at_ + n, cannot overflow; at_ never passes the
        // size because every advance is checked here first.
        if (bytes_.size() - at_ < n) throw platform::Exception("project file ends early");
    }
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
};

struct Project {
    std::vector<std::string> authors;
    std::string name;
    std::vector<uint32_t> authorIndices;
    struct Plan {
        std::string name;
        std::vector<std::string> numbers, rooms, areas;
    };
    std::vector<Plan> plans;
    std::vector<int32_t> colours;
};

// Fields must be read in exactly the file's order, including those thrown away, so that each later
// length prefix is read from the right place; a wrong count of skipped fields shows up as a throw
// from Need or a failed AtEnd check.
Project ReadProject(std::vector<uint8_t> bytes) {
    ProjectReader r(std::move(bytes));
    Project p;
    p.authors = r.TextList();
    // EXPECT rather than ASSERT, so reading goes on and the rest of the layout is still checked.
    EXPECT_EQ(r.U32(), 1u);  // one project
    r.Text();                // code
    r.Text();                // number
    r.U8();
    p.name = r.Text();
    p.authorIndices.resize(r.U32());
    for (uint32_t& i : p.authorIndices) i = r.U32();
    // Fixed-size fields the tests do not inspect: 3 bytes, 14 words, 6 bytes, 5 words, read only
    // to move past them.
    for (int i = 0; i < 3; ++i) r.U8();
    for (int i = 0; i < 14; ++i) r.U32();
    for (int i = 0; i < 6; ++i) r.U8();
    for (int i = 0; i < 5; ++i) r.U32();
    for (int i = 0; i < 3; ++i) r.Text();  // description, construction, finish
    r.U32();
    p.plans.resize(r.U32());
    for (Project::Plan& plan : p.plans) {
        plan.name = r.Text();
        plan.numbers = r.TextList();
        plan.rooms = r.TextList();
        plan.areas = r.TextList();
    }
    r.Text();  // layout
    // The nine colours are stored as unsigned words and kept as signed values, bit for bit.
    for (int i = 0; i < 9; ++i) p.colours.push_back(static_cast<int32_t>(r.U32()));
    // Reaching exactly the end shows that the field counts above match the whole file.
    EXPECT_TRUE(r.AtEnd()) << "bytes after the last project";
    return p;
}

TEST(DataFiles, TablesHaveNineLinesOfColourText) {
    SKIP_WITHOUT_ASSETS();
    built_assets::Archive data1("DATA1");
    struct Table {
        const char* name;
        size_t maxItems;
    };
    // paleta.i lines may hold up to 35 colours and kompozycje.i lines exactly 9; both must have
    // nine lines of at least nine items, each of which ParseColour accepts.
    for (const Table& t : {Table{"i\\layout\\paleta.i", 35}, Table{"i\\layout\\kompozycje.i", 9}}) {
        const auto lines = TableLines(data1.Bytes(t.name));
        ASSERT_EQ(lines.size(), 9u) << t.name;
        for (const auto& items : lines) {
            EXPECT_GE(items.size(), 9u) << t.name;
            EXPECT_LE(items.size(), t.maxItems) << t.name;
            for (const std::string& item : items) EXPECT_NO_THROW(ParseColour(item)) << t.name << ": " << item;
        }
    }
    const auto compositions = TableLines(data1.Bytes("i\\layout\\kompozycje.i"));
    std::string first;
    // Rejoining with commas rebuilds the first line's text, so the whole line is compared at once.
    for (const std::string& item : compositions[0]) first += (first.empty() ? "" : ",") + item;
    EXPECT_EQ(first, "#A0947C,#BFA688,#805122,#FBCF8E,#FBF2CB,#CEB798,#CAC6A3,#F9E2B6,#F5CC93");
}

TEST(DataFiles, ProjectFileReadsByTheFormat) {
    SKIP_WITHOUT_ASSETS();
    built_assets::Archive data3("DATA3");
    const Project p = ReadProject(data3.Bytes("i\\projekt\\projekt.i"));
    ASSERT_EQ(p.authors.size(), 1u);
    // The project's only author index points at the single author in the list.
    ASSERT_EQ(p.authorIndices, std::vector<uint32_t>{0});
    // A Polish name: letters of code page 1250 above ASCII.
    EXPECT_TRUE(std::any_of(p.name.begin(), p.name.end(), [](char c) { return static_cast<unsigned char>(c) > 127; }));
    ASSERT_EQ(p.plans.size(), 2u);
    for (const Project::Plan& plan : p.plans) {
        EXPECT_FALSE(plan.rooms.empty());
        EXPECT_EQ(plan.numbers.size(), plan.rooms.size());
        EXPECT_EQ(plan.areas.size(), plan.rooms.size());
        for (const std::string& area : plan.areas) {
            // An area needs exactly one digit after its point: "12.5" has the point at 2 and size
            // 4, so 2 + 2 == 4.
            const size_t point = area.find('.');
            EXPECT_TRUE(point != std::string::npos && point + 2 == area.size()) << area;
        }
    }
    EXPECT_EQ(p.colours.size(), 9u);
    // Each colour must fit in the low 24 bits, with every higher bit zero.
    for (int32_t c : p.colours) EXPECT_EQ(c & ~0xFFFFFF, 0);
}

TEST(DataFiles, FirstRoofColoursDifferFromTheDesignsRoof) {
    SKIP_WITHOUT_ASSETS();
    built_assets::Archive data1("DATA1"), data3("DATA3");
    const Project p = ReadProject(data3.Bytes("i\\projekt\\projekt.i"));
    // The third palette line is checked against the third project colour below.
    const auto roofLine = TableLines(data1.Bytes("i\\layout\\paleta.i"))[2];
    const Rgb a = ParseColour(roofLine[0]), b = ParseColour(roofLine[1]);
    const int32_t roof = p.colours[2];
    EXPECT_NE(assetgen::ToTColor(a), roof);
    EXPECT_NE(assetgen::ToTColor(b), roof);
    EXPECT_NE(a, b);
}

}  // namespace
