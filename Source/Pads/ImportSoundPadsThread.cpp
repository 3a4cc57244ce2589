#include "Pads/ImportSoundPadsThread.h"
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
        applyToPads(table, copySounds(table));

        reportProgress(0.8f);
        pause(500);
    });

    return jobHasFinished;
}

ImportSoundPadsThread::PadTable ImportSoundPadsThread::readCardPadTable()
{
    PadTable table;
    for (auto& bank : table)
        bank.fill(getPadInfo(nullptr));

    auto text = readPadListText(getCardPadListUrl(getCardRoot()));

    if (!text.opened)
    {
        if (!isCardStillThere())
            failTransfer("Can't find file 'Marlune.ppl'.");
        return table;
    }

    auto root = parseCardPadList(text);
    auto* body = findPadListBody(root.get());

    for (auto* item = body->getFirstChildElement(); item != nullptr; item = item->getNextElement())
    {
        auto number = getPadNumber(*item);

        if (number >= 1 && number <= NUM_PADS)
            table[(size_t) (number - 1) / 8][(size_t) (number - 1) % 8] = getPadInfo(item);
    }

    return table;
}

std::array<std::array<juce::String, 8>, 8> ImportSoundPadsThread::copySounds(const PadTable& table)
{
    std::array<std::array<juce::String, 8>, 8> fileNames;
    const auto cardFolder = getCardSoundFolder(getCardRoot());
    const auto projectFolder = context.getSoundPadDirectory();
    int handled = 0;

    for (size_t b = 0; b < table.size(); ++b)
    {
        for (size_t i = 0; i < table[b].size(); ++i)
        {
            const auto& name = table[b][i].fname;
            auto source = getChildUrl(cardFolder, name);

            if (canOpenInput(source))
            {
                if (!copyFile(getPlainChildFile(projectFolder, name), source))
                    failTransfer("Failed to transfer audio file(s)");

                fileNames[b][i] = name;
            }
            else if (name.isNotEmpty() && !isCardStillThere())
            {
                // Only a card that is still there can lack a sound.
                failTransfer("Failed to transfer audio file(s)");
            }

            reportProgress(0.3f + 0.5f * (float) ++handled / (float) NUM_PADS);
        }
    }

    // A card that went during the copies fails the transfer; the sounds copied whole stay.
    if (!isCardStillThere())
        failTransfer("Failed to transfer audio file(s)");
    return fileNames;
}

void ImportSoundPadsThread::applyToPads(const PadTable& table,
                                        const std::array<std::array<juce::String, 8>, 8>& fileNames)
{
    const auto colours = Pad::getColors();

    auto written = writeOnMessageThread([&] {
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

    if (!written)
        fail("Error");
}

} // namespace Orvantis
