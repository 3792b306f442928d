#pragma once
// The dialog "Project Info": the project's name, code and department, which administrators
// may change (the store is written at once when a text changed), over a list of the
// systematics with the number of documents of each document type.
#include <string>

#include "framework/dialog.h"
#include "nuvcore/model.h"

class CListBox;

class CInfo : public CDialog {
public:
    explicit CInfo(CWnd* parent = nullptr);

    // The lines of first and of every complex element type after it, each followed by the
    // lines of its simple element types.
    void AddComplexTypeLines(complex_element_type_reference* first);
    // The lines of first and of every simple element type after it.
    void AddSimpleTypeLines(simple_element_type_reference* first);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void AddLine(const std::string& text);
    void AddIndexTypeLines();
    void AddDocumentTypeLines();
    // A typed text as the store can hold it: cut between whole characters, without a double
    // quote.
    static std::string StoredText(const std::string& typed);

    CListBox* m_list = nullptr;
};
