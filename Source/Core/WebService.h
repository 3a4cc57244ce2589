#pragma once

#include "Core/HttpThread.h"
#include "Core/UpdateInformation.h"

#include <functional>
#include <memory>

namespace Orvantis
{

/** The web requests of the program, one at a time: today the update information.

    getUpdateInformation() fetches the update document from the update server named by the setting
    UPDATE_SERVER_SETTING (DEFAULT_UPDATE_SERVER when unset) and calls back, on the request's
    thread, only when the answer was a JSON object; a failed request calls nothing. Destroying the
    service ends a request still under way.
*/
class WebService
{
public:
    WebService();
    ~WebService();

    /** Returns at once; a later call replaces a request still running. */
    void getUpdateInformation(std::function<void(const UpdateInformation&)> callback);

    /** The update server's scheme and host, e.g. "https://download.example"; the path is fixed. */
    static juce::String getUpdateServer();

    static constexpr const char* UPDATE_SERVER_SETTING = "UpdateInformation_Server";
    static constexpr const char* DEFAULT_UPDATE_SERVER = "https://download.zarn.example";
    static constexpr const char* UPDATE_DOCUMENT_PATH = "/download/fw/Halden/Halden_UpdateInformation.json";

private:
    void stopRequest();

    std::unique_ptr<HttpThread> thread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WebService)
};

} // namespace Orvantis
