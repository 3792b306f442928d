#include <gtest/gtest.h>

#include <vector>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "nuvcore/nuvcore.h"
#include "panes/document_list/document_list.h"
#include "panes/document_list/document_list_state.h"
#include "res/resource.h"

namespace {

struct SelectionCase {
    const char* name;
    std::vector<int> rows;  // of the folder's two documents, a Brief and a Nota
    bool changeIndex;
    bool changeType;
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

class ChangeCommandsTest : public ExplorerTest, public ::testing::WithParamInterface<SelectionCase> {};

// The index of a selection changes only when all its documents are of one type; its type
// changes for any selection. Neither runs on an empty one.
TEST_P(ChangeCommandsTest, EnabledForTheSelectionTheyCanChange) {
    const SelectionCase& c = GetParam();
    WriteProject();
    ASSERT_NE(CreateMainFrame(true), nullptr);
    currentFolder = nuvGetBaseIndexListRootElement(0);
    pDocumentList->SendMessage(ID_UPDATE_CONTENT);
    ASSERT_EQ(pDocumentList->ListCtrl().GetItemCount(), 2);
    for (int row : c.rows) pDocumentList->ListCtrl().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(IsCommandEnabled(pMainFrame, ID_CHANGE_INDEX), c.changeIndex);
    EXPECT_EQ(IsCommandEnabled(pMainFrame, ID_CHANGE_TYPE), c.changeType);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ChangeCommandsTest,
    ::testing::Values(SelectionCase{"none", {}, false, false},
                      SelectionCase{"oneDocument", {1}, true, true},
                      SelectionCase{"twoTypes", {0, 1}, false, true}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

}  // namespace
