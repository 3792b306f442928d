// Any bytes as a systematics file: read every element and resolve the types.
#include <cstdint>

#include "fuzz_session.h"
#include "resolution.h"
#include "systematics_reader.h"
#include "xml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    session* s = nuvfuzz::SessionReading(data, size);
    if (!s) return 0;
    {
        NUVKernel::detail::XmlReader reader(s);
        NUVKernel::detail::SystematicsReader systematics(reader);
        reader.skipToTagEnd();
        systematics.readSystematicsElement();
        while (systematics.readSystematicsElement()) {
        }
        NUVKernel::detail::resolveTypeReferences(s);
    }
    nuvfuzz::CloseReader(s);
    return 0;
}
