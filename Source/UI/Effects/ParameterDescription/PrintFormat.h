#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FABB
{

/** Prints a value through a printf-style format, such as "%.2f:1" or "%.4k".

    Each conversion (letters a, e, f, g in either case, with flags, width and precision) prints the
    value after its own expression has converted it ("1/x" shows a ratio stored as its inverse). The
    extra letter k (or K) prints with an SI prefix: the precision is then the number of significant
    digits (4 when below 1), so 1234 prints "1.234k" and 0.0123 "12.30m". Literal text between
    conversions is copied as written, percent signs included. Numbers always use a decimal point,
    whatever the user's locale.
*/
class PrintFormat
{
public:
    /** A piece of the format: literal text, or one conversion with its expression. */
    struct Part
    {
        /** The literal text, or the conversion handed to the formatted-output routine; an SI
            conversion holds the placeholder "X" for the decimals chosen when printing. */
        std::string text;
        /** Empty for literal text; otherwise applied to the value before printing. */
        std::string expression;
        /** The precision; for an SI conversion the number of significant digits. */
        int8_t digits = 0;
        /** The conversion letter was k or K. */
        bool si = false;
    };

    /** Splits the format into parts, replacing any earlier ones; the n-th conversion takes the n-th
        expression. A conversion without an expression (or with an empty one) uses x, and one without
        a precision the formatted-output default of 6.
    */
    void Setup(const std::string& format, const std::vector<std::string>& expressions);

    /** The parts' outputs joined; a conversion whose expression fails prints 0, and each conversion
        gives at most 127 characters. */
    std::string Print(float value) const;

    const std::vector<Part>& GetParts() const { return parts; }

private:
    std::vector<Part> parts;
};

} // namespace FABB
