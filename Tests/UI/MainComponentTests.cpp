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
        location.getFile().createDirectory();
    }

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
        runMessageLoopUntil([&] { return answer.has_value() || dialogs.getNumPendingBoxes() > 0; });
        return answer;
    }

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

struct AnswerCase
{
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
