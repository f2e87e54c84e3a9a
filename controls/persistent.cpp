/*
 * Published objects repaint their owner when changed and keep track of whether they are loaded.
 */
#include "controls/persistent.h"

#include "controls/container.h"
#include "controls/host.h"

void TiPersistent::Changed() {
    if (!owner_) return;
    if (auto* container = dynamic_cast<TiContainer*>(owner_)) {
        container->InvalidateAll();
    } else {
        owner_->Invalidate();
    }
}

void TiPersistent::Load(TiLoader*) { loaded_ = true; }

void TiPersistent::Unload() { loaded_ = false; }

void TiPersistent::Reload() {
    // Only a loaded object reloads; the loader is looked up again from its owner.
    if (!loaded_) return;
    Unload();
    Load(FindLoaderFor(owner_));
}
