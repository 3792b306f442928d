/*
 * Tests the reading and writing of the view settings file. ReadSettingsLine yields one key and
 * value per call, and ReadViewSettings turns those pairs into ideal splitter sizes, saved column
 * widths and column flags, judging each size against the main splitter's size. ViewSettingsText
 * and WriteSettingsFile produce the text the reader takes back, with the column widths asked from
 * a callback. ApplyColumnFlagLines then puts the read flags into effect through the frame's
 * messages.
 */
#include "operations/opening/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/text_mode.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"

namespace {

// Each test gets its own temporary directory, so a settings.ini left by one test is never seen by
// another.
class SettingsFileTest : public ::testing::Test {
protected:
    std::string Path() const { return dir.filePath("settings.ini").toStdString(); }
    // Rewrites the whole file before every read, so each case starts from its own bytes and a main
    // splitter of 1200 by 601 pixels.
    ViewSettings Read(const std::string& bytes) {
        platform::WriteBinaryFile(Path(), bytes);
        return ReadViewSettings(Path(), {1200, 601});
    }

    QTemporaryDir dir;
};

// ideal holds the expected splitter sizes; flags holds the expected message and shown pairs, in
// the order the lines stand in the file.
struct ReaderCase {
    const char* name;
    const char* bytes;
    SplitterSizes ideal;
    std::vector<std::pair<UINT, bool>> flags;
};

// A file that names no size leaves 20, 30 and 20, while an unusable size falls back to 300. For
// "panes too small", 39 is under 40, which gives 1200 / 4 = 300. rowIIHeight 562 is over 601 - 40
// = 561, which gives 601 / 2 = 300. In "unknown key stops", rowIIHeight 70 is taken before the key
// width ends the reading, so columnWidth 50 never counts.
TEST_F(SettingsFileTest, ReaderCases) {
    const ReaderCase cases[] = {
        {"written form",
         "viewFileSize  = true;\r\n",
         {20, 30, 20},
         {{ID_VIEW_COLUMN_FILESIZE, true}}},
        {"without blanks", "viewFileSize=true;\n", {20, 30, 20}, {{ID_VIEW_COLUMN_FILESIZE, true}}},
        {"capitals are not true",
         "viewFileSize = TRUE;\n",
         {20, 30, 20},
         {{ID_VIEW_COLUMN_FILESIZE, false}}},
        {"blanks inside a number", "columnWidth = 2 0 0;\n", {200, 30, 20}, {}},
        {"empty first line stops", "\ncolumnWidth = 50;\nviewVersion = true;\n", {20, 30, 20}, {}},
        {"a lone rowIHeight", "rowIHeight = 150;\n", {20, 150, 20}, {}},
        {"unknown key stops",
         "rowIIHeight = 70;\nwidth = 9;\ncolumnWidth = 50;\n",
         {20, 30, 70},
         {}},
        {"key case counts", "ColumnWidth = 50;\n", {20, 30, 20}, {}},
        // A size that leaves a pane too small to use, in the main splitter of 1200 by 601
        // pixels, is taken as no size: the pane gets the size it has without a file, a quarter
        // of the width or half the height. No digits give 0.
        {"no digits give 0",
         "columnWidth = abc;\nrowIHeight = -12x;\nrowIIHeight = 0;\n",
         {300, 300, 300},
         {}},
        {"panes too small",
         "columnWidth = 39;\nrowIHeight = 1;\nrowIIHeight = 562;\n",
         {300, 300, 300},
         {}},
        {"sizes beyond the window",
         "columnWidth = 1200;\nrowIHeight = 601;\nrowIIHeight = 99999999;\n",
         {300, 300, 300},
         {}},
        {"smallest and largest usable sizes",
         "columnWidth = 40;\nrowIHeight = 561;\n",
         {40, 561, 20},
         {}},
        {"largest usable column", "columnWidth = 1160;\nrowIIHeight = 40;\n", {1160, 30, 40}, {}},
    };
    // fromFile is true in every case because the file exists, even when its first line stops the
    // reading at once.
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewSettings s = Read(c.bytes);
        EXPECT_TRUE(s.fromFile);
        EXPECT_EQ(s.ideal.columnWidth, c.ideal.columnWidth);
        EXPECT_EQ(s.ideal.rowIHeight, c.ideal.rowIHeight);
        EXPECT_EQ(s.ideal.rowIIHeight, c.ideal.rowIIHeight);
        ASSERT_EQ(s.columnFlags.size(), c.flags.size());
        for (std::size_t i = 0; i < c.flags.size(); ++i) {
            EXPECT_EQ(s.columnFlags[i].message, c.flags[i].first);
            EXPECT_EQ(s.columnFlags[i].shown, c.flags[i].second);
        }
    }
}

