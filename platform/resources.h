#pragma once
// Embedded resources: named byte blobs linked into the executable (see
// cmake/embed.cmake). They are read in place, never copied.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// Called by the generated registration code before main(). The bytes must
// live for as long as they are registered. Registering a name again
// replaces the earlier bytes.
void RegisterResource(const char* name, const uint8_t* data, size_t size);

// The resource of that name (ASCII letters compared without case), if any.
std::optional<std::span<const uint8_t>> FindResource(std::string_view name);

}  // namespace platform
