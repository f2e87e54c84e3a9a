#pragma once
// Access to the assets this build made (or took from another build): the
// folder, its archives and the checked-in list of what the scene names.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/stream.h"
#include "resources/storage.h"

namespace built_assets {

// Empty when the build has no assets (see tools/assetgen/assets.cmake).
inline std::string Folder() { return KALMIRA_ASSET_FOLDER; }

#define SKIP_WITHOUT_ASSETS() \
    if (built_assets::Folder().empty()) GTEST_SKIP() << "this build carries no assets"

struct Expected {
    std::string archive;  // DATA1 or DATA3
    std::string depth;    // "24", "8" or "-"
    int width = 0, height = 0;
    std::string name;
};

inline std::vector<Expected> ExpectedAssets() {
    std::ifstream in(ASSET_LIST_FILE);
    std::vector<Expected> list;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Expected e;
        fields >> e.archive >> e.depth >> e.width >> e.height >> e.name;
        list.push_back(e);
    }
    return list;
}

class Archive {
public:
    explicit Archive(const std::string& name) {
        storage_.SetFileName(Folder() + "/" + name + ".idata");
        storage_.SetOpened(true);
    }
    bool Contains(const std::string& entry) const { return storage_.Contains(entry); }
    std::vector<uint8_t> Bytes(const std::string& entry) {
        platform::MemoryStream stream;
        storage_.ReadInto(entry, stream);
        return stream.Bytes();
    }
    platform::MemoryStream Stream(const std::string& entry) { return platform::MemoryStream(Bytes(entry)); }

private:
    TiStorage storage_;
};

}  // namespace built_assets
