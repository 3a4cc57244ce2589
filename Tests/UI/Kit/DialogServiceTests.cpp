/*
 * Checks the scripted dialog service that stands in for real boxes in tests, and then the JUCE
 * one. In the scripted service, answers are queued before the question is asked, are used up in
 * order and reach the callback later through the message loop. A box or chooser with no queued
 * answer stays pending until the test answers it. The JUCE service is checked for its chooser
 * flags, for passing web addresses to its launcher and for opening a message box without blocking.
 */
#include "Support/ScriptedDialogService.h"
#include "Support/UiHarness.h"

#include "UI/Common/JuceDialogService.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::ScriptedDialogService;
using halden::test::UiHarness;

// The scripted answer is the text on a button, and the service maps that button to yes, no or
// cancelled. With "Discard changes", the second button, the callback gets no.
TEST(ScriptedDialogService, AnswersQuestionsByButtonTextAfterTheCall)
{
    struct Case
    {
        const char* answer;
        Orvantis::DialogService::YesNoCancel expected;
    };
    for (auto c : {Case{"Save", Orvantis::DialogService::yes}, Case{"Discard changes", Orvantis::DialogService::no},
                   Case{"Cancel", Orvantis::DialogService::cancelled}})
    {
        ScriptedDialogService dialogs;
        dialogs.answerNextBox(c.answer);

        std::optional<Orvantis::DialogService::YesNoCancel> answer;
        dialogs.askYesNoCancel(juce::MessageBoxIconType::QuestionIcon, {}, "Save?", "Save", "Discard changes", "Cancel",
                               [&](auto a) { answer = a; });

        // Has to come before the wait, since waiting runs the message loop that delivers the
        // answer.
        EXPECT_FALSE(answer.has_value()) << "answers come later, as from a real box";
        ASSERT_TRUE(UiHarness::waitUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.expected) << c.answer;
        ASSERT_EQ(dialogs.getShownBoxes().size(), 1u);
        EXPECT_EQ(dialogs.getShownBoxes()[0].message, "Save?");
        EXPECT_EQ(dialogs.getShownBoxes()[0].buttons, juce::StringArray({"Save", "Discard changes", "Cancel"}));
    }
}

