#pragma once

#include "Support/WholeApplication.h"

#include <gtest/gtest.h>

namespace halden::test
{

/** A road through the whole application: the steps a user takes, each with real input and a
    screenshot under build/screens/<road>/. Helpers assert what their step needs, so a test
    calls them through ASSERT_NO_FATAL_FAILURE. */
class RoadTest : public testing::Test
{
protected:
    explicit RoadTest(WholeApplication::Setup setup = {}) : app(std::move(setup)) {}

    void SetUp() override;

    /** The project chooser's "New Project" form, filled in and created; the edit window opens. */
    void createProject(const juce::String& name);
    /** The edit window's record button pressed, the test input recorded a while and stopped. */
    void recordTake(double seconds);
    /** The side panel's menu opened and the command with this text clicked. */
    void runMenuCommand(const juce::String& text);
    /** The side menu closed by the command just run, its veil gone and its slide ended. */
    void expectMenuClosed();
    /** The save key while the edit window has the keys, and its confirmation. */
    void saveByKey();
    /** The menu's "Save" command, and its confirmation. */
    void saveFromMenu();
    /** The menu's "Project" command: back to the chooser. */
    void closeProject();
    /** A click on the chooser's row of that project; the edit window opens it. */
    void reopenProject(const juce::String& name);
    /** "Export" with the MP3 format chosen and the target file given to the chooser, to "Complete". */
    void exportMp3(const juce::File& target);
    /** A click on the toolbar's tool of that command, once it is enabled. */
    void clickTool(int commandId);

    Orvantis::EditPanel& edit() { return app.getEditPanel(); }
    LiveInput& input() { return app.getInput(); }
    juce::File podcastFolder() const;
    int countAudioClips();

    WholeApplication app;
    std::unique_ptr<RoadScreens> screens;
};

} // namespace halden::test
