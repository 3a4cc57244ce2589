/*
 * Puts a single pad onto the card in two stages: first its sound file, then its entry in the
 * card's pad list. The list is read, changed in memory and written back whole, so the other pads'
 * items pass through as they were parsed. The sound goes first, so the list is not touched until
 * its file has been copied.
 */
#include "Pads/ExportSingleSoundPadThread.h"
#include "Pads/PadHelper.h"
#include "Pads/PadInfo.h"
#include "Pads/PplmlDocument.h"

namespace Orvantis
{

ExportSingleSoundPadThread::ExportSingleSoundPadThread(std::shared_ptr<Pad> padToWrite) : pad(std::move(padToWrite))
{
}

juce::ThreadPoolJob::JobStatus ExportSingleSoundPadThread::runJob()
{
    runSteps([this] {
        pause(500);
        reportProgress(0.1f);
        takeCard(Access::write);
        copySound();
        updatePadList();
        reportProgress(0.8f);
    });

    return jobHasFinished;
}

void ExportSingleSoundPadThread::copySound()
{
    const auto name = pad->filename.get();
    const auto source = getPlainChildFile(context.getSoundPadDirectory(), name);
    reportProgress(0.3f);

    auto target = getChildUrl(getCardSoundFolder(getCardRoot()), name);

    if (target.isEmpty() || !copyFile(target, source))
        fail("Failed to transfer audio file(s)");

    reportProgress(0.6f);
}

void ExportSingleSoundPadThread::updatePadList()
{
    const auto listUrl = getCardPadListUrl(getCardRoot());
    auto text = readPadListText(listUrl);

    // With no list to open, the job ends here without an error and the sound alone stays on the
    // card.
    if (!text.opened)
        return;

    auto root = parseCardPadList(text);
    auto* body = findPadListBody(root.get());

    // Done before the head is renewed, because the head records the number of items that results.
    const auto count = putItem(*body);

    if (auto* head = root->getChildByNameIgnoreCase("head"))
    {
        auto now = juce::Time::getCurrentTime();
        const std::pair<const char*, juce::String> fields[] = {
            {"date", now.formatted("%Y-%m-%d")}, {"time", now.formatted("%H:%M:%S")}, {"items", juce::String(count)}};

        for (const auto& [name, value] : fields)
        {
            auto* field = head->getChildByNameIgnoreCase(name);

            if (field == nullptr)
                field = head->createNewChildElement(name);

            // The old text has to go first; adding text to a filled element would join the two
            // values.
            field->deleteAllTextElements();
            field->addTextElement(value);
        }
    }

    if (!writePadList(listUrl, *root))
        fail("Failed to transfer ppl file");
}

int ExportSingleSoundPadThread::putItem(pplml::PplmlElement& body) const
{
    const auto number = getPadNumber(*pad);
    auto count = body.getNumChildElements();

    for (auto* child = body.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        // Children without a number (or with one of no pad) are nobody's item and stay as they are.
        if (child->getChildByNameIgnoreCase("outnumber") != nullptr && getPadNumber(*child) == number)
        {
            // The loop ends at once, since the child it stands on has just been taken out of the
            // body. One item replaces another, so the count is unchanged.
            body.replaceChildElement(child, createPplItem(&body, pad, false));
            return count;
        }
    }

    // No item had this number, so one is appended: a body of 10 children becomes 11.
    createPplItem(&body, pad, true);
    return count + 1;
}

} // namespace Orvantis
