#pragma once

#include "UI/Effects/ParameterDescription/EnumSpread.h"
#include "UI/Effects/ParameterDescription/IValueConverter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FABB
{

/** "enum!cLo~cHi!n0,n1,...": k native integers spread evenly over the control range, the first at
    its low end. A control value selects the nearest entry (halves upwards; the last converter of a
    list clamps it to the range first); a native value selects the first entry equal to it truncated
    towards zero, or, in the last converter, the last entry when none is.
*/
class EnumValueConverter final : public IValueConverter
{
public:
    EnumValueConverter(const std::vector<std::string>& fields, bool isLast);

    bool ControlToNative(float control, float* native) const override;
    bool NativeToControl(float native, float* control) const override;

private:
    std::vector<int32_t> natives;
    EnumSpread spread;
    bool last;
};

} // namespace FABB
