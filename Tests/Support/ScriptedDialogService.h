#pragma once

#include "UI/Common/DialogService.h"

#include <deque>
#include <optional>

namespace halden::test
{

/** A dialog service that shows nothing: it records what the code under test showed and answers
    from a script. Answers are delivered asynchronously, as the real dialogs deliver them, so
    the test runs the message loop (UiHarness::waitUntil) before reading the outcome.

    A box or chooser with no scripted answer waits, recorded as pending, until the test answers it
    with answerPendingBox / answerPendingChooser. Message thread only.

        dialogs.answerNextBox("Cancel");
        dialogs.chooseNextFile(file);
        panel.deleteProjectButton.triggerClick();
        ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getShownBoxes().size() == 1; }));
*/
class ScriptedDialogService : public Orvantis::DialogService
{
public:
    struct ShownBox
    {
        juce::MessageBoxIconType icon;
        juce::String title, message;
        juce::StringArray buttons;
        juce::Component* associatedComponent;
    };

    /** Answers the next box by pressing the button with this text ("OK", "Cancel", "Save"...). */
    void answerNextBox(const juce::String& buttonText);

    /** Answers the next box with a raw result value (see DialogService::showMessageBox). */
    void answerNextBoxWithResult(int result);

    /** The next chooser returns this file, or these files; an empty list is a cancel. */
    void chooseNextFile(const juce::File& file);
    void chooseNextFiles(const juce::Array<juce::File>& files);
    void cancelNextChooser();

    /** What the next calls of openWebAddress answer (true until set). */
    void setWebAddressesOpen(bool open) { webAddressesOpen = open; }

    /** Answers the oldest box still waiting; false when none waits or no button has that text. */
    bool answerPendingBox(const juce::String& buttonText);

    /** Answers the oldest chooser still waiting with these files (none: cancel). */
    bool answerPendingChooser(const juce::Array<juce::File>& files);

    const std::vector<ShownBox>& getShownBoxes() const { return shownBoxes; }
    const std::vector<Orvantis::FileChooserRequest>& getShownChoosers() const { return shownChoosers; }
    const juce::Array<juce::URL>& getOpenedWebAddresses() const { return openedWebAddresses; }
    int getNumPendingBoxes() const { return (int) pendingBoxes.size(); }
    int getNumPendingChoosers() const { return (int) pendingChoosers.size(); }

    void showMessageBox(const juce::MessageBoxOptions& options, std::function<void(int)> onResult) override;
    void chooseFiles(const Orvantis::FileChooserRequest& request,
                     std::function<void(const juce::Array<juce::URL>&)> onChosen) override;
    bool openWebAddress(const juce::URL& address) override;

    /** The value a message box reports for the button at `index` among `numButtons`. */
    static int getResultForButton(int index, int numButtons);

private:
    struct BoxAnswer
    {
        std::optional<juce::String> buttonText;
        int result = 0;
    };

    struct PendingBox
    {
        ShownBox box;
        std::function<void(int)> onResult;
    };

    static std::optional<int> findResult(const ShownBox& box, const BoxAnswer& answer);
    static void deliverLater(std::function<void(int)> onResult, int result);
    static void deliverLater(std::function<void(const juce::Array<juce::URL>&)> onChosen,
                             const juce::Array<juce::File>& files);

    std::deque<BoxAnswer> boxAnswers;
    std::deque<juce::Array<juce::File>> chooserAnswers;
    std::deque<PendingBox> pendingBoxes;
    std::deque<std::function<void(const juce::Array<juce::URL>&)>> pendingChoosers;
    std::vector<ShownBox> shownBoxes;
    std::vector<Orvantis::FileChooserRequest> shownChoosers;
    juce::Array<juce::URL> openedWebAddresses;
    bool webAddressesOpen = true;
};

} // namespace halden::test
