// Loading and releasing the blend-routine library.
#include "pixel/blend_library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/exception.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "resources/system_utils.h"

namespace {

TiBlendEntries entries;

bool SwitchedOff() {
    const char* value = std::getenv("KALMIRA_BLENDLIB");
    return value && std::strcmp(value, "off") == 0;
}

template <class Proc>
void Resolve(Proc& entry, const char* name) {
    void* address = dlsym(entries.Handle, name);
    if (!address) throw platform::Exception(std::string("Can't find ") + name + ".");
    entry = reinterpret_cast<Proc>(address);
}

}  // namespace

const TiBlendEntries& BlendEntries() { return entries; }

void LoadBlendLibrary(const std::string& path) { LoadBlendLibrary(path, HasMMX); }

void LoadBlendLibrary(const std::string& path, bool hasMmx) {
    ReleaseBlendLibrary();
    if (SwitchedOff()) throw platform::Exception("Can't find DLL.");
    entries.Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!entries.Handle) throw platform::Exception("Can't find DLL.");
    Resolve(entries.AlphaSimple, "AlphaSimple");
    if (!hasMmx) return;
    Resolve(entries.AlphaSimpleMMX, "AlphaSimpleMMX");
    Resolve(entries.WatermarkMMX, "WatermarkMMX");
    Resolve(entries.AlphaMMX, "AlphaMMX");
    Resolve(entries.AlphaPlusMMX, "AlphaPlusMMX");
    Resolve(entries.AlphaMinusMMX, "AlphaMinusMMX");
    Resolve(entries.InvertMMX, "InvertMMX");
    Resolve(entries.AdditionPlusMMX, "AdditionPlusMMX");
    Resolve(entries.AdditionMinusMMX, "AdditionMinusMMX");
    Resolve(entries.AdditionRGBMMX, "AdditionRGBMMX");
}

void ReleaseBlendLibrary() {
    if (entries.Handle) dlclose(entries.Handle);
    entries = TiBlendEntries{};
}

namespace {

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// Loads the bytes from a memory file sealed against every change, so that
// nobody can swap the library between writing and loading, and nothing is
// left on disk. False when the system offers no sealed memory files.
bool LoadSealed(std::span<const uint8_t> bytes) {
    const int fd = memfd_create("data2.i", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return false;
    const bool sealed = WriteAll(fd, bytes) &&
                        fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0;
    // dlopen reaches the memory file by its name under /proc.
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (!sealed || access(path.c_str(), R_OK) != 0) {
        close(fd);
        return false;
    }
    try {
        LoadBlendLibrary(path);
    } catch (...) {
        close(fd);  // the mapping, when there is one, keeps the file alive
        throw;
    }
    close(fd);
    return true;
}

// Writes the bytes to a new file in directory (never through a link or over
// a file that exists), loads it and removes it at once.
void LoadThroughFolder(std::span<const uint8_t> bytes, const std::string& directory) {
    const std::string path = directory + (directory.empty() || directory.back() == '/' ? "" : "/") + "data2.i";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0500);
    if (fd < 0) throw platform::Exception("Can't find DLL.");
    const bool written = WriteAll(fd, bytes);
    close(fd);
    try {
        if (!written) throw platform::Exception("Can't find DLL.");
        LoadBlendLibrary(path);
    } catch (...) {
        unlink(path.c_str());
        throw;
    }
    unlink(path.c_str());
}

}  // namespace

void InstallBlendLibrary(const std::string& directory) {
    const auto bytes = platform::FindResource("DATA2");
    if (!bytes) throw platform::Exception("Can't find DLL.");
    if (!LoadSealed(*bytes)) LoadThroughFolder(*bytes, directory);
}
