#pragma once

namespace halden::test
{

/** Lets X errors pass while it lives, as they do in the application.

    JUCE installs an X error handler that ignores errors only in a JUCEApplication; the test
    executable has none, so Xlib's default handler would end the process on the first one. JUCE's
    own windows raise such errors under a server without a window manager (Xvfb), setting
    properties whose atoms only a window manager creates.
*/
class ScopedXErrorHandler
{
public:
    ScopedXErrorHandler();
    ~ScopedXErrorHandler();

    ScopedXErrorHandler(const ScopedXErrorHandler&) = delete;
    ScopedXErrorHandler& operator=(const ScopedXErrorHandler&) = delete;

private:
    void* previousHandler;
};

} // namespace halden::test
