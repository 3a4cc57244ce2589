#pragma once

namespace halden::test
{

/** Makes X errors harmless in GUI tests, as they are in the application.

    The application installs the framework's lenient X error handlers, but a test executable is not
    a standalone application, so Xlib's default handler stays and ends the process on the first
    error. Under Xvfb, without a window manager, the framework asks for window-manager atoms that do
    not exist (BadAtom). Call this before the first window is made; calling it again does nothing.
*/
void tolerateXErrors();

} // namespace halden::test
