#include "effects/chrome.h"

#include <algorithm>
#include <iterator>

#include "controls/director.h"
#include "effects/chrome_hover.h"
#include "pixel/bitmap.h"
#include "pixel/image_decode.h"
#include "platform/files.h"
#include "platform/report_error.h"
#include "platform/stream.h"
#include "resources/loader.h"
#include "resources/text_utils.h"

namespace {

// A neighbourhood sum (centre weighted 8, 0..4080) must pass this for a
// point to belong to a channel: stray mask pixels around an element's edge
// do not pick it.
constexpr int32_t kChannelThreshold = 64;

// The pieces of a per-channel name between commas; an empty piece (and an
// empty name) is a channel without a file.
std::vector<std::string> SplitAtCommas(const std::string& name) {
    std::vector<std::string> pieces(1);
    for (char c : name) {
        if (c == ',')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

std::string LineOf(const TiStrings& list, int32_t index) {
    return index >= 0 && index < list.Count() ? list[index] : std::string();
}

// The whole file into memory; nullopt when it is named empty or the loader
// has no such asset (a file that cannot be opened raises). The stream goes
// back to the loader (or the file is closed) however reading ends.
std::optional<std::vector<uint8_t>> ReadWhole(TiLoader* loader, const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (loader) {
        TiLoader::Lease stream = loader->Open(name);
        if (!stream) return std::nullopt;
        return stream->ReadAll();
    }
    return platform::FileStream(platform::ResolvePath(name), platform::FileStream::Mode::Read).ReadAll();
}

// Decodes held file bytes; an empty file leaves the bitmap empty, as an
// empty stream does.
void DecodeBytes(TiBitmapAbstract& target, const std::vector<uint8_t>& bytes, const std::string& name) {
    if (!bytes.empty()) target.LoadFromBytes(bytes, name, kMaxPictureSide);
}

void CopyLines(const TiStrings& from, TiStrings& to) {
    to.Clear();
    for (const std::string& line : from.Items()) to.Add(line);
}

// Thrown inside ReadFrames when a file is missing: the frames are dropped.
struct MissingFile : platform::Exception {
    explicit MissingFile(const std::string& name)
        : platform::Exception(name.empty() ? "a frame names no file" : "cannot find '" + name + "'") {}
};

}  // namespace

bool TiChromeRule::Tick() { return chrome_.AnimateStep(); }

bool TiChromeRule::RefersTo(const platform::Persistent* object) const { return object == &chrome_; }

TiChrome::TiChrome(platform::Component* owner) : TiEffectControl(owner) {}

TiChrome::~TiChrome() { rule_.Remove(); }

void TiChrome::SetBitmapFileName(const std::string& value) {
    if (value == bitmap_file_name_) return;
    bitmap_file_name_ = value;
    Reload();
}

void TiChrome::SetBitmapFileList(const TiStrings& lines) {
    if (lines.Items() == bitmap_file_list_.Items()) return;
    CopyLines(lines, bitmap_file_list_);
    Reload();
}

void TiChrome::SetChannelFileName(const std::string& value) {
    if (value == channel_file_name_) return;
    channel_file_name_ = value;
    Reload();
}

void TiChrome::SetChannelFileList(const TiStrings& lines) {
    if (lines.Items() == channel_file_list_.Items()) return;
    CopyLines(lines, channel_file_list_);
    Reload();
}

void TiChrome::SetFrame(int32_t value) {
    if (value == frame_ || value <= 0 || value > frame_count_) return;
    frame_ = value;
    // A frame asked for is decoded at once, so that its errors reach the caller.
    try {
        DecodeFrame();
    } catch (...) {
        Invalidate();  // the old frame's picture is gone from the screen too
        throw;
    }
    Invalidate();
}

void TiChrome::EnsureChannels(int32_t count) {
    const size_t n = static_cast<size_t>(std::max(count, 0));
    if (colors_.size() >= n) return;
    colors_.resize(n, clWhite);
    display_colors_.resize(n, clWhite);
    highlights_.resize(n, 0.0);
    hover_states_.resize(n, 0);
}

void TiChrome::SetChannelColor(int32_t channel, TColor color) {
    if (channel < 0) return;
    EnsureChannels(channel + 1);
    colors_[static_cast<size_t>(channel)] = color;
    colors_set_ = true;
}

void TiChrome::SetHighlight(int32_t channel, double amount) {
    if (channel < 0) return;
    EnsureChannels(channel + 1);
    highlights_[static_cast<size_t>(channel)] = amount;
    colors_set_ = true;
}

// --- Frames ---

bool TiChrome::PerChannelMode() const {
    if (!channel_file_name_.empty()) return channel_file_name_.find(',') != std::string::npos;
    return channel_file_list_.Count() > 0 && channel_file_list_[0].find(',') != std::string::npos;
}

std::string TiChrome::FrameNumberText(int32_t frame) const {
    const size_t digits = std::to_string(frame_count_).size();
    std::string text = std::to_string(frame);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

std::string TiChrome::PictureName(int32_t frame) const {
    if (bitmap_file_name_.empty()) return LineOf(bitmap_file_list_, frame - 1);
    return ReplaceText(bitmap_file_name_, "#", FrameNumberText(frame));
}

std::string TiChrome::ChannelName(int32_t frame) const {
    if (channel_file_name_.empty()) return LineOf(channel_file_list_, frame - 1);
    return ReplaceText(channel_file_name_, "#", FrameNumberText(frame));
}

void TiChrome::FreeFrames() {
    frame_bytes_.clear();
    channel_bytes_.clear();
    channel_byte_lists_.clear();
}

void TiChrome::ReadFrames(TiLoader* loader) {
    const size_t count = static_cast<size_t>(std::max(frame_count_, 0));
    frame_bytes_.assign(count, Bytes());
    if (per_channel_)
        channel_byte_lists_.assign(count, {});
    else
        channel_bytes_.assign(count, Bytes());
    const auto read = [&](const std::string& name) {
        std::optional<Bytes> bytes = ReadWhole(loader, name);
        if (!bytes) throw MissingFile(name);
        return std::move(*bytes);
    };
    for (int32_t n = 1; n <= frame_count_; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        frame_bytes_[i] = read(PictureName(n));
        const std::string channels = ChannelName(n);
        if (per_channel_) {
            for (const std::string& piece : SplitAtCommas(channels)) {
                if (piece.empty())
                    channel_byte_lists_[i].emplace_back(std::nullopt);
                else
                    channel_byte_lists_[i].emplace_back(read(piece));
            }
        } else {
            channel_bytes_[i] = read(channels);
        }
    }
}

void TiChrome::Load(TiLoader* loader) {
    if (Loaded()) return;
    FreeFrames();
    per_channel_ = PerChannelMode();
    // A missing file, or any failure while reading, leaves the chrome empty.
    try {
        ReadFrames(loader);
    } catch (...) {
        platform::ReportSwallowed("the frames of chrome '" + Name() + "' are left out");
        FreeFrames();
    }
    // Reading is all: the frame is decoded when first needed.
    DropDecodedFrame();
    decode_pending_ = true;
    TiEffectControl::Load(loader);
}

void TiChrome::Unload() {
    if (!MayUnload()) return;
    FreeFrames();
    DropDecodedFrame();
    decode_pending_ = false;
    TiEffectControl::Unload();
}

// A failed decode is not tried again: the chrome shows nothing until the
// frame changes or the chrome is loaded again.
void TiChrome::DecodeFrame() {
    decode_pending_ = false;
    DropDecodedFrame();
    const size_t index = static_cast<size_t>(frame_ - 1);
    if (frame_ < 1 || frame_bytes_.size() <= index) return;
    auto picture = std::make_unique<TiBitmap24>();
    DecodeBytes(*picture, frame_bytes_[index], PictureName(frame_));
    // An empty picture file gives no picture: the channel strips of a
    // picture without height could not be told apart.
    if (picture->IsEmpty()) return;
    picture_ = std::move(picture);
    DecodeChannelMasks();
}

void TiChrome::DecodeChannelMasks() {
    const size_t index = static_cast<size_t>(frame_ - 1);
    const int32_t w = picture_->Width(), h = picture_->Height();
    auto masks = std::make_unique<TiBitmap8>();
    if (!per_channel_) {
        if (channel_bytes_.size() <= index) return;
        DecodeBytes(*masks, channel_bytes_[index], ChannelName(frame_));
        EnsureChannels(masks->Height() / h);
    } else {
        if (channel_byte_lists_.size() <= index) return;
        const auto& files = channel_byte_lists_[index];
        const int32_t k = static_cast<int32_t>(files.size());
        const std::vector<std::string> pieces = SplitAtCommas(ChannelName(frame_));
        masks->SetSize(w, k * h);
        masks->FillValue(0);
        EnsureChannels(k);
        for (int32_t j = 0; j < k; ++j) {
            if (!files[static_cast<size_t>(j)]) continue;
            TiBitmap8 one;
            const size_t piece = static_cast<size_t>(j);
            DecodeBytes(one, *files[piece], piece < pieces.size() ? pieces[piece] : std::string());
            one.CopyRect(MakeRect(0, 0, w, h), 0, j * h, *masks);
        }
    }
    channel_masks_ = std::move(masks);
}

void TiChrome::DropDecodedFrame() {
    picture_.reset();
    channel_masks_.reset();
    channel_bounds_.clear();
}

void TiChrome::DecodeIfPending() const {
    if (decode_pending_) const_cast<TiChrome*>(this)->DecodeFrame();
}

const TiBitmap24* TiChrome::Picture() const {
    DecodeIfPending();
    return picture_.get();
}

const TiBitmap8* TiChrome::ChannelMasks() const {
    DecodeIfPending();
    return channel_masks_.get();
}

int32_t TiChrome::ChannelCount() const {
    DecodeIfPending();
    return static_cast<int32_t>(colors_.size());
}

// One pass over the masks: per row of each strip, the first and the last
// pixel that is not 0.
void TiChrome::FindChannelBounds() const {
    const TiBitmap24* picture = Picture();
    const TiBitmap8* masks = ChannelMasks();
    if (!picture || !masks || masks->IsEmpty()) return;
    const int32_t w = std::min(picture->Width(), masks->Width()), h = picture->Height();
    const int32_t n = masks->Height() / h;
    channel_bounds_.assign(static_cast<size_t>(n), TiRect{});
    for (int32_t d = 0; d < n; ++d) {
        int32_t left = w, right = -1, top = h, bottom = -1;
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* row = masks->PixelAddress(0, d * h + y);
            const uint8_t* end = row + w;
            const uint8_t* first = std::find_if(row, end, [](uint8_t v) { return v != 0; });
            if (first == end) continue;
            const uint8_t* last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                                               [](uint8_t v) { return v != 0; })
                                      .base() - 1;
            left = std::min(left, static_cast<int32_t>(first - row));
            right = std::max(right, static_cast<int32_t>(last - row));
            top = std::min(top, y);
            bottom = y;
        }
        if (right >= 0) channel_bounds_[static_cast<size_t>(d)] = MakeRect(left, top, right - left + 1, bottom - top + 1);
    }
}

TiRect TiChrome::ChannelBounds(int32_t channel) const {
    if (channel_bounds_.empty()) FindChannelBounds();
    if (channel < 0 || static_cast<size_t>(channel) >= channel_bounds_.size()) return {};
    return channel_bounds_[static_cast<size_t>(channel)];
}

// --- Painting ---

void TiChrome::UpdateDisplayColors() {
    if (!colors_set_) return;
    for (size_t i = 0; i < colors_.size(); ++i) display_colors_[i] = ChromeDisplayColor(colors_[i], highlights_[i]);
}

void TiChrome::Paint(TiBitmap24& target) {
    DecodeIfPending();
    UpdateDisplayColors();
    if (picture_ && channel_masks_) target.DrawChrome(*picture_, *channel_masks_, Left(), Top(), display_colors_);
}

// --- Channels under the pointer ---

int32_t TiChrome::ChannelAt(int32_t x, int32_t y) const {
    DecodeIfPending();
    if (!picture_ || !channel_masks_ || picture_->IsEmpty() || channel_masks_->IsEmpty()) return -1;
    const int32_t h = picture_->Height();
    if (x < 0 || y < 0 || x >= picture_->Width() || y >= h) return -1;
    const int32_t n = channel_masks_->Height() / h;
    int32_t best = 0, result = -1;
    for (int32_t d = 0; d < n; ++d) {
        const int32_t v = channel_masks_->SumNeighbourhood(x, y + d * h);
        if (v > best && v > kChannelThreshold) {
            best = v;
            result = d;
        }
    }
    return result;
}

bool TiChrome::HitTest(int x, int y) {
    if (!TiEffectControl::HitTest(x, y)) return false;
    // Where no channel is, the pointer passes to what lies beneath.
    return !select_enabled_ || ChannelAt(x, y) >= 0;
}

void TiChrome::LeftButtonDown(const platform::MouseMessage& m) {
    TiEffectControl::LeftButtonDown(m);
    if (!select_enabled_) return;
    const int32_t channel = ChannelAt(m.x, m.y);
    if (channel < 0) return;
    select_channel_ = channel;
    if (OnSelectChannel) OnSelectChannel(this);
}

// --- Hover pulse ---

bool TiChrome::Pulsing() const {
    return std::any_of(hover_states_.begin(), hover_states_.end(), [](int32_t s) { return s != 0; });
}

void TiChrome::InvalidateChannel(int32_t channel) {
    // A frame waiting for its decode has no channel bounds yet; finding them
    // would decode it. What an earlier load painted is repainted whole (a
    // chrome not on screen, as in a closed group, marks nothing).
    if (decode_pending_) {
        Invalidate();
        return;
    }
    const TiRect bounds = ChannelBounds(channel);
    if (!bounds.IsEmpty()) InvalidateLocal(bounds);
}

void TiChrome::RunPulse() {
    if (!shown_ || rule_) return;
    if (TiDirector* director = FindDirector()) rule_ = director->AddRule(std::make_unique<TiChromeRule>(*this));
}

void TiChrome::StartFade(int32_t channel) {
    int32_t& s = hover_states_[static_cast<size_t>(channel)];
    if (s > 0) s = ChromeFadeState(s);
}

void TiChrome::MouseMoved(const platform::MouseMessage& m) {
    TiEffectControl::MouseMoved(m);
    if (!hover_enabled_) return;
    PulseChannel(ChannelAt(m.x, m.y));
}

void TiChrome::MouseLeft() {
    TiEffectControl::MouseLeft();
    if (!hover_enabled_) return;
    PulseChannel(-1);
}

void TiChrome::PulseChannel(int32_t channel) {
    if (channel >= ChannelCount()) channel = -1;
    for (int32_t i = 0; i < ChannelCount(); ++i)
        if (i != channel) StartFade(i);
    if (channel == hover_channel_) return;
    hover_channel_ = channel;
    if (channel >= 0) {
        SetHighlight(channel, 0.4);
        hover_states_[static_cast<size_t>(channel)] = 1;
        InvalidateChannel(channel);
        RunPulse();
    }
    if (OnHoverChannel) OnHoverChannel(this);
}

bool TiChrome::AnimateStep() {
    for (int32_t i = 0; i < static_cast<int32_t>(hover_states_.size()); ++i) {
        const size_t c = static_cast<size_t>(i);
        int32_t& s = hover_states_[c];
        if (s != 0) s = ChromeNextState(s);
        const double before = highlights_[c];
        SetHighlight(i, ChromeHoverAmount(s));
        // The same amount paints the same colour.
        if (highlights_[c] != before) InvalidateChannel(i);
    }
    return Pulsing();
}

void TiChrome::Shown() {
    TiEffectControl::Shown();
    shown_ = true;
    // A rule already running goes on (the page host takes it out when the
    // page is hidden). A new one resumes a pulse left then, or, with every
    // channel at rest, settles the highlights in one tick and leaves.
    RunPulse();
}

void TiChrome::Hiding() { shown_ = false; }
