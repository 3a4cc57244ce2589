/*
 * Checks the converters that turn control values into native values or text and back, using tables
 * of cases. WithValueList and WithStringList put a converter list into a small description,
 * ParamConverter parses it, and the tests call single converters from the result by their index.
 * Many lists appear both alone and with a second converter behind them, because the last converter
 * accepts input that an earlier one refuses. Outputs start with a marker value, which shows
 * whether a refused conversion wrote to them.
 */
#include "UI/Effects/ParameterDescription/ParamConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

// Each converter is built the way a description builds it, so that the kind is chosen by the real
// parser and "last" is set by the converter's place in its list.

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float largest = std::numeric_limits<float>::max();

// Only the value list varies. The string list is a fixed linear one, there to complete the
// description.
std::unique_ptr<FABB::ParamConverter> WithValueList(const std::string& list)
{
    return std::make_unique<FABB::ParamConverter>("\tp\t0~1;0\t" + list + "\tlin!0~1!0~1!%.2f,x!%f,x");
}

// The counterpart of WithValueList: the value list is fixed and the string list varies.
std::unique_ptr<FABB::ParamConverter> WithStringList(const std::string& list)
{
    return std::make_unique<FABB::ParamConverter>("\tp\t0~1;0\tlin!0~1!0~1\t" + list);
}

enum class Direction
{
    ControlToNative,
    NativeToControl
};

// One conversion by one converter. The index counts positions in the list, so 0 in a list of two
// is a converter that is not last. The expected value is ignored when ok is false.
struct ValueCase
{
    const char* list;
    size_t converter;
    Direction direction;
    float input;
    bool ok;
    float expected;
};

