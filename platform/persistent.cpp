/*
 * Keeps the loaded flag and passes changes to the owner; Reload acts only when already loaded.
 */
#include "platform/persistent.h"

#include "platform/control.h"
#include "platform/host.h"

void TiPersistent::Changed() {
    if (owner_) owner_->SubObjectChanged();
}

void TiPersistent::Load(TiLoader*) { loaded_ = true; }

void TiPersistent::Unload() { loaded_ = false; }

void TiPersistent::Reload() {
    if (!loaded_) return;
    Unload();
    Load(FindLoaderFor(owner_));
}
