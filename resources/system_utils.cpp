#include "resources/system_utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/application.h"
#include "platform/cpu.h"
#include "platform/exception.h"
#include "platform/data_folder.h"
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

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A web host name written without a scheme.
bool StartsWithWww(const std::string& text) { return LowerText(LeftText(text, 4)) == "www."; }

// A path of this file system for a file name of the presentation: a relative
// name is taken in the program's data folder (beside the executable, or its
// share/kalmira folder when installed), never in the folder the user started
// from.
std::string ProgramFolderPath(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path[0] != '/') path = platform::DataDirectory() + "/" + path;
    return platform::ResolvePath(path);
}

}  // namespace

bool HasUriScheme(const std::string& text) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"; one letter
    // before the colon is a drive name, not a scheme.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon < 2 || !IsAsciiLetter(text[0])) return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return !StartsWithWww(text);
}

bool IsAddress(const std::string& text) { return HasUriScheme(text) || StartsWithWww(text); }

bool ExecuteFile(const std::string& file, const std::string& parameters, const std::string& directory,
                 platform::NativeWindow*, int) {
    if (file.empty()) return false;
    // An address is the desktop's to open; it is never looked up as a file.
    if (IsAddress(file)) return OpenURL(file);
    const std::string path = ProgramFolderPath(file);
    if (IsProgramFile(path)) {
        std::vector<std::string> argv{path};
        for (std::string& arg : platform::SplitArguments(parameters)) argv.push_back(std::move(arg));
        return platform::StartProgram(argv, directory.empty() ? std::string() : ProgramFolderPath(directory));
    }
    // A document goes to the desktop's handler.
    return platform::FileExists(path) && platform::OpenWithDesktop(path);
}

bool OpenURL(const std::string& address, platform::NativeWindow*) {
    // The opener takes text without a scheme for a file name.
    const std::string target = HasUriScheme(address) ? address : "http://" + address;
    // A click on a link that opens nothing says so in the program's
    // standard error message, not only on stderr: when the opener cannot
    // start, and when it starts but finds no program for the address.
    const auto report = [target] {
        if (platform::Application* app = platform::Application::Current())
            app->ShowException(platform::Exception("No program could open the address " + target));
    };
    const auto report_later = [report](int) { platform::Application::PostToCurrent(report); };
    if (platform::OpenWithDesktop(target, report_later)) return true;
    report();
    return false;
}
