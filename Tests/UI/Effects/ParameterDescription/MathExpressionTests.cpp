/*
 * Checks the expression evaluator by tables of text, a value for x and the expected result,
 * covering operator order, special cases, constants, functions and number forms. The tables go row
 * by row through one helper, which also proves that a failed evaluation leaves the result
 * untouched. The last test covers the optional error text.
 */
#include "UI/Effects/ParameterDescription/MathExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using FABB::MathExpression;

constexpr double infinity = std::numeric_limits<double>::infinity();
// NaN can serve as the marker because no row expects it as a result; even 0/0 evaluates to 1. It
// equals nothing, itself included, so it must be tested with isnan.
constexpr double fails = std::numeric_limits<double>::quiet_NaN(); // marks a row whose text must fail

struct ExpressionCase
{
    const char* text;
    // The value the expression sees as x; it has no effect in rows that don't mention x.
    double x;
    double expected;
};

void ExpectEvaluates(const ExpressionCase& row)
{
    SCOPED_TRACE(std::string("expression \"") + row.text + "\" with x = " + std::to_string(row.x));
    // A value no row expects, so a write during a failed evaluation shows.
    double result = -12345;
    const auto ok = MathExpression::Evaluate(row.text, row.x, &result);
    if (std::isnan(row.expected))
    {
        EXPECT_FALSE(ok);
        EXPECT_EQ(result, -12345) << "a failure must not write the result";
        return;
    }
    // A fatal failure leaves only this helper, so the caller's loop goes on with the next row.
    ASSERT_TRUE(ok);
    // Infinities are compared exactly because their difference is NaN. Other results may differ by
    // 1e-12, scaled up for magnitudes above 1.
    if (std::isinf(row.expected))
        EXPECT_EQ(result, row.expected);
    else
        EXPECT_NEAR(result, row.expected, 1e-12 * std::max(1.0, std::fabs(row.expected)));
}

TEST(MathExpression, CombinesStrictlyFromLeftToRight)
{
    // No operator binds tighter than another: 1+2*3 is (1+2)*3 = 9 and 2^3^2 is 8^2 = 64, so
    // formulas need parentheses, as in 10^(-6/20). One minus may lead an operand, as in 2*-3, but
    // a second minus or a leading plus is refused. The remainder takes the sign of the left side:
    // -7%3 is -1.
    const ExpressionCase rows[] = {
        {"1+2*3", 0, 9},
        {"2*-3", 0, -6},
        {"10^(-6/20)", 0, 0.5011872336272722},
        {"20*log10(x)", 0.1, -20},
        {"1+(2*3)", 0, 7},
        {"2^3^2", 0, 64},
        {"10-2-3", 0, 5},
        {"8/2/2", 0, 2},
        {" 1 + 2 ", 0, 3},
        {"-(1+2)", 0, -3},
        {"-x", 4, -4},
        {"x", 3, 3},
        {"7%3", 0, 1},
        {"-7%3", 0, -1},
        {"1/3", 0, 1.0 / 3},
        {"1e3+.5", 0, 1000.5},
        {"1.5e-1", 0, 0.15},
        {"((2))", 0, 2},
        {"--1", 0, fails},
        {"1 2", 0, fails},
        {"", 0, fails},
        {"   ", 0, fails},
        {"1+", 0, fails},
        {"*2", 0, fails},
        {"+1", 0, fails},
        {"1+ +2", 0, fails},
        {"x x", 0, fails},
        {"X", 3, fails},
        {"(1+2", 0, fails},
        {"1+2)", 0, fails},
        {"()", 0, fails},
        {"1,5", 0, fails},
        {"2x", 1, fails},
    };
    for (const auto& row : rows)
        ExpectEvaluates(row);
}

