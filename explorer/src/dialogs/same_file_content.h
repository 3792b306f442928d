#pragma once
// "Bestand bestaat reeds": a file being added has the name and extension of a current document.
// It shows the file's name, whether the file equals the stored one, and where the document is
// filed; its four buttons leave the answer in the same-file flags. Escape and the close box
// leave no answer.
#include "dialogs/same_file_base.h"

struct document;

// The same-file question for found, outcome 0 (equal) or 1 (different), shown modally. The
// answer is left in the same-file flags; none when the dialog is closed without one.
void AskSameFile(document* found, int outcome);

class CSameFileContent : public CSameFileBase {
public:
    // outcome: 0 the file equals the document's, 1 it differs. Without a parent the main
    // window owns the dialog.
    CSameFileContent(document* found, int outcome, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    // The answer of a button: its flag set, the dialog ended as OK.
    void Answer(bool& flag);

    document* m_found;
    int m_outcome;
};
