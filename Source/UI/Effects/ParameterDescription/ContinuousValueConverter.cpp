#include "UI/Effects/ParameterDescription/ContinuousValueConverter.h"

#include "UI/Effects/ParameterDescription/ParamUtil.h"

#include <cmath>

namespace FABB
{

ContinuousValueConverter::ContinuousValueConverter(RangeMapping::Curve curve, const std::vector<std::string>& fields,
                                                   bool isLast)
    : mapping(curve, ParamUtil::FieldAt(fields, 1), ParamUtil::FieldAt(fields, 2)), last(isLast)
{
}

bool ContinuousValueConverter::ControlToNative(float control, float* native) const
{
    if (!std::isfinite(control) || (!last && !mapping.IsControlInRange(control)))
        return false;
    const auto value = mapping.ControlToOther(control);
    if (!std::isfinite(value))
        return false;
    *native = value;
    return true;
}

bool ContinuousValueConverter::NativeToControl(float native, float* control) const
{
    if (!std::isfinite(native) || (!last && !mapping.IsOtherInRange(native)))
        return false;
    const auto value = mapping.OtherToControl(native);
    if (!std::isfinite(value))
        return false;
    *control = value;
    return true;
}

} // namespace FABB
