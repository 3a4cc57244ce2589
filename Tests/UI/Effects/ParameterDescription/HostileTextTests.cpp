/*
 * Feeds long, deeply nested, non-finite, non-ASCII and locale-sensitive texts to the readers
 * behind a parameter's text field, and checks that a text gives the expected number or is refused.
 * A table row names the reader, the text and the outcome; the fixture switches to the row's locale
 * before the body runs, and the body sends the text through the matching helper and then through
 * the fuzzer's entry point. Rows that print take a shorter path and skip both. A separate test
 * loads the sample descriptions under two locales and compares the results. The locale belongs to
 * the whole process, so both tests put back the one they found.
 */
#include "Support/ParameterDescriptionSamples.h"

#include "UI/Effects/ParameterDescription/MathExpression.h"
#include "UI/Effects/ParameterDescription/ParamConverter.h"
#include "UI/Effects/ParameterDescription/PrintFormat.h"
#include "UI/Effects/ParameterDescription/ScanFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

// The signature and the C linkage must match the definition the test is linked with, because the
// call is resolved by this unmangled name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
std::string Repeat(const std::string& piece, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The closing side is a plain ")" per level, so the opening piece must hold exactly one "(":
// "sqrt(" around "1" at depth 2 gives "sqrt(sqrt(1))".
std::string Nested(const std::string& open, const std::string& inner, size_t depth)
{
    return Repeat(open, depth) + inner + Repeat(")", depth);
}

// What a row feeds its text to.
enum class Reader
{
    Expression,
    Scan,
    // Reads through "1/x", so the text "0" is a good number whose result is infinite.
    ScanInverse,
    // Reads a number with an optional SI prefix letter: "1.5k" is 1500.
    ScanSi,
    TypedGain,  // typed into a -20 to 20 dB slider (default 0 dB at control 0.5)
    TypedRatio, // typed into a ratio slider stored as the inverse, with "INF:1" at control 0
    Print,      // the row's text is the value printed with "%.2f"
};

struct HostileCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* locale; // nullptr: the "C" locale
    Reader reader;
    // A std::string and not a char pointer, because one row carries a NUL byte inside its text and
    // needs an explicit length.
    std::string text;
    // For the typed readers this says that the control came out finite, not that the text was
    // accepted; a refused text still has true here and the default control as its expected value.
    bool ok;
    // A control position for the typed readers, the number to print for Print, and unused in rows
    // where ok is false.
    double expected;
};

constexpr const char* gainDescription = "\tLow-shelf gain;dB\t0~1;N0\tlin!0~1!-20~20\tlin!0~1!-20~20!%.2f,x!%f,x";
// The stored value is the inverse of the ratio shown: 0.25 prints as 1/0.25, "4.00:1". The typed
// text takes the same inverse on its way back.
constexpr const char* ratioDescription =
    "\tRatio\t0~1;N0.5\tpt!0!0; exp!0~1!0.01~0.95\tpt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x";

// Typed text always lands on a finite control value; a refused text lands on the default.
bool Type(const char* description, const std::string& text, double& control)
{
    // Built anew for each row, so the description is also parsed under the row's locale.
    const FABB::ParamConverter parameter(description);
    control = parameter.TextToControl(text);
    return std::isfinite(control);
}

bool ScanThrough(const char* format, const char* expression, const std::string& text, double& value)
{
    FABB::ScanFormat scan;
    scan.Setup(format, expression);
    // Starts at 0 and is copied out even when the scan fails, which is why a refused scan row ends
    // with 0 and not with the caller's marker.
    float read = 0;
    const auto ok = scan.Scan(text, &read);
    value = read;
    return ok;
}

bool Read(const HostileCase& row, double& value)
{
    switch (row.reader)
    {
        case Reader::Expression:
            // x is fixed at 0.5, and the result goes straight into the caller's variable, so a
            // failure that writes nothing leaves the marker there.
            return FABB::MathExpression::Evaluate(row.text, 0.5, &value);
        case Reader::Scan:
            return ScanThrough("%f", "x", row.text, value);
        case Reader::ScanInverse:
            return ScanThrough("%f", "1/x", row.text, value);
        case Reader::ScanSi:
            return ScanThrough("%k", "x", row.text, value);
        case Reader::TypedGain:
            return Type(gainDescription, row.text, value);
        case Reader::TypedRatio:
            return Type(ratioDescription, row.text, value);
        case Reader::Print:
            // The test handles Print rows before it calls this function; the case keeps the switch
            // complete.
            break;
    }
    return false;
}

// GoogleTest finds this by argument-dependent lookup and prints the short name in its messages in
// place of the row's contents, which can run to a megabyte.
void PrintTo(const HostileCase& row, std::ostream* out)
{
    *out << row.name;
}

