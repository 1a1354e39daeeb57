#pragma once
// Text on the console for a program that has no console window of its own.

namespace platform {

// The Windows program is a GUI program, so that Explorer opens no console window for it; one
// started from a console still prints there (--help, --version, a wrong command line): this
// attaches the console of the process that started it and points standard output and error
// at it, where they do not already lead somewhere (a pipe or a file). True when it attached
// one. Elsewhere standard output is always there, and this does nothing.
bool useParentConsole();

// Lets go of the console attached above, once the program goes on to open its windows.
void releaseParentConsole();

} // namespace platform
