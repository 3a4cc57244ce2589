#include "Support/XErrorTolerance.h"

#include <dlfcn.h>

namespace halden::test
{

namespace
{
using XErrorHandler = int (*)(void* display, void* event);
using SetErrorHandler = XErrorHandler (*)(XErrorHandler);

int ignoreXError(void*, void*)
{
    return 0;
}
} // namespace

void tolerateXErrors()
{
    static const bool installed = []
    {
        // The same library the framework loads at run time; we link nothing of X ourselves.
        auto* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);

        if (library == nullptr)
            return false;

        auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(library, "XSetErrorHandler"));

        if (setHandler == nullptr)
            return false;

        setHandler(ignoreXError);
        return true;
    }();

    (void) installed;
}

} // namespace halden::test