// Without a file every size comes from the splitter: 1200 / 4 = 300 for the column and 601 / 2 =
// 300 for both rows.
TEST_F(SettingsFileTest, MissingFileTakesSizesFromTheMainSplitter) {
    ViewSettings s = ReadViewSettings(Path(), {300 + 900, 601});
    EXPECT_FALSE(s.fromFile);
    EXPECT_EQ(s.ideal.columnWidth, 300);
    EXPECT_EQ(s.ideal.rowIHeight, 300);
    EXPECT_EQ(s.ideal.rowIIHeight, 300);
    EXPECT_TRUE(s.savedColumnWidths.empty());
    EXPECT_TRUE(s.columnFlags.empty());
}

// Blanks, carriage returns and the semicolon are dropped. A key without an equals sign runs on
// across the line break, keeping the '\n', so "abc" and "de f" join as "abc\ndef". A last line
// without an equals sign gives its text as key and an empty value, and the end of the file gives
// both empty.
TEST_F(SettingsFileTest, LineReaderRunsOnWithoutEqualsAndEndsEmpty) {
    platform::WriteBinaryFile(Path(), "abc\r\nde f = 1 ;x\r\nlast");
    std::FILE* f = std::fopen(Path().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string key, value;
    ReadSettingsLine(f, key, value);
    EXPECT_EQ(key, "abc\ndef");
    EXPECT_EQ(value, "1x");
    ReadSettingsLine(f, key, value);
    EXPECT_EQ(key, "last");
    EXPECT_EQ(value, "");
    ReadSettingsLine(f, key, value);
    EXPECT_EQ(key, "");
    EXPECT_EQ(value, "");
    std::fclose(f);
}

// The 600-character key is cut to kSettingsFieldLength, yet its value "1" is still read. The key
// matches nothing, so no flag is produced.
TEST_F(SettingsFileTest, OverlongKeyIsCutToItsField) {
    ViewSettings s = Read(std::string(600, 'k') + " = 1;\n");
    EXPECT_TRUE(s.columnFlags.empty());
    std::FILE* f = std::fopen(Path().c_str(), "rb");
    std::string key, value;
    ReadSettingsLine(f, key, value);
    std::fclose(f);
    EXPECT_EQ(key.size(), kSettingsFieldLength);
    EXPECT_EQ(value, "1");
}

// Three of the flag keys are written with two blanks before the equals sign. The reader's "written
// form" case shows those lines still match.
TEST_F(SettingsFileTest, WriterTextHasTheExactKeys) {
    const std::string text =
        ViewSettingsText({250, 120, 340}, {80, 120, 60, 90, 200},
                         {true, false, false, true, false, true});
    EXPECT_EQ(text,
              "columnWidth = 250;\n"
              "rowIHeight = 120;\n"
              "rowIIHeight = 340;\n"
              "subColumnWidth = 80;\n"
              "subColumnWidth = 120;\n"
              "subColumnWidth = 60;\n"
              "subColumnWidth = 90;\n"
              "subColumnWidth = 200;\n"
              "viewVersion = true;\n"
              "viewFileName = false;\n"
              "viewFileType = false;\n"
              "viewFileSize  = true;\n"
              "viewDateCreation  = false;\n"
              "viewDateLastEdit  = true;\n");
}

// The file on disk ends its lines with "\r\n", where ViewSettingsText uses "\n". Read with a
// splitter of {0, 0}, -3 and 0 are too small, so they fall back to a quarter of 0 and half of 0,
// both 0. The value 410 has no upper bound to fail and is kept.
TEST_F(SettingsFileTest, WrittenFileReadsBackWhole) {
    const ColumnFlags flags = {false, true, true, false, true, false};
    int asked = 0;
    ASSERT_TRUE(WriteSettingsFile(Path(), {-3, 0, 410},
                                  [&] {
                                      ++asked;
                                      return std::vector<int>{100, 0, 37};
                                  },
                                  flags));
    EXPECT_EQ(asked, 1);
    std::string bytes;
    platform::ReadBinaryFile(Path(), bytes);
    EXPECT_EQ(bytes.substr(0, 20), "columnWidth = -3;\r\nr");

    // With the window's size not known yet only sizes too small for a pane are out of range.
    ViewSettings s = ReadViewSettings(Path(), {0, 0});
    EXPECT_EQ(s.ideal.columnWidth, 0);
    EXPECT_EQ(s.ideal.rowIHeight, 0);
    EXPECT_EQ(s.ideal.rowIIHeight, 410);
    EXPECT_EQ(s.savedColumnWidths, (std::vector<int>{100, 0, 37}));
    const UINT messages[] = {ID_VIEW_COLUMN_VERSION,       ID_VIEW_COLUMN_FILENAME,
                             ID_VIEW_COLUMN_FILETYPE,      ID_VIEW_COLUMN_FILESIZE,
                             ID_VIEW_COLUMN_DATE_CREATION, ID_VIEW_COLUMN_DATE_LASTEDIT};
    ASSERT_EQ(s.columnFlags.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.columnFlags[i].message, messages[i]);
        EXPECT_EQ(s.columnFlags[i].shown, flags[i]);
    }
}

