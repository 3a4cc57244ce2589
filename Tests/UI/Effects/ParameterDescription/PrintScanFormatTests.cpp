/*
 * Checks the two halves of a parameter's text display: printing a value through format conversions
 * that have their own expressions, and scanning typed text back through one conversion and one
 * expression. Both add an SI conversion, "%k" or "%K", to the usual printf and scanf forms. Tables
 * cover the results, and further tests look at what Setup makes of a format, since Print and Scan
 * work from that prepared state.
 */
#include "UI/Effects/ParameterDescription/PrintFormat.h"
#include "UI/Effects/ParameterDescription/ScanFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using FABB::PrintFormat;
using FABB::ScanFormat;

struct PrintCase
{
    const char* format;
    // Matched to the conversions in order. Where one is absent or empty, the value is printed
    // unchanged.
    std::vector<std::string> expressions;
    float value;
    const char* expected;
};

void ExpectPrints(const PrintCase& row)
{
    SCOPED_TRACE(std::string("format \"") + row.format + "\" at " + std::to_string(row.value));
    PrintFormat format;
    format.Setup(row.format, row.expressions);
    EXPECT_EQ(format.Print(row.value), row.expected);
}

TEST(PrintFormat, PrintsThroughEachConversionsExpression)
{
    // The first row prints 1/0.25 = 4 as "4.00:1". 2.5 and 3.5 are exact ties and round to the
    // even digit, giving "2" and "4". An expression that fails prints as 0. Conversions other than
    // the floating-point and SI ones are literal text, and "%%" stays two characters.
    const PrintCase rows[] = {
        {"%.2f:1", {"1/x"}, 0.25f, "4.00:1"},
        {"%.1f", {"x"}, 7.745967f, "7.7"},
        {"%.2f", {"x"}, -6.0f, "-6.00"},
        {"%.0f", {"x"}, 2.5f, "2"},
        {"%.0f", {"x"}, 3.5f, "4"},
        {"%.2f", {"x"}, 0.005f, "0.00"}, // the float lies just below 0.005
        {"%.2f", {"x"}, -0.001f, "-0.00"},
        {"%+.1f", {"x"}, 2, "+2.0"},
        {"%6.1f|", {"x"}, 2, "   2.0|"},
        {"%-6.1f|", {"x"}, 2, "2.0   |"},
        {"%.3e", {"x"}, 1234, "1.234e+03"},
        {"%.3G", {"x"}, 0.0001234f, "0.000123"},
        {"%.2f dB", {}, 1.5f, "1.50 dB"},
        {"%.2f", {""}, 1.5f, "1.50"},
        {"%f", {"x"}, 1.5f, "1.500000"},
        {"%.2f / %.1f", {"x", "x*2"}, 1, "1.00 / 2.0"},
        {"%.1f", {"abs(x)"}, 3, "0.0"},
        {"no conversions", {"x"}, 5, "no conversions"},
        {"100%", {}, 5, "100%"},
        {"50%% wet", {}, 5, "50%% wet"},
        {"%d%s", {}, 5, "%d%s"},
        {"", {}, 5, ""},
    };
    for (const auto& row : rows)
        ExpectPrints(row);
}

TEST(PrintFormat, SiConversionsKeepTheirSignificantDigits)
{
    // The precision counts significant digits, not decimals: 1234 with four digits is "1.234k",
    // and 56.7 is "56.70". The prefix is chosen before rounding, so 999.7 with three digits
    // becomes "1000" and not "1.00k". The digits before the point are counted after rounding, so
    // 9.996 becomes "10.0".
    const PrintCase rows[] = {
        {"%.4k", {"x"}, 1234, "1.234k"},
        {"%.4k", {"x"}, 56.7f, "56.70"},
        {"%.4k", {"x"}, 0.0123f, "12.30m"},
        {"%.4k", {"x"}, 0, "0.0000f"},
        {"%.4K", {"x"}, 2e6f, "2.000M"},
        {"%.4k", {"x"}, -1234, "-1.234k"},
        {"%.3k", {"x"}, 9.99f, "9.99"},
        {"%.3k", {"x"}, 9.996f, "10.0"},
        {"%.3k", {"x"}, 999.7f, "1000"},
        {"%.3k", {"x"}, 4.7e-7f, "470n"},
        {"%.2k", {"x"}, 3.3e9f, "3.3G"},
        {"%.2k", {"x"}, 2.2e12f, "2.2T"},
        {"%.2k", {"x"}, 5e15f, "5.0P"},
        {"%.2k", {"x"}, 1.5e-12f, "1.5p"},
        {"%.2k", {"x"}, 1e-12f, "1000f"}, // the float lies just below 1e-12
        {"%.2k", {"x"}, 7e-6f, "7.0u"},
        {"%.0k", {"x"}, 1234, "1.234k"},
        {"%.4k Hz", {"x*1000"}, 1.5f, "1.500k Hz"},
    };
    for (const auto& row : rows)
        ExpectPrints(row);
}

