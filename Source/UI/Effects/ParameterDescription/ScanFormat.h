#pragma once

#include <string>

namespace FABB
{

/** Reads a value typed by the user through a scanf-style format, such as "%f" or "%k".

    The first conversion (letters a, e, f, g in either case) reads a number; the letter k (or K) also
    reads an SI prefix right after it, so "2k" reads 2000 and "2m" 0.002. The number is then converted
    by the expression ("1/x" reads a ratio into its inverse). Numbers are read with a decimal point
    whatever the user's locale.

    Only finite values pass: a typed "nan", "inf" or a number too large for 32 bits, and an
    expression whose result is not finite, make Scan fail.
*/
class ScanFormat
{
public:
    /** Rewrites the first conversion of the format for reading into a double (%f becomes %lf, %k
        becomes %lf%c) and keeps the expression. A format without a conversion, with an
        assignment-suppressed one ("%*f") or with any further conversion besides the first never scans.
    */
    void Setup(const std::string& format, const std::string& expression);

    /** Reads text into value; value is written only on success. */
    bool Scan(const std::string& text, float* value) const;

    /** The format handed to the formatted-input routine. */
    const std::string& GetScanText() const { return scanText; }
    const std::string& GetExpression() const { return expression; }
    bool IsSi() const { return si; }

private:
    std::string scanText;
    std::string expression;
    bool si = false;
    bool usable = false;
};

} // namespace FABB
