#pragma once

#include "MIDI/MarluneManager.h"

#include <Engine/engine.h>

#include <functional>

namespace Orvantis
{

class ProjectManager;

/** What the device and pad jobs work with: the device manager that hands the card over, the
    engine (its audio formats and its message-thread calls) and the open project's folders.

    In the application everything comes from the live ApplicationCore and the project it has open;
    tests put a context of their own in place for as long as a Scoped object lives, so that jobs
    run against a simulated device and a folder of the test's choosing. Jobs ask for the context
    once, when they start running.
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

    /** The context the jobs use: the scoped one, else the application's. */
    static DeviceJobContext get();

    /** Makes jobs use another context while it lives. Scopes do not nest. */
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
