#pragma once
// The transitions of every style, made from a page's transition settings.
// Installed as the pages' transition maker; tsRandom draws a style.
#include "controls/transition.h"

void InstallTransitionStyles();
