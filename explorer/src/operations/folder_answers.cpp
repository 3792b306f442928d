/*
 * Answers per-folder questions from one shared walk while a FolderAnswers::Scope lives, and passes
 * them straight to the kernel outside one. inForce holds the answers of the outermost scope. Each
 * part (counts, document lists, the shown hierarchy) is filled on its first question and dropped
 * when that scope ends. Asking for Need::Documents before any count was taken makes the counts
 * come from the kept document lists, so one walk serves both.
 */
#include "operations/folder_answers.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/folder_hierarchy.h"

namespace {

// What the walks of the scope in force found; each part is taken when it is first asked for.
struct Answers {
    FolderAnswers::Need need = FolderAnswers::Need::Counts;
    // Keyed by folder pointer. A folder absent from the map is answered as 0.
    std::optional<std::unordered_map<const void*, int>> counts;
    std::optional<std::unordered_map<const void*, std::vector<document*>>> documents;
    std::optional<FolderHierarchy> shown;

    const std::unordered_map<const void*, std::vector<document*>>& Documents() {
        if (!documents) NUVKernel::GetDocumentsInAllFolders(documents.emplace());
        return *documents;
    }
    // The counts come from the documents when those are kept, else from a walk of their own.
    const std::unordered_map<const void*, int>& Counts() {
        if (counts) return *counts;
        // With need Counts, a counting walk runs that keeps no documents.
        if (need != FolderAnswers::Need::Documents) {
            NUVKernel::CountDocumentsInFolders(counts.emplace());
            return *counts;
        }
        auto& made = counts.emplace();
        // Each folder's count is the length of its kept list, so a folder holding 3 documents
        // counts 3.
        for (const auto& [folder, docs] : Documents()) made[folder] = static_cast<int>(docs.size());
        return made;
    }
    const FolderHierarchy& Shown() {
        // The ShownFolders hierarchy is built once per outermost scope.
        if (!shown) shown.emplace(FolderHierarchy::Scope::ShownFolders);
        return *shown;
    }
};

std::optional<Answers> inForce;

}  // namespace

// Only a scope made while none is in force owns the answers; nested scopes share them.
FolderAnswers::Scope::Scope(Need need) : m_outermost(!inForce) {
    if (m_outermost) inForce.emplace();
    // Once counts exist, a later Need::Documents is ignored, and Documents keeps asking the
    // kernel.
    if (need == Need::Documents && !inForce->counts) inForce->need = Need::Documents;
}

FolderAnswers::Scope::~Scope() {
    if (m_outermost) inForce.reset();
}

int FolderAnswers::VisibleDocumentCount(void* folder) {
    if (!inForce) return nuvGetNoDocumentsInSubIndex(folder);
    const auto& counts = inForce->Counts();
    auto at = counts.find(folder);
    return at == counts.end() ? 0 : at->second;
}

int FolderAnswers::ChildCount(void* folder) {
    if (!inForce) return nuvGetIndexListNoChildren(folder);
    return static_cast<int>(inForce->Shown().Children(folder).size());
}

void* FolderAnswers::ChildAt(void* folder, int i) {
    return inForce ? inForce->Shown().ChildAt(folder, i) : nuvGetIndexListChild(folder, i);
}

int FolderAnswers::Documents(void* folder, document** out, int max) {
    // Outside a scope, or when the scope keeps no documents, each call asks the kernel.
    if (!inForce || inForce->need != Need::Documents) {
        return NUVKernel::GetDocumentsInSubIndex(folder, out, max);
    }
    const auto& documents = inForce->Documents();
    auto at = documents.find(folder);
    // A null out or a max of 0 or less answers 0, and so does a folder with no kept list.
    if (at == documents.end() || !out || max <= 0) return 0;
    // With 10 documents and a max of 4, the first 4 in the kernel's order are copied and 4 is
    // answered.
    const int filled = std::min(static_cast<int>(at->second.size()), max);
    std::copy_n(at->second.begin(), filled, out);
    return filled;
}
