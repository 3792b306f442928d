// Any bytes as a systematics file: read every element and resolve the types.
#include <cstdint>

#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    session* s = nuvfuzz::SessionReading(data, size);
    if (!s) return 0;
    {
        NUVKernel::detail::XmlReader reader(s);
        nuvfuzz::ReadSystematics(s, reader);
    }
    nuvfuzz::CloseReader(s);
    return 0;
}
