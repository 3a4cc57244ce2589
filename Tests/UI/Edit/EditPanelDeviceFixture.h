#pragma once

#include "Core/AssetUtility.h"
#include "Core/ProjectManager.h"
#include "Core/Project_.h"
#include "Pads/DeviceJobContext.h"
#include "Support/DefaultLookAndFeel.h"
#include "Support/DeviceLinkFixture.h"
#include "Support/ScriptedDialogService.h"
#include "Support/SimCard.h"
#include "Support/SimulatedAudioIODeviceType.h"
#include "Support/StallableTakeDisk.h"
#include "Support/TestEngine.h"
#include "Support/UiHarness.h"
#include "UI/Common/IconStore.h"
#include "UI/Edit/EditPanel.h"

namespace halden::test
{

/** The edit window in a window of its own over the project "Show" in a private folder, on a
    simulated sound card of the device's own name, linked to a simulated Marlune 4 whose card is
    a folder of the test's, with scripted dialogs. */
class EditPanelDeviceTest : public DeviceLinkTest
{
protected:
    EditPanelDeviceTest();
    ~EditPanelDeviceTest() override;

    /** The sound card the window records from: six inputs, the device's own interface. */
    static constexpr const char* SOUND_CARD_NAME = "Marlune 4";
    /** Another interface with two inputs. */
    static constexpr const char* OTHER_CARD_NAME = "Studio Interface";
    /** An interface with outputs only. */
    static constexpr const char* PLAYBACK_CARD_NAME = "Speakers";

    /** Plugs in a device with this card, connects, builds the window and opens the project. */
    void startWith(const SimCard&);
    /** As startWith, with the device's default card. */
    void startWithDefaultCard();

    juce::File getCardParent() const;
    juce::File cardFile(const juce::String& path) const { return device->getCardFolder().getChildFile(path); }

    Orvantis::EditPanel& panel() { return *editPanel; }
    engine::Edit& edit() { return *editPanel->getEdit(); }
    Orvantis::Project& project() { return *projectManager.getCurrentProject(); }

    /** Opens the side panel with the Menu button and clicks the command's row. */
    void chooseFromMenu(const juce::String& commandName);

    /** Waits for a message box of the scripted service with this text. */
    bool waitForBox(const juce::String& message) const;

    DefaultLookAndFeel lookAndFeel;
    Orvantis::ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
    // Takes go to a disk that a test may stall; it never stalls unless told to.
    StallableTakeDisk takeDisk;
    TestEngine engine{std::make_unique<engine::UIBehaviour>(), "HaldenEngineTest", takeDisk.makeBehaviour()};
    Orvantis::ProjectManager projectManager{[this] { return &engine.get(); }};
    ScriptedDialogService dialogs;
    Orvantis::IconStore icons;
    std::unique_ptr<Orvantis::DeviceJobContext::Scoped> jobContext;
    std::unique_ptr<Orvantis::EditPanel> editPanel;
    std::unique_ptr<UiHarness> ui;
    SimulatedAudioIODeviceType* soundCards = nullptr;
};

} // namespace halden::test
