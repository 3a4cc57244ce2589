#pragma once

#include <string>

namespace FABB
{

/** The arithmetic in which every number of a parameter description is written.

    An expression combines numbers, the variable x (lower case), the constants %pi, %e, %eps (also
    %epsd, the double-precision epsilon) and %epsf (the single-precision epsilon), parenthesised
    sub-expressions and the functions exp, exp2, exp10, log (natural), log2, log10, cos, sin, tan,
    acos, asin, atan, cosh, sinh, tanh, acosh, asinh, atanh and sqrt (names in any case) with the
    operators + - * / % ^ & | < > <= >= = !=. There is no precedence: operators combine strictly from
    left to right in double precision, so 1+2*3 is 9. A "-" or "!" may stand before a number (a
    negation, a logical not) but signs are never part of a number: 2*-3 is -6, --1 fails.

    Numbers are read with a decimal point whatever the user's locale; a leading 0x reads a
    hexadecimal number. The result may be infinite or not-a-number (1/0 is infinity); callers that
    store a value refuse those themselves.

    An expression longer than MaxLength characters, or whose parentheses nest deeper than MaxNesting,
    fails, so hostile text costs bounded time and stack.
*/
class MathExpression
{
public:
    static constexpr size_t MaxLength = 4096;
    static constexpr int MaxNesting = 64;

    /** True when the whole text is a valid expression; result is written only then. With error given,
        a failure writes a short English reason into it (for diagnostics, never shown to users).
    */
    static bool Evaluate(const std::string& text, double x, double* result, std::string* error = nullptr);
};

} // namespace FABB
