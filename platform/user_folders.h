#pragma once
// The user's base folders, as the desktop's base-directory rules name them.
#include <string>

namespace platform {

// The user's home folder: $HOME when absolute, else the password
// database's entry; empty when neither gives one.
std::string HomeFolder();

// ${XDG_CONFIG_HOME} when absolute (relative values are to be ignored),
// else <home>/.config; empty when there is no home folder.
std::string ConfigFolder();

}  // namespace platform