TEST(ScriptedDialogService, OkCancelAndMessagesReportTheirButtons)
{
    ScriptedDialogService dialogs;
    // The first question takes "Cancel" and the second takes "OK", so the answers must read false,
    // true. Swapping these lines would swap the results.
    dialogs.answerNextBox("Cancel");
    dialogs.answerNextBox("OK");

    std::vector<bool> answers;
    dialogs.askOkCancel(juce::MessageBoxIconType::WarningIcon, "Delete", "Really?",
                        [&](bool ok) { answers.push_back(ok); });
    dialogs.askOkCancel(juce::MessageBoxIconType::WarningIcon, "Delete", "Really?",
                        [&](bool ok) { answers.push_back(ok); });

    bool closed = false;
    // Nothing is queued for this third box, so its callback must not run while the two questions
    // are being answered.
    dialogs.showMessage(juce::MessageBoxIconType::InfoIcon, {}, "Done.", nullptr, [&] { closed = true; });

    ASSERT_TRUE(UiHarness::waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FALSE(closed) << "an unscripted box waits for the test";
    EXPECT_EQ(dialogs.getNumPendingBoxes(), 1);

    EXPECT_TRUE(dialogs.answerPendingBox("OK"));
    ASSERT_TRUE(UiHarness::waitUntil([&] { return closed; }));
    // Boxes stay in the record after they are answered, so the message is still the last entry
    // here.
    EXPECT_EQ(dialogs.getShownBoxes().back().icon, juce::MessageBoxIconType::InfoIcon);
}

TEST(ScriptedDialogService, ChoosersReturnScriptedFilesOrCancel)
{
    auto file = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("picture.png");
    ScriptedDialogService dialogs;
    // Three choosers will open but just two results are queued: a file for the first and a cancel
    // for the second.
    dialogs.chooseNextFile(file);
    dialogs.cancelNextChooser();

    std::vector<juce::Array<juce::URL>> results;
    Orvantis::FileChooserRequest request;
    request.title = "Choose";
    request.patterns = "*.png";
    for (int i = 0; i < 3; ++i)
        dialogs.chooseFiles(request, [&](const juce::Array<juce::URL>& urls) { results.push_back(urls); });

    // Waits for two results, not three, because the third chooser stays pending until it is
    // answered below.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return results.size() == 2; }));
    ASSERT_EQ(results[0].size(), 1);
    EXPECT_EQ(results[0][0].getLocalFile(), file);
    // A cancelled chooser still calls back, with an empty list, so the caller is not left waiting.
    EXPECT_TRUE(results[1].isEmpty());
    EXPECT_EQ(dialogs.getNumPendingChoosers(), 1);
    // An empty answer releases the last chooser, and its callback also arrives through the message
    // loop.
    EXPECT_TRUE(dialogs.answerPendingChooser({}));
    ASSERT_TRUE(UiHarness::waitUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(dialogs.getShownChoosers()[0].patterns, "*.png");
}

TEST(ScriptedDialogService, RecordsWebAddresses)
{
    ScriptedDialogService dialogs;
    EXPECT_TRUE(dialogs.openWebAddress(juce::URL("https://example.org/a")));
    dialogs.setWebAddressesOpen(false);
    EXPECT_FALSE(dialogs.openWebAddress(juce::URL("https://example.org/b")));
    // The refused address is counted too: the record holds what was asked for, not what was
    // opened.
    EXPECT_EQ(dialogs.getOpenedWebAddresses().size(), 2);
}

TEST(JuceDialogService, ChooserFlagsFollowTheMode)
{
    using Mode = Orvantis::FileChooserRequest::Mode;
    using Flags = juce::FileBrowserComponent::FileChooserFlags;
    struct Case
    {
        Mode mode;
        int flags;
    };
    // The flags are compared for equality, so an extra flag fails as well as a missing one. Saving
    // is the one mode that warns about overwriting, and choosing a folder must not allow files.
    for (auto c : {Case{Mode::openFile, Flags::openMode | Flags::canSelectFiles},
                   Case{Mode::openFiles, Flags::openMode | Flags::canSelectFiles | Flags::canSelectMultipleItems},
                   Case{Mode::saveFile, Flags::saveMode | Flags::canSelectFiles | Flags::warnAboutOverwriting},
                   Case{Mode::chooseFolder, Flags::openMode | Flags::canSelectDirectories}})
    {
        Orvantis::FileChooserRequest request;
        request.mode = c.mode;
        // The flags are worked out from the request alone, so no service object and no open
        // chooser are needed.
        EXPECT_EQ(Orvantis::JuceDialogService::getBrowserFlags(request), c.flags) << (int) c.mode;
    }
}

TEST(JuceDialogService, WebAddressesGoToTheLauncher)
{
    Orvantis::JuceDialogService dialogs(std::make_unique<Orvantis::RefusingWebAddressLauncher>());
    // The launcher refuses, and that result must come back unchanged through the service.
    EXPECT_FALSE(dialogs.openWebAddress(juce::URL("https://example.org")));
}

TEST(JuceDialogService, AMessageBoxOpensWithoutBlockingAndAnswersItsButton)
{
    Orvantis::JuceDialogService dialogs(std::make_unique<Orvantis::RefusingWebAddressLauncher>());
    std::optional<bool> answer;
    dialogs.askOkCancel(juce::MessageBoxIconType::QuestionIcon, "Title", "Question?", [&](bool ok) { answer = ok; });

    juce::AlertWindow* box = nullptr;
    // The box becomes modal some time after askOkCancel returns. The cast of a null component
    // gives null, so the condition simply stays false until an alert window is there.
    ASSERT_TRUE(UiHarness::waitUntil(
        [&]
        {
            box = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
            return box != nullptr;
        }));
    EXPECT_FALSE(answer.has_value());

    // Ends the box with result 0, as its cancel button would, so the callback must receive false.
    // It runs later, which is why the answer is waited for.
    box->exitModalState(0);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}

} // namespace
