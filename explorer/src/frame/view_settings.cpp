/*
 * Applies the project's view-settings file to the splitters, the document list's saved column
 * widths and the column flags, and writes them back from the current panes. Reading first measures
 * the main splitter's usable width and height, which ReadViewSettings uses to give the ideal
 * sizes. Writing sends the document list ID_REFRESH_CONTENT just before the saved widths are
 * copied out, and a failed write goes to TellIfNameLeft with the native settings path.
 */
#include "frame/view_settings.h"

#include <QSplitter>
#include <algorithm>

#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "operations/name_left.h"
#include "operations/opening/settings_file.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "platform/path.h"

namespace {

// The main splitter's columns side by side, without its bars, and its row's height.
MainSplitterExtent CurrentExtent() {
    QSplitter* splitter = pMainSplitter ? pMainSplitter->Splitter() : nullptr;
    if (!splitter) return {};
    // Example: with 3 panes and 4-pixel bars there are 2 bars, so 8 pixels come off the width;
    // max(0, ...) stops a splitter with no panes from counting -1 bars.
    const int bars = splitter->handleWidth() * std::max(0, splitter->count() - 1);
    return {std::max(0, splitter->width() - bars), splitter->height()};
}

SplitterSizes CurrentSizes() {
    SplitterSizes sizes;
    int minimum = 0;
    // The minimum out-parameter is read and thrown away.
    if (pMainSplitter) pMainSplitter->GetColumnInfo(0, sizes.columnWidth, minimum);
    if (pLeftSplitter) pLeftSplitter->GetRowInfo(0, sizes.rowIHeight, minimum);
    if (pRightSplitter) pRightSplitter->GetRowInfo(0, sizes.rowIIHeight, minimum);
    return sizes;
}

void ApplyIdealSizes(const SplitterSizes& ideal) {
    // Each splitter's first column or row gets its ideal size with a minimum of 0 and is then laid
    // out again, so that the new size takes effect.
    if (pMainSplitter) {
        pMainSplitter->SetColumnInfo(0, ideal.columnWidth, 0);
        pMainSplitter->RecalcLayout();
    }
    if (pLeftSplitter) {
        pLeftSplitter->SetRowInfo(0, ideal.rowIHeight, 0);
        pLeftSplitter->RecalcLayout();
    }
    if (pRightSplitter) {
        pRightSplitter->SetRowInfo(0, ideal.rowIIHeight, 0);
        pRightSplitter->RecalcLayout();
    }
}

}  // namespace

void ReadViewSettingsIntoPanes() {
    const ViewSettings settings = ReadViewSettings(settingsPath, CurrentExtent());
    ApplyIdealSizes(settings.ideal);
    for (int width : settings.savedColumnWidths) {
        // Widths are added after any already held, and those past kMaxSavedColumnWidths are
        // dropped.
        if (savedColumnWidthCount < kMaxSavedColumnWidths) savedColumnWidths[savedColumnWidthCount++] = width;
    }
    // Each flag line's message reaches the main frame as its toggle, as if its command had been
    // chosen; nothing is sent before the frame exists.
    ApplyColumnFlagLines(settings.columnFlags, [](UINT message) {
        if (pMainFrame) pMainFrame->SendMessage(message);
    });
}

void WriteViewSettings() {
    const bool written = WriteSettingsFile(
        settingsPath, CurrentSizes(),
        [] {
            if (pDocumentList) pDocumentList->SendMessage(ID_REFRESH_CONTENT);
            return std::vector<int>(savedColumnWidths, savedColumnWidths + savedColumnWidthCount);
        },
        CurrentColumnFlags());
    if (!written) TellIfNameLeft(platform::NativePath(settingsPath));
}
