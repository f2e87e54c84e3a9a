#include "resources/system_utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/cpu.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/string_list.h"
#include "resources/text_utils.h"

const bool HasMMX = platform::CpuHasMmx();

std::string TempDirectory() { return platform::TempPath(); }

namespace {

bool IsProgramFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool ExecuteFile(const std::string& file, const std::string& parameters, const std::string& directory,
                 platform::NativeWindow*, int) {
    if (file.empty()) return false;
    const std::string path = platform::ResolvePath(file);
    if (IsProgramFile(path)) {
        std::vector<std::string> argv{path};
        for (std::string& arg : platform::SplitArguments(parameters)) argv.push_back(std::move(arg));
        return platform::StartProgram(argv, directory.empty() ? std::string() : platform::ResolvePath(directory));
    }
    // Documents and addresses go to the desktop's handler as they are.
    return platform::OpenWithDesktop(platform::FileExists(file) ? path : file);
}

bool OpenURL(const std::string& address, platform::NativeWindow* window) {
    const std::string head = LeftText(address, 7);
    const std::string target = head == "http://" || head == "mailto:" ? address : "http://" + address;
    return ExecuteFile(target, {}, {}, window, swNormal);
}
