#pragma once
// The folder of the data files the program reads from disk beside itself.
// Installed, the program lives in <prefix>/bin and its data in
// <prefix>/share/kalmira; run from the build tree, the data sits in the
// executable's own folder.
#include <string>
#include <string_view>

namespace platform {

// For the executable at exe_path: "<exe dir>/../share/kalmira/" (written
// without the "..") when that folder exists, else "<exe dir>/". Always ends
// with "/".
std::string DataFolderFor(std::string_view exe_path);

// The data folder of the running program (worked out once).
std::string DataFolder();
// The same without the trailing "/": the base folder that relative file
// names of the presentation are taken in.
std::string DataDirectory();

}  // namespace platform
