#include "operations/saving/save_job_progress.h"

void SaveJobProgress::Start(int documents) {
    m_documents = documents > 0 ? documents : 0;
    m_done = 0;
    m_size = 0;
    m_shown = -1;
    Show(0);
}

void SaveJobProgress::Advance() {
    if (m_done < m_documents) ++m_done;
    m_size = 0;
    Show(0);
    m_bar.Pump();
}

void SaveJobProgress::SetSize(std::uint64_t size) {
    m_size = size;
    // The bar is redrawn at most once per step of the job, whatever the copy's size.
    const std::uint64_t documents = static_cast<std::uint64_t>(m_documents > 0 ? m_documents : 1);
    m_bytesPerStep = size / SaveJobBar::kSteps * documents;
    if (m_bytesPerStep == 0) m_bytesPerStep = 1;
}

void SaveJobProgress::Progress(std::uint64_t position) {
    if (m_size == 0 || position % m_bytesPerStep != 0) return;
    Show(position < m_size ? position : m_size);
}

void SaveJobProgress::Show(std::uint64_t positionInDocument) {
    int step = SaveJobBar::kSteps;
    if (m_documents > 0) {
        // The share done: (documents done + the part of this copy) / documents, in whole steps.
        using Wide = unsigned __int128;
        const Wide size = m_size > 0 ? m_size : 1;
        const Wide done = static_cast<Wide>(m_done) * size + (m_size > 0 ? positionInDocument : 0);
        step =
            static_cast<int>(done * SaveJobBar::kSteps / (static_cast<Wide>(m_documents) * size));
    }
    if (step == m_shown) return;
    m_shown = step;
    m_bar.SetPosition(step);
}
