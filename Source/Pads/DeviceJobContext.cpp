#include "Pads/DeviceJobContext.h"
#include "Core/ApplicationCore.h"
#include "Core/Project_.h"
#include "Engine/core/CallBlocking.h"

#include <optional>

namespace Orvantis
{

namespace
{
juce::CriticalSection scopedContextLock;
std::optional<DeviceJobContext> scopedContext;

/** A folder of the project open in the application; the project belongs to the message thread. */
juce::File getOpenProjectFolder(juce::File (Project::*folder)() const)
{
    juce::File result;
    auto read = [&result, folder] {
        if (auto* core = ApplicationCore::getInstance())
            if (auto project = core->getProjectManager().getCurrentProject())
                result = ((*project).*folder)();
    };

    if (juce::MessageManager::existsAndIsCurrentThread())
        read();
    else
        engine::callBlocking(read);

    return result;
}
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
        context.projectManager = &core->getProjectManager();
    }

    context.getSoundPadDirectory = [] { return getOpenProjectFolder(&Project::getSoundPadDirectory); };
    context.getMarluneSettingDirectory = [] { return getOpenProjectFolder(&Project::getMarluneSettingDirectory); };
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
