#pragma once
// TiChrome: the recolouring control. It shows a picture of the house whose
// building elements, the channels, take colours chosen at run time: a
// shading picture multiplied by the channel colours under stacked channel
// masks, recomputed on every paint. Every frame's files are held in memory
// as compressed bytes, so switching frames costs one decode and no asset
// access; loading only reads them, and the frame shown is decoded when it
// is first needed. The channel under the pointer can be picked by a click
// and can pulse through the chrome's rule in the director.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/rule.h"
#include "effects/effect_control.h"
#include "platform/color.h"
#include "platform/rect.h"
#include "resources/strings.h"

class TiBitmap24;
class TiBitmap8;
class TiChrome;

// Steps the hover pulse of its chrome once per director tick. The chrome
// adds it as it is shown and whenever a channel lights up; it leaves the
// director at the first tick that finds every channel at rest, so a still
// chrome lets the director sleep. The chrome takes it out as it dies.
class TiChromeRule : public TiRule {
public:
    explicit TiChromeRule(TiChrome& chrome) : chrome_(chrome) {}
    bool Tick() override;
    void Start() override {}
    void Stop() override {}
    bool RefersTo(const platform::Persistent* object) const override;

private:
    TiChrome& chrome_;
};

class TiChrome : public TiEffectControl {
public:
    explicit TiChrome(platform::Component* owner = nullptr);
    ~TiChrome() override;

    // Asset name patterns: each "#" stands for the frame number, padded with
    // zeros to the digits of FrameCount. A "," in the channel pattern names
    // one mask file per channel instead of one stacked file.
    const std::string& BitmapFileName() const { return bitmap_file_name_; }
    void SetBitmapFileName(const std::string& value);
    const TiStrings& BitmapFileList() const { return bitmap_file_list_; }
    void SetBitmapFileList(const TiStrings& lines);
    const std::string& ChannelFileName() const { return channel_file_name_; }
    void SetChannelFileName(const std::string& value);
    const TiStrings& ChannelFileList() const { return channel_file_list_; }
    void SetChannelFileList(const TiStrings& lines);
    int32_t Frame() const { return frame_; }
    // Ignored when equal to Frame or outside 1..FrameCount; else decodes the
    // frame from memory (a decoding error passes on) and repaints.
    void SetFrame(int32_t value);
    int32_t FrameCount() const { return frame_count_; }
    void SetFrameCount(int32_t value) { frame_count_ = value; }
    int32_t SelectChannel() const { return select_channel_; }
    void SetSelectChannel(int32_t value) { select_channel_ = value; }
    bool SelectEnabled() const { return select_enabled_; }
    void SetSelectEnabled(bool value) { select_enabled_ = value; }
    bool HoverEnabled() const { return hover_enabled_; }
    void SetHoverEnabled(bool value) { hover_enabled_ = value; }
    platform::NotifyEvent OnSelectChannel;

    // Channel colours and highlights; the lists grow as needed and never
    // shrink. Neither repaints: the caller invalidates the control.
    void SetChannelColor(int32_t channel, TColor color);
    void SetHighlight(int32_t channel, double amount);
    void EnsureChannels(int32_t count);
    // Decodes a pending frame first: its masks add their channels.
    int32_t ChannelCount() const;
    TColor ChannelColor(int32_t channel) const { return colors_.at(static_cast<size_t>(channel)); }
    double Highlight(int32_t channel) const { return highlights_.at(static_cast<size_t>(channel)); }
    int32_t HoverState(int32_t channel) const { return hover_states_.at(static_cast<size_t>(channel)); }
    int32_t HoverChannel() const { return hover_channel_; }
    // Pulses one channel as the pointer over it does and lets the others
    // fade (-1: all fade). Fires OnHoverChannel when the channel changes.
    // The pulse runs while the chrome is shown.
    void PulseChannel(int32_t channel);
    // Whether any channel pulses or still fades.
    bool Pulsing() const;
    platform::NotifyEvent OnHoverChannel;
    // The colours of the last paint (white until a colour or highlight is set).
    const std::vector<TColor>& DisplayColors() const { return display_colors_; }

