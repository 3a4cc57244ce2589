/*
 * Keeps a stack of the contexts that are in force and hands jobs a copy of the top one. A lock
 * guards the stack, since scopes and jobs may be on different threads. Contexts built from real
 * services look the project's folders up at the moment they are asked, so they follow whichever
 * project is open then.
 */
#include "Pads/DeviceJobContext.h"
#include "Core/Project_.h"
#include "Core/ProjectManager.h"
#include "Engine/core/CallBlocking.h"

#include <algorithm>
#include <vector>

namespace Orvantis
{

namespace
{
juce::CriticalSection scopedContextLock;
std::vector<std::pair<const DeviceJobContext::Scoped*, DeviceJobContext>> scopedContexts;

/** A folder of the project open in the manager; the project belongs to the message thread. */
juce::File getOpenProjectFolder(ProjectManager& projects, juce::File (Project::*folder)() const)
{
    juce::File result;
    auto read = [&result, &projects, folder]
    {
        if (auto project = projects.getCurrentProject())
            result = ((*project).*folder)();
    };

    // The message thread reads directly; another thread waits while the read is done for it, which
    // keeps the captured references valid.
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
        if (!scopedContexts.empty())
            return scopedContexts.back().second;
    }

    DeviceJobContext none;
    // The folder functions are filled in even here, so callers can call them without testing for
    // an empty std::function.
    none.getSoundPadDirectory = [] { return juce::File(); };
    none.getMarluneSettingDirectory = [] { return juce::File(); };
    return none;
}

DeviceJobContext DeviceJobContext::forServices(MarluneManager& manager, engine::Engine& engine,
                                               ProjectManager& projects)
{
    DeviceJobContext context;
    context.manager = &manager;
    context.engine = &engine;
    context.projectManager = &projects;
    context.getSoundPadDirectory = [&projects]
    { return getOpenProjectFolder(projects, &Project::getSoundPadDirectory); };
    context.getMarluneSettingDirectory = [&projects]
    { return getOpenProjectFolder(projects, &Project::getMarluneSettingDirectory); };
    return context;
}

DeviceJobContext::Scoped::Scoped(DeviceJobContext context)
{
    const juce::ScopedLock sl(scopedContextLock);
    scopedContexts.emplace_back(this, std::move(context));
}

DeviceJobContext::Scoped::~Scoped()
{
    const juce::ScopedLock sl(scopedContextLock);
    // Found by address rather than popped, so scopes may end in any order: if the older of two
    // ends first, the newer stays on top.
    scopedContexts.erase(std::find_if(scopedContexts.begin(), scopedContexts.end(),
                                      [this](const auto& scoped) { return scoped.first == this; }));
}

} // namespace Orvantis
