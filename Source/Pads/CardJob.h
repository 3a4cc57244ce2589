#pragma once

#include "Core/ProgressableJob.h"
#include "Pads/DeviceJobContext.h"
#include "Pads/PadInfo.h"

#include <functional>

namespace Orvantis
{

struct PadListText;

/** The common run of the device and pad jobs: each takes the device's SD card, does its steps and
    gives the card back however they end, then reports its outcome once.

    A step that fails calls fail() with its untranslated text: the translated text becomes the
    result and the remaining steps are left. A std::runtime_error thrown by a called step with a
    text of its own (the card copy's "There is not enough SD capacity.") becomes the failure with
    that text, translated. The end step runs after the steps on every way out: the card is asked
    back to idle (also when taking it failed), and on success progress 1.0 is reported after a
    pause; then onComplete hears the result. Pauses are nominal, on the device link's clock.

    The progress the user sees goes through onProgress; getCurrentTaskProgress answers 0.
*/
class CardJob : public ProgressableJob
{
public:
    float getCurrentTaskProgress() override { return progress; }
    bool canCancel() const override { return false; }

protected:
    enum class Access
    {
        read,
        write
    };

    CardJob();

    /** Runs the steps with the end step after them; with usesCard false the card is never asked back. */
    void runSteps(const std::function<void()>& steps, bool usesCard = true);

    /** As runSteps, with an end step of the job's own that runs instead of the standard one. */
    void runSteps(const std::function<void()>& steps, const std::function<void()>& endStep);

    /** The standard end step: card back to idle, on success 1.0 and a pause, then onComplete. */
    void finish(bool usesCard);

    /** Stores the translated text as the result and leaves the remaining steps. */
    [[noreturn]] void fail(const juce::String& untranslatedText);

    /** Takes the card, failing with "Could not prepare marlune for loading." or "...writing.",
        or with the text given. */
    void takeCard(Access, const juce::String& untranslatedFailureText = {});

    /** Fails with "The SD card or the cable was removed during the transfer." when the card has
        gone from the computer, otherwise with the text given. */
    [[noreturn]] void failTransfer(const juce::String& untranslatedText);

    /** Whether the card handed over is still mounted where it was; a card that has gone cannot
        be told from one that lacks a file. */
    bool isCardStillThere() const;

    /** Sends the device a request item with this tag while its output port is open; the answer
        is not checked. */
    void sendRequest(uint8_t tag);

    /** Asks the device for its card back; when the card's volume could not be ejected, that
        becomes the failure of a job that had none. Never throws. */
    void giveCardBack();

    /** Parses a pad list read from the card; fails with "Can't find file 'Marlune.ppl'." when it
        does not parse and "Invalid file format 'Marlune.ppl'." when it has no "body". */
    std::unique_ptr<pplml::PplmlElement> parseCardPadList(const PadListText&);

    /** Sleeps for a nominal time on the device link's clock. */
    void pause(int nominalMs) const;

    /** The card's root while it is handed over. */
    juce::URL getCardRoot() const;

    DeviceJobContext context; // taken when the run starts
    juce::Result result = juce::Result::ok();

private:
    float progress = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CardJob)
};

} // namespace Orvantis
