// idata: packs, lists and extracts "iData" archives.
//
//   idata pack ARCHIVE DIR          every file under DIR into ARCHIVE
//   idata list ARCHIVE              "offset size name" per entry, in directory order
//   idata extract ARCHIVE NAME OUT  one entry into the file OUT
//
// Files are written through a new temporary beside them ("<path>.part-NNNNNN",
// created exclusively, never through a link) that is renamed into place only
// when everything went well: a failure leaves the
// target as it was and removes the temporary. Packing never follows a
// symbolic link into a folder; a link to a regular file is packed as that
// file, every other link is left out with a message. Names are printed with
// control characters as \xNN, so no name can drive the terminal.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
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

// Control characters (in UTF-8 and code page 1250 alike the bytes below 32
// and 127) as \xNN.
std::string EscapeControls(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        out += escaped;
    }
    return out;
}

// Writes path through its temporary; see the top of the file.
template <class WriteContent>
void ReplaceFile(const std::string& path, WriteContent write_content) {
    std::random_device random;
    std::string temp;
    std::unique_ptr<platform::FileStream> out;
    for (int attempt = 0; !out; ++attempt) {
        temp = path + ".part-" + std::to_string(random() % 1000000);
        try {
            out = std::make_unique<platform::FileStream>(temp, platform::FileStream::Mode::CreateNew);
        } catch (const platform::Exception&) {
            // Another name only when this one is taken.
            struct stat st {};
            if (attempt == 100 || ::lstat(temp.c_str(), &st) != 0) throw;
        }
    }
    try {
        write_content(*out);
        out.reset();
        if (std::rename(temp.c_str(), path.c_str()) != 0)
            throw platform::Exception("Cannot write " + path + ". " + std::strerror(errno));
    } catch (...) {
        platform::DeleteFile(temp);
        throw;
    }
}

int Pack(const std::string& archive, const std::string& dir) {
    std::vector<std::string> skipped;
    const std::vector<ArchiveItem> items = CollectDirectory(dir, skipped);
    for (const std::string& path : skipped)
        std::fprintf(stderr, "idata: left out %s (not a regular file, a folder or a link to a regular file)\n",
                     EscapeControls(path).c_str());
    ReplaceFile(archive, [&](platform::Stream& out) { WriteArchive(items, out); });
    return 0;
}

int List(const std::string& archive) {
    TiStorage storage;
    OpenStorage(storage, archive);
    for (const TiStorage::Entry& e : storage.Entries())
        std::printf("%u %u %s\n", e.offset, e.size, EscapeControls(platform::Cp1250ToUtf8(e.name)).c_str());
    return 0;
}

int Extract(const std::string& archive, const std::string& name, const std::string& out_path) {
    TiStorage storage;
    OpenStorage(storage, archive);
    const std::string entry = platform::Utf8ToCp1250(name);
    if (!storage.Contains(entry)) throw platform::Exception("No entry '" + name + "' in " + archive);
    ReplaceFile(out_path, [&](platform::Stream& out) { storage.ReadInto(entry, out); });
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
