#include "Support/LoopbackHttpServer.h"

#include <csignal>

namespace halden::test
{

namespace
{
constexpr int maxRequestSize = 64 * 1024;

bool readRequest(juce::StreamingSocket& connection, juce::MemoryOutputStream& received, juce::Thread& thread)
{
    char buffer[4096];

    while (!thread.threadShouldExit() && received.getDataSize() < (size_t) maxRequestSize)
    {
        auto text = received.toString();
        auto headerEnd = text.indexOf("\r\n\r\n");

        if (headerEnd >= 0)
        {
            auto length = text.fromFirstOccurrenceOf("Content-Length:", false, true).getIntValue();

            if ((int) received.getDataSize() >= headerEnd + 4 + length)
                return true;
        }

        if (connection.waitUntilReady(true, 50) != 1)
            continue;

        auto numRead = connection.read(buffer, (int) sizeof(buffer), false);

        if (numRead <= 0)
            return false;

        received.write(buffer, (size_t) numRead);
    }

    return false;
}

bool writeAll(juce::StreamingSocket& connection, const void* data, size_t size)
{
    auto* bytes = static_cast<const char*>(data);
    auto deadline = juce::Time::getMillisecondCounter() + 5000;

    while (size > 0)
    {
        // Accepted sockets may be non-blocking: a full send buffer is a wait, not an error.
        if (connection.waitUntilReady(false, 100) != 1)
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;

            continue;
        }

        auto written = connection.write(bytes, (int) juce::jmin(size, (size_t) 65536));

        if (written <= 0)
            return false;

        bytes += written;
        size -= (size_t) written;
    }

    return true;
}

juce::String reasonFor(int status)
{
    return status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer() : juce::Thread("loopback http server")
{
    // A client that refuses a body hangs up while we write; that must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);

    // Only loopback: nothing outside this machine can reach a test server.
    auto listening = listener.createListener(0, "127.0.0.1");
    jassert(listening);
    juce::ignoreUnused(listening);
    startThread();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    signalThreadShouldExit();
    stopThread(5000);
    listener.close();
}

juce::String LoopbackHttpServer::getBaseUrl() const
{
    return "http://127.0.0.1:" + juce::String(listener.getBoundPort());
}

void LoopbackHttpServer::setResponse(const juce::String& path, Response response)
{
    std::lock_guard<std::mutex> guard(lock);
    responses[path] = std::move(response);
}

void LoopbackHttpServer::setResponse(const juce::String& path, int status, const juce::String& body)
{
    Response response;
    response.status = status;
    response.body = juce::MemoryBlock(body.toRawUTF8(), body.getNumBytesAsUTF8());
    setResponse(path, std::move(response));
}

int LoopbackHttpServer::getNumRequests() const
{
    std::lock_guard<std::mutex> guard(lock);
    return numRequests;
}

LoopbackHttpServer::Request LoopbackHttpServer::getLastRequest() const
{
    std::lock_guard<std::mutex> guard(lock);
    return lastRequest;
}

LoopbackHttpServer::Response LoopbackHttpServer::findResponse(const juce::String& path) const
{
    std::lock_guard<std::mutex> guard(lock);
    auto found = responses.find(path);

    if (found != responses.end())
        return found->second;

    Response notFound;
    notFound.status = 404;
    return notFound;
}

void LoopbackHttpServer::run()
{
    while (!threadShouldExit())
    {
        if (listener.waitUntilReady(true, 50) != 1)
            continue;

        if (std::unique_ptr<juce::StreamingSocket> connection{listener.waitForNextConnection()})
            serve(*connection);
    }
}

void LoopbackHttpServer::serve(juce::StreamingSocket& connection)
{
    juce::MemoryOutputStream received;

    if (!readRequest(connection, received, *this))
        return;

    auto text = received.toString();
    auto requestLine = text.upToFirstOccurrenceOf("\r\n", false, false);
    Request request{requestLine.upToFirstOccurrenceOf(" ", false, false),
                    requestLine.fromFirstOccurrenceOf(" ", false, false).upToFirstOccurrenceOf(" ", false, false),
                    text.upToFirstOccurrenceOf("\r\n\r\n", false, false),
                    text.fromFirstOccurrenceOf("\r\n\r\n", false, false)};
    auto response = findResponse(request.path);

    {
        std::lock_guard<std::mutex> guard(lock);
        lastRequest = request;
        ++numRequests;
    }

    if (response.hang)
    {
        // Stay silent until the client hangs up (the socket turns readable at its end) or we stop.
        char byte;
        while (!threadShouldExit())
            if (connection.waitUntilReady(true, 50) == 1 && connection.read(&byte, 1, false) <= 0)
                return;

        return;
    }

    juce::String head;
    head << "HTTP/1.1 " << response.status << " " << reasonFor(response.status) << "\r\n"
         << "Content-Type: application/json\r\n"
         << "Connection: close\r\n";

    if (response.sendContentLength)
        head << "Content-Length: " << (int) response.body.getSize() << "\r\n";

    head << "\r\n";
    if (writeAll(connection, head.toRawUTF8(), head.getNumBytesAsUTF8()))
        writeAll(connection, response.body.getData(), response.body.getSize());
}

} // namespace halden::test
