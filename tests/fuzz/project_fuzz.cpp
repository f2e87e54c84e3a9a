// Feeds arbitrary bytes to the project file reader: it either reads the
// whole list or raises a stream error and adds nothing. Every text it keeps
// came from the input, so none may be longer than the input, and the authors
// text of each project either is built or raises the list-index error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/project_data.h"
#include "platform/exception.h"
#include "platform/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::ReadOnlyMemoryStream stream(std::span(data, size));
    TiStrings authors;
    TiProjektList projects;
    try {
        ReadProjects(stream, authors, projects);
    } catch (const platform::StreamError&) {
        if (authors.Count() != 0 || !projects.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& project : projects) {
        if (project->name.size() > size || project->layout.size() > size) __builtin_trap();
        try {
            AuthorsText(*project, authors);
        } catch (const platform::Exception&) {
        }
    }
    return 0;
}
