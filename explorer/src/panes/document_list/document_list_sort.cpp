/*
 * Sorts the document list by one column. OnColumnClick copies each row's cell text, picks a text,
 * number or date comparison from the column's caption, and lets the control sort its rows with it.
 * It then rebuilds rowOrder so that each row still points at the document it showed. The helpers
 * read a string as C reads a text: past its end, or from a NUL on, every byte counts as 0.
 */
#include "panes/document_list/document_list_sort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "panes/document_list/document_list.h"

namespace {

// Reduces any difference to -1, 0 or 1, so each comparison answers only in those three values.
int Sign(long long difference) {
    return (difference > 0) - (difference < 0);
}

// The byte at position i as C reads a text: 0 at and beyond its end.
unsigned char At(const std::string& text, std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

std::int32_t NumberValue(const std::string& text) {
    std::uint32_t value = 0;
    // Stops at the first NUL, at 24 characters or at the end. "1234" gives 1234; a value past 32
    // bits wraps, and the cast then reads it as two's complement.
    for (std::size_t i = 0; i < text.size() && i < 24 && text[i] != '\0'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    return static_cast<std::int32_t>(value);
}

int MonthNumber(const std::string& text) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A text shorter than 7 bytes cannot hold the three month letters at positions 4 to 6, so it
    // counts as month 0 and sorts before January.
    if (text.size() < 7) return 0;
    for (int m = 0; m < 12; ++m) {
        if (text.compare(4, 3, kMonths[m]) == 0) return m + 1;
    }
    return 0;
}

// Bytes first to last (exclusive), stopping at the end of the shorter text as C does.
int CompareBytes(const std::string& a, const std::string& b, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
        const unsigned char x = At(a, i);
        const unsigned char y = At(b, i);
        // A byte that differs decides. A 0 on both sides means both texts ended together, so the
        // remaining positions cannot differ.
        if (x != y) return Sign(static_cast<int>(x) - static_cast<int>(y));
        if (x == 0) return 0;
    }
    return 0;
}

}  // namespace

SortOrder SortOrderOfColumn(const std::string& caption) {
    if (caption == "Bestandsgrootte") return SortOrder::Number;
    if (caption == "Datum creatie" || caption == "Datum laatste aanpassing") return SortOrder::Date;
    return SortOrder::Text;
}

int CompareAsText(const std::string& a, const std::string& b) {
    return Sign(a.compare(b));
}

int CompareAsNumber(const std::string& a, const std::string& b) {
    // The difference is taken in long long, because two 32-bit values can differ by more than an
    // int holds.
    return Sign(static_cast<long long>(NumberValue(a)) - NumberValue(b));
}

int CompareAsDate(const std::string& a, const std::string& b) {
    // An empty text sorts after a full one: a empty and b full gives Sign(1 - 0) = 1. Two empty
    // texts are equal.
    if (a.empty() || b.empty()) return Sign(static_cast<int>(a.empty()) - static_cast<int>(b.empty()));
    // In "Sun Mar 09 10:00:00 2014" the year is bytes 20 to 23, the day bytes 8 to 9, and the time
    // starts at byte 11. So 11 to 24 compares the time, and after it the already equal year.
    if (int year = CompareBytes(a, b, 20, 24)) return year;
    if (int month = Sign(MonthNumber(a) - MonthNumber(b))) return month;
    if (int day = CompareBytes(a, b, 8, 10)) return day;
    return CompareBytes(a, b, 11, 24);
}

int CompareCells(SortOrder order, const std::string& a, const std::string& b) {
    switch (order) {
    case SortOrder::Number: return CompareAsNumber(a, b);
    case SortOrder::Date: return CompareAsDate(a, b);
    case SortOrder::Text: break;
    }
    return CompareAsText(a, b);
}

void CRightView::OnColumnClick(int column) {
    const int rows = m_list.GetItemCount();
    std::vector<std::string> cells(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        // Each row's item data is set to its row number before the sort. After the sort,
        // GetItemData(row) answers the row that item stood on before.
        m_list.SetItemData(row, row);
        cells[static_cast<std::size_t>(row)] = m_list.GetItemText(row, column);
    }
    sortColumn = column;
    const SortOrder order = SortOrderOfColumn(m_list.GetColumnText(column));
    m_list.SortItems([&](LPARAM a, LPARAM b) {
        return CompareCells(order, cells[static_cast<std::size_t>(a)], cells[static_cast<std::size_t>(b)]);
    });
    // Each row keeps the document it showed before the sort.
    const int listed = std::min(rows, rowCount);
    for (int row = 0; row < listed; ++row) {
        const LPARAM before = m_list.GetItemData(row);
        // An item-data value outside the listed rows keeps the row's own entry.
        sortScratch[row] = before >= 0 && before < listed ? rowOrder[before] : rowOrder[row];
    }
    std::copy(sortScratch, sortScratch + listed, rowOrder);
}
