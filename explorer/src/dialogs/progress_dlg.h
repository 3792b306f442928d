#pragma once
// The modeless progress window of dialog 170: a task text, an upper bar with its label for the
// current task, a lower bar with its label for the batch, and a cancel button (hidden until
// asked for) that sets a flag the work polls; and the two-bar progress shown in it.
#include <QElapsedTimer>

#include "framework/dialog.h"
#include "operations/progress/progress.h"

class CButton;
class CProgressCtrl;
class CStatic;

class ProgressDlg : public CDialog, public ProgressWindow {
public:
    // Creates the window from its template, owned by parent (the main window when null),
    // shows it and paints it at once.
    explicit ProgressDlg(CWnd* parent = nullptr);
    ~ProgressDlg() override;

    void SetCaption(const std::string& text) override;
    void SetTaskText(const std::string& text) override;
    void SetStepLabel(const std::string& text) override;
    void SetStepRange(int low, int high) override;
    void GetStepRange(int& low, int& high) const override;
    void SetStepPosition(int position) override;
    void SetTotalLabel(const std::string& text) override;
    void SetTotalRange(int low, int high) override;
    void SetTotalPosition(int position) override;
    void StepTotal() override;
    // Paints the window now, unless it was painted less than a display frame ago and shows
    // nothing new since: work that repaints after every few elements it reads is not slowed
    // down by the painting, and texts set right after a paint reach the screen at once. While
    // the cancel button shows, a click on it (or Escape) is taken now, as the work that polls
    // the cancel flag runs; the button is greyed while a modal dialog of the work keeps it from
    // being clicked.
    void Repaint() override;
    void ShowCancelButton() override;
    void HideCancelButton() override;
    void SetCancelled(bool cancelled) override { m_cancelled = cancelled; }
    bool IsCancelled() const override { return m_cancelled; }
    void ShowBusy(const std::string& text) override;

protected:
    BOOL OnInitDialog() override;
    // The cancel button and the Escape key set the cancel flag; the window stays open.
    void OnCancel() override { m_cancelled = true; }

private:
    void PaintNow();

    CStatic* m_task = nullptr;
    CStatic* m_stepLabel = nullptr;
    CStatic* m_totalLabel = nullptr;
    CProgressCtrl* m_stepBar = nullptr;
    CProgressCtrl* m_totalBar = nullptr;
    CButton* m_cancelButton = nullptr;
    bool m_cancelled = false;
    bool m_cancelClickable = true;
    bool m_changed = false;  // since the last paint
    QElapsedTimer m_sincePainted;
};

// The two-bar progress of long operations shown in a progress window of its own, made at once
// and shown; parent is not passed on, so the window belongs to the main window.
class DialogProgress : public DualProgressCallback {
public:
    explicit DialogProgress(CWnd* parent);
};