// In the linear rows 0.25 gives -20 + 0.25 * 40 = -10, and 1.5 gives 40, which only a last
// converter may return. The exponential rows multiply by equal ratios: halfway from 20 to 20000 is
// 20 * sqrt(1000) = 632.4555, and 1000 goes back to ln(50) / ln(1000) = 0.5663. A linear range of
// no width, 1~1, is refused, as it would need a division by zero.
TEST(ValueConverters, MapControlAndNativeValuesBothWays)
{
    constexpr auto toNative = Direction::ControlToNative;
    constexpr auto toControl = Direction::NativeToControl;
    // In the enumeration rows the control picks an index spread evenly over 0 to 1. With two
    // entries, 1.2 rounds to index 1 and passes even when another converter follows, while 1.7
    // rounds to 2 and is refused there. In the other direction a native 0.9 counts as entry 0, not
    // as the nearer 1. An entry that is no number reads as 0, and one too large for an int stops
    // at 2147483647.
    const ValueCase rows[] = {
        // linear: extrapolates when last, refuses outside its range otherwise
        {"lin!0~1!-20~20", 0, toNative, 0.25f, true, -10},
        {"lin!0~1!-20~20", 0, toNative, 1.5f, true, 40},
        {"lin!0~1!-20~20", 0, toControl, 30, true, 1.25f},
        {"lin!0~1!-20~20; lin!0~1!0~1", 0, toControl, 30, false, 0},
        {"lin!0~1!-20~20; lin!0~1!0~1", 0, toNative, 1.5f, false, 0},
        {"lin!0~1!-20~20; lin!0~1!0~1", 0, toNative, 1, true, 20},
        {"lin!0.5~1!0~10", 0, toNative, 0.75f, true, 5},
        // exponential: geometric between positive ends
        {"exp!0~1!20~20000", 0, toNative, 0.5f, true, 632.4555f},
        {"exp!0~1!20~20000", 0, toControl, 1000, true, 0.5663233f},
        {"exp!0~1!20~20000", 0, toNative, 0, true, 20},
        {"exp!0~1!20~20000", 0, toNative, 1, true, 20000},
        {"exp!0~1!20~20000; lin!0~1!0~1", 0, toControl, 10, false, 0},
        {"EXPO!0~1!20~20000", 0, toNative, 1, true, 20000},
        // enumeration: nearest entry, halves upwards; the last converter clamps the control first
        {"enum!0~1!0,1", 0, toNative, 0.4f, true, 0},
        {"enum!0~1!0,1", 0, toNative, 0.5f, true, 1},
        {"enum!0~1!0,1", 0, toNative, 1.7f, true, 1},
        {"enum!0~1!0,1", 0, toNative, -3, true, 0},
        {"enum!0~1!0,1", 0, toControl, 5, true, 1},
        {"enum!0~1!0,1", 0, toControl, 0.9f, true, 0},
        {"enum!0~1!0,1", 0, toControl, -0.5f, true, 0},
        {"enum!0~1!0,1; lin!0~1!0~1", 0, toControl, 5, false, 0},
        {"enum!0~1!0,1; lin!0~1!0~1", 0, toNative, 1.7f, false, 0},
        {"enum!0~1!0,1; lin!0~1!0~1", 0, toNative, 1.2f, true, 1},
        {"enum!0~1!10, 20,-30", 0, toNative, 0.5f, true, 20},
        {"enum!0~1!10, 20,-30", 0, toControl, -30, true, 1},
        {"enum!0~1!x,7", 0, toNative, 0, true, 0},
        {"enum!0~1!99999999999", 0, toNative, 0, true, 2147483647.0f},
        {"enum!0~1!5", 0, toNative, 0.7f, true, 5},
        {"enum!0~1!5", 0, toControl, 5, true, 0},
        // point: exact values only, any value when last
        {"pt!0!0; exp!0~1!0.001/3~1/3", 0, toNative, 0, true, 0},
        {"pt!0!0; exp!0~1!0.001/3~1/3", 0, toControl, 0, true, 0},
        {"pt!0!0; exp!0~1!0.001/3~1/3", 0, toNative, 0.5f, false, 0},
        {"pt!0!0; exp!0~1!0.001/3~1/3", 1, toControl, 1.0f / 3, true, 1},
        {"pt!0.5!7; lin!0~1!0~1", 0, toControl, 7, true, 0.5f},
        {"pt!0.5!7; lin!0~1!0~1", 0, toControl, 7.5f, false, 0},
        {"Pt!0!3", 0, toNative, 0.5f, true, 3},
        // values that are not finite never pass, and none come out
        {"lin!0~1!-20~20", 0, toNative, notANumber, false, 0},
        {"lin!0~1!-20~20", 0, toControl, infinity, false, 0},
        {"exp!0~1!20~20000", 0, toControl, 0, false, 0},
        {"exp!0~1!20~20000", 0, toControl, -5, false, 0},
        {"exp!0~1!20~20000", 0, toNative, 1e30f, false, 0},
        {"enum!0~1!0,1", 0, toNative, notANumber, false, 0},
        {"enum!0~1!0,1", 0, toControl, -infinity, false, 0},
        {"pt!0!0", 0, toNative, notANumber, false, 0},
        {"pt!0!0", 0, toControl, infinity, false, 0},
        {"lin!1~1!0~10", 0, toNative, 1, false, 0},
    };
    for (const auto& row : rows)
    {
        // Names the list, converter and input in a failure message, since all rows share the same
        // checks.
        SCOPED_TRACE(std::string(row.list) + " converter " + std::to_string(row.converter) +
                     (row.direction == toNative ? " control " : " native ") + std::to_string(row.input));
        // Kept in a variable for the whole pass, because converter below refers into it.
        const auto parameter = WithValueList(row.list);
        ASSERT_LT(row.converter, parameter->valueConverters.size());
        const auto& converter = *parameter->valueConverters[row.converter];
        float output = -12345;
        const auto ok = row.direction == toNative ? converter.ControlToNative(row.input, &output)
                                                  : converter.NativeToControl(row.input, &output);
        EXPECT_EQ(ok, row.ok);
        // The tolerance is relative above 1 and absolute below it: 0.02 for an expected 20000, but
        // 0.000001 for an expected 0.
        if (row.ok)
            EXPECT_NEAR(output, row.expected, 1e-6f * std::max(1.0f, std::fabs(row.expected)));
        else
            EXPECT_EQ(output, -12345) << "a refusal must not write the output";
    }
}

// One control value to be written as text. The text column is not compared when ok is false; the
// output must then keep its old content.
struct FormatCase
{
    const char* list;
    size_t converter;
    float control;
    bool ok;
    const char* text;
};

