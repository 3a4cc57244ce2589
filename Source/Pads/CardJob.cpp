/*
 * Runs a job's steps and turns whatever they throw into one stored result, then runs an end step
 * that by default returns the card and reports that result. Steps leave early by throwing, through
 * fail() or from called code, and the helpers here reach the device through the context taken at
 * the start of the run.
 */
#include "Pads/CardJob.h"
#include "Core/ScopeExit.h"
#include "Pads/PadHelper.h"
#include "Pads/PplmlDocument.h"

#include <stdexcept>

namespace Orvantis
{

namespace
{
constexpr int END_PAUSE_MS = 500;

/** What a failing step throws once it has stored its own text. */
struct StepFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
} // namespace

CardJob::CardJob() : ProgressableJob({}) {}

void CardJob::runSteps(const std::function<void()>& steps, bool usesCard)
{
    runSteps(steps, [this, usesCard] { finish(usesCard); });
}

void CardJob::runSteps(const std::function<void()>& steps, const std::function<void()>& endStep)
{
    context = DeviceJobContext::get();
    result = juce::Result::ok();

    // Declared before the try block, so it runs after the handlers below have settled the result.
    // Exceptions from the end step are swallowed here and do not leave the scope's cleanup.
    ScopeExit end{[&endStep] {
        try
        {
            endStep();
        }
        catch (...)
        {
        }
    }};

    try
    {
        // StepFailure is caught ahead of its base std::exception, since fail() has already stored
        // the translated text and the general handler would overwrite it.
        steps();
    }
    catch (const StepFailure&)
    {
    }
    catch (const std::exception& e)
    {
        result = juce::Result::fail(juce::translate(juce::String::fromUTF8(e.what())));
    }
    catch (...)
    {
        result = juce::Result::fail(juce::translate("Error"));
    }
}

void CardJob::finish(bool usesCard)
{
    // The card goes back before the result is read, so what giveCardBack() leaves there decides
    // whether full progress is reported.
    if (usesCard)
        giveCardBack();

    if (result.wasOk())
    {
        reportProgress(1.0f);
        pause(END_PAUSE_MS);
    }

    reportCompletion(result);
}

void CardJob::fail(const juce::String& untranslatedText)
{
    result = juce::Result::fail(juce::translate(untranslatedText));
    // The exception only unwinds to runSteps(); its text is not read there.
    throw StepFailure(untranslatedText.toStdString());
}

void CardJob::takeCard(Access access, const juce::String& untranslatedFailureText)
{
    auto* manager = context.manager;
    const bool reading = access == Access::read;

    // With no manager the test stops before any call on it and counts as a failure to take the
    // card.
    if (manager == nullptr
        || !(reading ? manager->setAndWaitForSDStatusToRead(0) : manager->setAndWaitForSDStatusToWrite(0)))
    {
        if (untranslatedFailureText.isNotEmpty())
            fail(untranslatedFailureText);

        fail(reading ? "Could not prepare marlune for loading." : "Could not prepare marlune for writing.");
    }
}

void CardJob::failTransfer(const juce::String& untranslatedText)
{
    // A missing card is ruled out first, because its failure would otherwise be blamed on the step
    // that noticed it.
    if (!isCardStillThere())
        fail("The SD card or the cable was removed during the transfer.");
    fail(untranslatedText);
}

bool CardJob::isCardStillThere() const
{
    // With no manager or no local root there is nothing to check, so failTransfer() keeps its
    // caller's text.
    if (context.manager == nullptr || !getCardRoot().isLocalFile())
        return true;

    return isCardMounted(context.manager);
}

void CardJob::sendRequest(uint8_t tag)
{
    if (context.manager == nullptr)
        return;

    // The message borrows this stack buffer; after the request is written pos is 2, which is the
    // payload length that gets framed.
    uint8_t bytes[USMSG_PAYLOAD_CAPACITY] = {};
    usmsg_t message{bytes, USMSG_PAYLOAD_CAPACITY, 0};
    usmsg_put_request(&message, tag);
    context.manager->sendMessage(&message);
}

void CardJob::giveCardBack()
{
    if (context.manager == nullptr)
        return;

    // A card the computer could not let go of fails a job that went well; an earlier failure
    // keeps its own text.
    const auto givenBack = context.manager->setAndWaitForSDStatusToIdle(0);
    if (givenBack.failed() && result.wasOk())
        result = givenBack;
}

std::unique_ptr<pplml::PplmlElement> CardJob::parseCardPadList(const PadListText& text)
{
    auto root = pplml::parsePplml(text.text);

    if (root == nullptr)
        fail("Can't find file 'Marlune.ppl'.");

    // Only the presence of a body is tested; the caller receives the whole tree.
    if (findPadListBody(root.get()) == nullptr)
        fail("Invalid file format 'Marlune.ppl'.");

    return root;
}

void CardJob::pause(int nominalMs) const
{
    // Without a manager there is no link timing to follow, so the pause is in real milliseconds.
    if (context.manager != nullptr)
        context.manager->getTiming().sleep(nominalMs);
    else
        juce::Thread::sleep(nominalMs);
}

juce::URL CardJob::getCardRoot() const
{
    // The qualified name is needed because this member hides the free function of the same name.
    return Orvantis::getCardRoot(context.manager);
}

} // namespace Orvantis