TEST(PrintFormat, SetupSplitsTheFormatIntoLiteralAndConversionParts)
{
    PrintFormat format;
    format.Setup("Q %.2f of %5.3k", {"x", "2*x"});
    const auto& parts = format.GetParts();
    // Literals and conversions alternate, with a literal at both ends even if it is empty, so two
    // conversions make five parts.
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].text, "Q ");
    EXPECT_TRUE(parts[0].expression.empty());
    EXPECT_EQ(parts[1].text, "%.2f");
    EXPECT_EQ(parts[1].digits, 2);
    EXPECT_FALSE(parts[1].si);
    EXPECT_EQ(parts[2].text, " of ");
    // The number of decimals depends on the value, so X keeps its place until printing; "%s" takes
    // the prefix letter.
    EXPECT_EQ(parts[3].text, "%5.Xf%s");
    EXPECT_EQ(parts[3].expression, "2*x");
    EXPECT_EQ(parts[3].digits, 3);
    EXPECT_TRUE(parts[3].si);
    EXPECT_EQ(parts[4].text, "");

    format.Setup("%.1f", {"x"});
    EXPECT_EQ(format.GetParts().size(), 3u) << "a new setup replaces the earlier parts";
}

TEST(PrintFormat, OutputOfOneConversionStopsAt127Characters)
{
    PrintFormat format;
    format.Setup("%200.1f|", {"x"});
    const auto printed = format.Print(1);
    // The full output would be 197 spaces and "1.0", so the first 127 characters are all spaces.
    // The limit applies to the conversion alone, and the literal after it is still printed.
    EXPECT_EQ(printed, std::string(127, ' ') + "|");
}

struct ScanCase
{
    const char* format;
    const char* expression;
    const char* text;
    bool ok;
    // Not used in rows where ok is false.
    float expected;
};

TEST(ScanFormat, ReadsTheFirstConversionThroughItsExpression)
{
    // The SI prefix is applied before the expression: "4k" through x/1000 is 4000/1000 = 4. The
    // letter must follow the number directly, so "2 k" is 2, and an unknown letter is ignored. A
    // scan succeeds as soon as the number is read, so "-6 dB" fits "%f", but literal text before
    // the conversion must match. Formats with a second conversion or a suppressed one are refused,
    // as are an empty expression and one that fails.
    const ScanCase rows[] = {
        {"%f", "x", "12.5", true, 12.5f},
        {"%f", "x", " 7", true, 7},
        {"%f", "x", "-6 dB", true, -6},
        {"%f", "x", "+3", true, 3},
        {"%f", "x", "1e-3", true, 0.001f},
        {"%f", "x", "0x10", true, 16},
        {"%f", "x", "1,5", true, 1},
        {"%f", "x", "abc", false, 0},
        {"%f", "x", "", false, 0},
        {"%f", "1/x", "4", true, 0.25f},
        {"%f", "x/1000", "150", true, 0.15f},
        {"%f", "10^(x/20)", "-6", true, 0.5011872f},
        {"%f", "abs(x)", "4", false, 0},
        {"%f", "", "4", false, 0},
        {"%f dB", "x", "-6 dB", true, -6},
        {"Q=%f", "x", "Q=2", true, 2},
        {"Q=%f", "x", "2", false, 0},
        {"%g", "x", "2.5", true, 2.5f},
        {"%5f", "x", "1234567", true, 12345},
        {"%k", "x", "2k", true, 2000},
        {"%k", "x", "2M", true, 2e6f},
        {"%k", "x", "2m", true, 0.002f},
        {"%K", "x", "1.5G", true, 1.5e9f},
        {"%k", "x", "2u", true, 2e-6f},
        {"%k", "x", "2n", true, 2e-9f},
        {"%k", "x", "2p", true, 2e-12f},
        {"%k", "x", "2f", true, 2e-15f},
        {"%k", "x", "2T", true, 2e12f},
        {"%k", "x", "2P", true, 2e15f},
        {"%k", "x", "2x", true, 2},
        {"%k", "x", "2 k", true, 2},
        {"%k", "x", "3", true, 3},
        {"%k", "x/1000", "4k", true, 4},
        {"%*f", "x", "4", false, 0},
        {"%f%f", "x", "4 5", false, 0},
        {"%f %n", "x", "4 ", false, 0},
        {"no conversion", "x", "4", false, 0},
        {"%%f", "x", "%f", false, 0},
        {"100%% %f", "x", "100% 4", true, 4},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string("format \"") + row.format + "\", " + row.expression + ", text \"" + row.text + "\"");
        ScanFormat format;
        format.Setup(row.format, row.expression);
        // A value no row expects, so a write by a failed scan shows.
        float value = -12345;
        EXPECT_EQ(format.Scan(row.text, &value), row.ok);
        if (row.ok)
            EXPECT_FLOAT_EQ(value, row.expected);
        else
            EXPECT_EQ(value, -12345) << "a failed scan must not write the value";
    }
}

TEST(ScanFormat, SetupRewritesOnlyTheFirstConversionForADouble)
{
    struct SetupCase
    {
        const char* format;
        // The number is scanned into a double, hence the added "l". For the SI form "%c" picks up
        // the next character; it skips no spaces, which is why a prefix has to touch the number.
        const char* scanText;
        bool si;
    };
    const SetupCase rows[] = {
        {"%f", "%lf", false},      {"%e ms", "%le ms", false}, {"%5g", "%5lg", false},  {"%k", "%lf%c", true},
        {"%KHz", "%lf%cHz", true}, {"%f%f", "%lf%f", false},   {"none", "none", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.format);
        ScanFormat format;
        format.Setup(row.format, "x");
        EXPECT_EQ(format.GetScanText(), row.scanText);
        EXPECT_EQ(format.IsSi(), row.si);
    }
    ScanFormat withoutConversion;
    withoutConversion.Setup("none", "x");
    // With no conversion to feed, the expression given to Setup is not kept.
    EXPECT_TRUE(withoutConversion.GetExpression().empty());
}
} // namespace
