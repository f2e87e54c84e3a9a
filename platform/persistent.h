#pragma once
// TiPersistent: the base of the sub-objects a control owns (effects,
// pictures, masks, transitions). It knows its owning control, asks it to
// repaint when a setting changed, and follows the controls' load protocol.
#include "platform/component.h"

namespace platform {
class Control;
}
class TiLoader;

class TiPersistent : public platform::Persistent {
public:
    TiPersistent() = default;
    ~TiPersistent() override = default;
    TiPersistent(const TiPersistent&) = delete;
    TiPersistent& operator=(const TiPersistent&) = delete;

    // The owner is a framework control or a container.
    platform::Control* Owner() const { return owner_; }
    virtual void SetOwner(platform::Control* owner) { owner_ = owner; }
    bool Loaded() const { return loaded_; }

    // A setting changed: a container repaints all of itself, a control its area.
    virtual void Changed();
    // Descendants load their files through the loader, then call this.
    virtual void Load(TiLoader* loader);
    // Descendants free their pixels and call this.
    virtual void Unload();
    // When loaded: Unload, then Load with the loader of the pages host above
    // the owner (none when there is no host).
    virtual void Reload();

private:
    platform::Control* owner_ = nullptr;
    bool loaded_ = false;
};
