/*
 * Runs one HttpThread at a time to fetch the update document and hand its content to a callback. A
 * new request first ends the old one through stopRequest(), which the destructor uses too. The
 * result travels from the thread's onSuccess handler through UpdateInformation::fromDocument() to
 * the caller's function.
 */
#include "Core/WebService.h"
#include "Core/Localization.h"

#include "Engine/core/ApplicationSettings.h"

namespace Orvantis
{

namespace
{
constexpr int exitWaitMs = 500;
constexpr int stopTimeoutMs = 100;

juce::String getCurrentLanguageName()
{
    if (auto* mappings = juce::LocalisedStrings::getCurrentMappings())
        return mappings->getLanguageName();

    return {};
}
} // namespace

WebService::WebService() = default;

WebService::~WebService()
{
    stopRequest();
}

juce::String WebService::getUpdateServer()
{
    if (!engine::ApplicationSettings::hasInstance())
        return DEFAULT_UPDATE_SERVER;

    return engine::ApplicationSettings::getInstance().getValue(UPDATE_SERVER_SETTING, DEFAULT_UPDATE_SERVER).trim();
}

void WebService::getUpdateInformation(std::function<void(const UpdateInformation&)> callback)
{
    stopRequest();

    // Trailing slashes are cut, since the fixed path begins with one.
    auto address = getUpdateServer().trimCharactersAtEnd("/") + UPDATE_DOCUMENT_PATH;

    // A setting that is no web address ends here without a callback, after the earlier request has
    // already been stopped.
    if (!HttpThread::isWebAddress(address))
        return;

    // Read here, on the caller's thread: the dictionaries may change while the request runs.
    auto languageName = getCurrentLanguageName();
    auto systemLanguageCode = Localization::getSystemLanguageCode();

    thread = std::make_unique<HttpThread>(address, juce::String());
    thread->onFailure = [](int) {};
    thread->onSuccess = [callback = std::move(callback), languageName, systemLanguageCode](const juce::var& document)
    {
        if (auto info = UpdateInformation::fromDocument(document, languageName, systemLanguageCode))
            if (callback)
                callback(*info);
    };
    thread->startThread();
}

void WebService::stopRequest()
{
    if (thread == nullptr)
        return;

    if (thread->isThreadRunning())
    {
        // The thread first gets 500 ms to notice the signal and finish; stopThread() then waits
        // 100 ms more before ending it by force.
        thread->signalThreadShouldExit();
        thread->waitForThreadToExit(exitWaitMs);
        thread->stopThread(stopTimeoutMs);
    }

    thread.reset();
}

} // namespace Orvantis
