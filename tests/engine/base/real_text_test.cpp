// The stand-in real conversions (the browser build's) against the library's own: the same
// texts accepted and refused, the same values read, and printed texts that read back exactly.
#include "engine/base/real_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RealText, StrictStrtodReadsWhatTheLibraryReads) {
    const char* texts[] = {"0", "-0", "1", "0.1", "-2.5", "1e10", "1E-300", "6.02214076e23", ".5", "5.",
                           "123456789012345678901234567890", "4.9406564584124654e-324", "1.7976931348623157e308",
                           "inf", "-inf", "nan", "",  " 1", "1 ", "+1", "0x10", "1e", "-", "--1", "1.2.3",
                           "abc", "1,5", "e5", "٣"};
    for (const char* text : texts) {
        const std::optional<double> library = engine::realFromText(text);
        const std::optional<double> standIn = engine::strictStrtod(text);
        ASSERT_EQ(library.has_value(), standIn.has_value()) << '"' << text << '"';
        if (!library || std::isnan(*library)) continue;
        EXPECT_EQ(*library, *standIn) << text;
    }
}

TEST(RealText, PrintedRealsReadBackExactly) {
    const double values[] = {0.0, -0.0, 0.1, 1.0 / 3, 2.0, 100.0, -7.25, 1e-300, 1e300, 123456.789,
                             std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(), 0.30000000000000004};
    for (double value : values) {
        for (const std::string& text : {engine::shortestPrintedReal(value), engine::realToText(value)}) {
            const std::optional<double> back = engine::strictStrtod(text);
            ASSERT_TRUE(back) << text;
            EXPECT_EQ(*back, value) << text;
            EXPECT_EQ(std::signbit(*back), std::signbit(value)) << text;
        }
    }
    // Fewest digits: a value that has a short form gets it.
    EXPECT_EQ(engine::shortestPrintedReal(0.1), "0.1");
    EXPECT_EQ(engine::shortestPrintedReal(-7.25), "-7.25");
}

}  // namespace
