#pragma once
// The window of a save job (dialog 164): one bar, no caption. Run modally, it starts its job
// from the event loop once it is shown, and ends itself when the job is done.
#include <functional>

#include "framework/dialog.h"
#include "operations/saving/save_job_progress.h"

class CProgressCtrl;

class CProgress : public CDialog, public SaveJobBar {
public:
    using Job = std::function<void(SaveJobBar& bar)>;
    explicit CProgress(Job job, CWnd* parent = nullptr);

    void SetPosition(int position) override;
    // Paints and takes input now and then; the job calls it between documents.
    void Pump() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The window exists: the job is pending and is queued to start once the window shows.
    int OnCreate() override;
    BOOL OnInitDialog() override;
    // While the job runs, commands (Escape among them) are passed over; once it is done, a
    // command resets the job state and ends the window.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void RunJob();

    Job m_job;
    CProgressCtrl* m_bar = nullptr;
    unsigned m_lastPump = 0;
};
