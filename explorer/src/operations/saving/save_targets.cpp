#include "operations/saving/save_targets.h"

#include "framework/prompts.h"
#include "nuvcore/nuvcore.h"
#include "operations/copies/copy_names.h"
#include "operations/kernel_text.h"
#include "operations/project/inside_project.h"
#include "operations/project/path_length.h"
#include "platform/path.h"

namespace {

constexpr std::size_t kProposedNames = 10;
constexpr std::size_t kProposalGrowsBelow = 512;
constexpr std::size_t kProposalSize = 1023;

std::string AskSaveFile(const std::string& proposal) {
    fw::FileDialogRequest request;
    request.fileName = proposal;
    return fw::ShowSaveFileDialog(request);
}

// The save dialog again and again until the path passes the question; empty when cancelled.
std::string AskCheckedTarget(std::string proposal, const char* proceed) {
    for (;;) {
        std::string path = AskSaveFile(proposal);
        if (path.empty() || CheckPathLength(path, "gekozen", proceed, "opnieuw kiezen")) return path;
        proposal = path;
    }
}

// Nothing is saved into the open project, where a copy could take the place of a stored file or
// of another file of the project; such a target is refused with a message.
bool OutsideOpenProject(const std::string& target) {
    const std::string holding = target.empty() ? target : OpenProjectFolderHolding(target);
    if (holding.empty()) return true;
    fw::ShowMessageBox(
        "De documenten kunnen niet in de map van het geopende NUV worden opgeslagen: " + target +
            " ligt in " + holding + ". Kies voor de kopieen een plaats buiten het NUV.",
        MB_OK | MB_ICONWARNING);
    return false;
}

}  // namespace

std::string SelectionProposal(const std::vector<document*>& docs) {
    std::string text;
    std::size_t names = 0;
    for (document* doc : docs) {
        if (names == kProposedNames || text.size() >= kProposalGrowsBelow) break;
        if (IsSlot(doc)) continue;  // it gets no copy
        if (names++ > 0) text += ";";
        text += FileSystemName(CopyName(doc));
    }
    if (text.size() > kProposalSize) text.resize(kProposalSize);
    return text;
}

std::string AskFolderTarget(void* folder) {
    std::string path = AskCheckedTarget(FileSystemName(Text(nuvGetIndexListName(folder))), "opslaan");
    if (!path.empty() && path.back() == '.') path.pop_back();
    return OutsideOpenProject(path) ? path : std::string();
}

std::string AskSelectionTarget(const std::vector<document*>& docs) {
    const std::string path = AskSaveFile(SelectionProposal(docs));
    return OutsideOpenProject(path) ? path : std::string();
}

std::string AskExportTarget() {
    return AskCheckedTarget(std::string(), "exporteren");
}
