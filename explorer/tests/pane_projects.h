#pragma once
// Project files for the pane tests: a systematics of a chosen shape and an empty store.
#include <string>

namespace paneproject {

inline std::string TypeHead(const std::string& kind, const std::string& id,
                            const std::string& description) {
    return "  <" + kind + " id=\"" + id + "\">\n    <description>" + description +
           "</description>\n    <startDate>2006-03-02</startDate>\n"
           "    <endDate>2999-12-31</endDate>\n    <state>active</state>\n"
           "    <dateLamu>2006-03-02</dateLamu>\n    <userLamu>user</userLamu>\n";
}

inline std::string References(const std::string& list, const std::string& element,
                              std::initializer_list<const char*> ids) {
    std::string text = "    <" + list + ">\n";
    for (const char* id : ids) text += "      <" + element + " idref=\"" + id + "\"/>\n";
    return text + "    </" + list + ">\n";
}

inline std::string Record(const std::string& kind, const std::string& id,
                          const std::string& description, const std::string& body) {
    return TypeHead(kind, id, description) + body + "  </" + kind + ">\n";
}

struct Shape {
    bool baseIndexType = true;
    int subIndexTypes = 2;
    int documentTypes = 2;
    // The description of every index and document type is its kind's word and its number,
    // unless this is set: then it is the description of the first sub-index type.
    std::string firstSubIndexDescription;
};

// Fields "onderwerp" (group "Kenmerk") and "straat", "plaats" (group "Adres"). The index types
// carry "Kenmerk"; document type 0 carries "Kenmerk", every other one "Kenmerk" and "Adres".
// Ids: "Project", "Index0"..., "Type0"...; descriptions "Projectmappen", "Index 0"...,
// "Documenttype 0"...
inline std::string Systematics(const Shape& shape = {}) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<nuvXML_NUV_Systematics xmlns=\"http://www.nuvverkenner.nl/schemas/20051212\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.nuvverkenner.nl/schemas/20051212 c:\\_3.xsd\">\n";
    text += Record("UserDefinedType", "Tekst", "Tekst", "    <baseType>STRING</baseType>\n");
    for (const char* field : {"onderwerp", "straat", "plaats"}) {
        text += Record("SimpleElementType", field, field,
                       References("userDefinedType", "UserDefinedTypeRef", {"Tekst"}));
    }
    text += Record("ComplexElementType", "Kenmerk", "Kenmerk",
                   References("simpleElements", "SimpleElementTypeRef", {"onderwerp"}));
    text += Record("ComplexElementType", "Adres", "Adres",
                   References("simpleElements", "SimpleElementTypeRef", {"straat", "plaats"}));
    const std::string indexGroups = References("complexElements", "ComplexElementTypeRef", {"Kenmerk"});
    if (shape.baseIndexType) text += Record("BaseIndexType", "Project", "Projectmappen", indexGroups);
    for (int i = 0; i < shape.subIndexTypes; ++i) {
        std::string description = "Index " + std::to_string(i);
        if (i == 0 && !shape.firstSubIndexDescription.empty()) {
            description = shape.firstSubIndexDescription;
        }
        text += Record("SubIndexType", "Index" + std::to_string(i), description, indexGroups);
    }
    for (int i = 0; i < shape.documentTypes; ++i) {
        text += Record("DocumentType", "Type" + std::to_string(i), "Documenttype " + std::to_string(i),
                       i == 0 ? indexGroups
                              : References("complexElements", "ComplexElementTypeRef",
                                           {"Kenmerk", "Adres"}));
    }
    return text + "</nuvXML_NUV_Systematics>";
}

inline std::string EmptyStore() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<nuvXML_MessageSchema xmlns=\"http://www.nuvverkenner.nl/schemas/20061016\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.nuvverkenner.nl/schemas/20061016 ..\\template\\10.xsd\">\n"
           "</nuvXML_MessageSchema>";
}

}  // namespace paneproject
