#pragma once

#include "MIDI/MarluneManager.h"

#include <Engine/engine.h>

#include <functional>

namespace Orvantis
{

class ProjectManager;

/** What the device and pad jobs work with: the device manager that hands the card over, the
    engine (its audio formats and its message-thread calls) and the open project's folders.

    Whoever owns the services puts their context in place for as long as a Scoped object lives:
    the application's core for its whole life, a test for the span of its jobs, so that they run
    against a simulated device and a folder of the test's choosing. Jobs ask for the context once,
    when they start running.
*/
struct DeviceJobContext
{
    MarluneManager* manager = nullptr;
    engine::Engine* engine = nullptr;
    ProjectManager* projectManager = nullptr;
    /** The open project's "Sound Pad" folder; invalid when no project is open. */
    std::function<juce::File()> getSoundPadDirectory;
    /** The open project's "Marlune" folder; invalid when no project is open. */
    std::function<juce::File()> getMarluneSettingDirectory;

    /** The context the jobs use: the latest scoped one; with none, no services and no folders. */
    static DeviceJobContext get();

    /** The context of these services, with the folders of the project open in `projects`. */
    static DeviceJobContext forServices(MarluneManager&, engine::Engine&, ProjectManager&);

    /** Makes jobs use this context while it lives. Scopes nest: of those alive, the one made last
        counts. */
    class Scoped
    {
    public:
        explicit Scoped(DeviceJobContext);
        ~Scoped();

    private:
        JUCE_DECLARE_NON_COPYABLE(Scoped)
    };
};

} // namespace Orvantis
