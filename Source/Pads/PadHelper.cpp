/*
 * File, card and pad list helpers shared by the pad jobs. Reading goes through openInput(), which
 * takes local files and other URLs alike. Writing goes through writeStaged(): the content lands in
 * a partial file beside the target and replaces it only when complete. Local targets need just a
 * folder, while card targets are also checked against the mounted card before and after the
 * content is written. Names from a pad list become paths through getChildUrl() or
 * getPlainChildFile(), which refuse names that are not plain. The device manager comes from
 * DeviceJobContext and may be null.
 */
#include "Pads/PadHelper.h"
#include "Core/StagedFile.h"
#include "Pads/DeviceJobContext.h"
#include "Pads/PadInfo.h"
#include "Pads/PplmlDocument.h"

#include "Engine/core/CallBlocking.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace Orvantis
{

namespace
{
constexpr int COPY_BLOCK_BYTES = 8192;
constexpr int NUM_PADS_PER_BANK = 8;

std::unique_ptr<juce::InputStream> openInput(const juce::URL& url)
{
    // A null stream stands for every way an input can fail to open, so callers need a single test.
    if (url.isEmpty())
        return {};

    if (url.isLocalFile())
    {
        if (!url.getLocalFile().existsAsFile())
            return {};

        auto stream = std::make_unique<juce::FileInputStream>(url.getLocalFile());
        return stream->openedOk() ? std::move(stream) : nullptr;
    }

    return url.createInputStream(juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress));
}

/** Copies the whole stream; the number of bytes that reached the output, or -1 on a write error. */
juce::int64 copyStream(juce::InputStream& input, juce::OutputStream& output)
{
    juce::HeapBlock<char> block(COPY_BLOCK_BYTES);
    juce::int64 written = 0;

    for (;;)
    {
        auto numRead = input.read(block, COPY_BLOCK_BYTES);

        // The end of the input and a read error look the same here. That is why the callers
        // compare the count with the expected length.
        if (numRead <= 0)
            return written;

        if (!output.write(block, (size_t) numRead))
            return -1;

        written += numRead;
    }
}

using ContentWriter = std::function<bool(juce::OutputStream&)>;

/** Writes a whole file beside the target and moves it into place only when the writer succeeded,
    the stream flushed cleanly and `mayCommit` agrees; the target is untouched otherwise. */
bool writeStaged(const juce::File& target, const ContentWriter& write, const std::function<bool()>& mayCommit)
{
    StagedFile staged(target, getPartialFile(target));
    // Evaluated from left to right: the commit is reached only after a complete write and a
    // positive answer from mayCommit(), which is asked as late as possible.
    return staged.write(write) == StagedFile::Written::complete && mayCommit() && staged.commit();
}

/** A local file, its folder made when missing. */
bool replaceFileWith(const juce::File& target, const ContentWriter& write)
{
    if (target == juce::File() || target.isDirectory() || !target.getParentDirectory().createDirectory())
        return false;

    return writeStaged(target, write, [] { return true; });
}

/** Makes the missing folders from inside the root down to this one, never the root itself: once
    the card has gone, its root is an empty mount point on the computer's own disk. */
bool makeFoldersInside(const juce::File& root, const juce::File& folder)
{
    if (folder.isDirectory())
        return true;
    // Climbs until it meets an existing folder, then creates one level per return. A missing root
    // is not a child of itself, so the climb ends there with false and creates nothing.
    if (!folder.isAChildOf(root) || !makeFoldersInside(root, folder.getParentDirectory()))
        return false;

    std::error_code error;
    // Creates a single level and does not throw for a file system error. The error code is not
    // read, because the folder's existence afterwards is what counts, even if someone else made
    // it.
    std::filesystem::create_directory(folder.getFullPathName().toStdString(), error);
    return folder.isDirectory();
}

/** A file on the card handed over: written only while the card is still mounted there, and moved
    into place only if it still is once the content is written. */
bool replaceCardFileWith(const juce::File& target, const ContentWriter& write)
{
    auto* manager = DeviceJobContext::get().manager;
    const auto root = getCardRoot(manager);

    // The target must lie inside the card's root, and the mount is checked before any folder is
    // made, so that nothing is created on the computer's disk in place of the card.
    if (!root.isLocalFile() || !target.isAChildOf(root.getLocalFile()) || target.isDirectory()
        || !isCardMounted(manager) || !makeFoldersInside(root.getLocalFile(), target.getParentDirectory()))
        return false;

    return writeStaged(target, write, [manager] { return isCardMounted(manager); });
}

juce::uint64 getLastReportedFreeSpace()
{
    auto* manager = DeviceJobContext::get().manager;

    if (manager == nullptr)
        return 0;

    auto capacity = manager->getSDCapacity();
    auto used = manager->getSDUsedSize();
    // Used space at or above the capacity counts as 0, since the difference would wrap around in
    // an unsigned type.
    return capacity > used ? capacity - used : 0;
}
} // namespace

