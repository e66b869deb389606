// The C-library float reader and writer the browser build uses must agree with <charconv>, which the
// desktop uses, on every text the catalogue can hold, or the two builds read different games.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/FloatText.h"

namespace mr {
namespace {

TEST(FloatText, BothReadersTakeAndRefuseTheSameTexts) {
    const char* texts[] = {"12.5", "-3e2", "0",  "-0", "1e-45", "3.4028235e38", "0.1",   "7.", ".5",  "1e",
                           "",     " 1",   "1 ", "+1", "0x10",  "abc",          "1.2.3", "5f", "inf", "nan"};
    // The table mixes plain numbers, float extremes, and forms on which number readers tend to
    // differ: spaces, a leading plus, hex, trailing letters, an empty text.
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const auto fast = parseFloatText(t);
        const auto portable = parseFloatTextC(t);
        ASSERT_EQ(fast.has_value(), portable.has_value());
        // A NaN is unequal even to itself, so for it only the matching accept or refuse above is
        // checked.
        if (fast && !std::isnan(*fast)) {
            EXPECT_EQ(*fast, *portable);
        }
    }
    // The loop proves only that the two readers agree; these lines pin what the answer is. Plain
    // strtof would skip the leading space and stop quietly before the trailing one.
    EXPECT_FALSE(parseFloatTextC(" 1"));
    EXPECT_FALSE(parseFloatTextC("1 "));
    EXPECT_EQ(parseFloatTextC("12.5"), 12.5f);
}

TEST(FloatText, BothWritersWriteTheSameShortestText) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            12.5f,
                            0.1f,
                            1.0f / 3.0f,
                            -2.75f,
                            1500.0f,
                            250000.0f,
                            123456789.0f,
                            1e10f,
                            1e-7f,
                            0.001f,
                            65.25f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (float v : values) {
        SCOPED_TRACE(v);
        const std::string text = floatTextC(v);
        // Comparing texts also catches a lost minus sign on -0, which the numeric check below
        // cannot, since -0 equals 0.
        EXPECT_EQ(text, floatText(v));
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v);
    }
}

}  // namespace
}  // namespace mr
