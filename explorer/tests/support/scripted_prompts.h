#pragma once
// A prompts service for tests: it answers from a queue and records every prompt shown. It is
// strict: a prompt that the queue has no answer for, or an answer of another kind, fails the
// running test, and so do answers still queued when the service goes. Plain OK messages pass
// unscripted only where a test allows them.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/prompts.h"

class ScriptedPrompts : public fw::Prompts {
public:
    struct Record {
        fw::PromptKind kind;
        std::string text;  // the message, or the dialog's title
        std::string caption;
        UINT type = 0;
    };

    ScriptedPrompts() = default;
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // The next message box answers with button.
    void AnswerMessage(int button);
    // The next file dialog or folder browser answers with paths (none: cancelled).
    void AnswerPaths(fw::PromptKind kind, std::vector<std::string> paths);
    // Message boxes with only an OK button need no answer from now on; they answer IDOK.
    void AllowPlainMessages() { m_plainMessagesAllowed = true; }
    // watcher is told the text of every message box as it is shown, before it is answered.
    void WhenMessageShown(std::function<void(const std::string& text)> watcher) {
        m_messageWatcher = std::move(watcher);
    }
    // Fails the running test for every answer still queued, and forgets them.
    void ExpectAllAnswered();

    const std::vector<Record>& Shown() const { return m_shown; }
    std::vector<std::string> MessageTexts() const;

    int Message(const std::string& text, const std::string& caption, UINT type) override;
    std::vector<std::string> OpenFiles(const fw::FileDialogRequest& request) override;
    std::string SaveFile(const fw::FileDialogRequest& request) override;
    std::string BrowseFolder(const fw::FolderBrowseRequest& request) override;

private:
    struct Answer {
        fw::PromptKind kind;
        int button = 0;
        std::vector<std::string> paths;
    };
    // The queued answer for a prompt of kind, or false after failing the test for it.
    bool Next(fw::PromptKind kind, const std::string& text, Answer& answer);

    std::deque<Answer> m_answers;
    std::vector<Record> m_shown;
    bool m_plainMessagesAllowed = false;
    std::function<void(const std::string& text)> m_messageWatcher;
};
