#include "Support/ParameterDescriptionSamples.h"

#include "UI/Effects/ParameterDescription/MathExpression.h"
#include "UI/Effects/ParameterDescription/ParamConverter.h"
#include "UI/Effects/ParameterDescription/ScanFormat.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Feeds arbitrary text to everything that reads text typed by the user or written in a description:
// the expression evaluator, the scan formats and every sample parameter's text lookup. Whatever the
// text, nothing may crash and no value that comes back may be non-finite or outside its range. The
// hostile-text tests call it as well, on their table.

namespace
{
const std::vector<std::unique_ptr<FABB::ParamConverter>>& Parameters()
{
    static const auto parameters = []
    {
        std::vector<std::unique_ptr<FABB::ParamConverter>> built;
        for (const auto* description : halden::test::parameterDescriptionSamples)
            built.push_back(std::make_unique<FABB::ParamConverter>(description));
        return built;
    }();
    return parameters;
}

void RequireFinite(float value)
{
    if (!std::isfinite(value))
        std::abort();
}

void TypeIntoEveryParameter(const std::string& text)
{
    for (const auto& parameter : Parameters())
    {
        const auto control = parameter->TextToControl(text);
        RequireFinite(control);
        if (control < parameter->controlMinimum || control > parameter->controlMaximum)
            std::abort();
        float native = 0;
        if (parameter->ControlToNative(control, &native))
            RequireFinite(native);
        parameter->ControlToText(control);
        RequireFinite(parameter->DiscreteIndexToControl(parameter->ControlToDiscreteIndex(control)));
    }
}

void ScanThrough(const std::string& format, const std::string& expression, const std::string& text)
{
    FABB::ScanFormat scan;
    scan.Setup(format, expression);
    float value = 0;
    if (scan.Scan(text, &value))
        RequireFinite(value);
}

// The first line as a scan format of its own, the rest as the text: formats are ours, but the
// check that keeps the reading routine to its one conversion must hold for any of them.
void ScanThroughOwnFormat(const std::string& input)
{
    const auto newline = input.find('\n');
    if (newline == std::string::npos || newline > 64)
        return;
    ScanThrough(input.substr(0, newline), "x", input.substr(newline + 1));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    double result = 0;
    std::string error;
    FABB::MathExpression::Evaluate(text, 0.5, &result, &error);

    ScanThrough("%f", "x", text);
    ScanThrough("%f", "1/x", text);
    ScanThrough("%k", "x", text);
    ScanThroughOwnFormat(text);
    TypeIntoEveryParameter(text);
    return 0;
}
