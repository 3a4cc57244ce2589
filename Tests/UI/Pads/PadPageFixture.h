#pragma once

#include "Core/AssetUtility.h"
#include "Core/ProjectManager.h"
#include "Core/Project_.h"
#include "Pads/DeviceJobContext.h"
#include "Support/DefaultLookAndFeel.h"
#include "Support/DeviceLinkFixture.h"
#include "Support/ScriptedDialogService.h"
#include "Support/SimCard.h"
#include "Support/TestEngine.h"
#include "Support/UiHarness.h"
#include "UI/Pads/PadPanel.h"

namespace halden::test
{

/** The pad page in a window of its own over a project in a private folder, wired to a simulated
    Marlune 4 whose card is a folder of the test's, with scripted dialogs. */
class PadPageTest : public DeviceLinkTest
{
protected:
    PadPageTest();
    ~PadPageTest() override;

    /** A folder of its own for the card the test builds (the default device writes its own card
        into the fixture's folder). */
    juce::File getCardParent() const
    {
        auto parent = folder.getFile().getChildFile("sim");
        parent.createDirectory();
        return parent;
    }

    /** Plugs in a device with this card, connects, makes the page and opens the project "Show". */
    void startWith(const SimCard&);

    /** The page of a project that was opened with the device already connected. */
    Orvantis::PadPanel& getPage() { return *page; }
    Orvantis::Project& getProject() { return *project; }
    std::shared_ptr<Orvantis::Pad> pad(int bank, int index) const
    {
        return project->padAssign->banks[(size_t) bank]->pads[(size_t) index];
    }
    juce::File getSoundPadFolder() const { return project->getSoundPadDirectory(); }
    juce::File cardFile(const juce::String& path) const { return device->getCardFolder().getChildFile(path); }

    /** A short generated WAV in the project's "Sound Pad" folder. */
    juce::File addProjectSound(const juce::String& name, int numChannels = 2, double sampleRate = 48000.0) const;

    /** Gives every pad its own generated sound, colour and name. */
    void assignAllPads();

    /** Clicks a card button and waits until its transfer has finished and its window closed. */
    void runCardButton(juce::Button&);

    /** Drops files from the system onto a component of the page, through the window's peer. */
    void dropFromSystem(const juce::StringArray& paths, juce::Component& target);

    DefaultLookAndFeel lookAndFeel;
    Orvantis::ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
    TestEngine engine;
    Orvantis::ProjectManager projectManager{[this] { return &engine.get(); }};
    std::shared_ptr<Orvantis::Project> project;
    ScriptedDialogService dialogs;
    std::unique_ptr<Orvantis::DeviceJobContext::Scoped> jobContext;
    std::unique_ptr<Orvantis::PadPanel> page;
    std::unique_ptr<UiHarness> ui;

    static constexpr int PAGE_WIDTH = 920;
    static constexpr int PAGE_HEIGHT = 760;
};

} // namespace halden::test
