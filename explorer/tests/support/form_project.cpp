#include "form_project.h"

#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/element_line.h"
#include "project_files.h"

void FormTest::SetUp() {
    ExplorerTest::SetUp();
    OpenFormProject();
}

void FormTest::OpenFormProject(const std::string& folder, bool withDocumentTypes) {
    const std::string prefix = folder.empty() ? std::string() : folder + "\\";
    projectfiles::Shape shape;
    shape.subIndexTypes = 1;
    shape.documentTypes = withDocumentTypes ? 2 : 0;
    shape.longDocumentType = withDocumentTypes;
    Write(prefix + "template\\_7.xml", projectfiles::Systematics(shape));
    Write(prefix + "template\\_3.xsd", "");
    Write(prefix + "template\\10.xsd", "");
    std::vector<projectfiles::StoredDocument> documents;
    if (withDocumentTypes) {
        documents = {{"Type0", "UID_00000002", "00000001", "brief", "UID_00000001"},
                     {"Type1", "UID_00000003", "00000002", "nota", "UID_00000001"}};
    }
    Write(prefix + "sys\\12.xml", projectfiles::Store({{"UID_00000001", "Archief"}}, documents));
    const std::string store = Path(prefix + "sys\\12.xml");
    const std::string systematics = Path(prefix + "template\\_7.xml");
    ASSERT_NE(nuvSetFile(systematics.c_str(), store.c_str(), true, true, nullptr), nullptr);
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    global->setLockedFile(store);
    ASSERT_TRUE(global->Set12File(store, true));

    archief = nuvGetFirstBaseIndex();
    ASSERT_NE(archief, nullptr);
    year2014 = nuvInsertBaseIndex("2014", archief);
    post = nuvInsertBaseIndex("Post", nullptr);
    colours = nuvGetSubIndexType(0);
    red = nuvInsertSubIndex("Rood", nullptr, colours);
    blue = nuvInsertSubIndex("Blauw", nullptr, colours);
    dark = nuvInsertSubIndex("Donker", blue, colours);
    shortType = nuvGetDocumentType(0);
    addressType = nuvGetDocumentType(1);
    longType = nuvGetDocumentType(2);
    brief = nuvGetDocumentExisting("brief", "pdf");
    nota = nuvGetDocumentExisting("nota", "pdf");
    // The stored documents come without element instances; their types give them theirs.
    for (document* doc : {brief, nota}) {
        if (doc) nuvUpdateDocumentType(doc, nuvGetDocumentDocumentType(doc));
    }
}

std::string FormTest::Line(document* doc, int n) {
    const ElementLine line = GetElementLine(doc, n);
    return line.isValue ? line.value : "";
}

int FormTest::LineOf(document* doc, const std::string& field) {
    const int lines = nuvGetDocumentNoElementLines(doc);
    for (int n = 0; n < lines; ++n) {
        const ElementLine line = GetElementLine(doc, n);
        if (line.isValue && field == line.text) return n;
    }
    return -1;
}

std::string FormTest::Field(document* doc, const std::string& field) {
    return Line(doc, LineOf(doc, field));
}

void FormTest::SetField(document* doc, const std::string& field, const std::string& value) {
    const int n = LineOf(doc, field);
    ASSERT_GE(n, 0) << field;
    nuvSetDocumentElementLine(doc, n, value.c_str());
}

std::string FormTest::TypeName(document* doc) {
    return nuvGetDocumentTypeDescription(nuvGetDocumentDocumentType(doc));
}

bool FormTest::In(document* doc, sub_index* folder) {
    return nuvCheckDocumentSubIndex(doc, folder);
}

int FormTest::DocumentCount() {
    int count = 0;
    for (document* doc = nuvGetFirstDocument(); doc; doc = nuvGetNextDocument(doc)) ++count;
    return count;
}

document* FormTest::Named(const std::string& name) {
    for (document* doc = nuvGetFirstDocument(); doc; doc = nuvGetNextDocument(doc)) {
        if (name == nuvGetDocumentFileName(doc)) return doc;
    }
    return nullptr;
}
