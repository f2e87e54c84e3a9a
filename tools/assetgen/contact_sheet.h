#pragma once
// A contact sheet of the assets: every picture of the archives on one PNG,
// each with its name and size, and the front view recoloured with every
// ready-made composition by the program's own DrawChrome.
#include <string>

namespace assetgen {

// dir: a folder holding DATA1.idata and DATA3.idata (the build's assets
// folder), or a folder tree of pictures.
void WriteContactSheet(const std::string& outPng, const std::string& dir);

}  // namespace assetgen
