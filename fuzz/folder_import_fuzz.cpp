// Any bytes as a folder import file: cut into lines and columns both ways, then, when the
// import takes the text, every line carried out on a small project, on the base index and on a
// sub-index level.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/merging/folder_import.h"
#include "operations/merging/split_string.h"

namespace {

constexpr const char* kSystematics =
    "<?xml version=\"1.0\"?><nuvXML_NUV_Systematics>"
    "<UserDefinedType id=\"Tekst\"><baseType>STRING</baseType></UserDefinedType>"
    "<SimpleElementType id=\"Naam\"><userDefinedType><UserDefinedTypeRef idref=\"Tekst\"/>"
    "</userDefinedType></SimpleElementType>"
    "<ComplexElementType id=\"IndexInfo\"><simpleElements>"
    "<SimpleElementTypeRef idref=\"Naam\"/></simpleElements></ComplexElementType>"
    "<BaseIndexType id=\"Project\"><complexElements><ComplexElementTypeRef idref=\"IndexInfo\"/>"
    "</complexElements></BaseIndexType>"
    "<SubIndexType id=\"Dossier\"><complexElements/></SubIndexType>"
    "<DocumentType id=\"Brief\"><complexElements/></DocumentType>"
    "</nuvXML_NUV_Systematics>";

// A new session of the types, with a few folders, one of them holding a document.
session* ProjectSession() {
    session* s = nuvfuzz::SessionReading(reinterpret_cast<const std::uint8_t*>(kSystematics),
                                         std::strlen(kSystematics));
    if (!s) return s;
    {
        NUVKernel::detail::XmlReader reader(s);
        nuvfuzz::ReadSystematics(s, reader);
    }
    nuvfuzz::CloseReader(s);
    base_index* archief = nuvInsertBaseIndex("Archief", nullptr);
    nuvInsertBaseIndex("2014", archief);
    nuvInsertSubIndex("Zaken", nullptr, nuvGetSubIndexType(0));
    nuvSetDocumentBaseIndex(nuvInsertDocument(nuvGetDocumentType(0)), archief);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    SplitString(pieces, text, "\n\r", true, true);
    SplitString(pieces, text, ",", false, false);
    if (!FolderImportText(text) || !ProjectSession()) return 0;
    for (int level : {0, 1}) {
        FolderImport import(level);
        import.ImportText(text);
    }
    return 0;
}