class HostileText : public testing::TestWithParam<HostileCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().locale == nullptr)
            return;
        // A null locale only queries the current one. The returned string may be overwritten by
        // the next setlocale call, so it is copied before the switch.
        saved = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, GetParam().locale), nullptr)
            << GetParam().locale << " is not installed; scripts/setup's halden_generate_locales makes it";
        // With a point as the decimal sign the row would pass without testing anything, so the
        // locale's comma is checked first.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the test needs a comma-decimal locale";
    }

    void TearDown() override
    {
        // Empty means that SetUp left the locale alone. TearDown also runs after a failed
        // assertion in SetUp, so the old locale comes back in that case too.
        if (!saved.empty())
            std::setlocale(LC_ALL, saved.c_str());
    }

private:
    std::string saved;
};

TEST_P(HostileText, IsReadCleanlyOrRefused)
{
    const auto& row = GetParam();
    if (row.reader == Reader::Print)
    {
        FABB::PrintFormat print;
        print.Setup("%.2f", {"x"});
        // The two values printed, -6.25 and 1234.5, are exact in a float, so the cast cannot
        // change the digits.
        EXPECT_EQ(print.Print(float(row.expected)), row.text);
        return;
    }

    // A marker no row expects, so that a reader which writes nothing can be told from one which
    // writes 0.
    double value = -12345;
    EXPECT_EQ(Read(row, value), row.ok);
    // Infinity needs an exact comparison: infinity minus infinity is NaN, which lies within no
    // tolerance.
    if (row.ok && std::isinf(row.expected))
    {
        EXPECT_EQ(value, row.expected);
    }
    else if (row.ok)
    {
        // The tolerance is 1e-6 up to a magnitude of 1 and grows with the value above it (about
        // 0.0012 for 1234.5), since scanned values pass through a float.
        EXPECT_NEAR(value, row.expected, 1e-6 * std::max(1.0, std::fabs(row.expected)));
    }
    else if (row.reader != Reader::TypedGain && row.reader != Reader::TypedRatio)
    {
        EXPECT_EQ(value, row.reader == Reader::Expression ? -12345 : 0);
    }

    // The fuzzer's own checks over every sample parameter, on the same text.
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(row.text.data()), row.text.size());
}

// The description's default is 0 dB on a scale from -20 to 20: (0 + 20) / 40 = 0.5.
const auto gainDefault = 0.5;
// With a limit of L, (L-1)/2 copies of "1+" and a last "1" make at most L characters and add up to
// (L-1)/2 + 1. The row over the limit uses L/2 copies, which gives L + 1 characters as long as L
// is even.
const auto longestExpression = FABB::MathExpression::MaxLength;
const auto deepest = size_t(FABB::MathExpression::MaxNesting);

