/*
 * Drives the save question of the main component through scripted dialogs and checks both the
 * answer given to the callback and what ends up on disk. A test opens a project, changes a bank
 * name where it needs unsaved work, and has the component ask; the answer arrives through the
 * message loop in a member that the tests share with the callback. When a box comes up, the test
 * presses a button by its text and waits again. The callback only says whether closing may go on,
 * so the project is expected to remain the manager's current one.
 */
#include "Support/MessageLoop.h"
#include "Support/ScriptedDialogService.h"

#include "Core/ApplicationCore.h"
#include "UI/Common/MainComponent.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using halden::test::runMessageLoopFor;
using halden::test::runMessageLoopUntil;

class SaveBeforeClose : public testing::Test
{
protected:
    SaveBeforeClose()
    {
        Orvantis::ProjectManager::getRecentProjectsFile().deleteFile();
        // juce::TemporaryFile only picks an unused path, so the folder has to be made before a
        // project can be created in it.
        location.getFile().createDirectory();
    }

    // This body runs before the members are destroyed, so callbacks that are already posted still
    // find the component alive.
    ~SaveBeforeClose() override { runMessageLoopFor(20); }

    std::shared_ptr<Orvantis::Project> openProject()
    {
        auto& manager = core.getProjectManager();
        auto created = manager.createProject("Show", location.getFile().getFullPathName(), false);
        auto opened = manager.openProject(created->file);
        runMessageLoopFor(20); // what opening posts runs before the user can change anything
        return opened;
    }

    /** The answer, once given; no value while the question is still up. */
    std::optional<bool> ask()
    {
        answer.reset();
        component.confirmSaveBeforeCloseProject([this](bool mayClose) { answer = mayClose; });
        EXPECT_FALSE(answer.has_value()) << "asked only after the current event";
        // Ends on either outcome: an answer without a question, or a box waiting for a button. In
        // the second case the result is empty, and the test has to answer the box and wait for the
        // answer itself.
        runMessageLoopUntil([&] { return answer.has_value() || dialogs.getNumPendingBoxes() > 0; });
        return answer;
    }

    // Sits in the fixture because the callback can come after ask() has returned. Declared before
    // the component, so it also outlives it.
    std::optional<bool> answer;

    Orvantis::ApplicationCore core{"none"};
    halden::test::ScriptedDialogService dialogs;
    Orvantis::MainComponent component{core, dialogs};
    juce::TemporaryFile location;
};

TEST_F(SaveBeforeClose, WithoutAProjectOrWithoutChangesThereIsNoQuestion)
{
    EXPECT_EQ(ask(), std::optional<bool>(true));

    openProject();
    EXPECT_EQ(ask(), std::optional<bool>(true));
    EXPECT_TRUE(dialogs.getShownBoxes().empty());
}

// One button with its expected outcome. The two flags differ only for "Discard changes": closing
// may go on, yet the file keeps its old content.
struct AnswerCase
{
    // Becomes part of the test's name, where GoogleTest takes no spaces, so it is kept apart from
    // the button's text.
    const char* name;
    const char* button;
    bool mayClose;
    bool saved;
};

class SaveQuestion : public SaveBeforeClose, public testing::WithParamInterface<AnswerCase>
{
};

TEST_P(SaveQuestion, IsAskedForUnsavedPadChangesAndAnsweredByTheButtons)
{
    const auto& c = GetParam();
    auto project = openProject();
    auto before = project->file.loadFileAsString();
    project->padAssign->banks[0]->name = "Jingles";

    EXPECT_FALSE(ask().has_value());
    ASSERT_EQ(dialogs.getShownBoxes().size(), 1u);
    const auto& question = dialogs.getShownBoxes()[0];
    EXPECT_EQ(question.icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ(question.message, "Do you want to save the chages?");
    EXPECT_EQ(question.buttons, juce::StringArray({"Save", "Discard changes", "Cancel"}));

    ASSERT_TRUE(dialogs.answerPendingBox(c.button));
    ASSERT_TRUE(runMessageLoopUntil([&] { return answer.has_value(); }));

    EXPECT_EQ(*answer, c.mayClose);
    // Reads the file itself, so clearing the unsaved flag without writing would fail. For Cancel,
    // saved is false: the file must lack the new name and the project must still count as changed.
    EXPECT_EQ(project->file.loadFileAsString().contains("Jingles"), c.saved);
    EXPECT_EQ(project->hasUnsavedChanges(), !c.saved);
    EXPECT_EQ(core.getProjectManager().getCurrentProject(), project) << "the caller closes the project";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveQuestion,
                         testing::Values(AnswerCase{"Save", "Save", true, true},
                                         AnswerCase{"Discard", "Discard changes", true, false},
                                         AnswerCase{"Cancel", "Cancel", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace
{

TEST_F(SaveBeforeClose, AFailedSaveSaysSoAndClosesNothing)
{
    auto project = openProject();
    project->padAssign->banks[0]->name = "Jingles";

    // A folder where the document should be: nothing can be written there.
    project->file.deleteFile();
    // create() also makes the missing parent, which turns the document's own path into a folder.
    project->file.getChildFile("in the way").create();

    EXPECT_FALSE(ask().has_value());
    ASSERT_TRUE(dialogs.answerPendingBox("Save"));
    ASSERT_TRUE(runMessageLoopUntil([&] { return answer.has_value(); }));

    EXPECT_EQ(*answer, false) << "the project stays open";
    ASSERT_EQ(dialogs.getShownBoxes().size(), 2u);
    EXPECT_EQ(dialogs.getShownBoxes()[1].message, "The project could not be saved.");
    EXPECT_EQ(dialogs.getShownBoxes()[1].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE(project->hasUnsavedChanges());
    EXPECT_EQ(core.getProjectManager().getCurrentProject(), project);
    dialogs.answerPendingBox("OK");
    project->file.deleteRecursively();
}

} // namespace

namespace
{

TEST_F(SaveBeforeClose, APlayingTransportStopsAtOnceAndStaysStoppedAfterCancel)
{
    auto project = openProject();
    auto& transport = project->edit->getTransport();

    transport.play(false);
    ASSERT_TRUE(transport.isPlaying());
    // Called directly instead of through ask(), which runs the message loop and so could not show
    // that the transport stops within the call itself.
    component.confirmSaveBeforeCloseProject([this](bool mayClose) { answer = mayClose; });
    EXPECT_FALSE(transport.isPlaying()) << "stopped before the question is posted";
    ASSERT_TRUE(runMessageLoopUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer) << "an unchanged project closes without a question";

    project->padAssign->banks[0]->name = "Jingles";
    transport.play(false);
    EXPECT_FALSE(ask().has_value());
    ASSERT_TRUE(dialogs.answerPendingBox("Cancel"));
    ASSERT_TRUE(runMessageLoopUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(transport.isPlaying());
}

} // namespace
