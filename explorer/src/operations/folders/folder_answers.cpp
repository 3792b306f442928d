#include "operations/folders/folder_answers.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/folders/folder_hierarchy.h"

namespace {

using FolderCounts = std::unordered_map<const void*, int>;
using FolderDocuments = std::unordered_map<const void*, std::vector<document*>>;

// What the walks of the documents found while the kernel's stamp stood at stamp; each part is
// taken when it is first asked for.
struct KeptAnswers {
    std::uint64_t stamp = 0;
    std::optional<FolderCounts> counts;
    std::optional<FolderDocuments> documents;

    const FolderDocuments& Documents() {
        if (!documents) NUVKernel::GetDocumentsInAllFolders(documents.emplace());
        return *documents;
    }
    // The counts come from the documents when those are kept or wanted, else from a walk of
    // their own.
    const FolderCounts& Counts(FolderAnswers::Need need) {
        if (counts) return *counts;
        if (!documents && need != FolderAnswers::Need::Documents) {
            NUVKernel::CountDocumentsInFolders(counts.emplace());
            return *counts;
        }
        auto& made = counts.emplace();
        for (const auto& [folder, docs] : Documents()) made[folder] = static_cast<int>(docs.size());
        return made;
    }
};

std::optional<KeptAnswers> kept;

// The answers of the kernel as it stands now: those kept, unless the stamp moved on since.
KeptAnswers& Kept() {
    const std::uint64_t stamp = NUVKernel::FolderDocumentsStamp();
    if (!kept || kept->stamp != stamp) kept.emplace().stamp = stamp;
    return *kept;
}

// What the scope in force knows.
struct ScopeAnswers {
    FolderAnswers::Need need = FolderAnswers::Need::Counts;
    std::optional<FolderHierarchy> shown;

    const FolderHierarchy& Shown() {
        if (!shown) shown.emplace(FolderHierarchy::Scope::ShownFolders);
        return *shown;
    }
};

std::optional<ScopeAnswers> inForce;

FolderAnswers::Need NeedInForce() {
    return inForce ? inForce->need : FolderAnswers::Need::Counts;
}

}  // namespace

void ResetFolderAnswersState() {
    kept.reset();
    inForce.reset();
}

FolderAnswers::Scope::Scope(Need need) : m_outermost(!inForce) {
    if (m_outermost) inForce.emplace();
    if (need == Need::Documents) inForce->need = Need::Documents;
}

FolderAnswers::Scope::~Scope() {
    if (m_outermost) inForce.reset();
}

int FolderAnswers::VisibleDocumentCount(void* folder) {
    const FolderCounts& counts = Kept().Counts(NeedInForce());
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
    KeptAnswers& answers = Kept();
    if (!answers.documents && NeedInForce() != Need::Documents) {
        return NUVKernel::GetDocumentsInSubIndex(folder, out, max);
    }
    const FolderDocuments& documents = answers.Documents();
    auto at = documents.find(folder);
    if (at == documents.end() || !out || max <= 0) return 0;
    const int filled = std::min(static_cast<int>(at->second.size()), max);
    std::copy_n(at->second.begin(), filled, out);
    return filled;
}
