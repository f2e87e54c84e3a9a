#pragma once
// Colour filters that an effect may run over its drawing, and the ordered
// chain of them with its stored text form ("FXData"):
//   TiFXSaturation:128;TiFXLightness:10,0,-5
#include <memory>
#include <string>
#include <vector>

#include "platform/persistent.h"

class TiBitmap24;

class TiFX {
public:
    virtual ~TiFX() = default;
    virtual std::unique_ptr<TiFX> Create() const { return std::make_unique<TiFX>(); }
    virtual const char* ClassName() const { return "TiFX"; }
    virtual void Assign(const TiFX&) {}
    virtual void ReadParams(const std::string&) {}
    virtual std::string WriteParams() const { return {}; }
    virtual std::string GetCaption() const { return "Efekt nico\x9C" "ci"; }
    // Works on the target's whole clip rectangle.
    virtual void Apply(TiBitmap24&) const {}
};

class TiFXGrayscale : public TiFX {
public:
    std::unique_ptr<TiFX> Create() const override { return std::make_unique<TiFXGrayscale>(); }
    const char* ClassName() const override { return "TiFXGrayscale"; }
    std::string GetCaption() const override { return "Skala szaro\x9C" "ci"; }
    void Apply(TiBitmap24& target) const override;
};

class TiFXInvert : public TiFX {
public:
    std::unique_ptr<TiFX> Create() const override { return std::make_unique<TiFXInvert>(); }
    const char* ClassName() const override { return "TiFXInvert"; }
    std::string GetCaption() const override { return "Negatyw"; }
    void Apply(TiBitmap24& target) const override;
};

// A filter with one amount, written as a decimal number.
class TiFXAmount : public TiFX {
public:
    std::unique_ptr<TiFX> Create() const override { return std::make_unique<TiFXAmount>(); }
    const char* ClassName() const override { return "TiFXAmount"; }
    void Assign(const TiFX& source) override;
    void ReadParams(const std::string& text) override;
    std::string WriteParams() const override;

    int Amount = 0;
};

class TiFXSaturation : public TiFXAmount {
public:
    std::unique_ptr<TiFX> Create() const override { return std::make_unique<TiFXSaturation>(); }
    const char* ClassName() const override { return "TiFXSaturation"; }
    std::string GetCaption() const override { return "Nasycenie"; }
    void Apply(TiBitmap24& target) const override;
};

// A filter with an amount per channel, written as "red,green,blue".
class TiFXRGB : public TiFX {
public:
    std::unique_ptr<TiFX> Create() const override { return std::make_unique<TiFXRGB>(); }
    const char* ClassName() const override { return "TiFXRGB"; }
    void Assign(const TiFX& source) override;
    void ReadParams(const std::string& text) override;
    std::string WriteParams() const override;

    int Red = 0, Green = 0, Blue = 0;
};

class TiFXLightness : public TiFXRGB {
public:
    std::unique_ptr<TiFX> Create() const override { return std::make_unique<TiFXLightness>(); }
    const char* ClassName() const override { return "TiFXLightness"; }
    std::string GetCaption() const override { return "Jasno\x9C\xE6"; }
    void Apply(TiBitmap24& target) const override;
};

class TiFXContrast : public TiFXRGB {
public:
    std::unique_ptr<TiFX> Create() const override { return std::make_unique<TiFXContrast>(); }
    const char* ClassName() const override { return "TiFXContrast"; }
    std::string GetCaption() const override { return "Kontrast"; }
    void Apply(TiBitmap24& target) const override;
};

class TiFXAddition : public TiFXRGB {
public:
    std::unique_ptr<TiFX> Create() const override { return std::make_unique<TiFXAddition>(); }
    const char* ClassName() const override { return "TiFXAddition"; }
    std::string GetCaption() const override { return "Dodawanie barw"; }
    void Apply(TiBitmap24& target) const override;
};

// One filter of each concrete kind, in the order class names are recognised.
const std::vector<std::unique_ptr<TiFX>>& FilterPrototypes();

// The chain of filters of an effect.
class TiEffectFX : public TiPersistent {
public:
    const std::vector<std::unique_ptr<TiFX>>& Filters() const { return filters_; }
    void Add(std::unique_ptr<TiFX> filter) { filters_.push_back(std::move(filter)); }
    void Clear() { filters_.clear(); }

    // Each filter in order, over the target's whole clip rectangle.
    void Apply(TiBitmap24& target) const;

    std::string GetText() const;
    // Replaces the chain; entries naming no known filter class are skipped.
    void SetText(const std::string& text);

private:
    std::vector<std::unique_ptr<TiFX>> filters_;
};
