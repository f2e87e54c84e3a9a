/*
 * Finds the nearest TiHost among a control's ancestors by walking Parent() and testing each with
 * dynamic_cast; the loader and director lookups go through it and give null when no host is found.
 */
#include "platform/host.h"

#include "platform/control.h"

TiHost* FindHost(const platform::Control* start, bool include_start) {
    const platform::Control* c = start ? (include_start ? start : start->Parent()) : nullptr;
    for (; c; c = c->Parent()) {
        if (auto* host = dynamic_cast<TiHost*>(const_cast<platform::Control*>(c))) return host;
    }
    return nullptr;
}

TiLoader* FindLoaderFor(const platform::Control* start, bool include_start) {
    TiHost* host = FindHost(start, include_start);
    return host ? host->HostLoader() : nullptr;
}

TiDirector* FindDirectorFor(const platform::Control* start, bool include_start) {
    TiHost* host = FindHost(start, include_start);
    return host ? host->HostDirector() : nullptr;
}
