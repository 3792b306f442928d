/*
 * Keeps list entries as rows in column 0 of an attached Qt model. Each row holds the shown text,
 * the original bytes and a 64-bit item data value, each under its own role. Until Attach runs,
 * Count is 0 and every change fails. A sorted Add finds its place by a case-insensitive binary
 * search over the shown texts, and Find walks round the list starting after a given index.
 */
#include "framework/text_items.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QCollator>

#include "framework/text_codec.h"

namespace fw {
namespace {

// These are private roles. The bytes role lets Text return exactly the stored bytes instead of
// re-encoding the shown text; the data role holds the item data.
constexpr int kBytesRole = Qt::UserRole + 1;
constexpr int kDataRole = Qt::UserRole + 2;

int CompareIgnoringCase(const QString& a, const QString& b) {
    // The collator is built once on first use, and this same case-insensitive instance serves
    // every comparison.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

}  // namespace

void TextItems::Attach(QAbstractItemModel* model, bool sorted) {
    m_model = model;
    m_sorted = sorted;
}

int TextItems::Count() const {
    return m_model ? m_model->rowCount() : 0;
}

int TextItems::SortedPosition(const QString& text) const {
    // After every entry that does not sort behind the new text, so equal texts keep the order
    // in which they came.
    int low = 0;
    int high = Count();
    while (low < high) {
        int middle = (low + high) / 2;
        // Using <= 0 moves past equal entries. With entries "a", "B", "b" and the new text "b",
        // the search ends at 3, after both.
        if (CompareIgnoringCase(ShownText(middle), text) <= 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

int TextItems::Add(const std::string& text) {
    return Insert(m_sorted ? SortedPosition(FromAnsi(text)) : -1, text);
}

int TextItems::Insert(int index, const std::string& text) {
    // -1 means append. An index below -1 or above Count() fails without touching the model.
    if (!m_model || index < -1 || index > Count()) return -1;
    if (index == -1) index = Count();
    if (!m_model->insertRow(index)) return -1;
    QModelIndex row = m_model->index(index, 0);
    m_model->setData(row, FromAnsi(text), Qt::DisplayRole);
    m_model->setData(row, QByteArray::fromStdString(text), kBytesRole);
    // Every new row starts with item data 0, including rows added through Add.
    m_model->setData(row, QVariant::fromValue<quint64>(0), kDataRole);
    return index;
}

int TextItems::Remove(int index) {
    if (!IsValid(index)) return -1;
    m_model->removeRow(index);
    // The answer is the count after the removal, so removing from a one-entry list answers 0.
    return Count();
}

void TextItems::Clear() {
    if (m_model && Count() > 0) m_model->removeRows(0, Count());
}

std::string TextItems::Text(int index) const {
    if (!IsValid(index)) return std::string();
    return m_model->index(index, 0).data(kBytesRole).toByteArray().toStdString();
}

QString TextItems::ShownText(int index) const {
    return IsValid(index) ? m_model->index(index, 0).data(Qt::DisplayRole).toString() : QString();
}

DWORD_PTR TextItems::Data(int index) const {
    // A bad index gives all bits set, which matches the -1 that list and combo box errors use.
    if (!IsValid(index)) return static_cast<DWORD_PTR>(-1);
    return static_cast<DWORD_PTR>(m_model->index(index, 0).data(kDataRole).value<quint64>());
}

bool TextItems::SetData(int index, DWORD_PTR data) {
    if (!IsValid(index)) return false;
    return m_model->setData(m_model->index(index, 0), QVariant::fromValue<quint64>(data), kDataRole);
}

int TextItems::Find(int start, const std::string& text, bool exact) const {
    const int count = Count();
    if (count == 0) return -1;
    const QString wanted = FromAnsi(text);
    // A start outside the list falls back to -1, which means searching from the top.
    if (start < -1 || start >= count) start = -1;
    for (int step = 1; step <= count; ++step) {
        // The index wraps round. With 4 entries and start 2, the order tried is 3, 0, 1, 2, so the
        // start entry itself is checked last.
        const int index = (start + step) % count;
        const QString shown = ShownText(index);
        const bool match = exact ? shown.compare(wanted, Qt::CaseInsensitive) == 0
                                 : shown.startsWith(wanted, Qt::CaseInsensitive);
        if (match) return index;
    }
    return -1;
}

}  // namespace fw
