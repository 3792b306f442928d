#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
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

class ChangeCommandsTest : public ExplorerTest, public ::testing::WithParamInterface<SelectionCase> {
protected:
    // The project's folder listed with the case's rows selected.
    void SelectRows() {
        WriteProject();
        ASSERT_NE(CreateMainFrame(true), nullptr);
        currentFolder = nuvGetBaseIndexListRootElement(0);
        pDocumentList->SendMessage(ID_UPDATE_CONTENT);
        ASSERT_EQ(pDocumentList->ListCtrl().GetItemCount(), 2);
        for (int row : GetParam().rows) {
            pDocumentList->ListCtrl().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
};

// The index of a selection changes only when all its documents are of one type; its type
// changes for any selection. Neither runs on an empty one.
TEST_P(ChangeCommandsTest, EnabledForTheSelectionTheyCanChange) {
    const SelectionCase& c = GetParam();
    SelectRows();
    EXPECT_EQ(IsCommandEnabled(pMainFrame, ID_CHANGE_INDEX), c.changeIndex);
    EXPECT_EQ(IsCommandEnabled(pMainFrame, ID_CHANGE_TYPE), c.changeType);
}

// An enabled change runs the metadata form over the selected documents, in its mode.
TEST_P(ChangeCommandsTest, RunTheFormOverTheSelection) {
    const SelectionCase& c = GetParam();
    SelectRows();
    std::vector<document*> selected;
    pDocumentList->GetSelectedDocuments(selected);
    std::vector<std::pair<int, std::vector<document*>>> forms;
    SetAddItemForm([&] { forms.emplace_back(addSession.mode, addSession.editedDocuments); });
    for (const auto& [command, mode, enabled] :
         {std::tuple{ID_CHANGE_INDEX, 4, c.changeIndex}, std::tuple{ID_CHANGE_TYPE, 5, c.changeType}}) {
        SCOPED_TRACE(command);
        forms.clear();
        pMainFrame->SendMessage(WM_COMMAND, command);
        if (!enabled) {
            EXPECT_TRUE(forms.empty());
            continue;
        }
        ASSERT_EQ(forms.size(), 1u);
        EXPECT_EQ(forms.front().first, mode);
        EXPECT_EQ(forms.front().second, selected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ChangeCommandsTest,
    ::testing::Values(SelectionCase{"none", {}, false, false},
                      SelectionCase{"oneDocument", {1}, true, true},
                      SelectionCase{"twoTypes", {0, 1}, false, true}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

}  // namespace
