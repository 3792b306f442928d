/*
 * Runs another program run in a forked child process that is driven through two pipes. For each
 * Next the test writes one step byte, and the child runs its next step and answers with one done
 * byte. Prompts in the child are answered by AnsweringPrompts.
 */
#include "other_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "app/program_state.h"
#include "explorer_fixture.h"
#include "framework/process_control.h"
#include "operations/closing/session_close.h"
#include "operations/opening/project_open.h"
#include "operations/progress/progress_callback.h"

namespace {

// One byte goes each way per step: the test sends kStep, and the child answers kDone once the step
// and its messages file are written.
constexpr char kStep = 's';
constexpr char kDone = 'd';

void WriteMessages(const AnsweringPrompts& prompts, const std::string& file) {
    if (file.empty()) return;
    std::ofstream out(file, std::ios::trunc);
    // The file is rewritten whole after each step, so it holds every text shown so far, each
    // followed by a line holding the \x1e byte.
    for (const std::string& text : prompts.texts) out << text << "\n\x1e\n";
}

}  // namespace

int AnsweringPrompts::Message(const std::string& text, const std::string&, UINT type) {
    texts.push_back(text);
    // The low four bits of the message box type pick its buttons. For example, MB_YESNOCANCEL |
    // MB_ICONQUESTION masks to MB_YESNOCANCEL.
    const UINT buttons = type & 0xF;
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) {
        ++yesNoQuestions;
        return m_yesNoAnswer;
    }
    return IDOK;
}

void OpenAsANewRun(const std::string& folder) {
    ResetProgramState();
    ExplorerTest::ForgetKernelSession();
    DummyDualCallback progress;
    ::OpenProject({folder, folder + "\\"}, progress);
}

void CloseTheRun() {
    CloseProject();
    EndProjectRun();
}

OtherRun::OtherRun(std::vector<Step> steps, int yesNoAnswer, std::string messagesFile) {
    int toRun[2], fromRun[2];
    if (::pipe(toRun) != 0 || ::pipe(fromRun) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(toRun[1]);
        ::close(fromRun[0]);
        AnsweringPrompts prompts(yesNoAnswer);
        fw::SetPrompts(&prompts);
        // A program end in the child leaves by _exit, so the forked copy skips the exit handlers
        // of the test process.
        fw::SetProcessEndHook([](int code) { _exit(code); });
        // The test's own run is not this one's: what it holds stays the test's.
        ResetProgramState();
        char asked = 0;
        for (Step& step : steps) {
            // End of input or any other byte ends the child quietly.
            if (::read(toRun[0], &asked, 1) != 1 || asked != kStep) _exit(0);
            step();
            WriteMessages(prompts, messagesFile);
            if (::write(fromRun[1], &kDone, 1) != 1) _exit(0);
        }
        // With the project open still, until the test lets go of the run.
        while (::read(toRun[0], &asked, 1) == 1) {
        }
        _exit(0);
    }
    ::close(toRun[0]);
    ::close(fromRun[1]);
    m_toRun = toRun[1];
    m_fromRun = fromRun[0];
}

OtherRun::~OtherRun() {
    Kill();
    if (m_toRun >= 0) ::close(m_toRun);
    if (m_fromRun >= 0) ::close(m_fromRun);
}

bool OtherRun::Next() {
    // m_pid is -1 after a failed pipe or fork, or after Kill.
    if (m_pid <= 0) return false;
    char done = 0;
    return ::write(m_toRun, &kStep, 1) == 1 && ::read(m_fromRun, &done, 1) == 1 && done == kDone;
}

void OtherRun::Kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}
