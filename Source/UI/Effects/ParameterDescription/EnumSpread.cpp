#include "UI/Effects/ParameterDescription/EnumSpread.h"

#include "UI/Effects/ParameterDescription/ParamUtil.h"

#include <algorithm>
#include <cmath>

namespace FABB
{

EnumSpread::EnumSpread(const std::string& controlRange, int entryCount)
    : count(entryCount), lastIndex(float(entryCount - 1)), lastIndexReciprocal(1.0f / float(entryCount - 1))
{
    ParamUtil::ParseRange(controlRange, controlLow, controlHigh);
    controlSpan = controlHigh - controlLow;
    controlSpanReciprocal = 1.0f / controlSpan;
}

bool EnumSpread::ControlToIndex(float control, bool clampFirst, int* index) const
{
    if (!std::isfinite(control))
        return false;
    if (clampFirst)
        control = std::min(std::max(control, controlLow), controlHigh);
    const auto rounded = std::floor((control - controlLow) * lastIndex * controlSpanReciprocal + 0.5f);
    // Also false for a not-a-number position, which a range of zero width gives.
    if (!(rounded >= 0 && rounded <= lastIndex))
        return false;
    *index = int(rounded);
    return true;
}

bool EnumSpread::IndexToControl(int index, float* control) const
{
    if (index < 0 || index >= count)
        return false;
    const auto value = count == 1 ? controlLow : float(index) * controlSpan * lastIndexReciprocal + controlLow;
    if (!std::isfinite(value))
        return false;
    *control = value;
    return true;
}

} // namespace FABB
