// Every routine of the blend library against the formula it implements,
// on every routine table this processor runs (generic, SSE2, AVX2,
// AVX-512), over unit counts 1..33 (whole 4- and 8-group blocks and every
// remainder), several mask patterns, row counts and skips, and for the
// masked routines every start address modulo 64. Whole buffers are
// compared, so a byte written outside the rows' spans fails too.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>

#include "blend_test_support.h"

namespace {

using namespace blendtest;

// The library opened by the test itself, with the routine table chosen
// through its test hook.
class Library {
public:
    // RTLD_NOW resolves every symbol at open time. The hook is looked up only when the open
    // succeeded. Calling it with nullptr is used as a query for the current path, and the answer
    // is kept for the destructor. Without the hook select_ stays null, Select always fails and
    // every test skips.
    Library() : handle_(dlopen(BLEND_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_) select_ = reinterpret_cast<SelectFn>(dlsym(handle_, "TestSelectRoutinePath"));
        if (select_) initial_ = select_(nullptr);
    }
    ~Library() {
        // Puts back the path that was current when the object was built, so one test's choice of
        // routine table does not carry into the next.
        if (select_) select_(initial_.c_str());
        if (handle_) dlclose(handle_);
    }
    // Counts as selected only when the hook answers with the very name requested; any other answer
    // makes SetUp skip the test.
    bool Select(const std::string& path) { return select_ && select_(path.c_str()) == path; }
    template <class Proc>
    Proc Entry(const char* name) const {
        // The caller picks Proc to match the routine's signature. A name the library lacks gives
        // null, which the tests assert against before calling.
        return reinterpret_cast<Proc>(dlsym(handle_, name));
    }

private:
    using SelectFn = const char* (*)(const char*);
    void* handle_;
    SelectFn select_ = nullptr;
    std::string initial_;
};

// Rows of `span` bytes with `skip` bytes between them, the first starting
// `lead` bytes into the buffer, plus guard bytes after the last row; the
// lead and guard bytes must stay as they are. The memory is 64-byte aligned,
// so the lead sets the rows' alignment for every vector width, and ends with
// the guard, so the sanitizer sees a read beyond it.
struct Buffer {
    struct AlignedDelete {
        // Memory from the aligned operator new[] must be released through the matching aligned
        // operator delete[].
        void operator()(uint8_t* p) const { ::operator delete[](p, std::align_val_t{64}); }
    };
    size_t size;
    int lead;
    std::unique_ptr<uint8_t[], AlignedDelete> bytes;
    // Size is rows × (span + skip) + lead + 8 guard bytes; for span 24, skip 5, 3 rows and lead 8
    // that is 3 × 29 + 8 + 8 = 103. The whole buffer, lead, skips and guard included, starts out
    // random, so a stray write to any byte shows up as a changed value.
    Buffer(int span, int skip, int rows, int lead, std::mt19937& rng)
        : size(static_cast<size_t>((span + skip) * rows + lead + 8)),
          lead(lead),
          bytes(static_cast<uint8_t*>(::operator new[](size, std::align_val_t{64}))) {
        FillRandom(bytes.get(), size, rng);
    }
    // Copies every byte, not only the rows, so a comparison also catches writes to the lead, the
    // skips and the guard.
    std::vector<uint8_t> Memory() const { return {bytes.get(), bytes.get() + size}; }
    // Row r starts at lead + r × (span + skip). Span and skip are not stored, so callers must pass
    // the same values they built the buffer with.
    uint8_t* Row(int span, int skip, int row) { return bytes.get() + lead + row * (span + skip); }
};

// Where the first row of source, destination and mask starts, in bytes
// after a 64-byte boundary.
struct Leads {
    int src, dst, mask;
};

struct Shape {
    int rows;
    int srcSkip, dstSkip, maskSkip;
};
// One row; three contiguous rows; three rows with a different skip in each buffer; two rows with a
// wide source skip and no destination skip. Unequal skips catch a routine that steps one buffer by
// another buffer's stride.
constexpr Shape kShapes[] = {{1, 0, 0, 0}, {3, 0, 0, 0}, {3, 5, 7, 3}, {2, 24, 0, 8}};

class BlendRoutines : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The fixture's Library is built anew for each test, so SetUp selects the parameter's path
        // on a fresh handle.
        if (!library_.Select(GetParam())) GTEST_SKIP() << GetParam() << " is not available on this processor";
    }
    Library library_;
    // A fixed seed makes every run draw the same buffers and masks.
    std::mt19937 rng_{20240611};
};

