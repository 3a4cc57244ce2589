#include "UI/Effects/ParameterDescription/ParamConverter.h"

#include "UI/Effects/ParameterDescription/EnumStringConverter.h"
#include "UI/Effects/ParameterDescription/EnumValueConverter.h"
#include "UI/Effects/ParameterDescription/ExpStringConverter.h"
#include "UI/Effects/ParameterDescription/ExpValueConverter.h"
#include "UI/Effects/ParameterDescription/LinStringConverter.h"
#include "UI/Effects/ParameterDescription/LinValueConverter.h"
#include "UI/Effects/ParameterDescription/ParamUtil.h"
#include "UI/Effects/ParameterDescription/PtStringConverter.h"
#include "UI/Effects/ParameterDescription/PtValueConverter.h"

#include <algorithm>
#include <limits>

namespace FABB
{
namespace
{
enum class Kind
{
    Point,
    Enumeration,
    Exponential,
    Linear
};

// By the first letters, in this order; anything else, "lin" included, is linear.
Kind ChooseKind(const std::string& kind)
{
    if (ParamUtil::StartsWithIgnoringCase(kind, "pt"))
        return Kind::Point;
    if (ParamUtil::StartsWithIgnoringCase(kind, "enum"))
        return Kind::Enumeration;
    if (ParamUtil::StartsWithIgnoringCase(kind, "exp"))
        return Kind::Exponential;
    return Kind::Linear;
}

template <typename Interface, typename Point, typename Enumeration, typename Exponential, typename Linear>
std::vector<std::unique_ptr<Interface>> BuildConverters(const std::string& field)
{
    std::vector<std::unique_ptr<Interface>> converters;
    const auto items = ParamUtil::Tokenize(field, ';');
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto fields = ParamUtil::Tokenize(ParamUtil::Trim(items[i], ParamUtil::WhiteSpace), '!');
        const auto last = i + 1 == items.size();
        switch (ChooseKind(fields.front()))
        {
            case Kind::Point:
                converters.push_back(std::make_unique<Point>(fields, last));
                break;
            case Kind::Enumeration:
                converters.push_back(std::make_unique<Enumeration>(fields, last));
                break;
            case Kind::Exponential:
                converters.push_back(std::make_unique<Exponential>(fields, last));
                break;
            case Kind::Linear:
                converters.push_back(std::make_unique<Linear>(fields, last));
                break;
        }
    }
    return converters;
}

// The index as a later converter sees it, with the choices of those before taken off; an index far
// below zero stays far below zero instead of wrapping round.
int IndexAfter(int index, int choicesBefore)
{
    return index >= std::numeric_limits<int>::min() + choicesBefore ? index - choicesBefore
                                                                    : std::numeric_limits<int>::min();
}
} // namespace

ParamConverter::ParamConverter(const std::string& description)
{
    Load(description);
}

void ParamConverter::Reset()
{
    id.clear();
    name.clear();
    unit.clear();
    controlMinimum = controlMaximum = defaultValue = 0;
    allDiscrete = integer = false;
    valueConverters.clear();
    stringConverters.clear();
}

void ParamConverter::Load(const std::string& description)
{
    Reset();
    const auto fields = ParamUtil::Tokenize(description, '\t');

    id = fields.front();
    const auto nameAndUnit = ParamUtil::Tokenize(ParamUtil::FieldAt(fields, 1), ';');
    name = nameAndUnit.front();
    unit = ParamUtil::FieldAt(nameAndUnit, 1);

    // The value converters first: a native default needs them.
    valueConverters =
        BuildConverters<IValueConverter, PtValueConverter, EnumValueConverter, ExpValueConverter, LinValueConverter>(
            ParamUtil::FieldAt(fields, 3));
    ReadControl(ParamUtil::FieldAt(fields, 2));
    stringConverters = BuildConverters<IStringConverter, PtStringConverter, EnumStringConverter, ExpStringConverter,
                                       LinStringConverter>(ParamUtil::FieldAt(fields, 4));

    allDiscrete = std::all_of(stringConverters.begin(), stringConverters.end(),
                              [](const auto& converter) { return converter->IsDiscrete(); });
    integer = integer || allDiscrete;
}

void ParamConverter::ReadControl(const std::string& field)
{
    const auto items = ParamUtil::Tokenize(field, ';');
    ParamUtil::ParseRange(items.front(), controlMinimum, controlMaximum);

    const auto defaultText = ParamUtil::Trim(ParamUtil::FieldAt(items, 1), ParamUtil::WhiteSpace);
    if (!defaultText.empty() && defaultText.front() == 'N')
    {
        float native = 0;
        ParamUtil::EvaluateConstant(defaultText.substr(1), native);
        FindControlForNative(native, &defaultValue);
    }
    else
    {
        ParamUtil::EvaluateConstant(defaultText, defaultValue);
    }

    if (items.size() > 2)
        integer = ParamUtil::StartsWithIgnoringCase(ParamUtil::Trim(items[2], ParamUtil::WhiteSpace), "int");
}

bool ParamConverter::FindControlForNative(float native, float* control) const
{
    return std::any_of(valueConverters.begin(), valueConverters.end(),
                       [&](const auto& converter) { return converter->NativeToControl(native, control); });
}

float ParamConverter::ClampToControlRange(float control) const
{
    return std::min(std::max(control, controlMinimum), controlMaximum);
}

bool ParamConverter::ControlToNative(float control, float* native) const
{
    return std::any_of(valueConverters.begin(), valueConverters.end(),
                       [&](const auto& converter) { return converter->ControlToNative(control, native); });
}

float ParamConverter::NativeToControl(float native) const
{
    auto control = defaultValue;
    FindControlForNative(native, &control);
    return control;
}

std::string ParamConverter::ControlToText(float control) const
{
    std::string text;
    for (const auto& converter : stringConverters)
        if (converter->Format(control, &text))
            break;
    return text;
}

float ParamConverter::TextToControl(const std::string& text) const
{
    for (const auto& converter : stringConverters)
    {
        float control = 0;
        if (converter->Parse(text, &control))
            return ClampToControlRange(control);
    }
    return defaultValue;
}

int ParamConverter::ControlToDiscreteIndex(float control) const
{
    int choicesBefore = 0;
    for (const auto& converter : stringConverters)
    {
        int index = 0;
        if (converter->ControlToDiscreteIndex(control, &index))
            return choicesBefore + index;
        choicesBefore += converter->GetDiscreteCount();
    }
    return 0;
}

float ParamConverter::DiscreteIndexToControl(int index) const
{
    int choicesBefore = 0;
    for (const auto& converter : stringConverters)
    {
        float control = 0;
        if (converter->DiscreteIndexToControl(IndexAfter(index, choicesBefore), &control))
            return ClampToControlRange(control);
        choicesBefore += converter->GetDiscreteCount();
    }
    return defaultValue;
}

std::vector<std::string> ParamConverter::GetDiscreteStrings() const
{
    std::vector<std::string> texts;
    for (const auto& converter : stringConverters)
    {
        const auto choices = converter->GetDiscreteStrings();
        texts.insert(texts.end(), choices.begin(), choices.end());
    }
    return texts;
}

} // namespace FABB
