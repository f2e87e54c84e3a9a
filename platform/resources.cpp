#include "platform/resources.h"

#include <string>
#include <vector>

#include "platform/codepage.h"

namespace platform {

namespace {

struct Blob {
    std::string name;
    std::span<const uint8_t> bytes;
};

// Function-local so that registration from static constructors in any
// translation unit finds it constructed.
std::vector<Blob>& Blobs() {
    static std::vector<Blob> blobs;
    return blobs;
}

}  // namespace

void RegisterResource(const char* name, const uint8_t* data, size_t size) {
    for (Blob& blob : Blobs()) {
        if (EqualsIgnoringAsciiCase(blob.name, name)) {
            blob.bytes = {data, size};
            return;
        }
    }
    Blobs().push_back({name, {data, size}});
}

std::optional<std::span<const uint8_t>> FindResource(std::string_view name) {
    for (const Blob& blob : Blobs()) {
        if (EqualsIgnoringAsciiCase(blob.name, name)) return blob.bytes;
    }
    return std::nullopt;
}

}  // namespace platform
