/*
 * Turns the control value in field 1 and the native value in field 2 into a two-way lookup: each
 * direction compares its input with one and answers the other.
 */
#include "UI/Effects/ParameterDescription/PtValueConverter.h"

#include "UI/Effects/ParameterDescription/ParamUtil.h"

#include <cmath>

namespace FABB
{

PtValueConverter::PtValueConverter(const std::vector<std::string>& fields, bool isLast) : last(isLast)
{
    ParamUtil::EvaluateConstant(ParamUtil::FieldAt(fields, 1), controlPoint);
    ParamUtil::EvaluateConstant(ParamUtil::FieldAt(fields, 2), nativePoint);
}

bool PtValueConverter::ControlToNative(float control, float* native) const
{
    // NaN and infinity fail here even in the last converter; a failure leaves the output
    // unwritten.
    if (!std::isfinite(control) || (!last && control != controlPoint))
        return false;
    *native = nativePoint;
    return true;
}

bool PtValueConverter::NativeToControl(float native, float* control) const
{
    if (!std::isfinite(native) || (!last && native != nativePoint))
        return false;
    *control = controlPoint;
    return true;
}

} // namespace FABB