// Runs a byte or pixel routine over every count and shape and compares it
// with `expect`, which applies the formula to one row: expect(src, dst,
// mask, count).
using RowFormula = std::function<void(const uint8_t* src, uint8_t* dst, const uint8_t* mask, int count)>;
using Call = std::function<void(const uint8_t* src, uint8_t* dst, const uint8_t* mask, const Shape& shape,
                                int count)>;

std::vector<int> CountsUpTo(int last) {
    std::vector<int> counts;
    for (int count = 1; count <= last; ++count) counts.push_back(count);
    return counts;
}

// For each shape, mask pattern and count, builds fresh random buffers and fills each mask row by
// the pattern. It applies expect row by row to a copy of the destination, calls the routine once
// for all rows, and compares whole buffers. bytesPerUnit and maskPerUnit are the bytes of one unit
// in source or destination and in the mask: 1 and 0 for bytes, 3 and 1 for pixels, 8 and 0 for
// byte groups, 24 and 8 for groups of 8 pixels. The default leads start all three buffers 8 bytes
// past a 64-byte boundary.
void CheckRoutine(std::mt19937& rng, int bytesPerUnit, int maskPerUnit, const Call& call, const RowFormula& expect,
                  const std::vector<int>& counts = CountsUpTo(33), Leads leads = {8, 8, 8}) {
    for (const Shape& shape : kShapes) {
        for (MaskPattern pattern : kMaskPatterns) {
            for (int count : counts) {
                // With 24 bytes per unit and count 5, a row is 120 bytes and its mask 40. A mask
                // width of 0 leaves the mask buffer only its lead, skips and guard.
                const int span = count * bytesPerUnit;
                const int maskSpan = count * maskPerUnit;
                Buffer src(span, shape.srcSkip, shape.rows, leads.src, rng);
                Buffer dst(span, shape.dstSkip, shape.rows, leads.dst, rng);
                Buffer mask(maskSpan, shape.maskSkip, shape.rows, leads.mask, rng);
                for (int row = 0; row < shape.rows; ++row)
                    FillMaskRow(mask.Row(maskSpan, shape.maskSkip, row), maskSpan, pattern, rng);
                // The snapshot is taken before the routine runs, so expect works on the
                // destination's original bytes.
                std::vector<uint8_t> expected = dst.Memory();
                for (int row = 0; row < shape.rows; ++row)
                    expect(src.Row(span, shape.srcSkip, row),
                           expected.data() + leads.dst + row * (span + shape.dstSkip),
                           mask.Row(maskSpan, shape.maskSkip, row), count);
                // Only the first row's pointers are passed; the routine itself must reach later
                // rows by stepping span plus each buffer's skip.
                call(src.Row(span, shape.srcSkip, 0), dst.Row(span, shape.dstSkip, 0),
                     mask.Row(maskSpan, shape.maskSkip, 0), shape, count);
                // ASSERT stops at the first failing combination, and the message names its count,
                // rows, pattern and leads.
                ASSERT_EQ(dst.Memory(), expected)
                    << "count " << count << ", rows " << shape.rows << ", pattern " << static_cast<int>(pattern)
                    << ", leads " << leads.src << " " << leads.dst << " " << leads.mask;
            }
        }
    }
}

// Checks exactly 8 mask bytes, one group of 8 pixels.
bool AllEqual(const uint8_t* group, uint8_t v) { return std::all_of(group, group + 8, [v](uint8_t b) { return b == v; }); }

// The masked group routines: weight(m) per pixel, with a group's mask all
// 255 skipped when skipFull and all 0 copied when copyEmpty.
RowFormula MaskedGroupsFormula(std::function<int(int)> weight, bool skipFull, bool copyEmpty) {
    // count is in groups here. For each group the shortcut tests come first: an all-255 mask with
    // skipFull leaves the destination as it is, and an all-0 mask with copyEmpty copies the source
    // bytes exactly. Otherwise every channel is blended by LibraryBlend with the weight of its
    // pixel's mask byte.
    return [=](const uint8_t* src, uint8_t* dst, const uint8_t* mask, int groups) {
        for (int g = 0; g < groups; ++g) {
            const uint8_t* m = mask + g * 8;
            // The shortcut looks at the raw mask, not the weight. A Plus group of all 200 with a =
            // 100 is not skipped, even though every weight clamps to 255, so it is blended.
            if (skipFull && AllEqual(m, 255)) continue;
            for (int p = g * 8; p < g * 8 + 8; ++p)
                for (int c = 0; c < 3; ++c)
                    dst[p * 3 + c] = copyEmpty && AllEqual(m, 0) ? src[p * 3 + c]
                                                                 : LibraryBlend(dst[p * 3 + c], src[p * 3 + c], weight(mask[p]));
        }
    };
}

