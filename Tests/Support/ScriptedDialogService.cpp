/*
 * Stands in for real dialogs by matching each request with a scripted answer, first in, first out.
 * A request is recorded first; then it either takes the oldest scripted answer or joins a pending
 * queue with its callback until the test answers it. Boxes and choosers have separate queues, so
 * their scripts don't have to be interleaved. Both routes end in deliverLater(), which posts the
 * callback to the message loop.
 */
#include "Support/ScriptedDialogService.h"

#include <gtest/gtest.h>

namespace halden::test
{

void ScriptedDialogService::answerNextBox(const juce::String& buttonText)
{
    boxAnswers.push_back({buttonText, 0});
}

void ScriptedDialogService::answerNextBoxWithResult(int result)
{
    // No button text marks a raw result, which findResult() passes through without looking at the
    // box's buttons.
    boxAnswers.push_back({std::nullopt, result});
}

void ScriptedDialogService::chooseNextFile(const juce::File& file)
{
    chooserAnswers.push_back({file});
}

void ScriptedDialogService::chooseNextFiles(const juce::Array<juce::File>& files)
{
    chooserAnswers.push_back(files);
}

void ScriptedDialogService::cancelNextChooser()
{
    // The empty list is an answer in its own right: it takes a place in the queue and reaches the
    // callback as no files.
    chooserAnswers.push_back({});
}

// Three buttons report 1, 2 and 0 from first to last, two report 1 and 0, and a single one reports
// 0.
int ScriptedDialogService::getResultForButton(int index, int numButtons)
{
    // The framework's alert windows: the last button of two or three cancels and reports 0.
    if (numButtons <= 1 || index == numButtons - 1)
        return 0;

    return index + 1;
}

std::optional<int> ScriptedDialogService::findResult(const ShownBox& box, const BoxAnswer& answer)
{
    if (!answer.buttonText.has_value())
        return answer.result;

    // The match is exact, including case, and the first of several equal texts wins.
    auto index = box.buttons.indexOf(*answer.buttonText);
    if (index < 0)
        return std::nullopt;

    return getResultForButton(index, box.buttons.size());
}

void ScriptedDialogService::deliverLater(std::function<void(int)> onResult, int result)
{
    // The callback runs from a later turn of the message loop, after the code that asked has
    // returned. An empty callback posts nothing.
    if (onResult)
        juce::MessageManager::callAsync([onResult = std::move(onResult), result] { onResult(result); });
}

void ScriptedDialogService::deliverLater(std::function<void(const juce::Array<juce::URL>&)> onChosen,
                                         const juce::Array<juce::File>& files)
{
    juce::Array<juce::URL> urls;
    for (auto& file : files)
        urls.add(juce::URL(file));

    if (onChosen)
        juce::MessageManager::callAsync([onChosen = std::move(onChosen), urls] { onChosen(urls); });
}

void ScriptedDialogService::showMessageBox(const juce::MessageBoxOptions& options, std::function<void(int)> onResult)
{
    ShownBox box{options.getIconType(), options.getTitle(), options.getMessage(), {}, options.getAssociatedComponent()};
    for (int i = 0; i < options.getNumButtons(); ++i)
        box.buttons.add(options.getButtonText(i));

    // Recorded before an answer is looked for, so getShownBoxes() also holds boxes that are still
    // pending.
    shownBoxes.push_back(box);

    if (boxAnswers.empty())
    {
        // Answers scripted from now on go to later boxes; this one is only reached through
        // answerPendingBox().
        pendingBoxes.push_back({box, std::move(onResult)});
        return;
    }

    auto answer = boxAnswers.front();
    boxAnswers.pop_front();

    auto result = findResult(box, answer);
    // A script that names a button the box lacks is a broken test, not a cancel.
    EXPECT_TRUE(result.has_value()) << "no button \"" << answer.buttonText.value_or("").toStdString()
                                    << "\" in the box \"" << box.message.toStdString() << "\"";
    // With an unknown button the expectation has already failed the test; delivering 0 still lets
    // the waiting code finish.
    deliverLater(std::move(onResult), result.value_or(0));
}

bool ScriptedDialogService::answerPendingBox(const juce::String& buttonText)
{
    if (pendingBoxes.empty())
        return false;

    // Looked up before anything is removed, so a wrong button text leaves the box at the front of
    // the queue for another try.
    auto result = findResult(pendingBoxes.front().box, {buttonText, 0});
    if (!result.has_value())
        return false;

    // Moved out first, because pop_front() destroys the entry that holds it.
    auto onResult = std::move(pendingBoxes.front().onResult);
    pendingBoxes.pop_front();
    deliverLater(std::move(onResult), *result);
    return true;
}

void ScriptedDialogService::chooseFiles(const Orvantis::FileChooserRequest& request,
                                        std::function<void(const juce::Array<juce::URL>&)> onChosen)
{
    shownChoosers.push_back(request);

    if (chooserAnswers.empty())
    {
        pendingChoosers.push_back(std::move(onChosen));
        return;
    }

    auto files = chooserAnswers.front();
    chooserAnswers.pop_front();
    deliverLater(std::move(onChosen), files);
}

bool ScriptedDialogService::answerPendingChooser(const juce::Array<juce::File>& files)
{
    if (pendingChoosers.empty())
        return false;

    auto onChosen = std::move(pendingChoosers.front());
    pendingChoosers.pop_front();
    deliverLater(std::move(onChosen), files);
    return true;
}

bool ScriptedDialogService::openWebAddress(const juce::URL& address)
{
    // The address is recorded even when the scripted answer is false, so a test can check what was
    // attempted.
    openedWebAddresses.add(address);
    return webAddressesOpen;
}

} // namespace halden::test
