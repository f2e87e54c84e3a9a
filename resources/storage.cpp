/*
 * Opens an iData archive from a file or an embedded resource and serves name lookups and entry
 * copies from that one stream. Open resolves the name and keeps the stream. ReadDirectory then
 * checks the trailer, reads the records and builds by_name_, and any failure closes everything
 * again. Find, Contains and ReadInto depend on that order, because only ReadDirectory fills
 * by_name_. ReadInto also moves the shared stream's position.
 */
#include "resources/storage.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "resources/text_utils.h"

namespace {

constexpr char kMagic[5] = {'i', 'D', 'a', 't', 'a'};
// A directory record without its name: offset, size and name length.
constexpr int64_t kRecordHeaderSize = 12;

// Reads a little-endian number. b[3] is widened before the shift by 24 so the top byte never lands
// in a promoted int's sign bit. Returns false on a short read.
bool ReadU32(platform::Stream& s, uint32_t& value) {
    uint8_t b[4];
    if (s.Read(b, 4) != 4) return false;
    value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

}  // namespace

TiStorage::TiStorage(platform::Component* owner) : Component(owner) {}

TiStorage::~TiStorage() { Close(); }

void TiStorage::SetBaseDir(const std::string& base_dir) {
    base_dir_ = LowerText(base_dir);
    if (!base_dir_.empty() && LastChar(base_dir_) != '\\') base_dir_ += '\\';
}

void TiStorage::SetOpened(bool opened) {
    if (opened) {
        Open();
    } else {
        Close();
    }
}

void TiStorage::Close() {
    entries_.clear();
    by_name_.clear();
    stream_.reset();
}

void TiStorage::Open() {
    Close();
    if (file_name_.empty()) return;

    std::unique_ptr<platform::Stream> stream;
    // A "res:" prefix in any letter case names an embedded resource: "RES:pack" looks up "pack".
    if (LowerText(LeftText(file_name_, 4)) == "res:") {
        if (auto blob = platform::FindResource(file_name_.substr(4)))
            stream = std::make_unique<platform::ReadOnlyMemoryStream>(*blob);
    } else {
        try {
            stream = std::make_unique<platform::FileStream>(platform::ResolvePath(FullFileName(file_name_)),
                                                            platform::FileStream::Mode::Read);
        } catch (const platform::Exception&) {
            stream.reset();
        }
    }
    if (!stream) throw TiStorageException("Can't open iStorage file '" + FullFileName(file_name_) + "'");

    stream_ = std::move(stream);
    try {
        ReadDirectory();
    } catch (...) {
        // No half-open archive survives a bad directory: Close runs before the exception goes on.
        Close();
        throw;
    }
}

void TiStorage::ReadDirectory() {
    platform::Stream& s = *stream_;
    const int64_t size = s.Size();
    uint32_t directory = 0, count = 0;
    char magic[5];
    // The last nine bytes hold D and then the magic: in a 100-byte archive D is read at 91 and the
    // magic at 95..99.
    const bool trailer = size >= 9 && s.Seek(size - 9, platform::SeekOrigin::Begin) == size - 9 &&
                         ReadU32(s, directory) && s.Read(magic, 5) == 5 && std::memcmp(magic, kMagic, 5) == 0;
    const bool header = trailer && s.Seek(directory, platform::SeekOrigin::Begin) == directory && ReadU32(s, count);
    if (!header) {
        entries_.clear();
        by_name_.clear();
        throw TiStorageException("Bad iStorage file format");
    }
    // A count larger than the records the rest of the archive can hold is a
    // directory cut short; it reserves no more than can be there.
    const int64_t fit = (size - s.Position()) / kRecordHeaderSize;
    entries_.reserve(static_cast<size_t>(std::min<int64_t>(count, fit)));
    for (uint32_t i = 0; i < count; ++i) {
        Entry entry;
        uint32_t name_length = 0;
        // A record cut short ends the directory; the entries read before it are kept.
        if (!ReadU32(s, entry.offset) || !ReadU32(s, entry.size) || !ReadU32(s, name_length)) break;
        // A name longer than what is left of the archive is an incomplete
        // record, not a reason to allocate.
        if (static_cast<int64_t>(name_length) > size - s.Position()) break;
        entry.name.resize(name_length);
        if (s.Read(entry.name.data(), name_length) != name_length) break;
        entries_.push_back(std::move(entry));
    }
    // stable_sort keeps directory order among names that compare equal, so lower_bound in Find
    // reaches the first of them.
    by_name_.resize(entries_.size());
    for (uint32_t i = 0; i < by_name_.size(); ++i) by_name_[i] = i;
    std::stable_sort(by_name_.begin(), by_name_.end(), [this](uint32_t a, uint32_t b) {
        return platform::CompareTextCp1250(entries_[a].name, entries_[b].name) < 0;
    });
}

const TiStorage::Entry* TiStorage::Find(std::string_view name) const {
    const auto first =
        std::lower_bound(by_name_.begin(), by_name_.end(), name, [this](uint32_t index, std::string_view n) {
            return platform::CompareTextCp1250(entries_[index].name, n) < 0;
        });
    // lower_bound gives the first name not less than name; anything other than an equal name means
    // the name is absent.
    if (first == by_name_.end() || platform::CompareTextCp1250(entries_[*first].name, name) != 0) return nullptr;
    return &entries_[*first];
}

bool TiStorage::Contains(const std::string& name) const { return Find(name) != nullptr; }

void TiStorage::ReadInto(const std::string& name, platform::Stream& target) {
    if (!stream_) return;
    const Entry* found = Find(name);
    if (!found) return;
    const Entry& entry = *found;
    if (entry.size == 0) return;
    // A seek that cannot reach the offset copies nothing.
    if (stream_->Seek(entry.offset, platform::SeekOrigin::Begin) != entry.offset) return;
    target.CopyFrom(*stream_, entry.size);
}

std::string TiStorage::FullFileName(const std::string& name) const {
    // Network names, drive names (':' as second character) and '/'-rooted paths come back as
    // given, not lower-cased.
    if (LeftText(name, 2) == "\\\\" || CharAt(name, 2) == ':' || FirstChar(name) == '/') return name;
    std::string base = !base_dir_.empty() ? base_dir_ : platform::DataDirectory();
    // One backslash joins base and name: base "c:\data\" with "a.dat" or "\a.dat" gives
    // "c:\data\a.dat".
    if (LastChar(base) == '\\') base = TextBeforeLast(base, "\\");
    if (FirstChar(name) != '\\') base += '\\';
    return LowerText(base + name);
}