// The plain routine counts bytes, the group routine counts 8-byte units, so the group check runs
// the same formula over count × 8 bytes. The alphas include both ends of the range, 0 and 255.
TEST_P(BlendRoutines, AlphaSimpleVariantsBlendEveryByteWithTheConstantWeight) {
    using Proc = void (*)(const uint8_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, uint8_t);
    const auto plain = library_.Entry<Proc>("AlphaSimple");
    const auto groups = library_.Entry<Proc>("AlphaSimpleMMX");
    ASSERT_TRUE(plain && groups);
    for (int alpha : {0, 1, 128, 254, 255}) {
        const RowFormula formula = [alpha](const uint8_t* s, uint8_t* d, const uint8_t*, int bytes) {
            for (int i = 0; i < bytes; ++i) d[i] = LibraryBlend(d[i], s[i], alpha);
        };
        CheckRoutine(rng_, 1, 0,
                     [&](const uint8_t* s, uint8_t* d, const uint8_t*, const Shape& sh, int count) {
                         // The arguments are source, destination, source skip, destination skip,
                         // count, rows and alpha.
                         plain(s, d, sh.srcSkip, sh.dstSkip, count, sh.rows, static_cast<uint8_t>(alpha));
                     },
                     formula);
        CheckRoutine(rng_, 8, 0,
                     [&](const uint8_t* s, uint8_t* d, const uint8_t*, const Shape& sh, int count) {
                         groups(s, d, sh.srcSkip, sh.dstSkip, count, sh.rows, static_cast<uint8_t>(alpha));
                     },
                     [&](const uint8_t* s, uint8_t* d, const uint8_t* m, int count) { formula(s, d, m, count * 8); });
    }
}

