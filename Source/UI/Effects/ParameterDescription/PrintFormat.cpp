#include "UI/Effects/ParameterDescription/PrintFormat.h"

#include "UI/Effects/ParameterDescription/MathExpression.h"
#include "UI/Effects/ParameterDescription/ScopedCLocale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

namespace FABB
{
namespace
{
constexpr int8_t DefaultPrecision = 6;
constexpr int8_t DefaultSignificantDigits = 4;

const std::regex& PrintPattern()
{
    static const std::regex pattern(R"(%([ #+\-0-9]*)\.?([0-9]*)([AEFGKaefgk]))", std::regex::ECMAScript);
    return pattern;
}

int8_t ReadPrecision(const std::string& digits)
{
    if (digits.empty())
        return DefaultPrecision;
    int value = 0;
    for (auto c : digits)
        value = std::min(value * 10 + (c - '0'), 127);
    return int8_t(value);
}

PrintFormat::Part MakeConversion(const std::smatch& match, const std::string& expression)
{
    const auto flagsAndWidth = match[1].str();
    const auto precision = match[2].str();
    const auto letter = match[3].str();

    PrintFormat::Part part;
    part.expression = expression.empty() ? "x" : expression;
    part.digits = ReadPrecision(precision);
    part.si = letter == "k" || letter == "K";
    if (part.si)
    {
        part.text = "%" + flagsAndWidth + ".Xf%s";
        if (part.digits < 1)
            part.digits = DefaultSignificantDigits;
    }
    else
    {
        part.text = "%" + flagsAndWidth + (precision.empty() ? "" : "." + precision) + letter;
    }
    return part;
}

PrintFormat::Part MakeLiteral(std::string text)
{
    PrintFormat::Part part;
    part.text = std::move(text);
    return part;
}

struct SiPrefix
{
    double threshold;
    const char* letter;
    double scale;
};

// Magnitudes below the last threshold, zero included, print in femto units.
constexpr SiPrefix siPrefixes[] = {
    {1e15, "P", 1e-15}, {1e12, "T", 1e-12}, {1e9, "G", 1e-9}, {1e6, "M", 1e-6},   {1e3, "k", 1e-3}, {1, "", 1},
    {1e-3, "m", 1e3},   {1e-6, "u", 1e6},   {1e-9, "n", 1e9}, {1e-12, "p", 1e12}, {0, "f", 1e15},
};

const char* ScaleToSiPrefix(double& value)
{
    const auto magnitude = std::fabs(value);
    for (const auto& prefix : siPrefixes)
    {
        if (magnitude >= prefix.threshold || prefix.threshold == 0)
        {
            if (prefix.scale != 1)
                value *= prefix.scale;
            return prefix.letter;
        }
    }
    return "";
}

// Fewer decimals for larger numbers, so the digits shown stay the significant ones; the margins
// keep a value that rounds up into the next decade on the shorter form.
int SiDecimals(double value, int significantDigits)
{
    const auto limit = [](int decimals) { return std::clamp(decimals, 0, 9); };
    const auto roundsBelow = [value](double decade, int decimals)
    { return std::fabs(value) < decade - 0.05 * std::pow(10.0, -decimals); };

    auto decimals = limit(significantDigits - 3);
    if (roundsBelow(100, decimals))
        decimals = limit(significantDigits - 2);
    if (roundsBelow(10, decimals))
        decimals = limit(significantDigits - 1);
    if (roundsBelow(1, decimals))
        decimals = limit(significantDigits);
    return decimals;
}

std::string PrintConversion(const PrintFormat::Part& part, float value)
{
    double result = 0.0;
    if (!MathExpression::Evaluate(part.expression, value, &result))
        result = 0.0;

    char buffer[128] = {};
    int written = 0;
    if (part.si)
    {
        const auto* prefix = ScaleToSiPrefix(result);
        auto conversion = part.text;
        std::replace(conversion.begin(), conversion.end(), 'X', char('0' + SiDecimals(result, part.digits)));
        written = std::snprintf(buffer, sizeof buffer, conversion.c_str(), result, prefix);
    }
    else
    {
        written = std::snprintf(buffer, sizeof buffer, part.text.c_str(), result);
    }
    return written < 0 ? std::string() : std::string(buffer);
}
} // namespace

void PrintFormat::Setup(const std::string& format, const std::vector<std::string>& expressions)
{
    parts.clear();
    auto rest = format.cbegin();
    std::smatch match;
    size_t conversions = 0;
    while (std::regex_search(rest, format.cend(), match, PrintPattern()))
    {
        parts.push_back(MakeLiteral(match.prefix().str()));
        const auto expression = conversions < expressions.size() ? expressions[conversions] : std::string();
        parts.push_back(MakeConversion(match, expression));
        ++conversions;
        rest = match.suffix().first;
    }
    parts.push_back(MakeLiteral(std::string(rest, format.cend())));
}

std::string PrintFormat::Print(float value) const
{
    const ScopedCLocale cLocale;
    std::string printed;
    for (const auto& part : parts)
        printed += part.expression.empty() ? part.text : PrintConversion(part, value);
    return printed;
}

} // namespace FABB
