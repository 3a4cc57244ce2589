#pragma once

#include "Support/FakeVolumeSource.h"
#include "Support/LiveInput.h"
#include "Support/LoopbackMidiPorts.h"
#include "Support/RoadScreens.h"
#include "Support/ScriptedDialogService.h"
#include "Support/SimulatedDevice.h"

#include "Core/ApplicationCore.h"
#include "Core/AssetUtility.h"
#include "UI/Common/MainComponent.h"
#include "UI/Common/MainWindow.h"
#include "UI/Edit/EditPanel.h"

namespace halden::test
{

/** The whole application built in the test process as its start-up builds it: the core, the main
    window with its main component (project chooser and edit window), driven with real X input.
    Its device link runs over the in-process MIDI port to a simulated mixer whose card is a folder
    under the test's own work folder, its sound card is a simulated one running in real time with
    test tones on its inputs, and its dialog service is scripted. Message thread only.
*/
class WholeApplication
{
public:
    struct Setup
    {
        /** Builds the mixer's card inside the folder given. */
        std::function<SimCard(const juce::File&)> makeCard = &SimCard::withDefaults;
        bool plugDevice = true;
        /** The system's language code, which picks the dictionary. */
        juce::String language = "en";
    };

    explicit WholeApplication(Setup);
    WholeApplication() : WholeApplication(Setup{}) {}
    ~WholeApplication();

    Orvantis::ApplicationCore& getCore() { return *core; }
    Orvantis::MainWindow& getWindow() { return *window; }
    Orvantis::MainComponent& getMain() { return *main; }
    Orvantis::ProjectPanel& getChooser() { return main->getProjectPanel(); }
    Orvantis::EditPanel& getEditPanel() { return main->getMainPanel().getEditPanel(); }
    Orvantis::ProjectManager& getProjects() { return core->getProjectManager(); }
    SimulatedDevice& getDevice() { return *device; }
    LiveInput& getInput() { return input; }
    ScriptedDialogService& getDialogs() { return dialogs; }

    /** Inputs, outputs and the card: a folder of the test's own, gone with it. */
    juce::File getWorkFolder() const { return work.getFile(); }

    /** Until the device manager has linked to the simulated mixer. */
    bool waitForDeviceLink();

    /** Until a message box with that text has been shown (it answers by its script). */
    bool waitForBox(const juce::String& message, int timeoutMs = 60000);

    /** The texts of the message boxes shown so far, for failure messages. */
    juce::String describeShownBoxes() const;

    /** Until the background jobs are done and nothing is modal. */
    bool waitUntilIdle(int timeoutMs = 60000);

    /** The component of type T in the window that is modal now, or null. */
    template <typename T> static T* findInModal()
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        return modal != nullptr ? findIn<T>(*modal) : nullptr;
    }

    template <typename T> static T* findIn(juce::Component& parent)
    {
        if (auto* found = dynamic_cast<T*>(&parent))
            return found;
        for (auto* child : parent.getChildren())
            if (auto* found = findIn<T>(*child))
                return found;
        return nullptr;
    }

private:
    static Orvantis::MarluneManager::Seams makeSeams(std::shared_ptr<LoopbackMidiPorts>,
                                                     std::shared_ptr<FakeVolumeSource>);
    void openSoundCard();
    void showMainWindow();

    // Built in this order, torn down in reverse: the window before the core it shows, the mixer
    // before the device link that times it.
    juce::TemporaryFile work;
    Orvantis::ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
    std::shared_ptr<LoopbackMidiPorts> ports = std::make_shared<LoopbackMidiPorts>();
    std::shared_ptr<FakeVolumeSource> volumes = std::make_shared<FakeVolumeSource>();
    std::unique_ptr<Orvantis::ApplicationCore> core;
    std::unique_ptr<SimulatedDevice> device;
    ScriptedDialogService dialogs;
    std::unique_ptr<Orvantis::MainWindow> window;
    Orvantis::MainComponent* main = nullptr;
    LiveInput input;

    JUCE_DECLARE_NON_COPYABLE(WholeApplication)
};

} // namespace halden::test