// For "kick.wav" this is ".kick.wav.part" in the same folder, so moving it into place stays within
// one folder.
juce::File getPartialFile(const juce::File& target) { return target.getSiblingFile("." + target.getFileName() + ".part"); }

bool copyFile(const juce::File& target, const juce::URL& source)
{
    auto input = openInput(source);
    return input != nullptr && copyStreamToFile(*input, target);
}

bool copyStreamToFile(juce::InputStream& source, const juce::File& target)
{
    // A negative length means the stream does not know its size; a copy without a write error is
    // then accepted as it is. With a known length, a shorter copy leaves the target untouched.
    const auto expectedLength = source.getTotalLength();

    return replaceFileWith(target, [&](juce::OutputStream& output) {
        auto copied = copyStream(source, output);
        return copied >= 0 && (expectedLength < 0 || copied == expectedLength);
    });
}

// Copies a local file to the card. A failure gives false, except when the card is still mounted
// and the reported free space is smaller than the source: then it throws, so that the text about
// capacity reaches the user.
bool copyFile(const juce::URL& target, const juce::File& source)
{
    juce::FileInputStream input(source);

    if (!input.openedOk() || !target.isLocalFile())
        return false;

    // Read before the copy, so that the file being written cannot change the figure it is compared
    // with later.
    const auto freeSpace = getLastReportedFreeSpace();
    const auto sourceSize = input.getTotalLength();
    const auto targetFile = target.getLocalFile();

    auto landedWhole = replaceCardFileWith(targetFile, [&](juce::OutputStream& output) {
        return copyStream(input, output) == sourceSize;
    });

    // The size is checked again at the final path, after the move into place, and not only while
    // the bytes were being written.
    if (landedWhole && targetFile.getSize() == sourceSize)
        return true;

    // A card that has gone is no full card.
    if (isCardMounted(DeviceJobContext::get().manager) && freeSpace < (juce::uint64) sourceSize)
        throw std::runtime_error("There is not enough SD capacity.");

    return false;
}

bool exportAudioFilesUsingUrl(PadAssign* padAssign, const std::set<int>& bankIndexes,
                              const std::function<void(float)>& progress)
{
    auto context = DeviceJobContext::get();
    const auto sourceFolder = context.getSoundPadDirectory();
    const auto targetFolder = getCardSoundFolder(context.manager->getStorageRootUrl());

    // The names are gathered first so that the total is known for the progress. Pads without a
    // file are left out; a sound used by two pads is listed, copied and counted twice.
    std::vector<juce::String> names;

    for (int b = 0; b < (int) padAssign->banks.size(); ++b)
        if (bankIndexes.count(b) > 0)
            for (const auto& pad : padAssign->banks[(size_t) b]->pads)
                if (auto name = pad->filename.get(); name.isNotEmpty())
                    names.push_back(name);

    int done = 0;

    for (const auto& name : names)
    {
        auto target = getChildUrl(targetFolder, name);

        // Stops at the first sound that fails; those already copied stay on the card. copyFile()
        // may also throw here when the card is full.
        if (target.isEmpty() || !copyFile(target, getPlainChildFile(sourceFolder, name)))
            return false;

        ++done;
        progress((float) done / (float) names.size());
    }

    return true;
}

juce::URL getCardRoot(MarluneManager* manager)
{
    return manager != nullptr ? manager->getStorageRootUrl() : juce::URL();
}

bool isCardMounted(MarluneManager* manager)
{
    const auto root = getCardRoot(manager);
    if (!root.isLocalFile())
        return false;

    // The root URL alone is not enough: the manager must name the same directory as mounted, and
    // it must exist. The absolute path test comes first because juce::File expects a full path.
    const auto mounted = manager->getRootDirectory();
    return juce::File::isAbsolutePath(mounted) && juce::File(mounted) == root.getLocalFile()
           && root.getLocalFile().isDirectory();
}

juce::URL getCardSoundFolder(const juce::URL& cardRoot) { return cardRoot.getChildURL("SOUNDPAD"); }

juce::URL getCardPadListUrl(const juce::URL& cardRoot)
{
    return getCardSoundFolder(cardRoot).getChildURL("marlune.ppl");
}

juce::URL getChildUrl(const juce::URL& folder, const juce::String& name)
{
    // The name must equal its own plain form, so a name that would need changing is refused rather
    // than silently altered.
    if (folder.isEmpty() || name.isEmpty() || toPlainPadFileName(name) != name)
        return {};

    // A local path takes the name as it is. Other URLs need it escaped, so "a b.wav" becomes
    // "a%20b.wav".
    if (folder.isLocalFile())
        return juce::URL(folder.getLocalFile().getChildFile(name));

    return folder.getChildURL(juce::URL::addEscapeChars(name, false));
}

