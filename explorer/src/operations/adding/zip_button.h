#pragma once
// "OK for ALL (Zip)" of the metadata form: the batch's files go into one zip bundle. The form
// shows the bundle's document for the user to name; the later files of the batch are queued
// without forms of their own.
struct document;

// What the button's steps ask of the metadata form.
class ZipButtonForm {
public:
    virtual ~ZipButtonForm() = default;
    // The form's cancel: the progress told to cancel, a provisional document removed, the form
    // closed.
    virtual void CancelForm() = 0;
    // The form's controls written into doc, its file name and extension left as they are.
    virtual void ApplyWithoutFileName(document* doc) = 0;
    // The controls of the add session's mode shown.
    virtual void ShowControlsForMode() = 0;
    virtual void LoadDocument(document* doc) = 0;
};

// The button's steps on form for the file of the add session's fileFacts: the compressed-file
// question (a stop cancels the form and the batch), a provisional document "no name" when the
// form has none, the file queued, the form applied to the bundle's document, mode 2, the
// document named "enter zip file name" with the extension "zip" and shown again.
void StartZipBundle(ZipButtonForm& form);
