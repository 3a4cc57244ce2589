#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>

namespace halden::test
{

/** A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for tests of our web requests.

    Each path answers with a fixed status and body; unknown paths answer 404. A route marked
    `hang` accepts the request and never answers, until the client gives up or the server stops.
    Requests are served one at a time on the server's own thread; the last one is kept for checks.
*/
class LoopbackHttpServer : private juce::Thread
{
public:
    struct Response
    {
        int status = 200;
        juce::MemoryBlock body;
        bool sendContentLength = true;
        bool hang = false;
    };

    struct Request
    {
        juce::String method, path, headers, body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    /** "http://127.0.0.1:<port>" */
    juce::String getBaseUrl() const;

    void setResponse(const juce::String& path, Response);
    void setResponse(const juce::String& path, int status, const juce::String& body);

    int getNumRequests() const;
    Request getLastRequest() const;

private:
    void run() override;
    void serve(juce::StreamingSocket&);
    Response findResponse(const juce::String& path) const;

    juce::StreamingSocket listener;
    mutable std::mutex lock;
    std::map<juce::String, Response> responses;
    Request lastRequest;
    int numRequests = 0;
};

} // namespace halden::test
