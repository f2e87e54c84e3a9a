// Loading and releasing the blend-routine library.
#include "pixel/blend_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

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

void InstallBlendLibrary(const std::string& directory) {
    const auto bytes = platform::FindResource("DATA2");
    if (!bytes) throw platform::Exception("Can't find DLL.");
    const std::string path = directory + (directory.empty() || directory.back() == '/' ? "" : "/") + "data2.i";
    platform::WriteFileBytes(path, *bytes);
    LoadBlendLibrary(path);
}
