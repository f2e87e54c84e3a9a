#pragma once
// TiLoader: turns an asset name such as "i\layout\ekran\header_k.png" into a
// readable stream. "~" in a name stands for the language. Up to four
// storages are asked (when several hold a name, the last one in order
// supplies it); then the disk under the base directory. With Cache set,
// every stream opened is kept and handed out again.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/stream.h"
#include "resources/strings.h"

class TiStorage;

class TiLoader : public platform::Persistent {
public:
    TiLoader();
    ~TiLoader() override;

    const std::string& BaseDir() const { return base_dir_; }
    void SetBaseDir(const std::string& base_dir) { base_dir_ = base_dir; }
    bool Cache() const { return cache_; }
    void SetCache(bool cache) { cache_ = cache; }
    const std::string& Language() const { return language_; }
    void SetLanguage(const std::string& language) { language_ = language; }

    // The storages in lookup order: Storage, Storage1, Storage2, Storage3.
    TiStorage* Storage(int index = 0) const { return storages_.at(static_cast<size_t>(index)); }
    void SetStorage(int index, TiStorage* storage) { storages_.at(static_cast<size_t>(index)) = storage; }

    std::string ExpandLanguage(const std::string& name) const;
    std::string FileNameFor(const std::string& name) const;
    bool Exists(const std::string& name) const;

    // A stream at position 0 with the asset's bytes, or nullptr when the
    // asset is nowhere (with Cache set, a missing file raises instead). Give
    // it back with ReleaseStream.
    platform::Stream* OpenStream(const std::string& name);
    void ReleaseStream(platform::Stream* stream);

    // OpenStream with the hand-back done by the destructor.
    class Lease {
    public:
        Lease(TiLoader& loader, platform::Stream* stream) : loader_(&loader), stream_(stream) {}
        ~Lease() { if (stream_) loader_->ReleaseStream(stream_); }
        Lease(Lease&& other) noexcept : loader_(other.loader_), stream_(other.stream_) { other.stream_ = nullptr; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        platform::Stream* get() const { return stream_; }
        platform::Stream* operator->() const { return stream_; }
        explicit operator bool() const { return stream_ != nullptr; }

    private:
        TiLoader* loader_;
        platform::Stream* stream_;
    };
    Lease Open(const std::string& name) { return Lease(*this, OpenStream(name)); }

private:
    std::string PathFor(const std::string& expanded) const;
    TiStorage* LastHolder(const std::string& expanded) const;
    std::unique_ptr<platform::Stream> OpenUncached(const std::string& expanded, bool missing_file_raises);

    std::string base_dir_;
    bool cache_ = false;
    std::string language_ = "pl";
    std::array<TiStorage*, 4> storages_{};
    TiStrings cache_names_;
    std::vector<std::unique_ptr<platform::MemoryStream>> cache_streams_;
};
