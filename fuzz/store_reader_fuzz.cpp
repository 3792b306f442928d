// Any bytes as a store file, read against a fixed systematics: every element, then the data
// references and the counters.
#include <cstdint>
#include <cstring>

#include "fuzz_session.h"
#include "resolution.h"
#include "store_reader.h"
#include "systematics_reader.h"
#include "xml_reader.h"

namespace {

// The fixed types the input is read against: the IndexInfo group lists the Naam field twice, and
// there are two document types.
constexpr const char* kSystematics =
    "<?xml version=\"1.0\"?><nuvXML_NUV_Systematics>"
    "<UserDefinedType id=\"Tekst\"><baseType>STRING</baseType></UserDefinedType>"
    "<SimpleElementType id=\"Naam\"><userDefinedType><UserDefinedTypeRef idref=\"Tekst\"/>"
    "</userDefinedType></SimpleElementType>"
    "<ComplexElementType id=\"IndexInfo\"><simpleElements>"
    "<SimpleElementTypeRef idref=\"Naam\"/><SimpleElementTypeRef idref=\"Naam\"/>"
    "</simpleElements></ComplexElementType>"
    "<BaseIndexType id=\"Project\"><complexElements><ComplexElementTypeRef idref=\"IndexInfo\"/>"
    "</complexElements></BaseIndexType>"
    "<SubIndexType id=\"Dossier\"><complexElements/></SubIndexType>"
    "<DocumentType id=\"Brief\"><complexElements/></DocumentType>"
    "<DocumentType id=\"BriefIn\"><complexElements/></DocumentType>"
    "</nuvXML_NUV_Systematics>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The session first reads these types from its own temporary stream; no run happens when no
    // stream could be made.
    session* s = nuvfuzz::SessionReading(reinterpret_cast<const std::uint8_t*>(kSystematics),
                                         std::strlen(kSystematics));
    if (!s) return 0;
    NUVKernel::detail::XmlReader reader(s);
    nuvfuzz::ReadSystematics(s, reader);
    nuvfuzz::CloseReader(s);
    // The same reader then goes on over a new stream holding the fuzz input, and the types already
    // read stay in s.
    s->reader = std::tmpfile();
    if (!s->reader) return 0;
    std::fwrite(data, 1, size, s->reader);
    std::rewind(s->reader);
    reader.Restart();
    {
        // The input's opening element is taken as a systematics element before any store element
        // is read.
        NUVKernel::detail::SystematicsReader head(reader);
        reader.skipToTagEnd();
        head.readSystematicsElement();
        NUVKernel::detail::StoreReader store(reader);
        NUVKernel::detail::StoreMatch matched;
        // One match record serves every call of the loop, which ends when readStoreElement answers
        // false.
        while (store.readStoreElement(matched)) {
        }
        // Data references and both counters are worked out only once every element of the input is
        // in s.
        NUVKernel::detail::resolveDataReferences(s);
        NUVKernel::detail::recoverUidCounter(s);
        NUVKernel::detail::recoverDocumentCounter(s);
    }
    nuvfuzz::CloseReader(s);
    return 0;
}
