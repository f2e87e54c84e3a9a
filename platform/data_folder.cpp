/*
 * Works out, once per run, the folder the data files are read from, starting from the executable's
 * own path.
 */
#include "platform/data_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace platform {

std::string DataFolderFor(std::string_view exe_path) {
    namespace fs = std::filesystem;
    fs::path exe_dir = fs::path(exe_path).parent_path();
    // A bare file name has no parent, so the current folder stands in.
    if (exe_dir.empty()) exe_dir = ".";
    const fs::path installed = (exe_dir / ".." / "share" / "kalmira").lexically_normal();
    // With the error_code overload, a missing or unreadable path counts as no folder instead of
    // throwing.
    std::error_code error;
    std::string folder = fs::is_directory(installed, error) ? installed.string() : exe_dir.string();
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string DataFolder() {
    static const std::string folder = DataFolderFor(ExeFileName());
    return folder;
}

std::string DataDirectory() {
    std::string folder = DataFolder();
    // A lone "/" is kept as it is.
    if (folder.size() > 1) folder.pop_back();
    return folder;
}

}  // namespace platform
