/*
 * Parses the project file into an author list and a list of designs. ProjectFileReader reads
 * little-endian numbers and tracks how many bytes remain, rejecting any length or count larger
 * than they allow. ReadProject and ReadFloorPlan pull each record's fields in a fixed file order.
 * ReadProjects builds everything in local lists and appends only at the end, so a StreamError
 * leaves the caller's lists untouched. The global lists are function-local statics, and
 * AuthorsText turns a design's author indices into its display line.
 */
#include "app/project_data.h"

#include <cstring>

#include "platform/exception.h"
#include "platform/stream.h"

namespace {

// Reads the little-endian fields of the project file, refusing any length
// or count that the bytes left could not hold, so that a damaged file never
// makes a huge allocation or a long loop.
class ProjectFileReader {
public:
    explicit ProjectFileReader(platform::Stream& stream) : stream_(stream) {
        const int64_t size = stream.Size(), position = stream.Position();
        // A stream already at or past its end gives zero bytes left, so every later read fails
        // instead of the unsigned count wrapping round.
        left_ = size > position ? static_cast<uint64_t>(size - position) : 0;
    }

    template <class T>
    T Number() {
        Need(sizeof(T), "a number");
        uint8_t bytes[sizeof(T)];
        stream_.ReadBuffer(bytes, sizeof bytes);
        std::make_unsigned_t<T> value = 0;
        // Works from the last byte down, so the first byte read lands lowest: bytes 01 02 00 00
        // give 0x0201 = 513 for uint32_t. It is built unsigned so the shifts are well defined,
        // then cast to T.
        for (size_t i = sizeof(T); i-- > 0;) value = static_cast<decltype(value)>((value << 8) | bytes[i]);
        return static_cast<T>(value);
    }

    // A count of items that each take at least min_bytes of the file.
    uint32_t Count(uint64_t min_bytes, const char* what) {
        const uint32_t count = Number<uint32_t>();
        // Dividing instead of multiplying cannot overflow: with 100 bytes left and min_bytes 16,
        // at most 6 items pass. The count's own four bytes have already been taken off left_.
        if (count > left_ / min_bytes) Fail(what);
        return count;
    }

    std::string Text() {
        const uint32_t length = Number<uint32_t>();
        Need(length, "a text");
        // The length has been checked against the bytes left before this allocation, so a damaged
        // length cannot ask for more memory than the file still holds.
        std::string text(length, ' ');
        if (length > 0) stream_.ReadBuffer(text.data(), length);
        return text;
    }

    void Texts(TiStrings& list) {
        // Each text takes at least its four-byte length, hence the minimum of 4.
        const uint32_t count = Count(4, "a list of texts");
        for (uint32_t i = 0; i < count; ++i) list.Add(Text());
    }

private:
    void Need(uint64_t bytes, const char* what) {
        if (bytes > left_) Fail(what);
        left_ -= bytes;
    }
    [[noreturn]] static void Fail(const char* what) {
        throw platform::StreamError(std::string("Damaged project file: ") + what + " runs past its end");
    }

    platform::Stream& stream_;
    uint64_t left_ = 0;
};

// The fewest bytes a floor plan and a project record can take: every text
// empty, every list without items.
constexpr uint64_t kMinFloorPlanBytes = 4 + 3 * 4;
// Terms follow ReadProject's field order, with every text and count at four bytes; the sum is 162
// bytes.
constexpr uint64_t kMinProjectBytes = 4 + 4 + 1 + 4 + 4 + 3 + 14 * 4 + 6 + 5 * 4 + 3 * 4 + 4 + 4 + 4 + 9 * 4;

std::unique_ptr<TiProjektRzut> ReadFloorPlan(ProjectFileReader& in) {
    auto plan = std::make_unique<TiProjektRzut>();
    plan->name = in.Text();
    in.Texts(plan->room_numbers);
    in.Texts(plan->room_names);
    in.Texts(plan->room_areas);
    return plan;
}

std::unique_ptr<TiProjekt> ReadProject(ProjectFileReader& in) {
    auto p = std::make_unique<TiProjekt>();
    p->code = in.Text();
    p->number = in.Text();
    p->flag1 = in.Number<uint8_t>();
    p->name = in.Text();
    const uint32_t authors = in.Count(4, "the author indices");
    for (uint32_t i = 0; i < authors; ++i) p->author_indices.push_back(in.Number<int32_t>());
    // The order of these reads is the file format; it differs from the order of TiProjekt's
    // members.
    for (uint8_t& flag : p->flags2to4) flag = in.Number<uint8_t>();
    for (int32_t& value : p->parameters1to14) value = in.Number<int32_t>();
    for (uint8_t& flag : p->flags5to10) flag = in.Number<uint8_t>();
    for (int32_t& value : p->parameters15to19) value = in.Number<int32_t>();
    p->description = in.Text();
    p->construction = in.Text();
    p->finish = in.Text();
    p->parameter20 = in.Number<int32_t>();
    const uint32_t plans = in.Count(kMinFloorPlanBytes, "the floor plans");
    for (uint32_t i = 0; i < plans; ++i) p->floor_plans.push_back(ReadFloorPlan(in));
    p->layout = in.Text();
    // Each colour is read as a signed 32-bit value and stored in the TColor as it stands.
    for (TColor& color : p->colors) color = in.Number<int32_t>();
    return p;
}

}  // namespace

TiStrings& ProjectAuthors() {
    // Created on first use and kept until exit.
    static TiStrings authors;
    return authors;
}

TiProjektList& Projects() {
    static TiProjektList projects;
    return projects;
}

void ClearProjects() {
    ProjectAuthors().Clear();
    Projects().clear();
}

void ReadProjects(platform::Stream& stream, TiStrings& authors, TiProjektList& projects) {
    ProjectFileReader in(stream);
    // Read into local lists first: a damaged file adds nothing.
    TiStrings new_authors;
    in.Texts(new_authors);
    TiProjektList new_projects;
    const uint32_t count = in.Count(kMinProjectBytes, "the project list");
    for (uint32_t i = 0; i < count; ++i) new_projects.push_back(ReadProject(in));

    // Reached only when every record has been read without a throw.
    for (const std::string& author : new_authors.Items()) authors.Add(author);
    for (auto& project : new_projects) projects.push_back(std::move(project));
}

void ReadProjects(platform::Stream& stream) { ReadProjects(stream, ProjectAuthors(), Projects()); }

std::string AuthorsText(const TiProjekt& project, const TiStrings& authors) {
    std::string text;
    for (const int32_t index : project.author_indices) {
        // Throws before any text is returned, so a partly built line is never seen.
        if (index < 0 || index >= authors.Count()) throw platform::Exception("List index out of bounds");
        if (!text.empty()) text += ", ";
        text += authors[index];
    }
    // Indices {2, 0} with authors {"A", "B", "C"} give "Autorzy: C, A"; a single index gives
    // "Autor: " and one name.
    if (project.author_indices.size() >= 2) return "Autorzy: " + text;
    if (project.author_indices.size() == 1) return "Autor: " + text;
    return text;
}

std::string AuthorsText(const TiProjekt& project) { return AuthorsText(project, ProjectAuthors()); }
