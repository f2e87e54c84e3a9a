/*
 * Maps asset names to streams. Each "~" is replaced with the language, then the storages are
 * asked, and PathFor builds a disk path as the last resort. OpenStream hands out either a new
 * stream the caller owns or, with the cache on, a MemoryStream the loader keeps. ReleaseStream
 * tells these apart, so every stream must go back through it.
 */
#include "resources/loader.h"

#include <sys/stat.h>

#include "platform/data_folder.h"
#include "platform/files.h"
#include "resources/storage.h"
#include "resources/text_utils.h"

TiLoader::TiLoader() = default;
TiLoader::~TiLoader() = default;

std::string TiLoader::ExpandLanguage(const std::string& name) const {
    std::string result;
    result.reserve(name.size());
    for (char c : name) {
        if (c == '~') {
            result += language_;
        } else {
            result += c;
        }
    }
    return result;
}

std::string TiLoader::PathFor(const std::string& expanded) const {
    // A name passing any of these absolute-path tests comes back unchanged, without going through
    // LowerText.
    if (LeftText(expanded, 2) == "\\\\" || CharAt(expanded, 2) == ':' || FirstChar(expanded) == '/') return expanded;
    std::string base = !base_dir_.empty() ? base_dir_ : platform::DataDirectory();
    if (LastChar(base) == '\\') base.pop_back();
    // Exactly one backslash joins base and name: base "data\" and "\I\X.png" give "data" followed
    // by the name after LowerText.
    if (FirstChar(expanded) != '\\') base += '\\';
    return base + LowerText(expanded);
}

std::string TiLoader::FileNameFor(const std::string& name) const { return PathFor(ExpandLanguage(name)); }

TiStorage* TiLoader::LastHolder(const std::string& expanded) const {
    TiStorage* holder = nullptr;
    for (TiStorage* storage : storages_) {
        // There is no early exit, so a later storage holding the name replaces an earlier one.
        if (storage && storage->Contains(expanded)) holder = storage;
    }
    return holder;
}

bool TiLoader::Exists(const std::string& name) const {
    const std::string expanded = ExpandLanguage(name);
    for (TiStorage* storage : storages_) {
        if (storage && storage->Contains(expanded)) return true;
    }
    return platform::FileExists(PathFor(expanded));
}

std::unique_ptr<platform::Stream> TiLoader::OpenUncached(const std::string& expanded, bool missing_file_raises) {
    if (TiStorage* holder = LastHolder(expanded)) {
        auto stream = std::make_unique<platform::MemoryStream>();
        holder->ReadInto(expanded, *stream);
        stream->SetPosition(0);
        return stream;
    }
    const std::string path = platform::ResolvePath(PathFor(expanded));
    if (missing_file_raises) {
        auto stream = std::make_unique<platform::MemoryStream>();
        stream->LoadFromFile(path);  // raises FileOpenError when missing
        return stream;
    }
    // The path is resolved already: a plain look suffices (FileExists would
    // walk the folders again, listing one for every asset that is missing).
    struct stat st {};
    // A missing path, or anything but a regular file, yields nullptr. A regular file is read from
    // disk through a FileStream rather than loaded whole.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    return std::make_unique<platform::FileStream>(path, platform::FileStream::Mode::Read);
}

platform::Stream* TiLoader::OpenStream(const std::string& name) {
    const std::string expanded = ExpandLanguage(name);
    if (!cache_) return OpenUncached(expanded, false).release();

    const int index = cache_names_.IndexOf(expanded);
    if (index >= 0) {
        platform::MemoryStream* cached = cache_streams_[static_cast<size_t>(index)].get();
        // Every caller gets the same cached object, so rewinding here also resets it for any
        // earlier holder.
        cached->SetPosition(0);
        return cached;
    }
    // Only a stream that was filled joins the cache: a missing file raises
    // now and again on the next attempt, never turns into an empty asset.
    std::unique_ptr<platform::Stream> opened = OpenUncached(expanded, true);
    // The cast holds because, with missing_file_raises set, both branches of OpenUncached return a
    // MemoryStream.
    std::unique_ptr<platform::MemoryStream> stream(static_cast<platform::MemoryStream*>(opened.release()));
    cache_names_.Add(expanded);
    cache_streams_.push_back(std::move(stream));
    return cache_streams_.back().get();
}

void TiLoader::ReleaseStream(platform::Stream* stream) {
    if (!stream) return;
    for (const auto& cached : cache_streams_) {
        // Cached streams stay owned by the loader, and only the others are deleted.
        if (cached.get() == stream) return;
    }
    delete stream;
}
