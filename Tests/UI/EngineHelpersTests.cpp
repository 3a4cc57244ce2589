/*
 * Drives two engine helpers, the audio settings dialog and the audio file chooser, with no user
 * present. Each test calls the helper and then runs the message loop until the expected dialog is
 * the modal component, since that is how the test gets hold of it. The chooser tests share one
 * routine that answers the dialog and hands back what the callback received. They then compare the
 * engine's stored folder with its value before the answer or with the chosen file's folder.
 */
#include "Support/MessageLoop.h"
#include "Support/TestEngine.h"
#include "Support/TestWavFiles.h"

#include "Core/EngineHelpers.h"
#include "Core/OrvantisDialogWindow.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <gtest/gtest.h>

#include <optional>

namespace
{

using halden::test::runMessageLoopFor;
using halden::test::runMessageLoopUntil;

// Gives null both when nothing is modal and when another kind of component is, so callers can poll
// it until their dialog appears.
template <typename ComponentType> ComponentType* findModal()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    return dynamic_cast<ComponentType*>(modal);
}

// Searches depth first and returns the first match in child order. The parent itself is not
// tested, and null means that nothing below it has the type.
template <typename ComponentType> ComponentType* findInside(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<ComponentType*>(child))
            return found;
        if (auto* found = findInside<ComponentType>(*child))
            return found;
    }
    return nullptr;
}

TEST(EngineHelpers, TheAudioSettingsComeUpInTheirOwnModalDialog)
{
    halden::test::TestEngine engine;
    EngineHelpers::showAudioDeviceSettings(engine.get());

    // A safe pointer turns null when its component is deleted, and the last wait of this test
    // relies on that.
    juce::Component::SafePointer<Orvantis::OrvantisDialogWindow> dialog;
    ASSERT_TRUE(runMessageLoopUntil([&] { return (dialog = findModal<Orvantis::OrvantisDialogWindow>()) != nullptr; }));
    EXPECT_EQ(dialog->getName(), "Audio Interface");

    auto* selector = findInside<juce::AudioDeviceSelectorComponent>(*dialog);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getWidth(), 400) << "the selector fits its height to its controls itself";

    dialog->closeButtonPressed();
    ASSERT_TRUE(runMessageLoopUntil([&] { return dialog == nullptr; })) << "the dialog deletes itself";
}

/** Runs the audio file chooser and answers it as a user would. */
class AudioFileChooserTest : public testing::Test
{
protected:
    /** The file the callback got, once the dialog was answered: a file name chooses it, nothing cancels. */
    std::optional<juce::File> browseAndAnswer(const juce::String& fileToChoose, juce::File* startedIn = nullptr)
    {
        // Stays without a value until the callback runs, which keeps "never answered" apart from
        // "answered with an empty file".
        std::optional<juce::File> chosen;
        EngineHelpers::browseForAudioFile(engine.get(), [&](const juce::File& file) { chosen = file; });

        juce::FileChooserDialogBox* box = nullptr;
        EXPECT_TRUE(runMessageLoopUntil([&] { return (box = findModal<juce::FileChooserDialogBox>()) != nullptr; }));
        // EXPECT_TRUE does not leave the function, so a chooser that never opened has to be caught
        // here before it is dereferenced.
        if (box == nullptr)
            return chosen;

        auto* browser = findInside<juce::FileBrowserComponent>(*box);
        if (startedIn != nullptr)
            *startedIn = browser->getRoot();

        if (fileToChoose.isNotEmpty())
            browser->setFileName(fileToChoose);

        // The modal result stands for the button: 1 accepts the name set above, 0 cancels.
        box->exitModalState(fileToChoose.isNotEmpty() ? 1 : 0);
        runMessageLoopUntil([&] { return chosen.has_value(); });
        return chosen;
    }

    juce::File storedFolder()
    {
        return engine.get().getPropertyStorage().getDefaultLoadSaveDirectory(EngineHelpers::AUDIO_FILE_CHOOSER_LABEL);
    }

    halden::test::TestEngine engine;
    halden::test::TestWavFiles wavs;
};

TEST_F(AudioFileChooserTest, ACancelledChooserAnswersAnEmptyFileAndKeepsTheFolder)
{
    auto before = storedFolder();

    auto chosen = browseAndAnswer({});

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, juce::File());
    EXPECT_EQ(storedFolder(), before);
}

TEST_F(AudioFileChooserTest, TheNextChooserStartsInTheFolderOfTheChosenFile)
{
    auto take = wavs.write("interviews/take.wav", {});

    auto chosen = browseAndAnswer(take.getFullPathName());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, take);
    EXPECT_EQ(storedFolder(), take.getParentDirectory());
    EXPECT_EQ(engine.get().getApplicationSettings().getValue("defaultLoadSaveDirectory_pitchAndTimeExample"),
              take.getParentDirectory().getFullPathName())
        << "kept in the settings, so it outlasts the run";

    // This chooser is cancelled, so the folder it reports can only come from the first choice.
    juce::File startedIn;
    browseAndAnswer({}, &startedIn);
    EXPECT_EQ(startedIn, take.getParentDirectory());
}

TEST_F(AudioFileChooserTest, AFileThatIsNotAudioCountsAsNoChoice)
{
    // The name ends in .wav but the content is text, so the extension alone cannot get it
    // rejected. It lies in a folder of its own, which would show up in the stored folder if the
    // choice counted.
    auto notes = wavs.getFolder().getChildFile("elsewhere/notes.wav");
    notes.getParentDirectory().createDirectory();
    ASSERT_TRUE(notes.replaceWithText("show notes, not sound"));
    auto before = storedFolder();

    auto chosen = browseAndAnswer(notes.getFullPathName());

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, juce::File());
    EXPECT_EQ(storedFolder(), before);
}

} // namespace
