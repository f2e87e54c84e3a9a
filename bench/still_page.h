#pragma once
// The 800 x 600 page the composing benchmarks draw on: a container filling
// the form that composes only when a benchmark asks (not live), loaded.
#include "controls/container.h"
#include "controls/form.h"

inline TiContainer* AddStillPage(TiForm& form) {
    form.SetBounds(0, 0, 800, 600);
    auto* page = new TiContainer(&form);
    page->SetLive(false);
    page->SetBounds(0, 0, 800, 600);
    page->SetParent(&form);
    page->Load(nullptr);
    return page;
}
