#include "scripted_prompts.h"

void ScriptedPrompts::AnswerMessage(int button) {
    m_answers.push_back({fw::PromptKind::Message, button, {}});
}

void ScriptedPrompts::AnswerPaths(fw::PromptKind kind, std::vector<std::string> paths) {
    m_answers.push_back({kind, 0, std::move(paths)});
}

std::vector<std::string> ScriptedPrompts::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Record& shown : m_shown) {
        if (shown.kind == fw::PromptKind::Message) texts.push_back(shown.text);
    }
    return texts;
}

bool ScriptedPrompts::Next(fw::PromptKind kind, Answer& answer) {
    if (m_answers.empty() || m_answers.front().kind != kind) {
        m_unscripted = true;
        return false;
    }
    answer = m_answers.front();
    m_answers.pop_front();
    return true;
}

int ScriptedPrompts::Message(const std::string& text, const std::string& caption, UINT type) {
    m_shown.push_back({fw::PromptKind::Message, text, caption, type});
    Answer answer;
    if (Next(fw::PromptKind::Message, answer)) return answer.button;
    UINT buttons = type & MB_TYPEMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

std::vector<std::string> ScriptedPrompts::OpenFiles(const fw::FileDialogRequest& request) {
    m_shown.push_back({fw::PromptKind::OpenFiles, request.title, {}, 0});
    Answer answer;
    return Next(fw::PromptKind::OpenFiles, answer) ? answer.paths : std::vector<std::string>();
}

std::string ScriptedPrompts::SaveFile(const fw::FileDialogRequest& request) {
    m_shown.push_back({fw::PromptKind::SaveFile, request.title, {}, 0});
    Answer answer;
    if (!Next(fw::PromptKind::SaveFile, answer) || answer.paths.empty()) return std::string();
    return answer.paths.front();
}

std::string ScriptedPrompts::BrowseFolder(const fw::FolderBrowseRequest& request) {
    m_shown.push_back({fw::PromptKind::BrowseFolder, request.title, {}, 0});
    Answer answer;
    if (!Next(fw::PromptKind::BrowseFolder, answer) || answer.paths.empty()) return std::string();
    if (request.selectionChanged) request.selectionChanged(answer.paths.front());
    return answer.paths.front();
}