// The directory does not exist, so opening fails, and the function returns false before calling
// the widths callback.
TEST_F(SettingsFileTest, UnwritableFileAsksNoWidths) {
    bool asked = false;
    EXPECT_FALSE(WriteSettingsFile(dir.filePath("missing/settings.ini").toStdString(), {},
                                   [&] {
                                       asked = true;
                                       return std::vector<int>{};
                                   },
                                   {}));
    EXPECT_FALSE(asked);
}

// The file is written beside its name and takes the name whole: a link or a second name of a
// user's file (a copy of the project made with cp -al) under it makes way, and the user's file
// keeps its bytes. A pipe there is not waited for, and stays.
TEST_F(SettingsFileTest, TheFileTakesThePlaceOfALinkOrASecondName) {
    const std::string user = dir.filePath("eigen.ini").toStdString();
    const struct Case {
        const char* what;
        std::function<void()> make;
        bool written;
    } cases[] = {
        {"a link", [&] { std::filesystem::create_symlink(user, Path()); }, true},
        {"a second name", [&] { std::filesystem::create_hard_link(user, Path()); }, true},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Path());
        platform::WriteBinaryFile(user, "columnWidth = 77;\n");
        c.make();
        // Passing an empty callback and empty flags is fine here; only the sizes are checked after
        // the write.
        EXPECT_EQ(WriteSettingsFile(Path(), {200, 300, 400}, {}, {}), c.written);
        std::string bytes;
        platform::ReadBinaryFile(user, bytes);
        EXPECT_EQ(bytes, "columnWidth = 77;\n");
        if (!c.written) {
            EXPECT_TRUE(std::filesystem::is_fifo(Path()));
            continue;
        }
        // symlink_status looks at the name itself, so this proves the link was replaced rather
        // than followed. A link count of 1 shows the file no longer shares the user's file's
        // bytes.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Path())));
        EXPECT_EQ(std::filesystem::hard_link_count(Path()), 1u);
        EXPECT_EQ(ReadViewSettings(Path(), {1200, 601}).ideal.columnWidth, 200);
    }
}

// Widths from 0 to 1200, the splitter's width, are taken. Others become 0 rather than being
// dropped, so each later width keeps its position in the list.
TEST_F(SettingsFileTest, ColumnWidthsOutOfRangeAreNotTaken) {
    ViewSettings s = Read("subColumnWidth = -5;\nsubColumnWidth = 0;\nsubColumnWidth = 1200;\n"
                          "subColumnWidth = 1201;\nsubColumnWidth = 99999999;\nsubColumnWidth = 1;\n");
    EXPECT_EQ(s.savedColumnWidths, (std::vector<int>{0, 0, 1200, 0, 0, 1}));
}

// The 105 width lines hold 0 to 104 in order. Only the first kSavedColumnWidthsSize are kept, and
// the last one kept being 99 shows the cap is the hundredth line.
TEST_F(SettingsFileTest, SavedWidthsStopAtTheListsCapacity) {
    std::string bytes;
    for (int i = 0; i < 105; ++i) bytes += "subColumnWidth = " + std::to_string(i) + ";\n";
    bytes += "viewVersion = true;\n";
    ViewSettings s = Read(bytes);
    ASSERT_EQ(s.savedColumnWidths.size(), kSavedColumnWidthsSize);
    EXPECT_EQ(s.savedColumnWidths.back(), 99);
    EXPECT_EQ(s.columnFlags.size(), 1u);  // reading went on past the widths it dropped
}

// Every flag named in the list is first cleared, whatever its shown value, and only the shown ones
// send their message.
TEST_F(SettingsFileTest, FlagLinesClearTheFlagAndSendOnlyShownOnes) {
    viewVersion = true;
    viewFileSize = true;
    std::vector<UINT> sent;
    ApplyColumnFlagLines({{ID_VIEW_COLUMN_VERSION, false}, {ID_VIEW_COLUMN_FILESIZE, true}},
                         [&](UINT message) { sent.push_back(message); });
    EXPECT_FALSE(viewVersion);
    EXPECT_FALSE(viewFileSize);  // the frame's message turns it on again
    EXPECT_EQ(sent, (std::vector<UINT>{ID_VIEW_COLUMN_FILESIZE}));
}

}  // namespace
