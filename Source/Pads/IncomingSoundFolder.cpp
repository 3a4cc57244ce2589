/*
 * Holds new sounds in a folder of its own and swaps them into the sound pad folder as one
 * transaction. The caller asks getArrivalFile() for a path per sound, writes the files there and
 * then calls commit(). Replaced sounds are moved aside rather than deleted, which is what makes
 * undoing possible. The destructor removes the whole holding folder, so this object must outlive
 * the commit.
 */
#include "Pads/IncomingSoundFolder.h"
#include "Pads/PadHelper.h"

#include <cstdio>

namespace Orvantis
{

namespace
{
constexpr const char* ARRIVED = "arrived";
constexpr const char* REPLACED = "replaced";
} // namespace

IncomingSoundFolder::IncomingSoundFolder(const juce::File& soundPads)
    : soundPadFolder(soundPads),
      folder(soundPads == juce::File() ? juce::File() : getArrivalFolder(soundPads).getParentDirectory())
{
    if (folder == juce::File())
        return;

    folder.deleteRecursively();
    folder.getChildFile(ARRIVED).createDirectory();
}

IncomingSoundFolder::~IncomingSoundFolder()
{
    if (folder != juce::File())
        folder.deleteRecursively();
}

juce::File IncomingSoundFolder::getArrivalFolder(const juce::File& soundPads)
{
    // For a folder "Sound Pad" this is ".Sound Pad.incoming/arrived" beside it. A sibling normally
    // lies on the same file system, which rename() needs.
    return soundPads.getSiblingFile("." + soundPads.getFileName() + ".incoming").getChildFile(ARRIVED);
}

juce::File IncomingSoundFolder::getArrivalFile(const juce::String& name)
{
    if (folder == juce::File())
        return {};

    auto file = getPlainChildFile(folder.getChildFile(ARRIVED), name);
    // Only names that got a valid path are noted, each once, so two pads sharing a sound cause one
    // move.
    if (file != juce::File())
        names.addIfNotAlreadyThere(name);
    return file;
}

bool IncomingSoundFolder::commit()
{
    if (names.isEmpty())
        return true;

    if (!soundPadFolder.createDirectory() || !folder.getChildFile(REPLACED).createDirectory())
        return false;

    std::vector<Move> done;

    for (const auto& name : names)
    {
        Move move{folder.getChildFile(ARRIVED).getChildFile(name), soundPadFolder.getChildFile(name),
                  folder.getChildFile(REPLACED).getChildFile(name), false};
        move.hadTarget = move.target.existsAsFile();

        // The order matters: the old sound is moved aside only once the new one is known to exist,
        // and the new one is moved only once the name is free.
        const bool moved = move.arrived.existsAsFile() && (!move.hadTarget || rename(move.target, move.replaced))
                           && rename(move.arrived, move.target);
        if (!moved)
        {
            // The failed move is not in the list yet, so its own old sound is put back here if it
            // had already been moved aside.
            if (move.hadTarget && !move.target.exists())
                rename(move.replaced, move.target);

            for (auto it = done.rbegin(); it != done.rend(); ++it)
                undo(*it);
            return false;
        }

        done.push_back(move);
    }

    return true;
}

bool IncomingSoundFolder::rename(const juce::File& from, const juce::File& to)
{
    // One step, where juce::File's move deletes the target first and may fall back to a copy.
    return std::rename(from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}

void IncomingSoundFolder::undo(const Move& move)
{
    // A replaced sound is moved back over the new one; a name that was free before is freed again.
    if (move.hadTarget)
        rename(move.replaced, move.target);
    else
        move.target.deleteFile();
}

} // namespace Orvantis