juce::File getPlainChildFile(const juce::File& folder, const juce::String& name)
{
    if (folder == juce::File() || name.isEmpty() || toPlainPadFileName(name) != name)
        return {};

    return folder.getChildFile(name);
}

// Really opens the input and closes it again, so for a URL that is not a local file this costs a
// request.
bool canOpenInput(const juce::URL& url) { return openInput(url) != nullptr; }

PadListText readPadListText(const juce::URL& url)
{
    if (auto input = openInput(url))
        return readPadListText(*input);

    return {};
}

PadListText readPadListText(juce::InputStream& input)
{
    PadListText result;
    // Lets callers tell a list that could not be opened from one that was opened but is empty or
    // too large.
    result.opened = true;

    juce::MemoryBlock bytes;
    // Asks for one byte more than the limit: a list of exactly the limit is accepted, while one
    // that fills the extra byte is known to be too long without reading the rest.
    auto numRead = input.readIntoMemoryBlock(bytes, (juce::pointer_sized_int) pplml::PplmlDocument::MAX_INPUT_BYTES + 1);

    if ((size_t) numRead > pplml::PplmlDocument::MAX_INPUT_BYTES)
    {
        std::cerr << "pad list: longer than " << pplml::PplmlDocument::MAX_INPUT_BYTES << " bytes, not read\n";
        result.tooLarge = true;
        return result;
    }

    result.text = juce::String::createStringFromData(bytes.getData(), (int) bytes.getSize());
    return result;
}

pplml::PplmlElement* findPadListBody(const pplml::PplmlElement* root)
{
    return root != nullptr ? root->getChildByNameIgnoreCase("body") : nullptr;
}

juce::StringArray getPadListSoundNames(const pplml::PplmlElement& body)
{
    juce::StringArray names;

    // Keeps the order of the list and any repeated names; elements other than items, and items
    // without a sound, are skipped.
    for (auto* item = body.getFirstChildElement(); item != nullptr; item = item->getNextElement())
        if (item->hasTagNameIgnoringCase("item"))
            if (auto name = getPadInfo(item).fname; name.isNotEmpty())
                names.add(name);

    return names;
}

void addNewPadListHead(pplml::PplmlElement& head, bool withComment)
{
    auto now = juce::Time::getCurrentTime();
    auto addText = [&head](const char* name, const juce::String& text) {
        head.createNewChildElement(name)->addTextElement(text);
    };

    addText("language", "UTF-8");
    addText("version", "1.0");
    addText("date", now.formatted("%Y-%m-%d"));
    addText("time", now.formatted("%H:%M:%S"));
    addText("title", {});
    addText("marker", "ZARN");

    auto* manager = DeviceJobContext::get().manager;
    addText("product", manager != nullptr ? getConnectedModelName(*manager) : juce::String());

    if (withComment)
        addText("comment", {});
}

bool writePadList(const juce::URL& target, const pplml::PplmlElement& root)
{
    if (!target.isLocalFile())
        return false;

    return replaceCardFileWith(target.getLocalFile(), [&root](juce::OutputStream& output) {
        root.writeTo(output, getPadListTextFormat());
        // The writer has no result of its own to report, so a failed write has to show in the
        // staged file's own check.
        return true;
    });
}

std::shared_ptr<Pad> findPadForNumber(const PadAssign& padAssign, int number)
{
    // Numbers count from 1; 0 and below are refused before the unsigned cast. Number 10 gives bank
    // 9 / 8 = 1 and pad 9 % 8 = 1, and a number past the last bank or pad gives null.
    if (number < 1)
        return {};

    auto bankIndex = (size_t) (number - 1) / NUM_PADS_PER_BANK;
    auto padIndex = (size_t) (number - 1) % NUM_PADS_PER_BANK;

    if (bankIndex >= padAssign.banks.size() || padIndex >= padAssign.banks[bankIndex]->pads.size())
        return {};

    return padAssign.banks[bankIndex]->pads[padIndex];
}

// Leaves the file name to the caller, because the callers differ: the import of all pads sets it
// only for sounds that arrived, the import of one pad sets it regardless.
void setPadValues(Pad& pad, const PadInfo& info)
{
    pad.color = info.color;
    pad.volume = info.volume;
    pad.playmethod = info.playmethod;
    pad.advanced = info.advanced;
}

// Callers take false to mean that the writes did not happen because the application is quitting.
bool writeOnMessageThread(const std::function<void()>& writes) { return engine::callBlocking(writes); }

juce::String getConnectedModelName(const MarluneManager& manager)
{
    auto index = manager.getConnectedProductIndex();

    // An index without a matching row, such as when no known product is connected, gives an empty
    // name.
    for (const auto& row : manager.getProductInfos())
        if (row.id == index)
            return row.modelName;

    return {};
}

} // namespace Orvantis
