// kalmira-shot: runs the presentation on the headless back end, plays a
// script of pointer actions and waits, and writes the window's picture as
// PNG.
//
//   kalmira-shot [--script FILE] [--wait TICKS] OUTPUT.png
//
// Script lines: "move X Y", "press [right]", "release [right]", "click X Y",
// "wait TICKS" (director ticks of 25 ms); "#" starts a comment. Without a
// script the presentation runs for --wait ticks (default 60), long enough
// for its groups to slide in. The user's settings are not touched: the run
// keeps its settings in a private directory.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless_session.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "tools/assetgen/image_encode.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: kalmira-shot [--script FILE] [--wait TICKS] OUTPUT.png\n");
    return 2;
}

void RunLine(HeadlessSession& session, const std::string& line, int number) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::string command;
    if (!(in >> command)) return;
    int a = 0, b = 0;
    std::string word;
    if (command == "move" && in >> a >> b) return session.MoveTo(a, b);
    if (command == "click" && in >> a >> b) return session.Click(a, b);
    if (command == "wait" && in >> a) return session.Ticks(a);
    if (command == "press") return session.Press(in >> word && word == "right" ? 1 : 0);
    if (command == "release") return session.Release(in >> word && word == "right" ? 1 : 0);
    throw std::runtime_error("script line " + std::to_string(number) + ": cannot read \"" + line + "\"");
}

}  // namespace

int main(int argc, char** argv) {
    std::string script, output;
    int wait = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--script" && i + 1 < argc)
            script = argv[++i];
        else if (arg == "--wait" && i + 1 < argc)
            wait = std::atoi(argv[++i]);
        else if (!arg.empty() && arg[0] != '-' && output.empty())
            output = arg;
        else
            return Usage();
    }
    if (output.empty()) return Usage();
    try {
        std::string settings = platform::TempPath() + "kalmira-shot-XXXXXX";
        if (!mkdtemp(settings.data())) throw std::runtime_error("cannot make a temporary directory");
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
        auto* backend = new platform::HeadlessBackend;
        platform::Application app{std::unique_ptr<platform::Backend>(backend)};
        app.SetTitle("Kalmira");
        {
            HeadlessSession session(*backend);
            if (script.empty()) {
                session.Ticks(wait);
            } else {
                std::ifstream in(script);
                if (!in) throw std::runtime_error("cannot open " + script);
                std::string line;
                for (int number = 1; std::getline(in, line); ++number) RunLine(session, line, number);
            }
            const std::vector<uint8_t> bgr = session.Snapshot();
            assetgen::Raster picture(session.Width(), session.Height(), 3);
            for (size_t i = 0; i + 2 < bgr.size(); i += 3) {
                picture.pixels[i] = bgr[i + 2];
                picture.pixels[i + 1] = bgr[i + 1];
                picture.pixels[i + 2] = bgr[i];
            }
            assetgen::WritePicture(output, picture);
        }
        platform::RemoveDirectoryTree(settings);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kalmira-shot: %s\n", error.what());
        return 1;
    }
}
