#include "Pads/DeviceJobContext.h"
#include "Core/ApplicationCore.h"

#include <optional>

namespace Orvantis
{

namespace
{
juce::CriticalSection scopedContextLock;
std::optional<DeviceJobContext> scopedContext;
} // namespace

DeviceJobContext DeviceJobContext::get()
{
    {
        const juce::ScopedLock sl(scopedContextLock);
        if (scopedContext.has_value())
            return *scopedContext;
    }

    DeviceJobContext context;

    if (auto* core = ApplicationCore::getInstance())
    {
        context.manager = &core->getMarluneManager();
        context.engine = &core->getEngine();
    }

    context.getSoundPadDirectory = [] { return juce::File(); };
    context.getMarluneSettingDirectory = [] { return juce::File(); };
    return context;
}

DeviceJobContext::Scoped::Scoped(DeviceJobContext context)
{
    const juce::ScopedLock sl(scopedContextLock);
    jassert(!scopedContext.has_value());
    scopedContext = std::move(context);
}

DeviceJobContext::Scoped::~Scoped()
{
    const juce::ScopedLock sl(scopedContextLock);
    scopedContext.reset();
}

} // namespace Orvantis
