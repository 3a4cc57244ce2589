#include "Engine/Hosting/ScopedXErrorHandler.h"

// Xlib's macros (None, Bool, Status) clash with JUCE and GoogleTest, so Xlib stays in this file.
#include <X11/Xlib.h>

namespace halden::test
{

namespace
{
int ignoreXError(Display*, XErrorEvent*) { return 0; }
} // namespace

ScopedXErrorHandler::ScopedXErrorHandler()
    : previousHandler(reinterpret_cast<void*>(XSetErrorHandler(ignoreXError)))
{
}

ScopedXErrorHandler::~ScopedXErrorHandler()
{
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previousHandler));
}

} // namespace halden::test
