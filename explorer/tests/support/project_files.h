#pragma once
// Project files for the explorer tests: a systematics of a chosen shape and a store of folders
// and documents.
#include <initializer_list>
#include <string>
#include <vector>

namespace projectfiles {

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
    // One more document type, "Documenttype lang" (id "TypeLong"), of 14 element lines: the
    // groups "Kenmerk", "Adres" and "Details" (fields "veld1" to "veld8").
    bool longDocumentType = false;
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
    std::vector<const char*> fields = {"onderwerp", "straat", "plaats"};
    const std::initializer_list<const char*> details = {"veld1", "veld2", "veld3", "veld4",
                                                        "veld5", "veld6", "veld7", "veld8"};
    if (shape.longDocumentType) fields.insert(fields.end(), details);
    for (const char* field : fields) {
        text += Record("SimpleElementType", field, field,
                       References("userDefinedType", "UserDefinedTypeRef", {"Tekst"}));
    }
    text += Record("ComplexElementType", "Kenmerk", "Kenmerk",
                   References("simpleElements", "SimpleElementTypeRef", {"onderwerp"}));
    text += Record("ComplexElementType", "Adres", "Adres",
                   References("simpleElements", "SimpleElementTypeRef", {"straat", "plaats"}));
    if (shape.longDocumentType) {
        text += Record("ComplexElementType", "Details", "Details",
                       References("simpleElements", "SimpleElementTypeRef", details));
    }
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
    if (shape.longDocumentType) {
        text += Record("DocumentType", "TypeLong", "Documenttype lang",
                       References("complexElements", "ComplexElementTypeRef",
                                  {"Kenmerk", "Adres", "Details"}));
    }
    return text + "</nuvXML_NUV_Systematics>";
}

// A root folder of the base index.
struct StoredFolder {
    std::string uid;
    std::string name;
};

// A document of a stored file "<fileName>.pdf" in doc\00\00\00, with the unique id number.
struct StoredDocument {
    std::string type;    // the document type's id: "Type0", ...
    std::string uid;
    std::string number;  // eight digits
    std::string fileName;
    std::string folder;  // the uid of its base-index folder
};

inline std::string Store(const std::vector<StoredFolder>& folders = {},
                         const std::vector<StoredDocument>& documents = {}) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<nuvXML_MessageSchema xmlns=\"http://www.nuvverkenner.nl/schemas/20061016\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.nuvverkenner.nl/schemas/20061016 ..\\template\\10.xsd\">\n";
    for (const StoredDocument& d : documents) {
        text += "\t<" + d.type + " id=\"" + d.uid + "\">\n\t\t<id>" + d.number +
                "</id>\n\t\t<path>doc\\00\\00\\00\\</path>\n\t\t<startDate>2006-03-02</startDate>\n"
                "\t\t<endDate>2999-12-31</endDate>\n\t\t<state>active</state>\n"
                "\t\t<dateLamu>2006-03-02</dateLamu>\n\t\t<userLamu>QOR_NUV_TOOL</userLamu>\n"
                "\t\t<uniqueId>" + d.number + "</uniqueId>\n\t\t<version>1</version>\n\t\t<fileName>" +
                d.fileName +
                "</fileName>\n\t\t<fileExtension>pdf</fileExtension>\n\t\t<fileSize>10</fileSize>\n"
                "\t\t<cTime>Sun Mar 09 10:00:00 2014</cTime>\n\t\t<aTime/>\n"
                "\t\t<mTime>Sun Mar 09 10:00:00 2014</mTime>\n\t\t<checksum>1f</checksum>\n"
                "\t\t<baseIndex>\n\t\t\t<ProjectRef idref=\"" + d.folder +
                "\"/>\n\t\t</baseIndex>\n\t</" + d.type + ">\n";
    }
    for (const StoredFolder& f : folders) {
        text += "\t<Project id=\"" + f.uid + "\">\n\t\t<name>" + f.name +
                "</name>\n\t\t<description/>\n"
                "\t\t<startDate>2006-03-02</startDate>\n\t\t<endDate>2999-12-31</endDate>\n"
                "\t\t<state>active</state>\n\t\t<dateLamu>2006-03-02</dateLamu>\n"
                "\t\t<userLamu>user</userLamu>\n\t</Project>\n";
    }
    return text + "</nuvXML_MessageSchema>";
}

inline std::string EmptyStore() {
    return Store();
}

}  // namespace projectfiles
