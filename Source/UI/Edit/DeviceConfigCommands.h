#pragma once

#include "Core/ProgressableJob.h"
#include "UI/Common/DialogService.h"

#include <Engine/engine.h>

#include <memory>

namespace Orvantis
{

class MarluneManager;
class ProjectManager;

/** The edit window's backup of the connected device's configuration into the open project's
    "Marlune" folder, and its restore from such a backup.

    Each runs its card job on the engine's pool behind a progress dialog that cannot be cancelled;
    the dialog also keeps a second job from starting. Both refuse, with the storage check's own
    message, when no device or no usable card is there; the restore writes the card, so a
    write-protected card is refused before a folder is asked for. A failure is shown in a warning
    box once the dialog has closed; success shows nothing. Message thread only.
*/
class DeviceConfigCommands
{
public:
    DeviceConfigCommands(MarluneManager&, ProjectManager&, engine::BackgroundJobManager&, DialogService&);
    ~DeviceConfigCommands();

    /** Backs the device's configuration up into a new folder of the project's "Marlune" folder. */
    void saveConfig();

    /** Asks for a backup folder and writes it onto the card. */
    void loadConfig();

    bool isJobRunning() const { return currentJob != nullptr; }

    /** Whether a folder looks like a backup: "marlune.sys" as a file and "SOUNDPAD" beside it. */
    static bool isConfigFolder(const juce::File&);

    static constexpr int COMPLETION_DELAY_MS = 500;

private:
    void loadFrom(const juce::File& folder);
    void run(std::shared_ptr<ProgressableJob>, const char* untranslatedTitle);
    juce::File getMarluneFolder() const;

    MarluneManager& device;
    ProjectManager& projects;
    engine::BackgroundJobManager& jobs;
    DialogService& dialogs;
    std::shared_ptr<ProgressableJob> currentJob;
    // Chooser answers and job completions may arrive after this object has gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeviceConfigCommands)
};

} // namespace Orvantis
