#include "dialogs/same_file_base.h"

#include <algorithm>

#include "framework/controls.h"
#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/index_paths.h"
#include "operations/kernel_text.h"
#include "res/resource.h"

namespace {

std::string IndexLine(const void* indexType) {
    if (!indexType) return "Index: ";
    return "Index: " + Text(nuvGetIndexTypeDescription(const_cast<void*>(indexType)));
}

}  // namespace

CSameFileBase::CSameFileBase(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

BOOL CSameFileBase::OnInitDialog() {
    m_list = fw::BoundControl<CListBox>(this, IDC_SAME_FILE_LOCATIONS);
    return CDialog::OnInitDialog();
}

void CSameFileBase::AddLocations(document* doc, int& widest) {
    if (!m_list) return;
    // One walk of the trees and the document's own folder lists, where asking every folder
    // position by position would walk the whole document list each time.
    IndexPaths::Children children;
    NUVKernel::GetAllIndexListChildren(children);
    const IndexPaths paths(children);
    for (const IndexPaths::Place* place : paths.PlacesOf(doc)) {
        const std::string index = IndexLine(place->indexType);
        const std::string map = "Map: " + place->path;
        m_list->AddString(index);
        m_list->AddString(map);
        m_list->AddString("");
        widest = std::max({widest, TextWidth(index), TextWidth(map)});
    }
}

int CSameFileBase::TextWidth(const std::string& text) {
    if (!m_list) return 0;
    return m_list->TextWidth(text) + (m_list->UsesTabStops() ? 2 : 3);
}
