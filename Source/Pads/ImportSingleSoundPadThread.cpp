/*
 * Reads the card's pad list and sets one pad from the item that carries its number. The card is
 * taken first, since both the list and the sound are read below its root. applyMatchingItem()
 * picks the item; apply() copies the sound on the job thread and then sets the pad on the message
 * thread. A list without a usable item is reported in an information box, not through fail().
 */
#include "Pads/ImportSingleSoundPadThread.h"
#include "Pads/PadHelper.h"
#include "Pads/PplmlDocument.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

ImportSingleSoundPadThread::ImportSingleSoundPadThread(std::shared_ptr<Pad> padToFill) : pad(std::move(padToFill)) {}

juce::ThreadPoolJob::JobStatus ImportSingleSoundPadThread::runJob()
{
    runSteps([this] {
        pause(500);
        reportProgress(0.1f);
        takeCard(Access::read);
        reportProgress(0.3f);

        auto text = readPadListText(getCardPadListUrl(getCardRoot()));

        if (!text.opened)
            fail("File is not assigned");

        auto root = parseCardPadList(text);
        auto* body = findPadListBody(root.get());

        if (!applyMatchingItem(*body))
            juce::MessageManager::callAsync([] {
                juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::InfoIcon, {},
                                                       juce::translate("File is not assigned"));
            });

        reportProgress(0.8f);
        pause(500);
    });

    return jobHasFinished;
}

bool ImportSingleSoundPadThread::applyMatchingItem(const pplml::PplmlElement& body)
{
    const auto number = getPadNumber(*pad);

    for (auto* item = body.getFirstChildElement(); item != nullptr; item = item->getNextElement())
    {
        // An item without an "outnumber" child is passed over before its number is compared, so it
        // cannot match a pad.
        if (item->getChildByNameIgnoreCase("outnumber") == nullptr || getPadNumber(*item) != number)
            continue;

        auto info = getPadInfo(item);

        // The search ends at an item of this number that has neither sound nor effect; later items
        // of the same number are not looked at.
        if (info.fname.isEmpty() && info.advanced.isEmpty())
            return false;

        try
        {
            apply(info);
            return true;
        }
        catch (const std::exception&)
        {
            // The item could not be applied; a later item of the same number may be.
            result = juce::Result::fail(juce::translate("Error"));
        }
    }

    return false;
}

void ImportSingleSoundPadThread::apply(const PadInfo& info)
{
    // The copy's outcome is not checked: the pad names the sound whether or not it came.
    if (info.fname.isNotEmpty())
        copyFile(getPlainChildFile(context.getSoundPadDirectory(), info.fname),
                 getChildUrl(getCardSoundFolder(getCardRoot()), info.fname));

    // The pad is written on the message thread, after the copy has finished on the job thread, so
    // the copy does not hold up the interface.
    auto written = writeOnMessageThread([this, &info] {
        setPadValues(*pad, info);
        pad->filename = info.fname;
    });

    if (!written)
        throw std::runtime_error("the message loop is quitting");
}

} // namespace Orvantis
