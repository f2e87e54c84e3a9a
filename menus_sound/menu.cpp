#include "menus_sound/menu.h"

TiMenuItem::TiMenuItem(platform::Component* owner) : platform::Component(owner) {}

TiMenuItem::~TiMenuItem() = default;

void TiMenuItem::RequestEject() {}

void TiMenuItem::RequestHide() {}
