#pragma once
// Pictures of the map and slide show controls: a file that is missing,
// named empty or cannot be decoded is simply absent, and nothing is
// reported.
#include <exception>
#include <memory>
#include <string>

#include "pixel/effect_bitmap.h"

template <class Bitmap>
std::unique_ptr<Bitmap> LoadPictureOrNothing(TiLoader* loader, const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    try {
        return LoadEffectPicture<Bitmap>(loader, fileName);
    } catch (const std::exception&) {
        return nullptr;
    }
}
