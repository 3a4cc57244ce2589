#include "UI/Effects/ParameterDescription/ParamUtil.h"

#include "UI/Effects/ParameterDescription/MathExpression.h"

#include <cmath>

namespace FABB::ParamUtil
{
namespace
{
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EqualPrefixIgnoringCase(const std::string& a, const std::string& b, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}
} // namespace

std::vector<std::string> Tokenize(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;)
    {
        const auto end = text.find(separator, start);
        if (end == std::string::npos)
        {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string Trim(const std::string& text, const std::string& characters)
{
    const auto first = text.find_first_not_of(characters);
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

void ParseRange(const std::string& text, float& low, float& high)
{
    const auto pieces = Tokenize(text, '~');
    if (pieces.size() < 2)
        return;
    if (EvaluateConstant(pieces[0], low))
        EvaluateConstant(pieces[1], high);
}

bool EvaluateConstant(const std::string& text, float& value)
{
    double result = 0.0;
    if (!MathExpression::Evaluate(text, 0.0, &result))
        return false;
    const auto single = static_cast<float>(result);
    if (!std::isfinite(single))
        return false;
    value = single;
    return true;
}

std::string FieldAt(const std::vector<std::string>& fields, size_t index)
{
    return index < fields.size() ? fields[index] : std::string();
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && EqualPrefixIgnoringCase(text, prefix, prefix.size());
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && EqualPrefixIgnoringCase(a, b, a.size());
}

} // namespace FABB::ParamUtil
