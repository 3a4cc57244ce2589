#pragma once

#include "Core/AssetUtility.h"
#include "Core/ProjectManager.h"
#include "Core/Project_.h"
#include "Support/DefaultLookAndFeel.h"
#include "Support/SimulatedAudioIODeviceType.h"
#include "Support/TestEngine.h"
#include "Support/TestWavFiles.h"
#include "Support/UiHarness.h"
#include "UI/Pads/WaveEditPane.h"

#include <gtest/gtest.h>

namespace halden::test
{

/** The pad wave editor in a window of its own, for the first pad of a project in a private
    folder, on an engine that plays through a simulated sound card stepped by the test.

    The window is 1000 wide, so the lane is too; with the view set to 0 to 2.5 s one pixel is
    2.5 ms, 120 samples at 48 kHz. At the standard height the lane is 104 high.
*/
class WaveEditorTest : public testing::Test
{
protected:
    WaveEditorTest();
    ~WaveEditorTest() override;

    /** A generated WAV in the project's "Sound Pad" folder. */
    juce::File addSound(const juce::String& name, const WavSpec&) const;

    /** Gives the pad this file name and opens the editor on it, waiting until it has settled. */
    void openEditor(const juce::String& fileName, Orvantis::WaveEditPane::RenderJobFactory = {});

    /** Shows 0 to `seconds` across the lane. */
    void setView(double seconds);

    /** Waits until the editor's posted status step has run. */
    bool waitForStatus();

    Orvantis::WaveEditPane& pane() { return *editor; }
    Orvantis::PadTrackComponent& lane() { return *editor->getLane(); }
    engine::Edit& edit() { return *editor->getEdit(); }
    engine::TransportControl& transport() { return edit().getTransport(); }
    float masterLevel() { return edit().getMasterVolumePlugin()->getVolumeDb(); }
    juce::File soundPadFolder() const { return project->getSoundPadDirectory(); }

    /** Clicks a button of the editor and lets what it posted run. */
    void click(juce::Button&);

    static constexpr int WIDTH = 1000;
    static constexpr int HEIGHT = 207;
    static constexpr double SAMPLE_RATE = 48000.0;

    DefaultLookAndFeel lookAndFeel;
    Orvantis::ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
    TestWavFiles wavs;
    TestEngine engine;
    SimulatedAudioIODeviceType& cardType;
    SimulatedAudioIODevice* card = nullptr;
    Orvantis::ProjectManager projectManager{[this] { return &engine.get(); }};
    std::shared_ptr<Orvantis::Project> project;
    std::shared_ptr<Orvantis::Pad> pad;
    std::unique_ptr<Orvantis::WaveEditPane> editor;
    std::unique_ptr<UiHarness> ui;
};

} // namespace halden::test
