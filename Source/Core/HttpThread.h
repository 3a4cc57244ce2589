#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace Orvantis
{

/** One HTTP request on a thread of its own, its answer handed over as parsed JSON.

    An empty body makes a GET, any other a POST of the body's UTF-8 bytes. Set the callbacks, then
    start the thread. On status 200 the body is parsed and onSuccess receives the value, a void one
    when the body is not a JSON object or array (or is too deeply nested to parse safely). A failed
    connection gives onFailure (-1), a body above maxBodySize onFailure (-1) as well, any status but
    200 onFailure (status). Both callbacks run on this thread; none runs once the thread has been
    asked to exit, which also cancels a request under way.

    The received text goes to the standard error stream with its control characters masked, so a
    hostile answer cannot drive the terminal.
*/
class HttpThread : public juce::Thread, private juce::Thread::Listener, private juce::WebInputStream::Listener
{
public:
    HttpThread(const juce::String& urlText, const juce::String& postBodyText);
    ~HttpThread() override;

    std::function<void(const juce::var&)> onSuccess;
    std::function<void(int)> onFailure;

    /** Whether the text is an http or https address with a host: the only addresses we request or open. */
    static bool isWebAddress(const juce::String& text);

    /** Larger answers are refused rather than read. */
    static constexpr int maxBodySize = 1024 * 1024;

    /** Deeper JSON is refused, so that a hostile answer cannot exhaust the parser's stack. */
    static constexpr int maxJsonNesting = 64;

    void run() override;

private:
    void exitSignalSent() override;
    bool postDataSendProgress(juce::WebInputStream&, int, int) override { return true; }

    bool openStream();
    void releaseStream();
    std::optional<juce::String> readBody();
    void fail(int statusCode, bool printFailure);

    static juce::var parseJson(const juce::String& text);
    static bool exceedsNesting(const juce::String& text);
    static juce::String maskControlCharacters(const juce::String& text);

    juce::URL url;
    juce::String postBody;
    bool isPost;
    std::unique_ptr<juce::WebInputStream> stream;

    // exitSignalSent() cancels the stream from the owner's thread while run() may be releasing it.
    juce::CriticalSection streamLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HttpThread)
};

} // namespace Orvantis
