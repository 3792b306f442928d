// The folder import from a text file: the file chosen (a regular file only), its lines carried
// out on the index level the tree shows, the panes told, and one summary of the errors.
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "framework/prompts.h"
#include "operations/merging/administrator_only.h"
#include "operations/merging/folder_import.h"
#include "operations/project/open_project_required.h"
#include "operations/texts/capped_lines.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "platform/native_file.h"
#include "platform/text_encoding.h"
#include "platform/text_mode.h"

namespace {

constexpr char kErrorCaption[] = "Er zijn fouten opgetreden";

void ShowFileRefused(const std::string& text, const std::string& path) {
    fw::ShowMessageBox(text + platform::ShownUtf8(path), MB_OK | MB_ICONEXCLAMATION, kErrorCaption);
}

// The text of the import file; false, with the message, when it cannot be taken.
bool ReadImportFile(const std::string& path, std::string& text) {
    // Only a regular file is read: a pipe may never end, a device never stops.
    if (platform::NotARegularFile(path)) {
        ShowFileRefused("Het bestand is geen tekstbestand en wordt niet geimporteerd: ", path);
        return false;
    }
    if (!platform::ReadTextFile(path, text, platform::PathForm::Native)) {
        ShowFileRefused("Het bestand kan niet worden gelezen: ", path);
        return false;
    }
    if (!FolderImportText(text)) {
        ShowFileRefused("Het bestand is geen tekstbestand en wordt niet geimporteerd: ", path);
        return false;
    }
    return true;
}

void ShowImportSummary(const std::vector<std::string>& errors) {
    if (errors.empty()) {
        fw::ShowMessageBox("Import succesvol afgerond", MB_OK | MB_ICONEXCLAMATION, "Import afgerond");
        return;
    }
    fw::ShowMessageBox("De import is afgerond met fouten:\n\n" + CappedLines(errors),
                       MB_OK | MB_ICONEXCLAMATION, kErrorCaption);
}

}  // namespace

void CMainFrame::ImportFolders() {
    if (!AdministratorOnly() || !RequireOpenProject() ||
        !RequireProjectReadWhole(kNothingImported)) {
        return;
    }
    fw::FileDialogRequest request;
    request.defaultExtension = "*.*";
    const std::vector<std::string> files = fw::ShowOpenFilesDialog(request);
    std::string text;
    if (files.empty() || !ReadImportFile(files.front(), text)) return;

    FolderImport import(currentIndexType);
    import.ImportText(text);

    SendToPane(pFolderTree, ID_MENU_INDICES, 0);
    FollowRefilledTree();
    SendToPane(pDocumentList, ID_REUPDATE_CONTENT);
    SendToPane(pMetadataPanel, ID_MENU_INDICES, 0);
    SendToPane(pFolderTree, ID_EXPAND_ALL);
    ShowImportSummary(import.Errors());
}