TEST(StringConverters, FormatControlValuesAsText)
{
    // The control is first mapped to a native value, then put through the expression and printed.
    // For the range 0.3~200, 0.5 gives 0.3 * sqrt(666.67) = 7.746, printed as 7.7. For the ratio
    // list, 0.8588 gives about 0.4994, and 1/x prints as 2.00:1. The row for 1~11 reaches about
    // 4.5 and expects 4, where rounding halves up would give 5. Spaces around a point's text or an
    // enumeration's entries are dropped.
    const FormatCase rows[] = {
        {"exp!0~1!0.3~200!%.1f,x!%f,x", 0, 0.5f, true, "7.7"},
        {"exp!0~1!0.3~200!%.1f,x!%f,x", 0, 0, true, "0.3"},
        {"exp!0~1!0.3~200!%.1f,x!%f,x", 0, 1, true, "200.0"},
        {"lin!0~1!-20~20!%.2f,x!%f,x", 0, 0.5f, true, "0.00"},
        {"lin!0~1!-20~20!%.2f,x!%f,x", 0, 0, true, "-20.00"},
        {"lin!0~1!-20~20!%.2f,x!%f,x", 0, 1.5f, true, "40.00"},
        {"lin!0~1!-20~20!%.2f,x!%f,x; pt!0!x", 0, 1.5f, false, ""},
        {"lin!0~1!-20~20!%.2f,x!%f,x", 0, notANumber, false, ""},
        {"exp!0~1!0.3~200!%.1f,x!%f,x", 0, 1e30f, false, ""},
        {"lin!1~1!-20~20!%.2f,x!%f,x", 0, 1, false, ""},
        {"lin!0~1!1~11!%.0f,x!%f,x", 0, 0.35f, true, "4"},
        {"lin!0~1!-40~0!%.2f,x!%f,x", 0, 0.85f, true, "-6.00"},
        {"pt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x", 1, 0.8588f, true, "2.00:1"},
        {"pt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x", 0, 0, true, "INF:1"},
        {"pt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x", 0, 0.1f, false, ""},
        {"pt!0! -INF ", 0, 0.3f, true, "-INF"},
        {"pt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x", 0, 0.0001f, false, ""},
        {"pt!0!-INF", 0, infinity, false, ""},
        {"enum!0~1!LPF,HPF", 0, 0.7f, true, "HPF"},
        {"enum!0~1!LPF,HPF", 0, 0.2f, true, "LPF"},
        {"enum!0~1!LPF,HPF", 0, 5, true, "HPF"},
        {"enum!0~1! LPF , HPF ; pt!0!a", 0, 1, true, "HPF"},
        {"enum!0~1!LPF,HPF; pt!0!a", 0, 5, false, ""},
        {"enum!0~1!LPF,HPF", 0, notANumber, false, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.list) + " converter " + std::to_string(row.converter) + " control " +
                     std::to_string(row.control));
        const auto parameter = WithStringList(row.list);
        ASSERT_LT(row.converter, parameter->stringConverters.size());
        std::string text = "unchanged";
        EXPECT_EQ(parameter->stringConverters[row.converter]->Format(row.control, &text), row.ok);
        EXPECT_EQ(text, row.ok ? row.text : "unchanged");
    }
}

// One text to be read back as a control value, which is ignored when ok is false.
struct ParseCase
{
    const char* list;
    size_t converter;
    const char* text;
    bool ok;
    float control;
};

// Numbers run through the scan format and expression, then back through the range: 10 gives (10 +
// 20) / 40 = 0.75, and a typed ratio of 4 becomes 0.25, then ln(25) / ln(95) = 0.7068. On an
// exponential range 0 has an infinite logarithm, which comes out as the lowest finite float, while
// a negative number is refused.
TEST(StringConverters, ParseTypedText)
{
    // A point followed by another converter takes its own text in either case, shortened or with
    // spaces around it, but not lengthened: -INFINITY fails where a lone minus passes. As the last
    // converter it takes any text. An enumeration also takes shortened entries, so H finds HPF,
    // and an exact match beats an earlier one that differs in case, as with Low,low. As the last
    // converter it falls back to its first entry, which is also the result for HPF with a space
    // before it.
    const ParseCase rows[] = {
        {"lin!0~1!-20~20!%.2f,x!%f,x", 0, "10", true, 0.75f},
        {"lin!0~1!-20~20!%.2f,x!%f,x", 0, "30", true, 1.25f},
        {"lin!0~1!-20~20!%.2f,x!%f,x; pt!0!a", 0, "30", false, 0},
        {"lin!0~1!-20~20!%.2f,x!%f,x", 0, "abc", false, 0},
        {"lin!0~1!-20~20!%.2f,x!%f", 0, "10", true, 0.75f},
        {"exp!0~1!0.3~200!%.1f,x!%f,x", 0, "7.746", true, 0.5f},
        {"exp!0~1!0.3~200!%.1f,x!%f,x", 0, "0", true, -largest},
        {"exp!0~1!0.3~200!%.1f,x!%f,x", 0, "-5", false, 0},
        {"pt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x", 1, "4", true, 0.7068391f},
        {"pt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x", 0, "inf", true, 0},
        {"pt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x", 0, "INF:1", true, 0},
        {"pt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x", 0, "-inf", true, 0},
        {"pt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x", 0, "-", true, 0},
        {"pt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x", 0, " -INF\t", true, 0},
        {"pt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x", 0, "", true, 0},
        {"pt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x", 0, "-INFINITY", false, 0},
        {"pt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x", 0, "-6", false, 0},
        {"pt!0.25!-INF", 0, "anything", true, 0.25f},
        {"enum!0~1!LPF,HPF", 0, "lpf", true, 0},
        {"enum!0~1!LPF,HPF", 0, "H", true, 1},
        {"enum!0~1!LPF,HPF", 0, "hp", true, 1},
        {"enum!0~1!LPF,HPF", 0, "HPF", true, 1},
        {"enum!0~1!LPF,HPF", 0, "LPFX", true, 0},
        {"enum!0~1!LPF,HPF", 0, "zzz", true, 0},
        {"enum!0~1!LPF,HPF", 0, "", true, 0},
        {"enum!0~1!LPF,HPF", 0, " HPF", true, 0},
        {"enum!0~1!Low,low", 0, "low", true, 1},
        {"enum!0~1!A,B,C", 0, "b", true, 0.5f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.list) + " converter " + std::to_string(row.converter) + " text \"" + row.text +
                     "\"");
        const auto parameter = WithStringList(row.list);
        ASSERT_LT(row.converter, parameter->stringConverters.size());
        float control = -12345;
        EXPECT_EQ(parameter->stringConverters[row.converter]->Parse(row.text, &control), row.ok);
        // Looser than for the value converters, because typed numbers are rounded: 7.746 stands
        // for 7.74597.
        if (row.ok)
            EXPECT_NEAR(control, row.control, 1e-4f * std::max(1.0f, std::fabs(row.control)));
        else
            EXPECT_EQ(control, -12345);
    }
}

