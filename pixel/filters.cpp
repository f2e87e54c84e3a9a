/*
 * Implements the filter kinds, the prototype list and the chain's text form. Each concrete filter
 * passes Apply to one TiBitmap24 operation. Filters with parameters read and write them as decimal
 * text. GetText joins "ClassName:params" entries with ';'. SetText splits that text again and
 * builds each filter by asking the prototype with the same class name for a new object through
 * Create, then handing it its parameter text.
 */
#include "pixel/filters.h"

#include "pixel/bitmap.h"
#include "platform/convert.h"
#include "resources/text_utils.h"

void TiFXGrayscale::Apply(TiBitmap24& target) const { target.Grayscale(); }
void TiFXInvert::Apply(TiBitmap24& target) const { target.Invert(); }
void TiFXSaturation::Apply(TiBitmap24& target) const { target.Saturate(Amount); }
void TiFXLightness::Apply(TiBitmap24& target) const { target.Lightness(Red, Green, Blue); }
void TiFXContrast::Apply(TiBitmap24& target) const { target.Contrast(Red, Green, Blue); }
void TiFXAddition::Apply(TiBitmap24& target) const { target.AddColor(Red, Green, Blue); }

void TiFXAmount::Assign(const TiFX& source) {
    // The copy happens only when source is a TiFXAmount or derives from one; any other filter kind
    // leaves Amount unchanged.
    if (auto* amount = dynamic_cast<const TiFXAmount*>(&source)) Amount = amount->Amount;
}

void TiFXAmount::ReadParams(const std::string& text) { Amount = platform::StrToInt(text); }

std::string TiFXAmount::WriteParams() const { return std::to_string(Amount); }

void TiFXRGB::Assign(const TiFX& source) {
    if (auto* rgb = dynamic_cast<const TiFXRGB*>(&source)) {
        Red = rgb->Red;
        Green = rgb->Green;
        Blue = rgb->Blue;
    }
}

// Splits at the first two commas, for example "10,0,-5" gives Red 10, Green 0 and Blue -5.
void TiFXRGB::ReadParams(const std::string& text) {
    Red = platform::StrToInt(TextBefore(text, ","));
    const std::string rest = TextAfter(text, ",");
    Green = platform::StrToInt(TextBefore(rest, ","));
    Blue = platform::StrToInt(TextAfter(rest, ","));
}

std::string TiFXRGB::WriteParams() const {
    return std::to_string(Red) + "," + std::to_string(Green) + "," + std::to_string(Blue);
}

const std::vector<std::unique_ptr<TiFX>>& FilterPrototypes() {
    // Built once on first use. The base classes TiFX, TiFXAmount and TiFXRGB are not listed, so
    // SetText never recognises their names.
    static const std::vector<std::unique_ptr<TiFX>> prototypes = [] {
        std::vector<std::unique_ptr<TiFX>> list;
        list.push_back(std::make_unique<TiFXGrayscale>());
        list.push_back(std::make_unique<TiFXInvert>());
        list.push_back(std::make_unique<TiFXLightness>());
        list.push_back(std::make_unique<TiFXContrast>());
        list.push_back(std::make_unique<TiFXAddition>());
        list.push_back(std::make_unique<TiFXSaturation>());
        return list;
    }();
    return prototypes;
}

void TiEffectFX::Apply(TiBitmap24& target) const {
    for (const auto& filter : filters_) filter->Apply(target);
}

// Saturation 128 followed by Lightness 10,0,-5 gives "TiFXSaturation:128;TiFXLightness:10,0,-5". A
// filter without parameters still ends in ':', as in "TiFXInvert:". An empty chain gives "".
std::string TiEffectFX::GetText() const {
    std::string text;
    for (size_t i = 0; i < filters_.size(); ++i) {
        if (i > 0) text += ';';
        text += filters_[i]->ClassName();
        text += ':';
        text += filters_[i]->WriteParams();
    }
    return text;
}

void TiEffectFX::SetText(const std::string& text) {
    // The old chain is dropped even if the text names no known filter.
    filters_.clear();
    std::string rest = text;
    while (!rest.empty()) {
        const std::string name = TextBefore(rest, ":");
        rest = TextAfter(rest, ":");
        const std::string params = TextBefore(rest, ";");
        rest = TextAfter(rest, ";");
        // The first prototype whose class name matches wins; a name with no match adds nothing,
        // and its parameters are discarded.
        for (const auto& prototype : FilterPrototypes()) {
            if (name == prototype->ClassName()) {
                std::unique_ptr<TiFX> filter = prototype->Create();
                filter->ReadParams(params);
                filters_.push_back(std::move(filter));
                break;
            }
        }
    }
}
