#pragma once
// What a pages host gives the controls inside it: the loader their assets
// come through and the director their animations run on. Controls find the
// nearest host by walking up their parent chain.
#include <cstdint>

namespace platform {
class Control;
}
class TiContainer;
class TiLoader;
class TiDirector;

class TiHost {
public:
    virtual ~TiHost() = default;
    virtual TiLoader* HostLoader() = 0;
    virtual TiDirector* HostDirector() = 0;
    // The global mouse events of a container that is a direct child.
    virtual void GlobalMouseMove(TiContainer*, uint32_t /*shift*/, int /*x*/, int /*y*/) {}
    virtual void GlobalMouseDown(TiContainer*, int /*x*/, int /*y*/) {}
    virtual void GlobalMouseUp(TiContainer*, int /*x*/, int /*y*/) {}
};

// The nearest host above start (start itself too when include_start).
TiHost* FindHost(const platform::Control* start, bool include_start = false);
TiLoader* FindLoaderFor(const platform::Control* start, bool include_start = false);
TiDirector* FindDirectorFor(const platform::Control* start, bool include_start = false);