// Indexes count the choices of a single converter, not of the whole list.
TEST(StringConverters, DiscreteChoicesAndTheirIndexes)
{
    const auto choices = WithStringList("enum!0~1!LPF,HPF");
    const auto& last = *choices->stringConverters[0];
    EXPECT_TRUE(last.IsDiscrete());
    EXPECT_EQ(last.GetDiscreteCount(), 2);
    EXPECT_EQ(last.GetDiscreteStrings(), (std::vector<std::string>{"LPF", "HPF"}));

    // Holds a reference, so the parameters that own the converters are kept in named variables
    // that outlive the rows.
    struct IndexCase
    {
        const FABB::IStringConverter& converter;
        int index;
        bool ok;
        float control;
    };
    const auto notLastList = WithStringList("enum!0~1!A,B,C; pt!0!x");
    const auto pointList = WithStringList("pt!0.5!-INF; lin!0~1!0~1!%.2f,x!%f,x");
    // Three choices lie at 0, 0.5 and 1, so index 1 gives 1 / (3 - 1) = 0.5. A last enumeration
    // turns an index beyond either end, 5 or -1, into its final entry, where an earlier one
    // refuses it. A point has the single index 0 but accepts any index when last, and a linear
    // converter has no indexes at all.
    const IndexCase rows[] = {
        {last, 0, true, 0},
        {last, 1, true, 1},
        {last, 5, true, 1},
        {last, -1, true, 1},
        {*notLastList->stringConverters[0], 1, true, 0.5f},
        {*notLastList->stringConverters[0], 3, false, 0},
        {*notLastList->stringConverters[0], -1, false, 0},
        {*notLastList->stringConverters[1], 7, true, 0},
        {*pointList->stringConverters[0], 0, true, 0.5f},
        {*pointList->stringConverters[0], 1, false, 0},
        {*pointList->stringConverters[1], 0, false, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE("index " + std::to_string(row.index));
        float control = -12345;
        EXPECT_EQ(row.converter.DiscreteIndexToControl(row.index, &control), row.ok);
        // Covers both outcomes: the expected control on success, the untouched marker on refusal.
        EXPECT_FLOAT_EQ(control, row.ok ? row.control : -12345);
    }

    int index = -1;
    // 0.7 lies nearer to the second of two choices, at 1, than to the first, at 0.
    EXPECT_TRUE(last.ControlToDiscreteIndex(0.7f, &index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(pointList->stringConverters[0]->ControlToDiscreteIndex(0.5f, &index));
    EXPECT_EQ(index, 0);
    // This point is followed by another converter, so it answers only for its exact control value,
    // 0.5.
    EXPECT_FALSE(pointList->stringConverters[0]->ControlToDiscreteIndex(0.4f, &index));
    EXPECT_FALSE(pointList->stringConverters[1]->IsDiscrete());
    EXPECT_EQ(pointList->stringConverters[1]->GetDiscreteCount(), 0);
    EXPECT_FALSE(pointList->stringConverters[1]->ControlToDiscreteIndex(0.4f, &index));
}
} // namespace
