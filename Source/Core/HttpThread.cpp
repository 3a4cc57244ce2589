/*
 * Runs one request from start to end inside run(): open the stream, connect, check the status,
 * read a bounded body, print it masked and hand the parsed value to onSuccess. Failures go through
 * fail(). The stream is shared with the thread that asks for the exit, so creating, cancelling and
 * releasing it happen under streamLock.
 */
#include "Core/HttpThread.h"

#include <iostream>

namespace Orvantis
{

namespace
{
juce::URL makeRequestUrl(const juce::String& urlText, const juce::String& postBody)
{
    juce::URL url(urlText);

    if (postBody.isNotEmpty())
        url = url.withPOSTData(juce::MemoryBlock(postBody.toRawUTF8(), postBody.getNumBytesAsUTF8()));

    return url;
}

void printLine(const juce::String& text)
{
    std::cerr << text << '\n';
    std::cerr.flush();
}
} // namespace

HttpThread::HttpThread(const juce::String& urlText, const juce::String& postBodyText)
    : juce::Thread({}), url(makeRequestUrl(urlText, postBodyText)), postBody(postBodyText),
      isPost(postBodyText.isNotEmpty())
{
    // Without this registration exitSignalSent() would not be called, and a blocked connection
    // could hold up the destructor.
    addListener(this);
}

HttpThread::~HttpThread()
{
    // Waits without limit, since run() uses members that are destroyed after this body.
    stopThread(-1);
    removeListener(this);
}

bool HttpThread::isWebAddress(const juce::String& text)
{
    if (!(text.startsWithIgnoreCase("https://") || text.startsWithIgnoreCase("http://")))
        return false;

    for (auto character : text)
        if (character <= ' ' || character == 0x7f)
            return false;

    return juce::URL(text).getDomain().isNotEmpty();
}

void HttpThread::run()
{
    if (!openStream())
        return;

    // No status at all means that no server answered.
    if (!stream->connect(this) || stream->getStatusCode() == 0)
    {
        fail(-1, false);
        return;
    }

    auto statusCode = stream->getStatusCode();

    if (statusCode != 200)
    {
        fail(statusCode, true);
        return;
    }

    auto body = readBody();

    // Checked before the body is looked at: an exit ends readBody() early, and a partial text must
    // not reach onSuccess.
    if (threadShouldExit())
    {
        releaseStream();
        return;
    }

    if (!body.has_value())
    {
        fail(-1, true);
        return;
    }

    printLine(maskControlCharacters(*body));

    if (onSuccess)
        onSuccess(parseJson(*body));

    printLine("HttpThread: successs");
    releaseStream();
}

void HttpThread::exitSignalSent()
{
    const juce::ScopedLock sl(streamLock);

    if (stream != nullptr)
        stream->cancel();
}

bool HttpThread::openStream()
{
    const juce::ScopedLock sl(streamLock);

    // signalThreadShouldExit() sets the flag before it tells listeners. Under the lock, either the
    // flag is seen here or exitSignalSent() finds the new stream to cancel; no request slips
    // between.
    if (threadShouldExit())
        return false;

    stream = std::make_unique<juce::WebInputStream>(url, isPost);
    stream->withExtraHeaders("Content-Type: application/json");
    return true;
}

void HttpThread::releaseStream()
{
    const juce::ScopedLock sl(streamLock);
    stream.reset();
}

// No value means too large; an empty string stands for an empty body or one that is not valid
// UTF-8, which still counts as a success with a void value.
std::optional<juce::String> HttpThread::readBody()
{
    // The length is -1 when the server does not state it, so the loop below also counts what
    // really arrives.
    if (stream->getTotalLength() > maxBodySize)
        return {};

    juce::MemoryOutputStream received;
    char buffer[8192];

    while (!threadShouldExit() && !stream->isExhausted())
    {
        // Nothing read yet is not the end: the stream says when it is exhausted.
        auto numRead = stream->read(buffer, (int) sizeof(buffer));

        if (numRead < 0)
            break;

        if (received.getDataSize() + (size_t) numRead > (size_t) maxBodySize)
            return {};

        received.write(buffer, (size_t) numRead);
    }

    auto* data = static_cast<const char*>(received.getData());
    auto size = received.getDataSize();

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark(data))
    {
        data += 3;
        size -= 3;
    }

    if (!juce::CharPointer_UTF8::isValidString(data, (int) size))
        return juce::String();

    return juce::String::fromUTF8(data, (int) size);
}

// An exit request silences the callback but not the printed line; the stream is released in either
// case.
void HttpThread::fail(int statusCode, bool printFailure)
{
    if (onFailure && !threadShouldExit())
        onFailure(statusCode);

    if (printFailure)
        printLine("HttpThread: faild");

    releaseStream();
}

juce::var HttpThread::parseJson(const juce::String& text)
{
    if (exceedsNesting(text))
        return {};

    return juce::JSON::parse(text);
}

// Counts open brackets in one pass without recursion. Brackets inside strings do not count, and a
// backslash hides the next character, so an escaped quote does not end the string. 64 levels pass,
// the 65th is refused.
bool HttpThread::exceedsNesting(const juce::String& text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;

    for (auto character : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (character == '\\')
                escaped = true;
            else if (character == '"')
                inString = false;
        }
        else if (character == '"')
            inString = true;
        else if (character == '[' || character == '{')
        {
            if (++depth > maxJsonNesting)
                return true;
        }
        else if (character == ']' || character == '}')
            --depth;
    }

    return false;
}

juce::String HttpThread::maskControlCharacters(const juce::String& text)
{
    // Appending to a juce::String one character at a time measures the whole string each time,
    // which a body of a megabyte turns into minutes; a stream appends in constant time.
    juce::MemoryOutputStream masked((size_t) text.getNumBytesAsUTF8() + 1);

    for (auto character : text)
    {
        // Masks C0 controls except newline and tab, then DEL and the C1 range: an escape sequence
        // such as ESC "[2J" prints as "?[2J".
        auto isControl = (character < ' ' && character != '\n' && character != '\t') || character == 0x7f ||
                         (character >= 0x80 && character < 0xa0);
        masked.appendUTF8Char(isControl ? juce::juce_wchar('?') : character);
    }

    return masked.toUTF8();
}

} // namespace Orvantis