TEST(MathExpression, OperatorsAndTheirSpecialCases)
{
    // Division by zero is a result, not a failure: 1/0 is infinity and 0/0 is 1. In 0*1/0 the left
    // side is already 0 when the division comes, so it gives 1 too. Infinity times 0 gives minus
    // infinity. The operators & and | yield 0 or 1, so 2&3 is 1; equality is a single "=", and "!"
    // works only in front of an operand and only once.
    const ExpressionCase rows[] = {
        {"0/0", 0, 1},          {"x/x", infinity, 1},
        {"3/-3", 0, -1},        {"1/0", 0, infinity},
        {"-1/0", 0, -infinity}, {"1/0*0", 0, -infinity},
        {"0*1/0", 0, 1},        {"-1/0*-2", 0, infinity},
        {"2/(1/0)", 0, 0},      {"!0", 0, 1},
        {"!5", 0, 0},           {"1+!0", 0, 2},
        {"5!", 0, fails},       {"1!2", 0, fails},
        {"!!0", 0, fails},      {"3>2", 0, 1},
        {"3<2", 0, 0},          {"2<=2", 0, 1},
        {"2>=3", 0, 0},         {"2=2", 0, 1},
        {"2==2", 0, fails},     {"1!=2", 0, 1},
        {"2!=2", 0, 0},         {"1&0", 0, 0},
        {"2&3", 0, 1},          {"0|0", 0, 0},
        {"0|4", 0, 1},          {"2^10", 0, 1024},
        {"4^0.5", 0, 2},
    };
    for (const auto& row : rows)
        ExpectEvaluates(row);
}

TEST(MathExpression, ConstantsFunctionsAndHexadecimalNumbers)
{
    // Function names ignore case, unlike the variable x, and need their parentheses, though a
    // space may come before them. A constant's name must match as a whole, so "%pie" fails. %epsf
    // is the float epsilon, 2^-23, while %eps and %epsd are the double one, 2^-52. Hexadecimal
    // numbers may carry a binary exponent: 0x1p3 is 1 * 2^3 = 8.
    const ExpressionCase rows[] = {
        {"%pi", 0, 3.141592653589793},
        {"%e", 0, 2.718281828459045},
        {"0.1-%epsf", 0, 0.1 - 1.1920928955078125e-7},
        {"%eps", 0, 2.220446049250313e-16},
        {"%epsd", 0, 2.220446049250313e-16},
        {"2*%pi", 0, 6.283185307179586},
        {"exp(0)", 0, 1},
        {"EXP(0)", 0, 1},
        {"exp2(3)", 0, 8},
        {"exp10(2)", 0, 100},
        {"log(%e)", 0, 1},
        {"log2(8)", 0, 3},
        {"log10(1000)", 0, 3},
        {"cos(0)", 0, 1},
        {"sin(0)", 0, 0},
        {"tan(0)", 0, 0},
        {"acos(1)", 0, 0},
        {"asin(1)", 0, 3.141592653589793 / 2},
        {"atan(0)", 0, 0},
        {"cosh(0)", 0, 1},
        {"sinh(0)", 0, 0},
        {"tanh(0)", 0, 0},
        {"acosh(1)", 0, 0},
        {"asinh(0)", 0, 0},
        {"atanh(0)", 0, 0},
        {"sqrt(9)", 0, 3},
        {"sqrt (9)", 0, 3},
        {"Sqrt(x*x)", 5, 5},
        {"sqrt(sqrt(16))", 0, 2},
        {"abs(1)", 0, fails},
        {"sqrt", 0, fails},
        {"sqrt 9", 0, fails},
        {"sqrt(", 0, fails},
        {"%pie", 0, fails},
        {"%q", 0, fails},
        {"0x10", 0, 16},
        {"0x1A+1", 0, 27},
        {"0X1a", 0, 26},
        {"0x1p3", 0, 8},
        {"0xg", 0, fails},
    };
    for (const auto& row : rows)
        ExpectEvaluates(row);
}

TEST(MathExpression, AFailureCanSayWhy)
{
    std::string error;
    double result = 0;
    EXPECT_FALSE(MathExpression::Evaluate("abs(1)", 0, &result, &error));
    EXPECT_EQ(error, "unknown function");
    // The same string is passed again with the earlier message still in it, to show that a success
    // clears it.
    EXPECT_TRUE(MathExpression::Evaluate("1", 0, &result, &error));
    EXPECT_TRUE(error.empty());
}
} // namespace
