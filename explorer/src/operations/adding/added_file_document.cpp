#include "operations/adding/added_file_document.h"

#include <cstdio>
#include <string>

#include "framework/prompts.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_session.h"
#include "operations/adding/provisional_document.h"

namespace {

constexpr char kErrorCaption[] = "Fout opgetreden";

void ShowError(const std::string& text) {
    fw::ShowMessageBox(text, MB_OK | MB_ICONEXCLAMATION, kErrorCaption);
}

// The project can hold a new document.
bool ProjectTakesDocuments() {
    if (!nuvGetFirstBaseIndex()) {
        ShowError("Er is geen Basis Index aanwezig!");
        return false;
    }
    return DocumentTypesPresent();
}

bool StoredFilePathFits(document* doc) {
    const std::string path = nuvGetDocumentPath(doc);
    if (path.size() <= static_cast<std::size_t>(kLongestStoredFilePath)) return true;
    char text[512];
    std::snprintf(text, sizeof text,
                  "Het bestandspad is te lang. Het NUV project staat te diep in de folder "
                  "structuur waardoor het opgegeven bestandspad %d karakters lang is. Maximaal "
                  "%d karakters zijn toegestaan.",
                  static_cast<int>(path.size()), kLongestStoredFilePath);
    ShowError(text);
    return false;
}

void SetIfKnown(document* doc, void (*set)(document*, const char*), const std::string& fact) {
    if (!fact.empty()) set(doc, fact.c_str());
}

void TakeFileFacts(document* doc, const FileFacts& facts) {
    SetIfKnown(doc, nuvSetDocumentFileSize, facts.size);
    SetIfKnown(doc, nuvSetDocumentCreationDate, facts.creationTime);
    SetIfKnown(doc, nuvSetDocumentModifyingDate, facts.modificationTime);
    SetIfKnown(doc, nuvSetDocumentChecksum, facts.checksum);
    SetIfKnown(doc, nuvSetDocumentVersion, facts.version);
}

}  // namespace

bool DocumentTypesPresent() {
    if (nuvGetNoDocumentTypes() != 0) return true;
    ShowError("Er is geen Document Type aanwezig!");
    return false;
}

bool ChooseDocumentForFile() {
    if (!ProjectTakesDocuments()) return false;
    const FileFacts& facts = addSession.fileFacts;
    // The file always gets a document and a stored file of its own, also when the current
    // document of its name has its version already: the stored file of a document is never
    // replaced.
    document* found = nuvGetDocumentExisting(facts.name.c_str(), facts.extension.c_str());
    document* doc = CreateProvisionalDocument(found ? "new version" : "no name", true);
    if (!doc) return false;
    if (found) {
        CopyDocumentMetadata(doc, found);
        SetIfKnown(doc, nuvSetDocumentVersion, facts.version);
    }
    if (!StoredFilePathFits(doc)) {
        nuvRemoveDocument(doc);
        return false;
    }
    TakeFileFacts(doc, facts);
    if (addSession.okForAll) {
        // The metadata of the batch's document before this one, but the version chosen for
        // this file.
        CopyDocumentMetadata(doc, addSession.currentDocument);
        SetIfKnown(doc, nuvSetDocumentVersion, facts.version);
    }
    addSession.currentDocument = doc;
    addSession.provisional = true;
    return true;
}
