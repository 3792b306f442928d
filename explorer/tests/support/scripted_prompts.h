#pragma once
// A prompts service for tests: it answers from a queue and records every prompt shown.
#include <deque>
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

    // The next message box answers with button.
    void AnswerMessage(int button);
    // The next file dialog or folder browser answers with paths (none: cancelled).
    void AnswerPaths(fw::PromptKind kind, std::vector<std::string> paths);

    const std::vector<Record>& Shown() const { return m_shown; }
    std::vector<std::string> MessageTexts() const;
    // True when a prompt came that the queue had no answer for, or of another kind.
    bool Unscripted() const { return m_unscripted; }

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
    bool Next(fw::PromptKind kind, Answer& answer);

    std::deque<Answer> m_answers;
    std::vector<Record> m_shown;
    bool m_unscripted = false;
};
