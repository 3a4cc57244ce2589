/*
 * Restores the project's first bank from the bundled pad list, then brings the card into line with
 * it. The first stage returns copies of the list items it applied, because the parsed list is
 * deleted when that stage ends; the last stage inserts them into the card's own list. The audio
 * export sits between the two, since it works from the pads just set. Lines after a fail() use
 * pointers that were found null before it, so the code relies on fail() not returning.
 */
#include "Pads/RestoreSoundPadsThread.h"
#include "Core/AssetUtility.h"
#include "Pads/PadHelper.h"
#include "Pads/PplmlDocument.h"

namespace Orvantis
{

namespace
{
constexpr int COPY_RETRIES = 10;
constexpr int RETRY_PAUSE_MS = 500;

bool isFirstBankItem(const pplml::PplmlElement& item)
{
    auto number = getPadNumber(item);
    return number >= 1 && number <= 8;
}

std::unique_ptr<pplml::PplmlElement> copyOf(const pplml::PplmlElement& element)
{
    auto copy = std::make_unique<pplml::PplmlElement>(element.getTagName());
    copy->copyChildrenAndAttributesFrom(element);
    return copy;
}
} // namespace

RestoreSoundPadsThread::RestoreSoundPadsThread(PadAssign& assignment) : padAssign(assignment) {}

juce::ThreadPoolJob::JobStatus RestoreSoundPadsThread::runJob()
{
    runSteps([this] {
        pause(500);
        reportProgress(0.1f);

        auto defaultItems = restoreFirstBank();

        reportProgress(0.2f);
        takeCard(Access::write);
        reportProgress(0.3f);

        // The export's own progress of 0 to 1 is mapped onto 0.3 to 0.7, so half way shows as 0.5.
        if (!exportAudioFilesUsingUrl(&padAssign, {0}, [this](float p) { reportProgress(0.3f + 0.4f * p); }))
            fail("Failed to transfer audio file(s)");

        reportProgress(0.7f);
        mergeIntoCardPadList(defaultItems);

        pause(500);
        reportProgress(0.8f);
        reportProgress(1.0f);
        pause(500);
    });

    return jobHasFinished;
}

std::vector<std::unique_ptr<pplml::PplmlElement>> RestoreSoundPadsThread::restoreFirstBank()
{
    std::unique_ptr<pplml::PplmlElement> root;

    if (auto stream = createAssetInputStream((juce::String(DEFAULT_SOUNDS_FOLDER) + "marlune.ppl").toRawUTF8()))
        root = pplml::parsePplml(readPadListText(*stream).text);

    auto* body = findPadListBody(root.get());

    if (body == nullptr)
        fail("The Default Sounds assets are broken");

    std::vector<std::unique_ptr<pplml::PplmlElement>> applied;

    // Items outside numbers 1 to 8, or without a matching pad, are passed over and so never reach
    // the card's list either.
    for (auto* item = body->getFirstChildElement(); item != nullptr; item = item->getNextElement())
    {
        auto pad = isFirstBankItem(*item) ? findPadForNumber(padAssign, getPadNumber(*item)) : nullptr;

        if (pad == nullptr)
            continue;

        // The item is kept before its sound is copied, so a failed sound copy does not drop it
        // from the merge.
        applied.push_back(copyOf(*item));

        auto info = getPadInfo(item);
        auto soundCopied = info.fname.isNotEmpty() && copyDefaultSound(info.fname);

        // The slow file copy is already finished here, which leaves only plain assignments for the
        // message thread.
        auto written = writeOnMessageThread([&] {
            setPadValues(*pad, info);

            if (info.fname.isNotEmpty())
                pad->filename = soundCopied ? info.fname : juce::String();
        });

        if (!written)
            fail("Error");
    }

    return applied;
}

bool RestoreSoundPadsThread::copyDefaultSound(const juce::String& name) const
{
    const auto target = getPlainChildFile(context.getSoundPadDirectory(), name);
    const auto assetPath = juce::String(DEFAULT_SOUNDS_FOLDER) + name;

    // Counting from 0 up to and including COPY_RETRIES gives 11 attempts with 10 pauses, about 5
    // seconds of waiting. Each attempt opens the asset anew, so it starts from the first byte
    // again.
    for (int attempt = 0; attempt <= COPY_RETRIES; ++attempt)
    {
        auto asset = createAssetInputStream(assetPath.toRawUTF8());

        // A missing asset or an empty target would not change by waiting, so neither is retried.
        if (asset == nullptr || target == juce::File())
            return false;

        if (attempt > 0)
            pause(RETRY_PAUSE_MS);

        if (copyStreamToFile(*asset, target))
            return true;
    }

    return false;
}

void RestoreSoundPadsThread::mergeIntoCardPadList(const std::vector<std::unique_ptr<pplml::PplmlElement>>& defaultItems)
{
    const auto listUrl = getCardPadListUrl(getCardRoot());
    auto root = pplml::parsePplml(readPadListText(listUrl).text);

    // A card list that does not parse is replaced by a new one, which then gets its head and body
    // below.
    if (root == nullptr)
        root = std::make_unique<pplml::PplmlElement>("ppl");

    auto* head = root->getChildByNameIgnoreCase("head");

    if (head == nullptr)
    {
        head = new pplml::PplmlElement("head");
        addNewPadListHead(*head, true);
        // Index 0 puts the head before a body that is already there. The root owns it from here
        // on.
        root->insertChildElement(head, 0);
    }

    auto* body = findPadListBody(root.get());

    if (body == nullptr)
        body = root->createNewChildElement("body");

    for (auto* child = body->getFirstChildElement(); child != nullptr;)
    {
        // The next element is fetched first, because removing the child deletes it together with
        // its sibling link.
        auto* next = child->getNextElement();

        if (child->hasTagNameIgnoringCase("item") && isFirstBankItem(*child))
            body->removeChildElement(child, true);

        child = next;
    }

    // The tree deletes what it owns, so it receives fresh copies. Inserting at 0, 1, 2 and so on
    // keeps the defaults in list order ahead of the items that stay.
    for (size_t k = 0; k < defaultItems.size(); ++k)
        body->insertChildElement(copyOf(*defaultItems[k]).release(), (int) k);

    // The head's number covers all banks: 8 defaults and 5 remaining items give 13. Elements with
    // other tags are not counted.
    int count = 0;
    for (auto* child = body->getFirstChildElement(); child != nullptr; child = child->getNextElement())
        count += child->hasTagNameIgnoringCase("item") ? 1 : 0;

    auto* items = head->getChildByNameIgnoreCase("items");

    if (items == nullptr)
        items = head->createNewChildElement("items");

    // The old number has to go first, or the new one would be appended behind it.
    items->deleteAllTextElements();
    items->addTextElement(juce::String(count));

    if (!writePadList(listUrl, *root))
        fail("Failed to transfer ppl file");
}

} // namespace Orvantis
