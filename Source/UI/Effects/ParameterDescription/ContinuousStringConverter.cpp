#include "UI/Effects/ParameterDescription/ContinuousStringConverter.h"

#include "UI/Effects/ParameterDescription/ParamUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace FABB
{

ContinuousStringConverter::ContinuousStringConverter(RangeMapping::Curve curve, const std::vector<std::string>& fields,
                                                     bool isLast)
    : mapping(curve, ParamUtil::FieldAt(fields, 1), ParamUtil::FieldAt(fields, 2)), last(isLast)
{
    const auto print = ParamUtil::Tokenize(ParamUtil::FieldAt(fields, 3), ',');
    printFormat.Setup(print.front(), std::vector<std::string>(print.begin() + 1, print.end()));

    const auto scan = ParamUtil::Tokenize(ParamUtil::FieldAt(fields, 4), ',');
    scanFormat.Setup(scan.front(), scan.size() > 1 ? scan[1] : "x");
}

bool ContinuousStringConverter::Format(float control, std::string* out) const
{
    if (!std::isfinite(control) || (!last && !mapping.IsControlInRange(control)))
        return false;
    const auto display = mapping.ControlToOther(control);
    if (!std::isfinite(display))
        return false;
    *out = printFormat.Print(display);
    return true;
}

bool ContinuousStringConverter::Parse(const std::string& in, float* control) const
{
    float display = 0;
    if (!scanFormat.Scan(in, &display) || (!last && !mapping.IsOtherInRange(display)))
        return false;
    const auto value = mapping.OtherToControl(display);
    if (std::isnan(value))
        return false;
    constexpr auto largest = std::numeric_limits<float>::max();
    *control = std::clamp(value, -largest, largest);
    return true;
}

} // namespace FABB
