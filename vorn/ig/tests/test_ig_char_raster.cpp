/* The character rasters: the cell layout, distinct glyphs, and the       */
/* fallback for codes outside printable ASCII.                              */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>

#include "vorn/ig_lib.h"

namespace {

typedef std::array<unsigned char, 8> Rows;

Rows RasterOf(int c)
{
    Rows R;
    std::memcpy(R.data(), IGCnvrtChar2Raster(c), 8);
    return R;
}

} // namespace

TEST(IGCharRaster, GlyphsSitInTheirColumnsAndRows)
{
    struct Case {
        int C;
        Rows Expected; /* Bottom row first. */
    } Cases[] = {
        {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
        /* The underscore fills the bottom row, five pixels from column 1. */
        {'_', {0x7C, 0, 0, 0, 0, 0, 0, 0}},
        /* A bar in the middle column over the seven upper rows.            */
        {'|', {0, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10}},
        /* "-" across the middle row.                                       */
        {'-', {0, 0, 0, 0, 0x7C, 0, 0, 0}},
    };
    for (const Case &c : Cases)
        EXPECT_EQ(RasterOf(c.C), c.Expected) << static_cast<char>(c.C);
}

TEST(IGCharRaster, EveryPrintableCharacterHasItsOwnGlyphInsideTheCell)
{
    std::set<Rows> Seen;
    for (int c = ' '; c <= '~'; c++) {
        Rows R = RasterOf(c);
        EXPECT_TRUE(Seen.insert(R).second) << "glyph of '" << static_cast<char>(c) << "' repeats another";
        for (unsigned char Row : R)
            EXPECT_EQ(Row & 0x83, 0) << "'" << static_cast<char>(c) << "' leaves its five columns";
        /* Every glyph but the blank shows something.                      */
        if (c != ' ')
            EXPECT_NE(R[0] | R[1] | R[2] | R[3] | R[4] | R[5] | R[6] | R[7], 0) << static_cast<char>(c);
    }
    for (int c : {'g', 'j', 'p', 'q', 'y', '_'})
        EXPECT_NE(RasterOf(c)[0], 0) << static_cast<char>(c);
    for (int c : {'a', 'A', 'x', '0'})
        EXPECT_EQ(RasterOf(c)[0], 0) << static_cast<char>(c);
}

TEST(IGCharRaster, CodesOutsidePrintableAsciiShowAsQuestionMarks)
{
    for (int c : {0, 10, 31, 127, 200, -5, 1000})
        EXPECT_EQ(RasterOf(c), RasterOf('?')) << c;
}
