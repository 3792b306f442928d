/*
 * Builds and opens the form tests' project and reads and writes document fields through their
 * element lines. OpenFormProject writes and opens the project files, then adds folders to both
 * trees and keeps the document types and the two stored documents for later helpers to use. LineOf
 * finds a field by scanning the value lines for its description, and Field and SetField both go
 * through it.
 */
#include "form_project.h"

#include "nuvcore/nuvcore.h"
#include "operations/texts/element_line.h"
#include "project_files.h"

void FormTest::SetUp() {
    ExplorerTest::SetUp();
    OpenFormProject();
}

void FormTest::OpenFormProject(const std::string& folder, bool withDocumentTypes) {
    projectfiles::Shape shape;
    shape.subIndexTypes = 1;
    // With document types, the project has two plus a long one, so nuvGetDocumentType(2) below is
    // the long type. Without them, the store gets only the Archief folder and no documents.
    shape.documentTypes = withDocumentTypes ? 2 : 0;
    shape.longDocumentType = withDocumentTypes;
    if (withDocumentTypes) {
        WriteProject(shape, folder);
    } else {
        WriteProjectFiles(projectfiles::Systematics(shape),
                          projectfiles::Store({{"UID_00000001", "Archief"}}, {}), folder);
    }
    OpenProject(folder);
    // A fatal failure inside OpenProject returns only from that call, so this check is needed to
    // stop here as well.
    if (HasFatalFailure()) return;

    archief = nuvGetFirstBaseIndex();
    ASSERT_NE(archief, nullptr);
    year2014 = nuvInsertBaseIndex("2014", archief);
    // A null parent makes Post a top-level folder beside Archief; in the same way Rood and Blauw
    // are top-level, and Donker sits under Blauw.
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
        // Without document types, brief and nota are null and are skipped here.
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
        // Only value lines match, so a header with the same text is passed over, and the first
        // matching line wins.
        if (line.isValue && field == line.text) return n;
    }
    return -1;
}

std::string FormTest::Field(document* doc, const std::string& field) {
    return Line(doc, LineOf(doc, field));
}

void FormTest::SetField(document* doc, const std::string& field, const std::string& value) {
    const int n = LineOf(doc, field);
    // A missing field fails the test and returns before any line is set.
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
    // Walks the kernel's document chain from the first document until nuvGetNextDocument gives
    // null.
    for (document* doc = nuvGetFirstDocument(); doc; doc = nuvGetNextDocument(doc)) ++count;
    return count;
}

document* FormTest::Named(const std::string& name) {
    for (document* doc = nuvGetFirstDocument(); doc; doc = nuvGetNextDocument(doc)) {
        if (name == nuvGetDocumentFileName(doc)) return doc;
    }
    return nullptr;
}
