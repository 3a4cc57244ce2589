/*
 * Turns a scanf-style format into one that reads a double, then reads typed text with it. Setup
 * rewrites the first conversion and decides whether the result is usable; Scan fails at once when
 * it is not. A number passes from the double through the SI factor to a 32-bit float and then
 * through the expression, and must be finite before and after that last step.
 */
#include "UI/Effects/ParameterDescription/ScanFormat.h"

#include "UI/Effects/ParameterDescription/MathExpression.h"
#include "UI/Effects/ParameterDescription/ScopedCLocale.h"

#include <cmath>
#include <cstdio>
#include <regex>
#include <vector>

namespace FABB
{
namespace
{
const std::regex& ScanPattern()
{
    static const std::regex pattern(R"(%([*0-9]*)([AEFGKaefgk]))", std::regex::ECMAScript);
    return pattern;
}

// Where the directives of a formatted-input text begin ("%%" is a literal percent sign).
std::vector<size_t> DirectivePositions(const std::string& text)
{
    std::vector<size_t> positions;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
            continue;
        // Both signs of a "%%" are passed over. In "%%f" the pattern matches "%f" at position 1,
        // but no directive begins there, so Setup finds the format unusable.
        if (i + 1 < text.size() && text[i + 1] == '%')
            ++i;
        else
            positions.push_back(i);
    }
    return positions;
}

double SiScale(char prefix)
{
    switch (prefix)
    {
        case 'P':
            return 1e15;
        case 'T':
        case 't':
            return 1e12;
        case 'G':
        case 'g':
            return 1e9;
        case 'M':
            return 1e6;
        case 'k':
        case 'K':
            return 1e3;
        case 'm':
            return 1e-3;
        case 'u':
        case 'U':
            return 1e-6;
        case 'n':
        case 'N':
            return 1e-9;
        case 'p':
            return 1e-12;
        case 'f':
        case 'F':
            return 1e-15;
        default:
            return 1;
    }
}
} // namespace

void ScanFormat::Setup(const std::string& format, const std::string& conversionExpression)
{
    std::smatch match;
    if (!std::regex_search(format, match, ScanPattern()))
    {
        scanText = format;
        expression.clear();
        si = false;
        usable = false;
        return;
    }
    const auto letter = match[2].str();
    si = letter == "k" || letter == "K";
    // For "%k" this gives "%lf" and a scan text of "%lf%c", whose directives must begin at exactly
    // 0 and 3.
    const auto conversion = "%" + match[1].str() + "l" + (si ? "f" : letter);
    const auto before = match.prefix().str();
    scanText = before + conversion + (si ? "%c" : "") + match.suffix().str();
    expression = conversionExpression;

    // The reading routine trusts its format to match its arguments; any directive besides the ones
    // written here (a second conversion, a %n) would write through a pointer that is not there, and
    // a suppressed conversion reads nothing and would shift the prefix onto the number.
    std::vector<size_t> expected{before.size()};
    if (si)
        expected.push_back(before.size() + conversion.size());
    const auto suppressed = match[1].str().find('*') != std::string::npos;
    usable = !suppressed && DirectivePositions(scanText) == expected;
}

bool ScanFormat::Scan(const std::string& text, float* value) const
{
    if (!usable)
        return false;

    double number = 0.0;
    char prefix = 0;
    {
        const ScopedCLocale cLocale;
        const auto items = si ? std::sscanf(text.c_str(), scanText.c_str(), &number, &prefix)
                              : std::sscanf(text.c_str(), scanText.c_str(), &number);
        // Text that does not fit the format gives 0 and empty text gives EOF, which is negative; a
        // lone "2" read with "%k" gives 1 and stays unscaled.
        if (items < 1)
            return false;
        if (si && items == 2)
            number *= SiScale(prefix);
    }

    // 1e39 is finite as a double but not as a float, so both are tested before the expression sees
    // the value.
    const auto read = static_cast<float>(number);
    if (!std::isfinite(number) || !std::isfinite(read))
        return false;
    double result = 0.0;
    if (!MathExpression::Evaluate(expression, read, &result))
        return false;
    const auto converted = static_cast<float>(result);
    if (!std::isfinite(converted))
        return false;
    // A null pointer makes the call a mere check of the text.
    if (value != nullptr)
        *value = converted;
    return true;
}

} // namespace FABB
