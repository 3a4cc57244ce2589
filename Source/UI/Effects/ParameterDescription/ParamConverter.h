#pragma once

#include "UI/Effects/ParameterDescription/IStringConverter.h"
#include "UI/Effects/ParameterDescription/IValueConverter.h"

#include <memory>
#include <string>
#include <vector>

namespace FABB
{

/** One effect parameter, read from its one-line description: how the control value (a slider
    position), the native value the engine stores and the text the user reads and types relate.

    A description is five fields separated by TAB: an id; the name and, after ";", the unit; the
    control range "low~high", ";", the default and optionally ";int"; the value converters and the
    string converters, each a ";"-separated list of items such as "lin!0~1!-20~20" or
    "exp!0~1!20~20000!%.0f,x!%f,x" (kinds pt, enum, exp and lin). A default written "N..." is a native
    value; any other is a control value. Every number is an expression (MathExpression). For example:

        "\tLow-shelf gain;dB\t0~1;N0\tlin!0~1!-20~20\tlin!0~1!-20~20!%.2f,x!%f,x"

    Each list is a piecewise definition asked in order, the first converter that accepts answering;
    the last of a list accepts every finite value. The lookups below are what an editor row uses; they
    never answer a value that is not finite, and the text and index lookups clamp a converter's answer
    to the control range. Nothing is reported: a part of the description that fails to read leaves its
    number at 0. Not thread-safe to load while another thread reads; reading is const.
*/
class ParamConverter
{
public:
    /** An empty converter that then loads the description. */
    explicit ParamConverter(const std::string& description);

    /** Replaces the whole content by that of the description. */
    void Load(const std::string& description);

    /** The first value converter's native value for control; false when none accepts. */
    bool ControlToNative(float control, float* native) const;
    /** The first value converter's control value for native; the default when none accepts. */
    float NativeToControl(float native) const;
    /** The first string converter's text for control, without the unit; empty when none formats it. */
    std::string ControlToText(float control) const;
    /** The first string converter's control value for typed text, clamped to the control range; the
        default when none reads it. */
    float TextToControl(const std::string& text) const;
    /** The index among all choices of all string converters (those of earlier converters first) of
        the choice that control shows; 0 when none does. */
    int ControlToDiscreteIndex(float control) const;
    /** The control value of the choice at index among all choices, clamped to the control range; the
        default when no converter has it. */
    float DiscreteIndexToControl(int index) const;
    /** The texts of all choices, in list order. */
    std::vector<std::string> GetDiscreteStrings() const;

    /** The description's first field, unchanged. */
    std::string id;
    /** The parameter's name; callers translate it before showing it. */
    std::string name;
    /** The display unit; may be empty. */
    std::string unit;
    float controlMinimum = 0;
    float controlMaximum = 0;
    /** The default control value. */
    float defaultValue = 0;
    /** Every string converter offers choices (a selector rather than a slider). */
    bool allDiscrete = false;
    /** The description marks the parameter as integer-valued, or allDiscrete is set. */
    bool integer = false;
    std::vector<std::unique_ptr<IValueConverter>> valueConverters;
    std::vector<std::unique_ptr<IStringConverter>> stringConverters;

    ParamConverter(const ParamConverter&) = delete;
    ParamConverter& operator=(const ParamConverter&) = delete;

private:
    void Reset();
    void ReadControl(const std::string& field);
    bool FindControlForNative(float native, float* control) const;
    float ClampToControlRange(float control) const;
};

} // namespace FABB
