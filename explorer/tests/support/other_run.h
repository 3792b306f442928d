#pragma once
// Several program runs on one project, as the explorers of several users on a shared folder:
// the test's own process is one run, and each OtherRun another, in a process of its own forked
// from the test. Each run opens and closes the project as the program does.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/prompts.h"

// Prompts for a run whose questions the test does not script one by one: every Yes/No question
// gets the same answer, every other message OK; the texts shown are kept.
class AnsweringPrompts : public fw::Prompts {
public:
    explicit AnsweringPrompts(int yesNoAnswer) : m_yesNoAnswer(yesNoAnswer) {}
    int Message(const std::string& text, const std::string& caption, UINT type) override;
    std::vector<std::string> OpenFiles(const fw::FileDialogRequest&) override { return {}; }
    std::string SaveFile(const fw::FileDialogRequest&) override { return {}; }
    std::string BrowseFolder(const fw::FolderBrowseRequest&) override { return {}; }

    int yesNoQuestions = 0;
    std::vector<std::string> texts;

private:
    int m_yesNoAnswer;
};

// The project in folder (as the system names it) opened by a new run of the program: the
// program state and the kernel as at the program's start, then the open of its start-up.
void OpenAsANewRun(const std::string& folder);
// The orderly close of the run's project, as the main window's close makes it, and the run's end.
void CloseTheRun();

// Another program run on the project, in a process of its own: each Next() has it do its next
// step and waits until it is done; between steps, and after the last, it waits as it is, until
// it is killed or the OtherRun goes. Its questions are answered by AnsweringPrompts
// with yesNoAnswer; the texts it was shown are written, one a line, to messagesFile when given.
class OtherRun {
public:
    using Step = std::function<void()>;
    OtherRun(std::vector<Step> steps, int yesNoAnswer, std::string messagesFile = {});
    ~OtherRun();  // kills the run when it still runs
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;

    // False when the run had ended (killed, failed, or no step left).
    bool Next();
    // kill -9.
    void Kill();

private:
    pid_t m_pid = -1;
    int m_toRun = -1;
    int m_fromRun = -1;
};
