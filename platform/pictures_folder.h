#pragma once
// The folder the user keeps pictures in, as the desktop's user-dirs file
// names it ("XDG_PICTURES_DIR" in ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs),
// else the home folder.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The pictures folder a user-dirs text names, with "$HOME" standing for
// home; nothing when the text names none or names it relative (the file
// allows only "$HOME/..." and absolute paths). The last assignment counts.
std::optional<std::string> PicturesDirFromUserDirs(std::string_view text, const std::string& home);

// The pictures folder when the user-dirs file names one that exists, else
// the home folder.
std::string PicturesFolder();

}  // namespace platform
