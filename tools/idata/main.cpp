// idata: packs, lists and extracts "iData" archives.
//
//   idata pack ARCHIVE DIR          every file under DIR into ARCHIVE
//   idata list ARCHIVE              "offset size name" per entry, in directory order
//   idata extract ARCHIVE NAME OUT  one entry into the file OUT
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "resources/archive_writer.h"
#include "resources/storage.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: idata pack ARCHIVE DIR\n"
                 "       idata list ARCHIVE\n"
                 "       idata extract ARCHIVE NAME OUT\n");
    return 2;
}

// Command-line paths are made absolute, so the storage takes them as they are.
std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

void OpenStorage(TiStorage& storage, const std::string& archive) {
    storage.SetFileName(Absolute(archive));
    storage.SetOpened(true);
}

int Pack(const std::string& archive, const std::string& dir) {
    const std::vector<ArchiveItem> items = CollectDirectory(dir);
    // Written beside the target and renamed, so a failed run leaves no half archive.
    const std::string temp = archive + ".part";
    {
        platform::FileStream out(temp, platform::FileStream::Mode::Create);
        WriteArchive(items, out);
    }
    if (std::rename(temp.c_str(), archive.c_str()) != 0) {
        platform::DeleteFile(temp);
        throw platform::Exception("Cannot write " + archive);
    }
    return 0;
}

int List(const std::string& archive) {
    TiStorage storage;
    OpenStorage(storage, archive);
    for (const TiStorage::Entry& e : storage.Entries())
        std::printf("%u %u %s\n", e.offset, e.size, platform::Cp1250ToUtf8(e.name).c_str());
    return 0;
}

int Extract(const std::string& archive, const std::string& name, const std::string& out_path) {
    TiStorage storage;
    OpenStorage(storage, archive);
    const std::string entry = platform::Utf8ToCp1250(name);
    if (!storage.Contains(entry)) throw platform::Exception("No entry '" + name + "' in " + archive);
    platform::FileStream out(out_path, platform::FileStream::Mode::Create);
    storage.ReadInto(entry, out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "pack" && argc == 4) return Pack(argv[2], argv[3]);
        if (command == "list" && argc == 3) return List(argv[2]);
        if (command == "extract" && argc == 5) return Extract(argv[2], argv[3], argv[4]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return Usage();
}
