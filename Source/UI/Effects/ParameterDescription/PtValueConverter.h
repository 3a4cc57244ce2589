#pragma once

#include "UI/Effects/ParameterDescription/IValueConverter.h"

#include <string>
#include <vector>

namespace FABB
{

/** "pt!control!native": one exact pair, such as control 0 for a native 0 that an exponential curve
    cannot reach. Only the exact values match, except in the last converter, which answers the pair's
    other value for any finite value.
*/
class PtValueConverter final : public IValueConverter
{
public:
    PtValueConverter(const std::vector<std::string>& fields, bool isLast);

    bool ControlToNative(float control, float* native) const override;
    bool NativeToControl(float native, float* control) const override;

private:
    float controlPoint = 0;
    float nativePoint = 0;
    bool last;
};

} // namespace FABB
