#pragma once

#include "Core/Pad.h"
#include "MIDI/MarluneManager.h"
#include "Pads/PadInfo.h"
#include "Pads/PplmlElement.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>

/*  The file moves shared by the device and pad jobs: copies between the computer and the card,
    the pad sounds of chosen banks onto the card, and the reading and writing of pad lists.

    Every write onto the card, and every copy from it, goes to a hidden temporary file beside the
    target first and takes the target's name only once it is complete. A card that disappears in
    the middle therefore leaves each file with its old or its whole new content, never a part.
    A write onto the card starts, and takes the target's name, only while the card is still
    mounted, and makes no folder but inside the card's root: where the card was, nothing is
    written.
    Names read from a card are plain names inside their folder (toPlainPadFileName); a name that
    would leave it gives an invalid file and the copy fails.

    All of these run on job threads while the card is handed over.
*/
namespace Orvantis
{

/** The hidden file beside a target that a copy writes before the target takes its name. */
juce::File getPartialFile(const juce::File& target);

/** Copies from a card URL to a local file; false when the source does not open, when the target
    cannot be written, or when the source came up short. The target is replaced only on success. */
bool copyFile(const juce::File& target, const juce::URL& source);

/** Copies a whole stream into a local file, replaced only when all of the stream arrived. */
bool copyStreamToFile(juce::InputStream& source, const juce::File& target);

/** Copies a local file to a card URL and checks what landed there. When it falls short and the
    free space the device last reported is smaller than the file, throws std::runtime_error with
    "There is not enough SD capacity."; otherwise a failure answers false. Nothing is written once
    the card has gone (isCardMounted). */
bool copyFile(const juce::URL& target, const juce::File& source);

/** Copies the sounds of the pads of these banks (indexes from 0) from the open project's
    "Sound Pad" folder to the card's "SOUNDPAD" folder under exactly the pads' file names,
    reporting the share of files done. False at the first file that fails; may throw as copyFile. */
bool exportAudioFilesUsingUrl(PadAssign* padAssign, const std::set<int>& bankIndexes,
                              const std::function<void(float)>& progress);

/** Whether the card the manager handed over is still mounted where it was: still among the
    computer's volumes at that root, and the root a folder. False when no card is handed over. */
bool isCardMounted(MarluneManager*);

/** The card's root folder, or an empty address without a device manager. */
juce::URL getCardRoot(MarluneManager*);

/** The card's "SOUNDPAD" folder below its root. */
juce::URL getCardSoundFolder(const juce::URL& cardRoot);

/** The card's pad list, "SOUNDPAD/marlune.ppl" below its root. */
juce::URL getCardPadListUrl(const juce::URL& cardRoot);

/** The child of a folder URL for a plain name; empty when the name would leave the folder. */
juce::URL getChildUrl(const juce::URL& folder, const juce::String& name);

/** The child of a folder for a plain name; an invalid file when the name would leave the folder. */
juce::File getPlainChildFile(const juce::File& folder, const juce::String& name);

/** Whether an input stream opens on the URL (the file is there and readable). */
bool canOpenInput(const juce::URL&);

/** What a pad list stream held: its text, or nothing when it could not be opened. */
struct PadListText
{
    bool opened = false;
    juce::String text; // UTF-8, or UTF-16 behind a byte-order mark; up to the first zero byte
    bool tooLarge = false;
};

/** Reads at most the markup reader's limit from a pad list; a longer list is refused unread. */
PadListText readPadListText(const juce::URL&);
PadListText readPadListText(juce::InputStream&);

/** The root's first "body" child (name compared ignoring case), or null. */
pplml::PplmlElement* findPadListBody(const pplml::PplmlElement* root);

/** The sound file names of the body's "item" children that name one, in order, as plain names. */
juce::StringArray getPadListSoundNames(const pplml::PplmlElement& body);

/** The head children "language" to "product" of a new pad list, without "items". */
void addNewPadListHead(pplml::PplmlElement& head, bool withComment);

/** Writes a pad list in its one format to a card URL, replacing what was there; false when it
    could not be written whole or the card has gone. */
bool writePadList(const juce::URL& target, const pplml::PplmlElement& root);

/** The pad the list's number stands for (1 to 64), or null. */
std::shared_ptr<Pad> findPadForNumber(const PadAssign&, int number);

/** Sets the pad's colour, volume, play method and special effect from the record, without undo;
    message thread. */
void setPadValues(Pad&, const PadInfo&);

/** Runs the pad model writes on the message thread, which owns the model, and waits for them;
    false, with nothing written, when the message loop is quitting. */
bool writeOnMessageThread(const std::function<void()>& writes);

/** The model name of the connected device, empty when none is connected. */
juce::String getConnectedModelName(const MarluneManager&);

} // namespace Orvantis
