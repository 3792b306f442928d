/*
 * Records each prompt in m_shown, then answers it through Next. Next pops the front queued answer
 * only when its kind matches, and otherwise fails the running test. Each prompt method turns a
 * missing answer into what a dismissed prompt gives.
 */
#include "scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

const char* KindName(fw::PromptKind kind) {
    switch (kind) {
    case fw::PromptKind::Message: return "message box";
    case fw::PromptKind::OpenFiles: return "file-open dialog";
    case fw::PromptKind::SaveFile: return "file-save dialog";
    case fw::PromptKind::BrowseFolder: return "folder browser";
    }
    // Reached only for a kind value outside the four named ones.
    return "prompt";
}

}  // namespace

ScriptedPrompts::~ScriptedPrompts() {
    ExpectAllAnswered();
}

void ScriptedPrompts::AnswerMessage(int button) {
    m_answers.push_back({fw::PromptKind::Message, button, {}});
}

void ScriptedPrompts::AnswerPaths(fw::PromptKind kind, std::vector<std::string> paths) {
    m_answers.push_back({kind, 0, std::move(paths)});
}

void ScriptedPrompts::ExpectAllAnswered() {
    for (const Answer& left : m_answers) {
        ADD_FAILURE() << "an answer for a " << KindName(left.kind) << " was never asked for";
    }
    // Clearing keeps the destructor's own check from reporting the same answers twice.
    m_answers.clear();
}

std::vector<std::string> ScriptedPrompts::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Record& shown : m_shown) {
        if (shown.kind == fw::PromptKind::Message) texts.push_back(shown.text);
    }
    return texts;
}

// A mismatch leaves the front answer queued, so later prompts keep failing against it until a
// prompt of its kind comes.
bool ScriptedPrompts::Next(fw::PromptKind kind, const std::string& text, Answer& answer) {
    if (m_answers.empty()) {
        ADD_FAILURE() << "unscripted " << KindName(kind) << ": \"" << text << "\"";
        return false;
    }
    if (m_answers.front().kind != kind) {
        ADD_FAILURE() << "a " << KindName(kind) << " came where a "
                      << KindName(m_answers.front().kind) << " was scripted: \"" << text << "\"";
        return false;
    }
    answer = m_answers.front();
    m_answers.pop_front();
    return true;
}

int ScriptedPrompts::Message(const std::string& text, const std::string& caption, UINT type) {
    m_shown.push_back({fw::PromptKind::Message, text, caption, type});
    // The watcher sees the text before any answer is picked, unscripted messages included.
    if (m_messageWatcher) m_messageWatcher(text);
    const UINT buttons = type & MB_TYPEMASK;
    const bool plain = buttons == MB_OK;
    // A queued Message answer wins over the allowance: with plain messages allowed and
    // AnswerMessage(IDCANCEL) queued, an MB_OK box returns IDCANCEL.
    const bool scripted = !m_answers.empty() && m_answers.front().kind == fw::PromptKind::Message;
    if (plain && m_plainMessagesAllowed && !scripted) return IDOK;
    Answer answer;
    if (Next(fw::PromptKind::Message, text, answer)) return answer.button;
    // After the failure, an unanswered box still gets a reply: IDOK for plain, IDNO for Yes/No
    // kinds, IDCANCEL for the rest.
    if (plain) return IDOK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : IDCANCEL;
}

std::vector<std::string> ScriptedPrompts::OpenFiles(const fw::FileDialogRequest& request) {
    m_shown.push_back({fw::PromptKind::OpenFiles, request.title, {}, 0});
    Answer answer;
    // A missing or mismatched answer returns no paths, as a cancelled dialog would.
    return Next(fw::PromptKind::OpenFiles, request.title, answer) ? answer.paths
                                                                  : std::vector<std::string>();
}

std::string ScriptedPrompts::SaveFile(const fw::FileDialogRequest& request) {
    m_shown.push_back({fw::PromptKind::SaveFile, request.title, {}, 0});
    Answer answer;
    // Only the first path is used, and an empty list reads as cancelled.
    if (!Next(fw::PromptKind::SaveFile, request.title, answer) || answer.paths.empty()) {
        return std::string();
    }
    return answer.paths.front();
}

std::string ScriptedPrompts::BrowseFolder(const fw::FolderBrowseRequest& request) {
    m_shown.push_back({fw::PromptKind::BrowseFolder, request.title, {}, 0});
    Answer answer;
    if (!Next(fw::PromptKind::BrowseFolder, request.title, answer) || answer.paths.empty()) {
        return std::string();
    }
    // The browser's selection callback sees the chosen folder before it is returned.
    if (request.selectionChanged) request.selectionChanged(answer.paths.front());
    return answer.paths.front();
}
