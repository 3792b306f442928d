#include "dialogs/add_item.h"
#include "operations/adding/zip_button.h"

void CAddItem::OnOkForAllZip() {
    // The button's steps, which live with the zip bundle, ask this form for its parts.
    class Steps final : public ZipButtonForm {
    public:
        explicit Steps(CAddItem& form) : m_form(form) {}
        void CancelForm() override { m_form.OnCancel(); }
        void ApplyWithoutFileName(document* doc) override {
            m_form.ApplyFormToDocument(doc, false);
        }
        void ShowControlsForMode() override { m_form.ShowControlsForMode(); }
        void LoadDocument(document* doc) override { m_form.LoadDocument(doc); }

    private:
        CAddItem& m_form;
    } steps(*this);
    StartZipBundle(steps);
}
