// The document list's start-up load: the list's tables, its icons and styles around the
// project open, and the first column build after it.
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <iterator>

#include "app/splash_screen.h"
#include "dialogs/progress_dlg.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "frame/view_settings.h"
#include "framework/bitmap.h"
#include "framework/document.h"
#include "operations/opening/project_open.h"
#include "operations/project/project_state.h"
#include "panes/button_panel.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "res/resource.h"

namespace {

constexpr const char* kLockIconKey = ".@nuv_locked@";

// The lock bitmap as an icon that is opaque everywhere.
QIcon LockIcon() {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(IDB_LOCKED)) return QIcon();
    return QIcon(QPixmap::fromImage(bitmap.Image().convertToFormat(QImage::Format_RGB32)));
}

}  // namespace

void CRightView::OnInitialUpdate() {
    if (CDocument* document = GetDocument()) document->SetTitle("NUV verkenner");
    const bool opened = columnsBuilt;
    std::fill(std::begin(listDocuments), std::end(listDocuments), nullptr);
    std::fill(std::begin(rowOrder), std::end(rowOrder), 0);
    std::fill(std::begin(sortScratch), std::end(sortScratch), 0);
    SplashHolder splash(pMainFrame);
    LoadView(false);
    // A later initial update (after each dropped file) finds rows on show: they are listed
    // again, so that each row still names its document.
    if (opened) FillList();
}

void CRightView::LoadView(bool reload) {
    selectedDocuments[0] = nullptr;
    selectedCount = 0;
    saveFocus = 1;
    if (reload) {
        columnsBuilt = false;
    } else if (columnsBuilt) {
        return;
    }

    shellList.Reset();
    const QIcon lock = LockIcon();
    lockIconIndex = shellList.AddIcon(lock, lock, std::string(), kLockIconKey);
    m_list.SetImageList(&shellList.SmallImages());
    m_list.ModifyStyle(0, LVS_REPORT | LVS_EDITLABELS);
    MeasureListWidth();

    const std::optional<ProjectLocation> location = LocateProject();
    if (!location) return;
    DialogProgress progress(this);
    progress.ShowBusy(kLoadingText);
    if (!OpenProject(*location, progress, ReadViewSettingsIntoPanes)) return;

    SendToPane(pMainFrame, ID_UPDATE_CONTENT);
    SendToPane(pFolderTree, ID_UPDATE_CONTENT);
    SendToPane(pButtonPanel, ID_UPDATE_CONTENT);

    elementColumnCount = 0;
    BuildColumns();
    savedColumnWidthCount = 0;
}
