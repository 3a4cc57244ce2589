/*
 * Checks that a project's edit is destroyed when the project is released by hand and when the
 * whole core goes with the project still open. The fixture creates and opens a project on disk and
 * hands back only a weak pointer, so the tests can watch the edit without keeping it alive. Each
 * test ends by running the message loop, so that work posted during the release is carried out
 * within the test.
 */
#include "Support/MessageLoop.h"

#include "Core/ApplicationCore.h"

#include <gtest/gtest.h>

namespace
{

class ApplicationCoreProjects : public testing::Test
{
protected:
    ApplicationCoreProjects()
    {
        // The list of recent projects is a file that outlasts a core, so entries from earlier runs
        // are removed first.
        Orvantis::ProjectManager::getRecentProjectsFile().deleteFile();
        location.getFile().createDirectory();
    }

    std::weak_ptr<engine::Edit> openProject(Orvantis::ApplicationCore& core)
    {
        auto& manager = core.getProjectManager();
        auto created = manager.createProject("Show", location.getFile().getFullPathName(), false);
        EXPECT_NE(created, nullptr);
        auto opened = manager.openProject(created->file);
        EXPECT_NE(opened, nullptr);
        return opened->edit;
    }

    juce::TemporaryFile location;
};

TEST_F(ApplicationCoreProjects, ReleasingTheOpenProjectLetsItsEditGoWhileTheEngineLives)
{
    Orvantis::ApplicationCore core("none");
    auto edit = openProject(core);
    ASSERT_FALSE(edit.expired());

    core.releaseOpenProject();

    EXPECT_TRUE(edit.expired());
    EXPECT_EQ(core.getProjectManager().getCurrentProject(), nullptr);
    halden::test::runMessageLoopFor(20); // the release of the engine's audio files runs on the live engine
}

TEST_F(ApplicationCoreProjects, GoingWithAProjectOpenClosesItAndTellsTheListeners)
{
    // The listener is declared outside the core's scope because the core calls it while being
    // destroyed. It records the edit's state at the moment of the call, as a later look could not
    // show the order.
    struct ClosingListener : Orvantis::ProjectManager::Listener
    {
        void onProjectClosed(Orvantis::ProjectManager*) override { editGoneWhenClosed = edit.expired(); }
        std::weak_ptr<engine::Edit> edit;
        bool editGoneWhenClosed = false;
    } listener;

    {
        Orvantis::ApplicationCore core("none");
        listener.edit = openProject(core);
        core.getProjectManager().addListener(&listener);
    }

    EXPECT_TRUE(listener.editGoneWhenClosed);
    halden::test::runMessageLoopFor(20); // a posted release finds neither manager nor engine
}

} // namespace
