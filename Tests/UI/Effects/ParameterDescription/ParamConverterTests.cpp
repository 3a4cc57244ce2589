/*
 * Checks how a tab-separated parameter description is loaded and then used to convert between
 * control position, native value, displayed text and index of a choice. The small parsing helpers
 * are tested first, then the loaded fields, then the lookups. A lookup asks a list of converters
 * in order, and the first that accepts the input answers; the last one is laxer than the rest, so
 * order matters in the descriptions. The closing test sends the sample descriptions through text
 * and back.
 */
#include "Support/ParameterDescriptionSamples.h"

#include "UI/Effects/ParameterDescription/ParamConverter.h"
#include "UI/Effects/ParameterDescription/ParamUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using FABB::ParamConverter;
namespace ParamUtil = FABB::ParamUtil;

using Texts = std::vector<std::string>;

// n separators give n + 1 pieces, so the empty text gives one empty piece and ";;" gives three.
// Spaces around a separator stay in the pieces.
TEST(ParamUtil, TokenizeKeepsEveryPiece)
{
    const struct
    {
        const char* text;
        Texts pieces;
    } rows[] = {
        {"", {""}},   {";;", {"", "", ""}}, {"a;b;", {"a", "b", ""}},
        {"a", {"a"}}, {";a", {"", "a"}},    {"a ; b", {"a ", " b"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParamUtil::Tokenize(row.text, ';'), row.pieces) << row.text;
}

// Inner spaces stay, and a vertical tab is not in the set, so it stops the trimming.
TEST(ParamUtil, TrimTakesOnlyTheSetFromBothEnds)
{
    const struct
    {
        const char* text;
        const char* trimmed;
    } rows[] = {
        {" \t a b \r\n", "a b"}, {"\t\r\n ", ""}, {"", ""}, {"x", "x"}, {"\vx\v", "\vx\v"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParamUtil::Trim(row.text, ParamUtil::WhiteSpace), row.trimmed) << row.text;
}

TEST(ParamUtil, ParseRangeSetsOnlyTheEndsThatEvaluate)
{
    // Both ends are expressions, evaluated with x as 0, which is why "1~x" gives a high end of 0.
    // They are taken in order: a bad low end leaves both values alone, while a bad high end keeps
    // the low one already set. An infinite result or one beyond the float range counts as bad,
    // text without "~" changes nothing, and a third piece is ignored.
    const struct
    {
        const char* text;
        float low;
        float high;
    } rows[] = {
        {"1~2", 1, 2},      {"-20~20", -20, 20}, {"0.001/3~1/3", 0.001f / 3, 1.0f / 3},
        {"5", 7, 9},        {"", 7, 9},          {"1~x", 1, 0},
        {"abs(1)~2", 7, 9}, {"1~abs(2)", 1, 9},  {"1~2~3", 1, 2},
        {"1/0~2", 7, 9},    {"1~1e39", 1, 9},
    };
    for (const auto& row : rows)
    {
        // The starting values differ from any result in the rows, so an end that was not set can
        // be recognised.
        float low = 7, high = 9;
        ParamUtil::ParseRange(row.text, low, high);
        EXPECT_FLOAT_EQ(low, row.low) << row.text;
        EXPECT_FLOAT_EQ(high, row.high) << row.text;
    }
}

struct LoadCase
{
    const char* description;
    const char* id;
    const char* name;
    const char* unit;
    float minimum;
    float maximum;
    // A control position, even where the description gives the default as a native value with the
    // prefix "N".
    float defaultValue;
    // True when the string converters are all single points or enumerations; one continuous
    // converter among them makes it false.
    bool allDiscrete;
    // Set by a third piece that begins with "int" in any case, spaces before it allowed. The
    // LPF/HPF row, which has only choices, gets it without that word.
    bool integer;
    // An empty or absent field still yields one converter, so this count and the next are at least
    // 1, even for an empty description.
    size_t valueConverters;
    size_t stringConverters;
};

TEST(ParamConverter, LoadReadsEveryFieldOfADescription)
{
    // A default after "N" runs backwards through the value converters: N0 on -10~24 is 10/34 =
    // 0.2941, and N100 on the exponential 0.3~200 is log(100/0.3) / log(200/0.3) = 0.8934. The "N"
    // must be upper case; "n0.5", an unknown function and an infinite value all give 0. N5 is
    // beyond the linear 0~1, so the point after it takes the value and gives 0.5.
    const LoadCase rows[] = {
        {"\tLow-shelf gain;dB\t0~1;N0\tlin!0~1!-20~20\tlin!0~1!-20~20!%.2f,x!%f,x", "", "Low-shelf gain", "dB", 0, 1,
         0.5f, false, false, 1, 1},
        {"\tLPF/HPF\t0~1;1\tenum!0~1!0,1\tenum!0~1!LPF,HPF", "", "LPF/HPF", "", 0, 1, 1, true, true, 1, 1},
        {"\tThreshold;dB\t0~1;N10^(-6/20)\texp!0~1!0.01~1\tlin!0~1!-40~0!%.2f,x!%f,x", "", "Threshold", "dB", 0, 1,
         0.85f, false, false, 1, 1},
        {"\tRatio\t0~1;N0.5\tpt!0!0; exp!0~1!0.01~0.95\tpt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x", "", "Ratio",
         "", 0, 1, 0.859053f, false, false, 2, 2},
        {"\tAttack;msec\t0~1;N100\texp!0~1!0.3~200\texp!0~1!0.3~200!%.1f,x!%f,x", "", "Attack", "msec", 0, 1, 0.8934f,
         false, false, 1, 1},
        {"\tRelease;msec\t0~1;N100\texp!0~1!10~300\texp!0~1!10~300!%.1f,x!%f,x", "", "Release", "msec", 0, 1, 0.6770f,
         false, false, 1, 1},
        {"\tOutput gain;dB\t0~1;N0\tlin!0~1!-10~24\tlin!0~1!-10~24!%.2f,x!%f,x", "", "Output gain", "dB", 0, 1, 0.2941f,
         false, false, 1, 1},
        {"\tWet Level;dB\t0~1;N1/3\tpt!0!0; exp!0~1!0.001/3~1/3\tpt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x", "", "Wet Level",
         "dB", 0, 1, 1, false, false, 2, 2},
        {"id7\tName;unit;ignored\t-1~2;0.5;int\tlin!0~1!0~1\tpt!0!a; pt!1!b", "id7", "Name", "unit", -1, 2, 0.5f, true,
         true, 1, 2},
        {"\tSteps\t0~10;3;INT\tlin!0~10!0~10\tlin!0~10!0~10!%.0f,x!%f,x", "", "Steps", "", 0, 10, 3, false, true, 1, 1},
        {"\tSteps\t0~10;3; integer\tlin!0~10!0~10\tlin!0~10!0~10!%.0f,x!%f,x", "", "Steps", "", 0, 10, 3, false, true,
         1, 1},
        {"\tSteps\t0~10;3;float\tlin!0~10!0~10\tlin!0~10!0~10!%.0f,x!%f,x", "", "Steps", "", 0, 10, 3, false, false, 1,
         1},
        {"\tLower\t0~1;n0.5\tlin!0~1!0~1\tlin!0~1!0~1!%.2f,x!%f,x", "", "Lower", "", 0, 1, 0, false, false, 1, 1},
        {"\tBad default\t0~1;abs(1)\tlin!0~1!0~1\tlin!0~1!0~1!%.2f,x!%f,x", "", "Bad default", "", 0, 1, 0, false,
         false, 1, 1},
        {"\tInfinite default\t0~1;N1/0\tlin!0~1!0~1\tlin!0~1!0~1!%.2f,x!%f,x", "", "Infinite default", "", 0, 1, 0,
         false, false, 1, 1},
        {"\tLast takes it\t0~1;N5\tlin!0~1!0~1; pt!0.5!0.5\tlin!0~1!0~1!%.2f,x!%f,x", "", "Last takes it", "", 0, 1,
         0.5f, false, false, 2, 1},
        {"\tShort", "", "Short", "", 0, 0, 0, false, false, 1, 1},
        {"", "", "", "", 0, 0, 0, false, false, 1, 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.description);
        const ParamConverter parameter(row.description);
        EXPECT_EQ(parameter.id, row.id);
        EXPECT_EQ(parameter.name, row.name);
        EXPECT_EQ(parameter.unit, row.unit);
        EXPECT_FLOAT_EQ(parameter.controlMinimum, row.minimum);
        EXPECT_FLOAT_EQ(parameter.controlMaximum, row.maximum);
        // The expected defaults are written with about four decimals, so the tolerance covers
        // their rounding.
        EXPECT_NEAR(parameter.defaultValue, row.defaultValue, 5e-4f);
        EXPECT_EQ(parameter.allDiscrete, row.allDiscrete);
        EXPECT_EQ(parameter.integer, row.integer);
        EXPECT_EQ(parameter.valueConverters.size(), row.valueConverters);
        EXPECT_EQ(parameter.stringConverters.size(), row.stringConverters);
    }
}

TEST(ParamConverter, LoadReplacesAnEarlierDescription)
{
    // The first description has two value converters, a unit, the integer mark and only choices,
    // so anything left over from it would show after the second load.
    ParamConverter parameter("x\tName;Hz\t0~2;int\tpt!0!1; lin!0~1!0~1\tenum!0~1!A,B");
    parameter.Load("\tOther\t0~1;0.25\tlin!0~1!0~1\tlin!0~1!0~1!%.2f,x!%f,x");
    EXPECT_EQ(parameter.id, "");
    EXPECT_EQ(parameter.name, "Other");
    EXPECT_EQ(parameter.unit, "");
    EXPECT_FLOAT_EQ(parameter.controlMaximum, 1);
    EXPECT_FLOAT_EQ(parameter.defaultValue, 0.25f);
    EXPECT_FALSE(parameter.integer);
    EXPECT_FALSE(parameter.allDiscrete);
    EXPECT_EQ(parameter.valueConverters.size(), 1u);
}

// The lookups an editor row makes, over lists of several converters.
TEST(ParamConverter, LookupsAskTheConvertersInOrder)
{
    const ParamConverter wet(
        "\tWet Level;dB\t0~1;N1/3\tpt!0!0; exp!0~1!0.001/3~1/3\tpt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x");
    // Not 0, so that the 0 expected next must have been written by the call.
    float native = -1;
    ASSERT_TRUE(wet.ControlToNative(0, &native));
    EXPECT_EQ(native, 0) << "the lowest position stores exactly 0";
    EXPECT_EQ(wet.ControlToText(0), "-INF");
    EXPECT_EQ(wet.ControlToText(1), "0.00");
    // Halfway along the linear -60~0 scale: -60 + 0.5 * 60 = -30.
    EXPECT_EQ(wet.ControlToText(0.5f), "-30.00");
    // Words are matched without regard to case, and this one is taken by the point before the
    // number scale can refuse it as infinite.
    EXPECT_EQ(wet.TextToControl("-inf"), 0);
    EXPECT_EQ(wet.TextToControl("-INF"), 0);
    EXPECT_FLOAT_EQ(wet.TextToControl("-30"), 0.5f);
    EXPECT_EQ(wet.TextToControl("12"), 1) << "a typed number beyond the range is clamped";
    EXPECT_EQ(wet.TextToControl("-90"), 0);
    // Matches no word and is no number, so the default answers.
    EXPECT_FLOAT_EQ(wet.TextToControl("loud"), wet.defaultValue);
    EXPECT_FLOAT_EQ(wet.NativeToControl(0), 0);
    EXPECT_FLOAT_EQ(wet.NativeToControl(1.0f / 3), 1);
    // Only points and enumerations contribute choices; the linear converter adds none.
    EXPECT_EQ(wet.GetDiscreteStrings(), Texts{"-INF"});

    const ParamConverter ratio(
        "\tRatio\t0~1;N0.5\tpt!0!0; exp!0~1!0.01~0.95\tpt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x");
    EXPECT_EQ(ratio.ControlToText(0), "INF:1");
    EXPECT_EQ(ratio.ControlToText(ratio.defaultValue), "2.00:1");
    // The typed 4 passes through 1/x, so the stored value is 0.25.
    ASSERT_TRUE(ratio.ControlToNative(ratio.TextToControl("4"), &native));
    EXPECT_NEAR(native, 0.25f, 1e-6f);

    const ParamConverter speed("\tSpeed;Hz\t0~1;N0.4\tpt!0!0; exp!0~1!0.1-%epsf~16\tpt!0!0.0; "
                               "exp!0~1!0.1-%epsf~16!%.1f,x!%f,x");
    ASSERT_TRUE(speed.ControlToNative(0, &native));
    EXPECT_EQ(native, 0);
    EXPECT_EQ(speed.ControlToText(0), "0.0");
    // Just above the point at 0 the exponential scale takes over, and its lower end already prints
    // as "0.1"; only position 0 itself stores 0 and shows "0.0".
    EXPECT_EQ(speed.ControlToText(1e-6f), "0.1");

    const ParamConverter filter("\tLPF/HPF\t0~1;1\tenum!0~1!0,1\tenum!0~1!LPF,HPF");
    EXPECT_EQ(filter.GetDiscreteStrings(), (Texts{"LPF", "HPF"}));
    EXPECT_EQ(filter.ControlToDiscreteIndex(1), 1);
    EXPECT_EQ(filter.ControlToDiscreteIndex(0.2f), 0);
    EXPECT_FLOAT_EQ(filter.DiscreteIndexToControl(0), 0);
    EXPECT_FLOAT_EQ(filter.DiscreteIndexToControl(1), 1);
    // An index past the last choice is held at the last one.
    EXPECT_FLOAT_EQ(filter.DiscreteIndexToControl(9), 1);
    EXPECT_EQ(filter.TextToControl("hpf"), 1);
}

TEST(ParamConverter, DiscreteIndexesCountTheChoicesOfEarlierConverters)
{
    // Indexes run on across the converters: the first point has 0, the enumeration 1 to 3 and the
    // last point 4.
    const ParamConverter modes("\tMode\t0~4;0\tlin!0~4!0~4\tpt!0!Off; enum!1~3!Slow,Medium,Fast; pt!4!Max");
    EXPECT_TRUE(modes.allDiscrete);
    EXPECT_EQ(modes.GetDiscreteStrings(), (Texts{"Off", "Slow", "Medium", "Fast", "Max"}));
    const struct
    {
        float control;
        // Positions between choices go to the nearest one, so 2.4 gives 2. The value -7 fits
        // neither the first point nor the enumeration, and the last point takes whatever reaches
        // it, giving 4.
        int index;
    } rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {2.4f, 2}, {3.4f, 3}, {-7, 4}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(modes.ControlToDiscreteIndex(row.control), row.index) << row.control;
        // Only whole positions within the range can come back unchanged: 2.4 maps to index 2, and
        // index 2 maps to 2.
        if (row.control == std::floor(row.control) && row.control >= 0)
        {
            EXPECT_FLOAT_EQ(modes.DiscreteIndexToControl(row.index), row.control) << row.index;
        }
    }
    EXPECT_FLOAT_EQ(modes.DiscreteIndexToControl(-1), 4) << "the last converter takes any other index";
    // The extreme case, where subtracting the count of earlier choices would overflow an int.
    EXPECT_FLOAT_EQ(modes.DiscreteIndexToControl(std::numeric_limits<int>::min()), 4);
    EXPECT_EQ(modes.ControlToText(2), "Medium");
    // The beginning of a choice is enough to select it, in any case.
    EXPECT_FLOAT_EQ(modes.TextToControl("fa"), 3);
    EXPECT_FLOAT_EQ(modes.TextToControl("off"), 0);
}

TEST(ParamConverter, WithoutAnAcceptingConverterTheLookupsFallBack)
{
    // The last converter of a list takes what the others refuse: the native value 3 is outside the
    // linear 0~1, so the point for 5 answers with its own position, 0.5.
    const ParamConverter narrow("\tNarrow\t0~1;0.25\tlin!0~1!0~1; pt!0.5!5\tpt!0.5!half; pt!0.75!more");
    float native = -1;
    EXPECT_TRUE(narrow.ControlToNative(0.9f, &native));
    EXPECT_FLOAT_EQ(narrow.NativeToControl(3), 0.5f);
    EXPECT_EQ(narrow.ControlToText(0.3f), "more") << "the last point answers any control value";
    // No converter here accepts NaN, not even the last, so the caller sees the fallbacks: false,
    // the default position or an empty text. Since there are no choices either, the index is 0 and
    // the way back from any index gives the default.
    const ParamConverter none("\tNone\t0~1;0.25\tlin!0~1!0~1; lin!0~1!0~1\tlin!0~1!0~1!%.2f,x!%f,x");
    EXPECT_FALSE(none.ControlToNative(std::nanf(""), &native));
    EXPECT_FLOAT_EQ(none.NativeToControl(std::nanf("")), 0.25f);
    EXPECT_EQ(none.ControlToText(std::nanf("")), "");
    EXPECT_FLOAT_EQ(none.TextToControl("nan"), 0.25f);
    EXPECT_EQ(none.ControlToDiscreteIndex(0.5f), 0);
    EXPECT_FLOAT_EQ(none.DiscreteIndexToControl(3), 0.25f);
}

// Value -> text -> value for every sample: the text read back must print as the same text and lie
// within the display's rounding of where it started (the coarsest, a tenth of a hertz at the bottom
// of a 160-fold exponential scale, moves the control by up to 1/16), and a continuous parameter's
// native value must map back to its control value.
TEST(ParamConverter, EverySampleSurvivesATripThroughItsText)
{
    for (const auto* description : halden::test::parameterDescriptionSamples)
    {
        const ParamConverter parameter(description);
        for (int step = 0; step <= 16; ++step)
        {
            // Sixteenths are exact in a float, so the positions carry no rounding of their own.
            const auto control = float(step) / 16;
            SCOPED_TRACE(std::string(description) + " at " + std::to_string(control));
            const auto text = parameter.ControlToText(control);
            ASSERT_FALSE(text.empty());
            const auto back = parameter.TextToControl(text);
            // The text is compared, not the position: printing rounds, but what was read back must
            // round to the same text again.
            EXPECT_EQ(parameter.ControlToText(back), text);
            EXPECT_GE(back, parameter.controlMinimum);
            EXPECT_LE(back, parameter.controlMaximum);

            float native = 0;
            ASSERT_TRUE(parameter.ControlToNative(control, &native));
            // A parameter made only of choices snaps to the nearest one, so a position between two
            // of them cannot come back.
            if (!parameter.allDiscrete)
            {
                EXPECT_NEAR(back, control, 0.07f) << text;
                // This path involves no printed text and loses only float rounding, hence the much
                // tighter tolerance.
                EXPECT_NEAR(parameter.NativeToControl(native), control, 1e-4f);
            }
        }
    }
}
} // namespace
