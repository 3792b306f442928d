#pragma once
// The project of the metadata form's tests: document types of 2, 5 and 14 element lines
// ("Documenttype 0", "Documenttype 1", "Documenttype lang"), one sub-index type ("Index 0"),
// and folders in both trees:
//
//   base index:  Archief (brief, nota)      sub index:  Rood
//                  2014                                 Blauw
//                Post                                     Donker
#include <string>

#include "explorer_fixture.h"

struct base_index;
struct document;
struct document_type;
struct sub_index;
struct sub_index_type;

class FormTest : public ExplorerTest {
protected:
    void SetUp() override;

    // The project's files written into folder (relative to the test's folder, "" for the test's
    // folder itself) and read as the current session.
    void OpenFormProject(const std::string& folder = "", bool withDocumentTypes = true);

    // The value of element line n of doc; "" for a header line.
    static std::string Line(document* doc, int n);
    // The number of doc's value line of the field (a simple element's description); -1 when
    // doc has none.
    static int LineOf(document* doc, const std::string& field);
    static std::string Field(document* doc, const std::string& field);
    static void SetField(document* doc, const std::string& field, const std::string& value);
    static std::string TypeName(document* doc);
    // Whether doc refers to folder as a sub-index folder.
    static bool In(document* doc, sub_index* folder);
    // The documents of the current session, shown or not.
    static int DocumentCount();
    static document* Named(const std::string& name);

    base_index* archief = nullptr;
    base_index* year2014 = nullptr;
    base_index* post = nullptr;
    sub_index_type* colours = nullptr;
    sub_index* red = nullptr;
    sub_index* blue = nullptr;
    sub_index* dark = nullptr;
    document* brief = nullptr;
    document* nota = nullptr;
    document_type* shortType = nullptr;  // 2 lines
    document_type* addressType = nullptr;  // 5 lines
    document_type* longType = nullptr;   // 14 lines
};
