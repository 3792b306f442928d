/*
 * Tests the three dialog combo boxes against a real project. Each test creates a plain CComboBox
 * on the main frame, attaches IndexCombo, DocumentTypeCombo or MetaDataCombo to it, and fills it
 * from the open project. The listed texts and selections are then checked against the kernel's
 * types and descriptions. The fixture rewrites the systematics before the project opens, so that
 * one document type's description sorts last.
 */
#include <string>
#include <vector>

#include "dialogs/document_type_combo.h"
#include "dialogs/index_combo.h"
#include "dialogs/meta_data_combo.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "framework/combo_box.h"
#include "nuvcore/nuvcore.h"
#include "project_files.h"

namespace {

class ComboBoxesTest : public ExplorerTest {
protected:
    // Document type 0 is described as "Zaak", so that sorting puts it after type 1.
    void SetUp() override {
        ExplorerTest::SetUp();
        WriteProject();
        std::string systematics = projectfiles::Systematics();
        const std::string first = "<description>Documenttype 0</description>";
        systematics.replace(systematics.find(first), first.size(),
                            "<description>Zaak</description>");
        // The changed systematics are written after WriteProject and before OpenProject, so the
        // project that opens reads them.
        Write("template\\_7.xml", systematics);
        OpenProject();
        frame = CreateMainFrame();
    }

    // A combo box of the kind the dialogs use, on the main frame.
    void Make(CComboBox& box, UINT style) {
        ASSERT_TRUE(box.Create(style, QRect(0, 0, 150, 200), frame, 1000));
    }

    static std::vector<std::string> Entries(const CComboBox& box) {
        std::vector<std::string> entries;
        // Texts come back in list order, which for a CBS_SORT box is the sorted order rather than
        // the order Fill added them.
        for (int i = 0; i < box.GetCount(); ++i) entries.push_back(box.GetLBText(i));
        return entries;
    }

    CMainFrame* frame = nullptr;
};

TEST_F(ComboBoxesTest, IndexTypesInTheirOrderFromTheBaseIndexType) {
    CComboBox box;
    Make(box, CBS_DROPDOWN);
    IndexCombo index;
    index.Attach(&box);
    index.Fill();
    // Position 0 holds the base index type and position i + 1 holds sub-index i.
    EXPECT_EQ(Entries(box), (std::vector<std::string>{"Projectmappen", "Index 0", "Index 1"}));
    EXPECT_EQ(index.SelectedType(), nuvGetBaseIndexType());
    index.SelectPosition(2);
    EXPECT_EQ(index.SelectedType(), nuvGetSubIndexType(1));
    // Positions past the end or below zero leave the earlier selection in place.
    for (int outside : {3, -1}) {
        index.SelectPosition(outside);
        EXPECT_EQ(index.SelectedType(), nuvGetSubIndexType(1));
    }
    // SelectedType follows the box's own selection, so clearing the selection there leaves no
    // type.
    box.SetCurSel(-1);
    EXPECT_EQ(index.SelectedType(), nullptr);
}

TEST_F(ComboBoxesTest, DocumentTypesSortedWithTheirTypes) {
    CComboBox box;
    Make(box, CBS_DROPDOWN | CBS_SORT);
    DocumentTypeCombo types;
    types.Attach(&box);
    types.Fill();
    EXPECT_EQ(Entries(box), (std::vector<std::string>{"Documenttype 1", "Zaak"}));
    EXPECT_EQ(types.SelectedType(), nuvGetDocumentType(1));  // the alphabetically first
    // Selection goes by type rather than by position, so type 0 is found at position 1 after
    // sorting.
    types.SelectType(nuvGetDocumentType(0));
    EXPECT_EQ(box.GetWindowText(), "Zaak");
    EXPECT_EQ(types.SelectedType(), nuvGetDocumentType(0));
    // A type the box does not hold selects the alphabetically first.
    types.SelectType(nullptr);
    EXPECT_EQ(types.SelectedType(), nuvGetDocumentType(1));
}

TEST_F(ComboBoxesTest, MetadataFieldsByDescriptionKeepingTheKernelsText) {
    CComboBox box;
    Make(box, CBS_DROPDOWNLIST | CBS_SORT);
    MetaDataCombo fields;
    fields.Attach(&box);
    fields.Fill();
    EXPECT_EQ(Entries(box), (std::vector<std::string>{"onderwerp", "plaats", "straat"}));
    fields.SelectDescription("straat");
    const char* selected = fields.SelectedDescription();
    ASSERT_NE(selected, nullptr);
    bool kernelText = false;
    // This compares pointers, not texts: the selected description must be the kernel's own string
    // for one of the simple elements, and EXPECT_STREQ then checks its text.
    for (int i = 0; i < nuvGetNoSimpleElementsInDocuments(); ++i) {
        kernelText = kernelText ||
                     selected == nuvGetSimpleElementDescription(nuvGetSimpleElementInDocuments(i));
    }
    EXPECT_TRUE(kernelText);
    EXPECT_STREQ(selected, "straat");
}

}  // namespace
