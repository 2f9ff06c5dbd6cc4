// libFuzzer entry: every input is a stream of events; a broken promise is a crash.
#include <cstdio>
#include <cstdlib>

#include "event_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string broken = playEventStream(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "broken promise: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
