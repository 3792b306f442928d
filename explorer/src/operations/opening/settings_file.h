#pragma once
// The view-settings file settings.ini of the project folder: the sizes of the panes, the
// widths of the document list's columns and which optional columns it shows. Lines are
// "key = value;" in text mode.
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/win_types.h"
#include "operations/opening/optional_columns.h"

// Key and value each hold at most this many characters; the rest of a longer one is dropped.
constexpr std::size_t kSettingsFieldLength = 511;
// The document list keeps at most this many saved column widths.
constexpr std::size_t kSavedColumnWidthsSize = 100;
// The least a pane needs to be of use, in pixels: a list's header and a row, a line of the tree.
constexpr int kSmallestUsablePaneSize = 40;

// Reads one line: the key up to '=' (every character but the blank, line breaks included),
// then the value up to the line break without blanks and ';'. Both come back empty at the
// end of the file.
void ReadSettingsLine(std::FILE* file, std::string& key, std::string& value);

// The three splitter sizes the file keeps, in pixels.
struct SplitterSizes {
    int columnWidth = 0;  // the main splitter's left column
    int rowIHeight = 0;   // the left splitter's upper row
    int rowIIHeight = 0;  // the right splitter's upper row
};

// The main splitter as it is when the file is read: the sum of its columns' widths and its
// row's height. A missing file takes its sizes from these.
struct MainSplitterExtent {
    int columnsWidth = 0;
    int rowHeight = 0;
};

// One column-flag line as read: the flag is cleared, and when shown is set the main frame is
// sent message (ID_VIEW_COLUMN_...), which turns it on as the menu command does.
struct ColumnFlagLine {
    UINT message = 0;
    bool shown = false;
};

struct ViewSettings {
    bool fromFile = false;
    SplitterSizes ideal;                 // the splitters' ideal sizes, minimum sizes 0
    // At most kSavedColumnWidthsSize, in column order; 0 where the file's width was out of
    // range, so that the column gets the width it has without a saved one.
    std::vector<int> savedColumnWidths;
    std::vector<ColumnFlagLine> columnFlags;  // in file order
};

// Reads the file at path; without a file the ideal sizes are a quarter of the main splitter's
// width for the left column and half its height for both upper rows. A size that leaves the
// pane or the one beside it less than room for a header and a row is taken as no size: the
// pane gets its size without a file. A key that is missing leaves its preset (20, 30, 20). A
// column width below a pixel or wider than the main splitter is not taken.
ViewSettings ReadViewSettings(const std::string& path, const MainSplitterExtent& extent);

// Clears each flag read and sends the frame the message of each flag read as shown, in file
// order.
void ApplyColumnFlagLines(const std::vector<ColumnFlagLine>& lines,
                          const std::function<void(UINT message)>& sendToFrame);

// The flags of the optional columns, in the order of kOptionalColumns.
using ColumnFlags = std::array<bool, kOptionalColumnCount>;
ColumnFlags CurrentColumnFlags();

// The file's text with LF line ends (it is written in text mode).
std::string ViewSettingsText(const SplitterSizes& current, const std::vector<int>& columnWidths,
                             const ColumnFlags& flags);

// What the main frame calls when its window is destroyed. Once the file is open,
// storeColumnWidths is called (the frame sends the document list ID_REFRESH_CONTENT and hands
// back the widths it stored); a file that cannot be opened is not written and the widths
// are not asked for. The file is written beside and takes the name when whole, so that what
// stands there (a link, another name of a file) is replaced, not written through. False when
// nothing was written.
bool WriteSettingsFile(const std::string& path, const SplitterSizes& current,
                       const std::function<std::vector<int>()>& storeColumnWidths,
                       const ColumnFlags& flags);
