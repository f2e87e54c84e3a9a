#pragma once
// What a saved house picture is: the chrome's picture composed with its
// channel colours (without the pointer's pulse), a file name made of the
// design's name and the time, and a text listing the elements' colours.
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/colour_tables.h"
#include "pixel/bitmap.h"

class TiChrome;

// The design's name made fit for a file name: "/" becomes "-", control
// characters go, and so do leading dots and spaces (no hidden file) and
// trailing spaces; at most kMaxStemBytes bytes, cut between UTF-8
// characters; "Projekt" when nothing is left.
std::string SafeFileStem(std::string_view name);
inline constexpr size_t kMaxStemBytes = 200;

// "<safe name> YYYY-MM-DD HH-MM-SS" (name in UTF-8, time as local time).
std::string SavedPictureStem(std::string_view name, const std::tm& time);

// The PNG text keyword of the colour list and its text: one line
// "<channel word> #RRGGBB" per channel, in channel order.
inline constexpr const char* kColoursKeyword = "Kolory";
std::string ColourListText(const ChannelColours& colours);

// The chrome's picture as it paints it with its channel colours, the
// highlights left out; null when it holds no picture.
std::unique_ptr<TiBitmap24> ComposeHousePicture(const TiChrome& chrome);
// The channel colours of the chrome (white where it has none).
ChannelColours HouseColours(const TiChrome& chrome);

// The PNG file of a composed picture with its colour list.
std::vector<uint8_t> SavedPictureBytes(const TiBitmap24& picture, const ChannelColours& colours);
