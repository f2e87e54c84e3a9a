#include "app/picture_saver.h"

PictureSaver::PictureSaver(platform::Component& scene) : scene_(scene) {}

bool PictureSaver::KeyDown(int, platform::ShiftState) {
    (void)scene_;
    return false;
}