// Each pixel takes 3 bytes and has 1 mask byte. There is no group shortcut, so all-255 and all-0
// stretches also go through LibraryBlend.
TEST_P(BlendRoutines, AlphaWeighsEveryPixelByItsMaskWithoutShortcuts) {
    using Proc = void (*)(const uint8_t*, uint8_t*, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
    const auto alpha = library_.Entry<Proc>("Alpha");
    ASSERT_TRUE(alpha);
    CheckRoutine(rng_, 3, 1,
                 [&](const uint8_t* s, uint8_t* d, const uint8_t* m, const Shape& sh, int count) {
                     alpha(s, d, m, sh.srcSkip, sh.dstSkip, sh.maskSkip, count, sh.rows);
                 },
                 [](const uint8_t* s, uint8_t* d, const uint8_t* m, int pixels) {
                     // i / 3 maps each byte to its pixel's mask byte: bytes 0 to 2 use mask byte
                     // 0, bytes 3 to 5 use mask byte 1.
                     for (int i = 0; i < pixels * 3; ++i) d[i] = LibraryBlend(d[i], s[i], m[i / 3]);
                 });
}

TEST_P(BlendRoutines, MaskedGroupRoutinesKeepTheirOwnShortcuts) {
    using AlphaProc = void (*)(const uint8_t*, uint8_t*, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
    using ShiftProc = void (*)(const uint8_t*, uint8_t*, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                               uint8_t);
    const auto alphaMmx = library_.Entry<AlphaProc>("AlphaMMX");
    const auto plus = library_.Entry<ShiftProc>("AlphaPlusMMX");
    const auto minus = library_.Entry<ShiftProc>("AlphaMinusMMX");
    ASSERT_TRUE(alphaMmx && plus && minus);
    // AlphaMMX keeps both shortcuts, skipping full groups and copying empty ones.
    CheckRoutine(rng_, 24, 8,
                 [&](const uint8_t* s, uint8_t* d, const uint8_t* m, const Shape& sh, int count) {
                     alphaMmx(s, d, m, sh.srcSkip, sh.dstSkip, sh.maskSkip, count, sh.rows);
                 },
                 MaskedGroupsFormula([](int m) { return m; }, true, true));
    // With a = 0, Plus and Minus weigh by the mask itself and differ from AlphaMMX only in their
    // shortcuts. With a = 255, Plus always weighs 255 and Minus always weighs 0.
    for (int a : {0, 1, 100, 255}) {
        SCOPED_TRACE(a);
        // Plus: m' = min(255, m + a), full groups skipped, no copy.
        CheckRoutine(rng_, 24, 8,
                     [&](const uint8_t* s, uint8_t* d, const uint8_t* m, const Shape& sh, int count) {
                         plus(s, d, m, sh.srcSkip, sh.dstSkip, sh.maskSkip, count, sh.rows, static_cast<uint8_t>(a));
                     },
                     MaskedGroupsFormula([a](int m) { return std::min(255, m + a); }, true, false));
        // Minus: m' = max(0, m - a), empty groups copied, no skip.
        CheckRoutine(rng_, 24, 8,
                     [&](const uint8_t* s, uint8_t* d, const uint8_t* m, const Shape& sh, int count) {
                         minus(s, d, m, sh.srcSkip, sh.dstSkip, sh.maskSkip, count, sh.rows, static_cast<uint8_t>(a));
                     },
                     MaskedGroupsFormula([a](int m) { return std::max(0, m - a); }, false, true));
    }
}

// The masked group routines with the rows starting at every address modulo
// 64 (source, destination and mask each at a different one), at counts
// around the 4- and 8-group blocks.
TEST_P(BlendRoutines, MaskedGroupRoutinesAtEveryAlignment) {
    using AlphaProc = void (*)(const uint8_t*, uint8_t*, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
    using ShiftProc = void (*)(const uint8_t*, uint8_t*, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                               uint8_t);
    using WatermarkProc = void (*)(const uint8_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, uint8_t, uint8_t,
                                   uint8_t);
    const auto alphaMmx = library_.Entry<AlphaProc>("AlphaMMX");
    const auto plus = library_.Entry<ShiftProc>("AlphaPlusMMX");
    const auto minus = library_.Entry<ShiftProc>("AlphaMinusMMX");
    const auto watermark = library_.Entry<WatermarkProc>("WatermarkMMX");
    ASSERT_TRUE(alphaMmx && plus && minus && watermark);
    // The counts are whole 4- and 8-group blocks, plus one group past each of them.
    const std::vector<int> counts = {4, 8, 9, 17};
    const uint8_t a = 60, red = 250, green = 0, blue = 99;
    for (int lead = 0; lead < 64; ++lead) {
        // The three leads follow different formulas so that they change independently; for lead 10
        // they are source 53, destination 10 and mask 111 % 64 = 47.
        const Leads leads{(lead * 5 + 3) % 64, lead, (lead * 11 + 1) % 64};
        CheckRoutine(rng_, 24, 8,
                     [&](const uint8_t* s, uint8_t* d, const uint8_t* m, const Shape& sh, int count) {
                         alphaMmx(s, d, m, sh.srcSkip, sh.dstSkip, sh.maskSkip, count, sh.rows);
                     },
                     MaskedGroupsFormula([](int m) { return m; }, true, true), counts, leads);
        CheckRoutine(rng_, 24, 8,
                     [&](const uint8_t* s, uint8_t* d, const uint8_t* m, const Shape& sh, int count) {
                         plus(s, d, m, sh.srcSkip, sh.dstSkip, sh.maskSkip, count, sh.rows, a);
                     },
                     MaskedGroupsFormula([a](int m) { return std::min(255, m + a); }, true, false), counts, leads);
        CheckRoutine(rng_, 24, 8,
                     [&](const uint8_t* s, uint8_t* d, const uint8_t* m, const Shape& sh, int count) {
                         minus(s, d, m, sh.srcSkip, sh.dstSkip, sh.maskSkip, count, sh.rows, a);
                     },
                     MaskedGroupsFormula([a](int m) { return std::max(0, m - a); }, false, true), counts, leads);
        // A colour through the mask: the source buffer is left untouched.
        CheckRoutine(rng_, 24, 8,
                     [&](const uint8_t*, uint8_t* d, const uint8_t* m, const Shape& sh, int count) {
                         // WatermarkMMX takes the mask in place of a source, with the mask skip
                         // first, and its colour as red, green, blue.
                         watermark(m, d, sh.maskSkip, sh.dstSkip, count, sh.rows, red, green, blue);
                     },
                     [&](const uint8_t*, uint8_t* d, const uint8_t* m, int count) {
                         // Eight pixels of the colour in memory order blue, green, red, standing
                         // in for one group's source.
                         const uint8_t colour[24] = {blue, green, red, blue, green, red, blue, green, red, blue, green, red,
                                                     blue, green, red, blue, green, red, blue, green, red, blue, green, red};
                         // Runs the formula one group at a time with count 1, because the colour
                         // array covers only 8 pixels. Full groups are skipped and there is no
                         // copy shortcut.
                         for (int g = 0; g < count; ++g)
                             MaskedGroupsFormula([](int w) { return w; }, true, false)(colour, d + g * 24, m + g * 8, 1);
                     },
                     counts, leads);
    }
}

TEST_P(BlendRoutines, WatermarkPaintsTheColourThroughTheMask) {
    using PlainProc = void (*)(const uint8_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, uint8_t, uint8_t, uint8_t);
    const auto plain = library_.Entry<PlainProc>("Watermark");
    const auto groups = library_.Entry<PlainProc>("WatermarkMMX");
    ASSERT_TRUE(plain && groups);
    const uint8_t blue = 10, green = 200, red = 255;
    // Blends pixel p's three bytes toward the colour, stored blue first, by that pixel's mask
    // byte.
    const auto paint = [&](uint8_t* d, const uint8_t* m, int p) {
        const uint8_t colour[3] = {blue, green, red};
        for (int c = 0; c < 3; ++c) d[p * 3 + c] = LibraryBlend(d[p * 3 + c], colour[c], m[p]);
    };
    // The plain routine takes blue, green, red and has no shortcut...
    CheckRoutine(rng_, 3, 1,
                 [&](const uint8_t*, uint8_t* d, const uint8_t* m, const Shape& sh, int count) {
                     plain(m, d, sh.maskSkip, sh.dstSkip, count, sh.rows, blue, green, red);
                 },
                 [&](const uint8_t*, uint8_t* d, const uint8_t* m, int pixels) {
                     for (int p = 0; p < pixels; ++p) paint(d, m, p);
                 });
    // ...the group routine takes red, green, blue and skips full groups.
    CheckRoutine(rng_, 24, 8,
                 [&](const uint8_t*, uint8_t* d, const uint8_t* m, const Shape& sh, int count) {
                     groups(m, d, sh.maskSkip, sh.dstSkip, count, sh.rows, red, green, blue);
                 },
                 [&](const uint8_t*, uint8_t* d, const uint8_t* m, int count) {
                     for (int g = 0; g < count; ++g)
                         if (!AllEqual(m + g * 8, 255))
                             for (int p = g * 8; p < g * 8 + 8; ++p) paint(d, m, p);
                 });
}

// These routines take only the destination, so maskPerUnit is 0 and each unit is 8 bytes. Invert
// gives 255 − d, Plus clamps at 255 and Minus clamps at 0.
TEST_P(BlendRoutines, ByteRoutinesInvertAddAndSubtract) {
    using InvertProc = void (*)(uint8_t*, int32_t, int32_t, int32_t);
    using AddProc = void (*)(uint8_t*, int32_t, int32_t, int32_t, uint8_t);
    const auto invert = library_.Entry<InvertProc>("InvertMMX");
    const auto plus = library_.Entry<AddProc>("AdditionPlusMMX");
    const auto minus = library_.Entry<AddProc>("AdditionMinusMMX");
    ASSERT_TRUE(invert && plus && minus);
    CheckRoutine(rng_, 8, 0,
                 [&](const uint8_t*, uint8_t* d, const uint8_t*, const Shape& sh, int count) {
                     invert(d, sh.dstSkip, count, sh.rows);
                 },
                 [](const uint8_t*, uint8_t* d, const uint8_t*, int count) {
                     for (int i = 0; i < count * 8; ++i) d[i] = static_cast<uint8_t>(255 - d[i]);
                 });
    // With v = 0 nothing changes; with v = 255 every byte becomes 255 under Plus and 0 under
    // Minus.
    for (int v : {0, 1, 40, 255}) {
        CheckRoutine(rng_, 8, 0,
                     [&](const uint8_t*, uint8_t* d, const uint8_t*, const Shape& sh, int count) {
                         plus(d, sh.dstSkip, count, sh.rows, static_cast<uint8_t>(v));
                     },
                     [v](const uint8_t*, uint8_t* d, const uint8_t*, int count) {
                         for (int i = 0; i < count * 8; ++i) d[i] = static_cast<uint8_t>(std::min(255, d[i] + v));
                     });
        CheckRoutine(rng_, 8, 0,
                     [&](const uint8_t*, uint8_t* d, const uint8_t*, const Shape& sh, int count) {
                         minus(d, sh.dstSkip, count, sh.rows, static_cast<uint8_t>(v));
                     },
                     [v](const uint8_t*, uint8_t* d, const uint8_t*, int count) {
                         for (int i = 0; i < count * 8; ++i) d[i] = static_cast<uint8_t>(std::max(0, d[i] - v));
                     });
    }
}

// Each channel first adds with a clamp at 255 and then subtracts with a clamp at 0, so the order
// matters: 230 + 40 becomes 255 before 40 is taken off again.
TEST_P(BlendRoutines, AdditionRgbAddsThenSubtractsPerChannel) {
    using Proc = void (*)(uint8_t*, int32_t, int32_t, int32_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t);
    const auto rgb = library_.Entry<Proc>("AdditionRGBMMX");
    ASSERT_TRUE(rgb);
    // plus red, green, blue; minus red, green, blue
    const uint8_t amounts[][6] = {{40, 0, 0, 0, 0, 40}, {255, 3, 0, 0, 200, 255}, {7, 11, 13, 17, 19, 23}};
    for (const auto& a : amounts) {
        CheckRoutine(rng_, 24, 0,
                     [&](const uint8_t*, uint8_t* d, const uint8_t*, const Shape& sh, int count) {
                         rgb(d, sh.dstSkip, count, sh.rows, a[0], a[1], a[2], a[3], a[4], a[5]);
                     },
                     [&](const uint8_t*, uint8_t* d, const uint8_t*, int count) {
                         for (int p = 0; p < count * 8; ++p)
                             for (int c = 0; c < 3; ++c) {
                                 // Byte c = 0 is blue, so it takes a[2], the blue plus, and a[5],
                                 // the blue minus.
                                 const int plus = a[2 - c], minus = a[5 - c];  // byte 0 is blue
                                 d[p * 3 + c] = static_cast<uint8_t>(std::max(0, std::min(255, d[p * 3 + c] + plus) - minus));
                             }
                     });
    }
    // The worked example: (blue 20, green 100, red 230), plus red 40, minus blue 40.
    uint8_t pixels[24];
    for (int p = 0; p < 8; ++p) {
        pixels[p * 3] = 20;
        pixels[p * 3 + 1] = 100;
        pixels[p * 3 + 2] = 230;
    }
    // One group, one row and skip 0, adding 40 to red and taking 40 from blue.
    rgb(pixels, 0, 1, 1, 40, 0, 0, 0, 0, 40);
    // Bytes 21 to 23 are the last pixel: blue 20 − 40 clamps to 0, green stays 100, and red 230 +
    // 40 clamps to 255.
    EXPECT_EQ(pixels[21], 0);
    EXPECT_EQ(pixels[22], 100);
    EXPECT_EQ(pixels[23], 255);
}

TEST_P(BlendRoutines, GroupShortcutsAgainstTheFormulaOnSingleBytes) {
    using Proc = void (*)(const uint8_t*, uint8_t*, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
    using SimpleProc = void (*)(const uint8_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, uint8_t);
    const auto alphaMmx = library_.Entry<Proc>("AlphaMMX");
    const auto simple = library_.Entry<SimpleProc>("AlphaSimple");
    // AlphaSimple with alpha 0 turns a source 255 into 254.
    uint8_t s = 255, d = 7;
    simple(&s, &d, 0, 0, 1, 1, 0);
    EXPECT_EQ(d, 254);
    // An all-0 group copies the source exactly; one mask byte of 1 makes the
    // other pixels' 255 into 254.
    std::vector<uint8_t> src(24, 255), dst(24, 0), mask(8, 0);
    // An all-0 mask group copies the source, so the destination matches it byte for byte.
    alphaMmx(src.data(), dst.data(), mask.data(), 0, 0, 0, 1, 1);
    EXPECT_EQ(dst, src);
    // One non-zero byte stops the group from counting as empty, so every pixel is blended; a pixel
    // with mask 0 then turns 255 into 254, as AlphaSimple does with alpha 0.
    mask[5] = 1;
    std::fill(dst.begin(), dst.end(), 0);
    alphaMmx(src.data(), dst.data(), mask.data(), 0, 0, 0, 1, 1);
    EXPECT_EQ(dst[0], 254);
    EXPECT_EQ(dst[15], 253);  // the pixel with mask 1: (255 x 254) >> 8
}

// The parameter names are the ones the hook expects, and each becomes the test-name suffix; a path
// the processor lacks is skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Paths, BlendRoutines, ::testing::Values("generic", "sse2", "avx2", "avx512"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
