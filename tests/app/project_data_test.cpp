/*
 * Tests the project file reader. A builder writes synthetic files field by field in the order the
 * reader consumes them. The tests read these back through ReadProjects, either into lists they own
 * or into the lists behind ProjectAuthors and Projects. Each synthetic record's numbers encode
 * where the field sits, so a field read out of place shows up as a wrong value. Truncated and
 * patched files must make ReadProjects throw StreamError and leave the lists unchanged. When the
 * build carries an asset folder, the real project file is read the same way.
 */
#include "app/project_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/stream.h"
#include "resources/storage.h"

namespace {

// Writes project files field by field, in the file's little-endian layout.
class ProjectFileBuilder {
public:
    ProjectFileBuilder& U8(uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    ProjectFileBuilder& U32(uint32_t v) {
        // Writes the low byte first, so 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    ProjectFileBuilder& Text(const std::string& s) {
        // A text is a four-byte length followed by its raw bytes, with no terminator; "Dom A"
        // takes 4 + 5 = 9 bytes.
        U32(static_cast<uint32_t>(s.size()));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    ProjectFileBuilder& Texts(const std::vector<std::string>& list) {
        U32(static_cast<uint32_t>(list.size()));
        for (const std::string& s : list) Text(s);
        return *this;
    }
    // A project record whose numeric fields count up from base, so that
    // each field's place in the record shows in the values read.
    ProjectFileBuilder& Project(const std::string& name, const std::vector<uint32_t>& authors, int base) {
        // The K and N prefixes keep code, number and name distinct. flag1 is written as 7 rather
        // than the default 1, so a field left at its default would show.
        Text("K" + name).Text("N" + name).U8(7).Text(name).U32(static_cast<uint32_t>(authors.size()));
        for (uint32_t a : authors) U32(a);
        // With base 200 these loops give flags2to4 200..202, parameters1to14 210..223, flags5to10
        // 230..235 and parameters15to19 240..244, all within a byte where one is written.
        for (int i = 0; i < 3; ++i) U8(static_cast<uint8_t>(base + i));
        for (int i = 0; i < 14; ++i) U32(static_cast<uint32_t>(base + 10 + i));
        for (int i = 0; i < 6; ++i) U8(static_cast<uint8_t>(base + 30 + i));
        for (int i = 0; i < 5; ++i) U32(static_cast<uint32_t>(base + 40 + i));
        Text("opis").Text("konstrukcja").Text("wykonczenie").U32(static_cast<uint32_t>(base + 50));
        // Two floor plans follow. Each is a name, then three text lists: room numbers, room names
        // and room areas. The second plan has all three lists empty.
        U32(2);
        Text("Parter").Texts({"1", "2"}).Texts({"Salon", "Kuchnia"}).Texts({"30.5", "12.0"});
        Text("Poddasze").Texts({}).Texts({}).Texts({});
        Text("1,2,3,4,5,6|7,8,9,10,11,12");
        // Colour i is 0x010000 * i + base, so with base 200 the ninth colour is 0x080000 + 200.
        for (int i = 0; i < 9; ++i) U32(static_cast<uint32_t>(0x010000 * i + base));
        return *this;
    }
    std::vector<uint8_t> Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Three authors, then a project count of 2. Dom A names author 0; Dom B names authors 2 and then
// 1, and AuthorsText must keep that order.
std::vector<uint8_t> TwoProjectFile() {
    return ProjectFileBuilder()
        .Texts({"Anna", "Bartosz", "Celina"})
        .U32(2)
        .Project("Dom A", {0}, 100)
        .Project("Dom B", {2, 1}, 200)
        .Bytes();
}

TEST(ProjectData, ReadsEveryFieldInFileOrder) {
    platform::MemoryStream stream(TwoProjectFile());
    TiStrings authors;
    TiProjektList projects;
    ReadProjects(stream, authors, projects);

    // The reader consumed exactly the file: it left nothing unread and did not read past the end.
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_EQ(authors.Items(), (std::vector<std::string>{"Anna", "Bartosz", "Celina"}));
    ASSERT_EQ(projects.size(), 2u);
    const TiProjekt& b = *projects[1];
    EXPECT_EQ(b.code, "KDom B");
    EXPECT_EQ(b.number, "NDom B");
    EXPECT_EQ(b.flag1, 7);
    EXPECT_EQ(b.name, "Dom B");
    EXPECT_EQ(b.author_indices, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(b.flags2to4, (std::array<uint8_t, 3>{200, 201, 202}));
    EXPECT_EQ(b.parameters1to14[0], 210);
    EXPECT_EQ(b.parameters1to14[13], 223);
    EXPECT_EQ(b.flags5to10[5], 235);
    EXPECT_EQ(b.parameters15to19, (std::array<int32_t, 5>{240, 241, 242, 243, 244}));
    EXPECT_EQ(b.description, "opis");
    EXPECT_EQ(b.construction, "konstrukcja");
    EXPECT_EQ(b.finish, "wykonczenie");
    EXPECT_EQ(b.parameter20, 250);
    ASSERT_EQ(b.floor_plans.size(), 2u);
    EXPECT_EQ(b.floor_plans[0]->name, "Parter");
    EXPECT_EQ(b.floor_plans[0]->room_numbers.Items(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(b.floor_plans[0]->room_names.Items(), (std::vector<std::string>{"Salon", "Kuchnia"}));
    EXPECT_EQ(b.floor_plans[0]->room_areas.Items(), (std::vector<std::string>{"30.5", "12.0"}));
    EXPECT_EQ(b.floor_plans[1]->name, "Poddasze");
    EXPECT_EQ(b.floor_plans[1]->room_names.Count(), 0);
    EXPECT_EQ(b.layout, "1,2,3,4,5,6|7,8,9,10,11,12");
    EXPECT_EQ(b.colors[0], 200);
    EXPECT_EQ(b.colors[8], 0x080000 + 200);
    // Indices 2 and 1 resolve to Celina and Bartosz in index order, and two names take the plural
    // label.
    EXPECT_EQ(AuthorsText(b, authors), "Autorzy: Celina, Bartosz");
}

TEST(ProjectData, NewRecordHasTheFileDefaults) {
    const TiProjekt p;
    EXPECT_EQ(p.flag1, 1);
    EXPECT_EQ(p.flags2to4, (std::array<uint8_t, 3>{0, 1, 0}));
    EXPECT_EQ(p.parameters15to19, (std::array<int32_t, 5>{0, 0, 0, 0, 4}));
    for (TColor c : p.colors) EXPECT_EQ(c, clWhite);
    EXPECT_TRUE(p.author_indices.empty());
    EXPECT_TRUE(p.floor_plans.empty());
}

TEST(ProjectData, AuthorsTextForEachCount) {
    TiStrings authors;
    // The empty name at index 2 shows how an empty author text is joined with the others.
    for (const char* name : {"Anna", "Bartosz", "", "Dorota"}) authors.Add(name);
    const struct {
        std::vector<int32_t> indices;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{0}, "Autor: Anna"},
        {{1, 0}, "Autorzy: Bartosz, Anna"},
        {{0, 1, 3}, "Autorzy: Anna, Bartosz, Dorota"},
        {{0, 0}, "Autorzy: Anna, Anna"},
        // The separator goes only after a text that is not empty.
        {{2, 3}, "Autorzy: Dorota"},
        {{2}, "Autor: "},
    };
    for (const auto& c : cases) {
        TiProjekt p;
        p.author_indices = c.indices;
        EXPECT_EQ(AuthorsText(p, authors), c.text) << testing::PrintToString(c.indices);
    }
    // Index 4 is one past the last of the four authors and -1 is below the first. Both throw even
    // though index 0 before them is valid.
    for (const int32_t bad : {4, -1}) {
        TiProjekt p;
        p.author_indices = {0, bad};
        EXPECT_THROW(AuthorsText(p, authors), platform::Exception) << bad;
    }
}

TEST(ProjectData, EmptyProjectListAndAppendingToGlobalLists) {
    // The global lists are emptied first so that entries left by another test cannot change the
    // counts.
    ClearProjects();
    platform::MemoryStream empty(ProjectFileBuilder().Texts({"Anna"}).U32(0).Bytes());
    ReadProjects(empty);
    EXPECT_EQ(ProjectAuthors().Count(), 1);
    EXPECT_TRUE(Projects().empty());

    // A second file appends to what is there, keeping earlier entries.
    platform::MemoryStream two(TwoProjectFile());
    ReadProjects(two);
    // Reading appends, so the empty file's Anna stays ahead of the second file's three authors,
    // and Dom A's index 0 is looked up in this combined list.
    EXPECT_EQ(ProjectAuthors().Items(), (std::vector<std::string>{"Anna", "Anna", "Bartosz", "Celina"}));
    ASSERT_EQ(Projects().size(), 2u);
    EXPECT_EQ(AuthorsText(*Projects()[0]), "Autor: Anna");
    ClearProjects();
    // ClearProjects empties the author list as well as the projects.
    EXPECT_EQ(ProjectAuthors().Count(), 0);
}

TEST(ProjectData, ReadingStartsAtTheStreamPosition) {
    std::vector<uint8_t> bytes = {0xAA, 0xBB, 0xCC};
    const std::vector<uint8_t> file = TwoProjectFile();
    bytes.insert(bytes.end(), file.begin(), file.end());
    platform::MemoryStream stream(bytes);
    // The three leading bytes are skipped by position, so reading must begin at the current
    // position rather than at zero.
    stream.SetPosition(3);
    TiStrings authors;
    TiProjektList projects;
    ReadProjects(stream, authors, projects);
    EXPECT_EQ(projects.size(), 2u);
}

// Every cut of a valid file, and counts and lengths far beyond the bytes
// left, raise at once and add nothing to the lists.
void ExpectRejected(const std::vector<uint8_t>& bytes, const std::string& what) {
    platform::MemoryStream stream(bytes);
    TiStrings authors;
    // An author already in the list lets the check see that a failed read neither adds to nor
    // removes from it.
    authors.Add("earlier");
    TiProjektList projects;
    EXPECT_THROW(ReadProjects(stream, authors, projects), platform::StreamError) << what;
    EXPECT_EQ(authors.Count(), 1) << what;
    EXPECT_TRUE(projects.empty()) << what;
}

TEST(ProjectData, TruncatedFilesRaiseAndAddNothing) {
    const std::vector<uint8_t> file = TwoProjectFile();
    // Every prefix length from 0 to size - 1 is tried, so every field is cut somewhere.
    for (size_t cut = 0; cut < file.size(); ++cut) {
        ExpectRejected(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(cut)),
                       "cut at " + std::to_string(cut));
    }
}

TEST(ProjectData, HugeCountsAndLengthsRaiseWithoutAllocating) {
    // Overwrites four bytes at offset at with value, low byte first, in a fresh copy of the file.
    const auto patched = [](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = TwoProjectFile();
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    // The author count takes 4 bytes, then Anna 4 + 4, Bartosz 4 + 7 and Celina 4 + 6, which gives
    // offset 33.
    const size_t project_count_at = 4 + (4 + 4) + (4 + 7) + (4 + 6);  // after the three authors
    const size_t first_code_at = project_count_at + 4;
    const std::vector<uint8_t> file = TwoProjectFile();
    // The first project's author count sits after code, number, flag and name.
    const size_t author_count_at = first_code_at + (4 + 6) + (4 + 6) + 1 + (4 + 5);
    // Dom A has one author, so a low byte of 1 confirms the offset arithmetic.
    ASSERT_EQ(file[author_count_at], 1);
    const struct {
        size_t at;
        uint32_t value;
        const char* what;
    } cases[] = {
        {0, 0xFFFFFFFFu, "author count"},
        {4, 0x7FFFFFFFu, "first author's length"},
        {project_count_at, 0xFFFFFFFFu, "project count"},
        {project_count_at, 3, "one project more than there is"},
        {first_code_at, 0xFFFFFFF0u, "code length"},
        {author_count_at, 0x40000000u, "author index count"},
    };
    // A count of 3 where only 2 records exist runs out inside the third record. 0x40000000 author
    // indices of four bytes each would need 4 GiB, far beyond the bytes left.
    for (const auto& c : cases) ExpectRejected(patched(c.at, c.value), c.what);
}

TEST(ProjectData, ThePresentationsOwnProjectFile) {
    // An empty KALMIRA_ASSET_FOLDER means there is no asset archive to read from.
    if (std::string(KALMIRA_ASSET_FOLDER).empty()) GTEST_SKIP() << "this build carries no assets";
    TiStorage storage;
    storage.SetFileName(std::string(KALMIRA_ASSET_FOLDER) + "/DATA3.idata");
    storage.SetOpened(true);
    platform::MemoryStream stream;
    // The archive entry is copied into the stream. The position is then rewound because the reader
    // starts wherever the stream stands.
    storage.ReadInto("i\\projekt\\projekt.i", stream);
    stream.SetPosition(0);

    TiStrings authors;
    TiProjektList projects;
    ReadProjects(stream, authors, projects);
    EXPECT_EQ(stream.Position(), stream.Size());
    ASSERT_EQ(authors.Count(), 1);
    ASSERT_EQ(projects.size(), 1u);
    const TiProjekt& p = *projects[0];
    EXPECT_EQ(p.name, "Jarz\xEA" "bina");  // code page 1250
    EXPECT_EQ(AuthorsText(p, authors), "Autor: " + authors[0]);
    ASSERT_EQ(p.floor_plans.size(), 2u);
    EXPECT_EQ(p.floor_plans[0]->name, "Parter");
    for (const auto& plan : p.floor_plans) {
        EXPECT_GT(plan->room_names.Count(), 0) << plan->name;
        EXPECT_EQ(plan->room_numbers.Count(), plan->room_names.Count()) << plan->name;
        EXPECT_EQ(plan->room_areas.Count(), plan->room_names.Count()) << plan->name;
    }
    // Each colour must use only the low 24 bits, with nothing set above them.
    for (TColor c : p.colors) EXPECT_EQ(c & ~0xFFFFFF, 0) << "a plain RGB colour";

    // Every cut of the real file is refused as well.
    const std::vector<uint8_t>& bytes = stream.Bytes();
    // The same truncation rule is checked on real data, whose field lengths differ from the
    // synthetic ones.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        ExpectRejected(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)),
                       "real file cut at " + std::to_string(cut));
    }
}

}  // namespace
