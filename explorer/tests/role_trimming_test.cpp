/*
 * Checks, for each of three roles, what the main frame's first ID_UPDATE_CONTENT removes after the
 * globals userRole and superAdministrator are set. It checks which toolbar buttons are hidden,
 * which of seven menu items remain, and which top-level menus are left; menusTrimmed must then be
 * set. The ordinary role (2, 2) loses five buttons, all seven items and the "Mappen" menu. The
 * administrator (1, 2) loses only the two new-folder items, and super (1, 1) loses nothing.
 * Ctrl+Shift+U must still send ID_EXPAND_ALL to the folder tree.
 */
#include <QTest>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "res/resource.h"

namespace {

// userRole and superAdministrator are written to the globals of those names. hiddenButtons lists
// the toolbar ids expected hidden, removedItems lists the ids from kTrimmedItems expected gone,
// and menus gives the expected top-level menu texts in order.
struct Role {
    const char* name;
    int userRole;
    int superAdministrator;
    std::vector<UINT> hiddenButtons;
    std::vector<UINT> removedItems;
    std::vector<std::string> menus;
};

// Lets gtest name a failing parameter by its role name instead of dumping its bytes.
void PrintTo(const Role& role, std::ostream* out) { *out << role.name; }

const std::vector<UINT> kTrimmedButtons = {ID_ADD_DOCUMENTS, ID_ADD_SLOT, ID_DELETE_DOCUMENTS,
                                           ID_NEW_FOLDER, ID_NEW_SUBFOLDER};
const std::vector<UINT> kTrimmedItems = {ID_CHANGE_INDEX, ID_CHANGE_TYPE, ID_ADD_DOCUMENTS, ID_ADD_SLOT,
                                         ID_DELETE_DOCUMENTS, ID_NEW_FOLDER, ID_NEW_SUBFOLDER};
const std::vector<std::string> kAllMenus = {"&Documenten", "Mappen", "Bewerken", "&Beeld", "&Help"};

const Role kRoles[] = {
    {"ordinary", 2, 2, kTrimmedButtons, kTrimmedItems, {"&Documenten", "Bewerken", "&Beeld", "&Help"}},
    {"administrator", 1, 2, {}, {ID_NEW_FOLDER, ID_NEW_SUBFOLDER}, kAllMenus},
    {"super", 1, 1, {}, {}, kAllMenus},
};

class RoleTrimmingTest : public ExplorerTest, public ::testing::WithParamInterface<Role> {
protected:
    std::vector<std::string> Menus(CMainFrame* frame) {
        std::vector<std::string> menus;
        for (int i = 0; i < frame->GetMenu()->GetMenuItemCount(); ++i) {
            menus.push_back(frame->GetMenu()->GetMenuString(i));
        }
        return menus;
    }
    static bool Contains(const std::vector<UINT>& ids, UINT id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

TEST_P(RoleTrimmingTest, FirstContentUpdateRemovesWhatTheRoleMayNotUse) {
    const Role& role = GetParam();
    CMainFrame* frame = CreateMainFrame();
    userRole = role.userRole;
    superAdministrator = role.superAdministrator;
    frame->SendMessage(ID_UPDATE_CONTENT);
    EXPECT_TRUE(menusTrimmed);
    for (int i = 0; i < frame->ToolBar().GetCount(); ++i) {
        UINT id = frame->ToolBar().GetItemID(i);
        if (id == ID_SEPARATOR) continue;
        SCOPED_TRACE(id);
        // A non-separator button must be hidden exactly when the role lists it, so a hidden button
        // not on the list fails as well.
        EXPECT_EQ((frame->ToolBar().GetButtonState(id) & TBSTATE_HIDDEN) != 0, Contains(role.hiddenButtons, id));
    }
    for (UINT id : kTrimmedItems) {
        SCOPED_TRACE(id);
        EXPECT_EQ(frame->GetMenu()->HasItem(id), !Contains(role.removedItems, id));
    }
    EXPECT_EQ(Menus(frame), role.menus);

    // Expanding and collapsing keep their shortcut keys, with or without their menu.
    TakeSent();
    Press(frame->GetWidget(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{pFolderTree, ID_EXPAND_ALL, 0}}));

    // A later update changes the count only.
    userRole = 2;
    superAdministrator = 2;
    frame->SendMessage(ID_UPDATE_CONTENT);
    EXPECT_EQ(Menus(frame), role.menus);
    EXPECT_EQ(frame->StatusBar().GetPaneText(1), "Documenten: 0");
}

INSTANTIATE_TEST_SUITE_P(Roles, RoleTrimmingTest, ::testing::ValuesIn(kRoles),
                         [](const ::testing::TestParamInfo<Role>& info) { return std::string(info.param.name); });

}  // namespace
