// Linked into every test program. When TAMBERLOW_TEST_STARTED names a file, the file is made
// before main runs: a test run under Wine that leaves no results either never ran (Wine could
// not start it, and scripts/wine-test.sh starts it again) or ran and crashed (it does not).
#include <cstdio>
#include <cstdlib>

namespace {

bool markStarted()
{
    // Read once, before any thread of the program exists.
    const char *path = std::getenv("TAMBERLOW_TEST_STARTED"); // NOLINT(concurrency-mt-unsafe)
    if (path == nullptr || *path == '\0')
        return false;
    std::FILE *file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    return std::fclose(file) == 0;
}

[[maybe_unused]] const bool started = markStarted();

} // namespace
