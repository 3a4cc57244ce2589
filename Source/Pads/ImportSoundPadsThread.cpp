/*
 * Replaces the values and sounds of the project's pads with those of the card. The job thread
 * first reads the pad list into a table of 8 banks by 8 pads, then copies the sounds to a holding
 * folder and notes which pads got one. Only after that does one message-thread step move the
 * sounds into the project and write the pads. Until that step nothing in the project has changed,
 * so the earlier steps can fail at any point.
 */
#include "Pads/ImportSoundPadsThread.h"
#include "Pads/IncomingSoundFolder.h"
#include "Pads/PadHelper.h"
#include "Pads/PplmlDocument.h"

namespace Orvantis
{

namespace
{
constexpr int NUM_PADS = 64;
}

ImportSoundPadsThread::ImportSoundPadsThread(PadAssign& assignment) : padAssign(assignment) {}

juce::ThreadPoolJob::JobStatus ImportSoundPadsThread::runJob()
{
    runSteps([this] {
        pause(500);
        reportProgress(0.1f);
        takeCard(Access::read);
        reportProgress(0.3f);

        auto table = readCardPadTable();
        IncomingSoundFolder incoming(context.getSoundPadDirectory());
        const auto fileNames = copySounds(table, incoming);
        applyToPads(table, fileNames, incoming);

        reportProgress(0.8f);
        pause(500);
    });

    return jobHasFinished;
}

ImportSoundPadsThread::PadTable ImportSoundPadsThread::readCardPadTable()
{
    PadTable table;
    // Each entry starts with the values for "no item", so a pad that the list does not name is
    // reset rather than left as it was.
    for (auto& bank : table)
        bank.fill(getPadInfo(nullptr));

    auto text = readPadListText(getCardPadListUrl(getCardRoot()));

    if (!text.opened)
    {
        // A missing list is a failure only when the card has gone. With the card still there the
        // default table is returned, and the pads are reset.
        if (!isCardStillThere())
            failTransfer("Can't find file 'Marlune.ppl'.");
        return table;
    }

    auto root = parseCardPadList(text);
    auto* body = findPadListBody(root.get());

    for (auto* item = body->getFirstChildElement(); item != nullptr; item = item->getNextElement())
    {
        auto number = getPadNumber(*item);

        // Numbers count from 1 across the banks: 11 gives bank 10 / 8 = 1 and pad 10 % 8 = 2. The
        // range check comes before the unsigned cast, which would turn 0 into a huge index.
        if (number >= 1 && number <= NUM_PADS)
            table[(size_t) (number - 1) / 8][(size_t) (number - 1) % 8] = getPadInfo(item);
    }

    return table;
}

ImportSoundPadsThread::FileNameTable ImportSoundPadsThread::copySounds(const PadTable& table,
                                                                       IncomingSoundFolder& incoming)
{
    FileNameTable fileNames;
    const auto cardFolder = getCardSoundFolder(getCardRoot());
    int handled = 0;

    for (size_t b = 0; b < table.size(); ++b)
    {
        for (size_t i = 0; i < table[b].size(); ++i)
        {
            const auto& name = table[b][i].fname;
            auto source = getChildUrl(cardFolder, name);

            // An empty name, or one that is not plain, gives an empty URL, which cannot be opened;
            // the pad's entry in fileNames then stays empty.
            if (canOpenInput(source))
            {
                if (!copyFile(incoming.getArrivalFile(name), source))
                    failTransfer("Failed to transfer audio file(s)");

                fileNames[b][i] = name;
            }
            else if (name.isNotEmpty() && !isCardStillThere())
            {
                // Only a card that is still there can lack a sound.
                failTransfer("Failed to transfer audio file(s)");
            }

            // Pads without a sound count too, so the bar runs evenly from 0.3 to 0.8: after 32 of
            // 64 pads it stands at 0.3 + 0.5 * 0.5 = 0.55.
            reportProgress(0.3f + 0.5f * (float) ++handled / (float) NUM_PADS);
        }
    }

    // A card that went during the copies fails the transfer, however the copies ended.
    if (!isCardStillThere())
        failTransfer("Failed to transfer audio file(s)");
    return fileNames;
}

void ImportSoundPadsThread::applyToPads(const PadTable& table, const FileNameTable& fileNames,
                                        IncomingSoundFolder& incoming)
{
    const auto colours = Pad::getColors();
    bool soundsMoved = false;

    // The sounds and the pads change together, on the thread that owns the pads.
    auto written = writeOnMessageThread([&] {
        // The sounds go first: if they cannot be moved, the step returns before it has touched a
        // pad.
        soundsMoved = incoming.commit();
        if (!soundsMoved)
            return;

        for (size_t b = 0; b < padAssign.banks.size() && b < table.size(); ++b)
        {
            const auto& pads = padAssign.banks[b]->pads;

            for (size_t i = 0; i < pads.size() && i < table[b].size(); ++i)
            {
                auto info = table[b][i];

                if (info.color.isEmpty())
                    info.color = colours[i].id;

                setPadValues(*pads[i], info);
                pads[i]->filename = fileNames[b][i];
            }
        }
    });

    // This check must come first: when the step did not run, soundsMoved is still false and would
    // be reported as a failed transfer.
    if (!written)
        fail("Error");
    if (!soundsMoved)
        fail("Failed to transfer audio file(s)");
}

} // namespace Orvantis
