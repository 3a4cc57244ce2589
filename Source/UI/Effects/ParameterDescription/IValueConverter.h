#pragma once

namespace FABB
{

/** Maps a control value (a slider position) to the native value the audio engine stores, and back.

    A description holds an ordered list of these; the first that accepts a value answers. A converter
    that is not the last of its list refuses values outside its own range, the last one accepts every
    finite value and extrapolates (or, for the discrete kinds, clamps). A value that is not finite is
    refused by every converter, and no converter ever answers one, so nothing non-finite reaches the
    engine through here. Outputs are written only when the result is true.
*/
class IValueConverter
{
public:
    virtual ~IValueConverter() = default;

    virtual bool ControlToNative(float control, float* native) const = 0;
    virtual bool NativeToControl(float native, float* control) const = 0;
};

} // namespace FABB