    // The channel under (x, y) in control coordinates: the one with the
    // strongest mask neighbourhood above 64, the lower number on a tie; -1
    // for none and outside the picture.
    int32_t ChannelAt(int32_t x, int32_t y) const;
    // One tick of the hover pulse (the rule's work): repaints only the
    // channels whose colour moves, each within its bounds. It steps the
    // channels known so far and decodes nothing: while the frame waits for
    // its decode, a moving colour repaints the whole control, whose next
    // paint decodes. False once every channel is at rest.
    bool AnimateStep();
    // The smallest rectangle (control coordinates) holding every pixel
    // where channel's mask is not 0: the only pixels its colour reaches.
    // Empty for a channel without one. Found on first need after a decode.
    TiRect ChannelBounds(int32_t channel) const;

    // The current frame, decoded first when that is pending.
    const TiBitmap24* Picture() const;
    const TiBitmap8* ChannelMasks() const;
    // The pulse rule while it is in the director.
    TiRule* Rule() const { return rule_.Get(); }

    void Paint(TiBitmap24& target) override;
    void Load(TiLoader* loader) override;
    void Unload() override;
    void Shown() override;
    void Hiding() override;
    bool HitTest(int x, int y) override;
    void LeftButtonDown(const platform::MouseMessage& m) override;
    void MouseMoved(const platform::MouseMessage& m) override;
    void MouseLeft() override;

private:
    using Bytes = std::vector<uint8_t>;

    bool PerChannelMode() const;
    std::string FrameNumberText(int32_t frame) const;
    std::string PictureName(int32_t frame) const;
    std::string ChannelName(int32_t frame) const;
    void ReadFrames(TiLoader* loader);
    void FreeFrames();
    void DecodeFrame();
    void DecodeChannelMasks();
    void DropDecodedFrame();
    // Decoding waits for the first need, which may be a const query (the
    // picture, a channel lookup): what it fills is all set by the bytes
    // already held, so to its users a const chrome stays the same chrome.
    void DecodeIfPending() const;
    void FindChannelBounds() const;
    void UpdateDisplayColors();
    void StartFade(int32_t channel);
    void InvalidateChannel(int32_t channel);
    // Adds the pulse rule to the director unless it runs already or the
    // chrome is not shown.
    void RunPulse();

    std::string bitmap_file_name_;
    TiStrings bitmap_file_list_;
    std::string channel_file_name_;
    TiStrings channel_file_list_;
    int32_t frame_ = 1;
    int32_t frame_count_ = 1;
    int32_t select_channel_ = -1;
    bool select_enabled_ = false;
    bool hover_enabled_ = false;

    std::unique_ptr<TiBitmap24> picture_;
    std::unique_ptr<TiBitmap8> channel_masks_;
    bool decode_pending_ = false;  // the frame's bytes wait to be decoded
    // Per channel of the decoded masks; empty until the pulse first needs them.
    mutable std::vector<TiRect> channel_bounds_;
    std::vector<Bytes> frame_bytes_;  // the picture file of each frame
    // Single-file mode: the stacked mask file of each frame.
    std::vector<Bytes> channel_bytes_;
    // Per-channel mode: per frame, one mask file per channel (none where the
    // channel has no file).
    std::vector<std::vector<std::optional<Bytes>>> channel_byte_lists_;
    bool per_channel_ = false;  // the mode of the frames held

    std::vector<TColor> colors_;
    std::vector<TColor> display_colors_;
    std::vector<double> highlights_;
    std::vector<int32_t> hover_states_;
    bool colors_set_ = false;
    int32_t hover_channel_ = -1;
    bool shown_ = false;  // between Shown and Hiding
    TiRuleHandle rule_;
};
