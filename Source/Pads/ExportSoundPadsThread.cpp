/*
 * Rewrites the card's pads from the project in a fixed order: sounds first, then a pad list built
 * from nothing. After each of the two writes it asks whether the card is still present, and a
 * missing card counts as a failure even if the write seemed to succeed.
 */
#include "Pads/ExportSoundPadsThread.h"
#include "Pads/PadHelper.h"
#include "Pads/PadInfo.h"

namespace Orvantis
{

ExportSoundPadsThread::ExportSoundPadsThread(PadAssign& assignment) : padAssign(assignment) {}

juce::ThreadPoolJob::JobStatus ExportSoundPadsThread::runJob()
{
    runSteps([this] {
        pause(500);
        reportProgress(0.1f);
        takeCard(Access::write);
        reportProgress(0.2f);

        std::set<int> allBanks;
        for (int b = 0; b < (int) padAssign.banks.size(); ++b)
            allBanks.insert(b);

        // A card that went during the copies cannot have them, however the writes ended.
        if (!exportAudioFilesUsingUrl(&padAssign, allBanks, [this](float p) { reportProgress(0.2f + 0.5f * p); })
            || !isCardStillThere())
            failTransfer("Failed to transfer audio file(s)");

        reportProgress(0.7f);

        if (!writePadList(getCardPadListUrl(getCardRoot()), *createPadList()) || !isCardStillThere())
            failTransfer("Failed to transfer ppl file");

        reportProgress(0.8f);
        pause(500);
    });

    return jobHasFinished;
}

std::unique_ptr<pplml::PplmlElement> ExportSoundPadsThread::createPadList() const
{
    auto root = std::make_unique<pplml::PplmlElement>("ppl");
    auto* head = root->createNewChildElement("head");
    addNewPadListHead(*head, false);

    // "items" goes between "time" and "title".
    auto* items = new pplml::PplmlElement("items");
    // This is fixed text, not a count of what the loop below adds, so it has to change together
    // with the number of banks or pads.
    items->addTextElement("64");
    head->insertChildElement(items, 4);

    auto* body = root->createNewChildElement("body");

    // Items follow the order of the banks, and within each bank the order of its pads.
    for (const auto& bank : padAssign.banks)
        for (const auto& pad : bank->pads)
            createPplItem(body, pad, true);

    return root;
}

} // namespace Orvantis
