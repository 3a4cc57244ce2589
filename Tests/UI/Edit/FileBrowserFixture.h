#pragma once

#include "Core/AssetUtility.h"
#include "Core/ProjectManager.h"
#include "Pads/DeviceJobContext.h"
#include "Support/DefaultLookAndFeel.h"
#include "Support/ScriptedDialogService.h"
#include "Support/SimulatedAudioIODeviceType.h"
#include "Support/TestEngine.h"
#include "Support/UiHarness.h"
#include "UI/Edit/FileListPanel.h"

#include <gtest/gtest.h>

namespace halden::test
{

/** A file list panel unfolded in a window of its own, as the edit window would hold it, over a
    project in a private folder, with scripted dialogs and a simulated sound card on a stepped
    clock as the engine's audio device. */
class FileBrowserTest : public ::testing::Test
{
protected:
    FileBrowserTest();
    ~FileBrowserTest() override;

    /** Makes and opens the project "Show" and waits until the tree lists its folders. */
    void openProject();

    juce::File getProjectFolder() const { return folder.getChildFile("Show"); }
    juce::File getPodcastFolder() const { return getProjectFolder().getChildFile("Podcast"); }
    juce::File getSoundPadFolder() const { return getProjectFolder().getChildFile("Sound Pad"); }

    /** The tree's row of `file`, once the tree shows it (null after the time-out). */
    juce::TreeViewItem* waitForRow(const juce::File& file, int timeoutMs = 10000);
    juce::TreeViewItem* findRow(const juce::File& file) const;

    /** Presses and releases on the row, as a user picks a file. */
    void clickRow(const juce::File& file);

    /** Where the row's middle lies in the tree's coordinates. */
    juce::Point<int> getRowCentre(juce::TreeViewItem&) const;

    /** Drops files from the system onto the tree at `positionInTree`, through the peer. */
    void dropFromSystem(const juce::StringArray& paths, juce::Point<int> positionInTree);

    /** The preview's child of that name ("Preview", "Delete"); fails the test when missing. */
    juce::Component& getPreviewChild(const juce::String& name);

    Orvantis::AudioFilePlayer& getPlayer() { return panel->getPreview().getPlayer(); }
    Orvantis::MyFileTreeComponent& getTree() { return panel->getFileTree(); }

    DefaultLookAndFeel lookAndFeel;
    Orvantis::ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
    juce::TemporaryFile folderHolder{"file-browser"};
    juce::File folder;
    TestEngine engine;
    SimulatedAudioIODevice* soundCard = nullptr;
    Orvantis::ProjectManager projectManager{[this] { return &engine.get(); }};
    std::shared_ptr<Orvantis::Project> project;
    ScriptedDialogService dialogs;
    std::unique_ptr<Orvantis::DeviceJobContext::Scoped> jobContext;
    juce::Component parent;
    std::unique_ptr<Orvantis::FileListPanel> panel;
    std::unique_ptr<UiHarness> ui;
};

} // namespace halden::test
