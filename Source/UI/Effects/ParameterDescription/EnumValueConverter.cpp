#include "UI/Effects/ParameterDescription/EnumValueConverter.h"

#include "UI/Effects/ParameterDescription/ParamUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace FABB
{
namespace
{
// A decimal integer after optional white space and sign, up to the first other character; text
// that begins with no number reads 0, and one beyond 32 bits the nearest 32-bit end.
int32_t ReadInteger(const std::string& text)
{
    const auto value = std::strtoll(text.c_str(), nullptr, 10);
    return int32_t(
        std::clamp<long long>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::vector<int32_t> ReadIntegers(const std::string& list)
{
    std::vector<int32_t> values;
    for (const auto& piece : ParamUtil::Tokenize(list, ','))
        values.push_back(ReadInteger(piece));
    return values;
}
} // namespace

EnumValueConverter::EnumValueConverter(const std::vector<std::string>& fields, bool isLast)
    : natives(ReadIntegers(ParamUtil::FieldAt(fields, 2))), spread(ParamUtil::FieldAt(fields, 1), int(natives.size())),
      last(isLast)
{
}

bool EnumValueConverter::ControlToNative(float control, float* native) const
{
    int index = 0;
    if (!spread.ControlToIndex(control, last, &index))
        return false;
    *native = float(natives[size_t(index)]);
    return true;
}

bool EnumValueConverter::NativeToControl(float native, float* control) const
{
    if (!std::isfinite(native))
        return false;
    const auto truncated = double(std::trunc(native));
    const auto found =
        std::find_if(natives.begin(), natives.end(), [truncated](int32_t entry) { return double(entry) == truncated; });
    int index = int(found - natives.begin());
    if (found == natives.end())
    {
        if (!last)
            return false;
        index = spread.GetCount() - 1;
    }
    return spread.IndexToControl(index, control);
}

} // namespace FABB