// The float range decides several rows. 1e30 fits a float, so it is clamped to the top of the
// slider, while 1e40 does not and gives the default; "1e30P" fails because the prefix raises it to
// 1e45. In the ratio slider "inf" matches the start of the choice "INF:1" and gives control 0, but
// the gain slider has no such choice and falls back to its default. "10.5" typed as a gain lands
// on (10.5 + 20) / 40 = 0.7625.
const HostileCase hostileCases[] = {
    // very long text
    {"LongSumWithinTheLimit", nullptr, Reader::Expression, Repeat("1+", (longestExpression - 1) / 2) + "1", true,
     double((longestExpression - 1) / 2 + 1)},
    {"ExpressionOverTheLimit", nullptr, Reader::Expression, Repeat("1+", longestExpression / 2) + "1", false, 0},
    {"MegabyteOfDigits", nullptr, Reader::Scan, "1" + std::string(1 << 20, '0'), false, 0},
    {"MegabyteOfSpacesBeforeANumber", nullptr, Reader::Scan, std::string(1 << 20, ' ') + "5", true, 5},
    {"LongFractionRounds", nullptr, Reader::Scan, "0." + std::string(100000, '3'), true, 1.0 / 3},
    {"MegabyteOfLettersTyped", nullptr, Reader::TypedGain, std::string(1 << 20, 'q'), true, gainDefault},
    {"LongFunctionName", nullptr, Reader::Expression, std::string(4000, 's') + "(1)", false, 0},
    // deep nesting
    {"NestingAtTheLimit", nullptr, Reader::Expression, Nested("(", "1", deepest), true, 1},
    {"NestingBeyondTheLimit", nullptr, Reader::Expression, Nested("(", "1", deepest + 1), false, 0},
    {"ParenthesesNestedAThousandDeep", nullptr, Reader::Expression, Nested("(", "1", 1000), false, 0},
    {"FunctionsNestedBeyondTheLimit", nullptr, Reader::Expression, Nested("sqrt(", "1", deepest + 1), false, 0},
    {"NegationsNestedBeyondTheLimit", nullptr, Reader::Expression, Nested("-(", "1", deepest + 1), false, 0},
    {"MillionOpenParentheses", nullptr, Reader::Expression, std::string(1000000, '('), false, 0},
    {"NestingTypedIntoASlider", nullptr, Reader::TypedGain, Nested("(", "1", 100000), true, gainDefault},
    // values that are not finite
    {"NanRefusedByTheScan", nullptr, Reader::Scan, "nan", false, 0},
    {"UpperCaseNanRefused", nullptr, Reader::Scan, "NAN", false, 0},
    {"NanWithPayloadRefused", nullptr, Reader::Scan, "nan(0x7ff)", false, 0},
    {"InfRefused", nullptr, Reader::Scan, "inf", false, 0},
    {"NegativeInfinityRefused", nullptr, Reader::Scan, "-Infinity", false, 0},
    {"OverflowingDoubleRefused", nullptr, Reader::Scan, "1e999", false, 0},
    {"OverflowingFloatRefused", nullptr, Reader::Scan, "1e39", false, 0},
    {"OverflowingHexRefused", nullptr, Reader::Scan, "0x1p200", false, 0},
    {"SiPrefixOverflowRefused", nullptr, Reader::ScanSi, "1e30P", false, 0},
    {"InfiniteExpressionResultRefused", nullptr, Reader::ScanInverse, "0", false, 0},
    {"NanTypedGivesTheDefault", nullptr, Reader::TypedGain, "nan", true, gainDefault},
    {"InfTypedGivesTheDefault", nullptr, Reader::TypedGain, "inf", true, gainDefault},
    {"MinusInfTypedGivesTheDefault", nullptr, Reader::TypedGain, "-inf", true, gainDefault},
    {"HugeNumberTypedGivesTheDefault", nullptr, Reader::TypedGain, "1e40", true, gainDefault},
    {"LargeFiniteNumberIsClamped", nullptr, Reader::TypedGain, "1e30", true, 1},
    {"ZeroRatioGivesTheDefault", nullptr, Reader::TypedRatio, "0", true, std::log(0.5 / 0.01) / std::log(95.0)},
    {"InfWordIsTheRatiosOwnPoint", nullptr, Reader::TypedRatio, "inf", true, 0},
    {"ExpressionMayStillBeInfinite", nullptr, Reader::Expression, "1/0", true, HUGE_VAL},
    {"WordsAreNoNumbers", nullptr, Reader::Expression, "inf", false, 0},
    // other bytes
    {"EmbeddedNulEndsTheText", nullptr, Reader::Scan,
     std::string("4\0"
                 "5",
                 3),
     true, 4},
    {"Utf8Refused", nullptr, Reader::Expression, "\xe2\x88\x9e", false, 0},
    {"ControlCharactersRefused", nullptr, Reader::Scan, "\x01\x02", false, 0},
    // other locales: numbers keep their decimal point
    {"GermanExpression", "de_DE.UTF-8", Reader::Expression, "1.5*2", true, 3},
    {"GermanScan", "de_DE.UTF-8", Reader::Scan, "2.5", true, 2.5},
    {"GermanCommaEndsTheNumber", "de_DE.UTF-8", Reader::Scan, "2,5", true, 2},
    {"GermanSiScan", "de_DE.UTF-8", Reader::ScanSi, "1.5k", true, 1500},
    {"GermanTypedGain", "de_DE.UTF-8", Reader::TypedGain, "10.5", true, 0.7625},
    {"GermanPrint", "de_DE.UTF-8", Reader::Print, "-6.25", true, -6.25},
    {"FrenchExpression", "fr_FR.UTF-8", Reader::Expression, "0.1-%epsf", true, 0.1 - 1.1920928955078125e-7},
    {"FrenchScan", "fr_FR.UTF-8", Reader::Scan, "1234.5", true, 1234.5},
    {"FrenchPrint", "fr_FR.UTF-8", Reader::Print, "1234.50", true, 1234.5},
};

INSTANTIATE_TEST_SUITE_P(ParameterDescription, HostileText, testing::ValuesIn(hostileCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// A whole description loaded and used in a comma-decimal locale reads as it does in "C".
TEST(ParameterDescriptionLocale, ADescriptionReadsTheSameInACommaDecimalLocale)
{
    // If the assertion below fails, setlocale has changed nothing, so leaving early needs no
    // restoring.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/setup's halden_generate_locales makes it";
    for (const auto* description : halden::test::parameterDescriptionSamples)
    {
        SCOPED_TRACE(description);
        // The locale must alternate in step with the calls: this object is loaded under the comma
        // locale, the next one under "C".
        const FABB::ParamConverter german(description);
        std::setlocale(LC_ALL, "C");
        const FABB::ParamConverter plain(description);
        EXPECT_FLOAT_EQ(german.defaultValue, plain.defaultValue);
        for (const auto control : {0.0f, 0.3f, 0.75f, 1.0f})
        {
            // Made under "C", this text is the reference that the other object must reproduce
            // under the comma locale.
            const auto text = plain.ControlToText(control);
            std::setlocale(LC_ALL, "de_DE.UTF-8");
            EXPECT_EQ(german.ControlToText(control), text);
            EXPECT_FLOAT_EQ(german.TextToControl(text), plain.TextToControl(text));
            std::setlocale(LC_ALL, "C");
        }
        // The next pass loads its first object under the comma locale, so it has to be set again
        // here.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    std::setlocale(LC_ALL, saved.c_str());
}
} // namespace
