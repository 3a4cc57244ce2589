#include "UI/Effects/ParameterDescription/PtStringConverter.h"

#include "UI/Effects/ParameterDescription/ParamUtil.h"

#include <cmath>

namespace FABB
{

PtStringConverter::PtStringConverter(const std::vector<std::string>& fields, bool isLast)
    : text(ParamUtil::Trim(ParamUtil::FieldAt(fields, 2), ParamUtil::WhiteSpace)), last(isLast)
{
    ParamUtil::EvaluateConstant(ParamUtil::FieldAt(fields, 1), controlPoint);
}

bool PtStringConverter::Matches(float control) const
{
    return std::isfinite(control) && (last || control == controlPoint);
}

bool PtStringConverter::ControlToDiscreteIndex(float control, int* index) const
{
    if (!Matches(control))
        return false;
    *index = 0;
    return true;
}

bool PtStringConverter::DiscreteIndexToControl(int index, float* control) const
{
    if (!last && index != 0)
        return false;
    *control = controlPoint;
    return true;
}

bool PtStringConverter::Format(float control, std::string* out) const
{
    if (!Matches(control))
        return false;
    *out = text;
    return true;
}

bool PtStringConverter::Parse(const std::string& in, float* control) const
{
    if (!last)
    {
        const auto typed = ParamUtil::Trim(in, ParamUtil::WhiteSpace);
        if (!ParamUtil::StartsWithIgnoringCase(text, typed))
            return false;
    }
    *control = controlPoint;
    return true;
}

} // namespace FABB
