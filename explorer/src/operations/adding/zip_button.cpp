/*
 * Turns the metadata form's current file into the start of a zip bundle, or stops the batch when
 * the compressed-file check answers 2; otherwise the session's provisional document becomes the
 * bundle and is shown again in mode 2 to be named.
 */
#include "operations/adding/zip_button.h"

#include "nuvcore/nuvcore.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/provisional_document.h"
#include "operations/adding/same_file_flags.h"

void StartZipBundle(ZipButtonForm& form) {
    const std::string path = addSession.fileFacts.path;
    const int check = CheckCompressedFile(path, true);
    if (check == 2) {
        batchAborted = true;
        form.CancelForm();
        return;
    }
    // An existing provisional currentDocument is reused as the bundle; a new one is made only when
    // either is missing.
    if (!addSession.provisional || !addSession.currentDocument) {
        document* made = CreateProvisionalDocument("no name", false);
        // When creation fails nothing is queued and the form stays as it was.
        if (!made) return;
        addSession.currentDocument = made;
        addSession.provisional = true;
    }
    document* bundle = addSession.currentDocument;
    // A refused file is left out of the bundle; a form without a file has none to queue.
    if (check == 0 && !path.empty()) addSession.zipQueue.push_back(path);
    // The controls go in before the placeholder name and "zip" extension are set, so loading shows
    // those.
    form.ApplyWithoutFileName(bundle);
    addSession.mode = 2;
    form.ShowControlsForMode();
    nuvSetDocumentFileName(bundle, "enter zip file name");
    nuvSetDocumentFileExtension(bundle, "zip");
    form.LoadDocument(bundle);
}
