#include "libs/platform/console.h"

#include "libs/platform/win32.h"

#ifdef Q_OS_WIN
#include <cstdio>
#include <io.h>
#endif

namespace platform {

#ifdef Q_OS_WIN

namespace {

bool g_attached = false;

// Whether the C stream already writes somewhere: a GUI program started with its output
// redirected inherits that handle.
bool leadsSomewhere(std::FILE *stream)
{
    const int fd = _fileno(stream);
    return fd >= 0 && _get_osfhandle(fd) >= 0;
}

} // namespace

bool useParentConsole()
{
    if (leadsSomewhere(stdout) && leadsSomewhere(stderr))
        return false;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    g_attached = true;
    if (!leadsSomewhere(stdout))
        (void)std::freopen("CONOUT$", "w", stdout);
    if (!leadsSomewhere(stderr))
        (void)std::freopen("CONOUT$", "w", stderr);
    return true;
}

void releaseParentConsole()
{
    if (!g_attached)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    FreeConsole();
    g_attached = false;
}

#else

bool useParentConsole()
{
    return false;
}

void releaseParentConsole() {}

#endif

} // namespace platform
