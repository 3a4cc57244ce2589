/*
 * Runs a picture chooser against a scripted dialog service that supplies the answers. They are
 * queued before the chooser is shown, or given later to the pending request. The tests wait for
 * the callback rather than expect it as soon as the dialog is shown.
 */
#include "Support/ScriptedDialogService.h"
#include "Support/UiHarness.h"

#include "UI/Common/PictureChooser.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::ScriptedDialogService;
using halden::test::UiHarness;

TEST(PictureChooser, AsksForOneFileAndReportsTheChoiceOrNothing)
{
    auto picture = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("cover.png");
    ScriptedDialogService dialogs;
    dialogs.chooseNextFile(picture);
    dialogs.cancelNextChooser();

    // The queue is used in order: the first round gets the file, the second the cancel, which must
    // still call back, with an empty URL.
    for (auto expected : {juce::URL(picture), juce::URL()})
    {
        auto chooser = std::make_shared<PictureChooser>("Choose a picture", picture.getParentDirectory(), "*.png;*.jpg",
                                                        nullptr, dialogs);
        std::optional<juce::URL> result;
        chooser->showDialog([&](const PictureChooser& done) { result = done.getURLResult(); });

        ASSERT_TRUE(UiHarness::waitUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, expected);
    }

    auto& request = dialogs.getShownChoosers().front();
    EXPECT_EQ(request.mode, Orvantis::FileChooserRequest::Mode::openFile);
    EXPECT_EQ(request.title, "Choose a picture");
    EXPECT_EQ(request.patterns, "*.png;*.jpg");
    EXPECT_EQ(request.initialFileOrDirectory, picture.getParentDirectory());
}

TEST(PictureChooser, AChooserLetGoBeforeTheAnswerCallsNothing)
{
    ScriptedDialogService dialogs;
    bool called = false;
    {
        PictureChooser chooser("Choose", {}, "*.png", nullptr, dialogs);
        chooser.showDialog([&](const PictureChooser&) { called = true; });
    }
    // The chooser is gone but its request is still pending; answering it must not reach the
    // callback, whose captured flag would show it.
    ASSERT_TRUE(dialogs.answerPendingChooser({juce::File("/tmp/a.png")}));
    UiHarness::settle();
    UiHarness::settle();
    EXPECT_FALSE(called);
}

} // namespace
