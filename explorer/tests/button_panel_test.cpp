/*
 * Tests the button panel's form. Open writes an empty project of a given shape and opens it. It
 * then sends one content update, so the panel builds radio buttons for the index levels and check
 * boxes for the document types. The helpers find buttons by control id and labels by text.
 * Parameterized cases compare every button's top edge, the two labels' rectangles and the scroll
 * size with expected values. Other tests check the captions, that a second update builds nothing,
 * and that clicks send the frame's messages and change the checked state.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <map>
#include <ostream>

#include "panes/button_panel.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "nuvcore/nuvcore.h"
#include "frame/pane_pointers.h"
#include "project_files.h"
#include "frame/private_messages.h"
#include "framework/text_codec.h"

namespace {

class ButtonPanelTest : public ExplorerTest {
protected:
    void Open(const projectfiles::Shape& shape) {
        frame = CreateMainFrame();
        ASSERT_NE(frame, nullptr);
        WriteEmptyProject(shape);
        OpenProject();
        pButtonPanel->SendMessage(ID_UPDATE_CONTENT);
        // TakeSent drops the messages sent while opening and building, so each test sees only
        // those its own clicks cause.
        TakeSent();
    }

    QWidget* Form() const { return pButtonPanel->FormWidget(); }

    // The buttons by control id.
    std::map<UINT, QAbstractButton*> Buttons() const {
        // The map is keyed by control id, so two buttons with the same id would leave only the
        // last one found.
        std::map<UINT, QAbstractButton*> buttons;
        for (QAbstractButton* button : Form()->findChildren<QAbstractButton*>()) {
            buttons[CWnd::FromWidget(button)->GetDlgCtrlID()] = button;
        }
        return buttons;
    }

    // Returns the first label whose text matches exactly, or null when there is none; callers
    // assert non-null before using it.
    QLabel* Label(const char* text) const {
        for (QLabel* label : Form()->findChildren<QLabel*>()) {
            if (label->text() == text) return label;
        }
        return nullptr;
    }

    void Click(UINT id) {
        // map::at throws std::out_of_range for an id with no button, so a missing button fails the
        // test instead of clicking nothing.
        Buttons().at(id)->click();
    }

    CMainFrame* frame = nullptr;
};

// Turns edges into QRect's left, top, width and height; for example Edges(10, 10, 150, 30) is a
// 140 by 20 rectangle at (10, 10).
QRect Edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

struct PlacementCase {
    const char* name;
    projectfiles::Shape shape;
    int documentTypeLabelTop;
    std::map<UINT, int> buttonTops;  // every button there is, by control id
    int scrollHeight;
};

// Tops(2, 50, 2) gives {2: 50, 3: 70}, which is consecutive ids one 20-pixel row apart.
std::map<UINT, int> Tops(UINT firstId, int firstTop, int count, int step = 20) {
    std::map<UINT, int> tops;
    for (int i = 0; i < count; ++i) tops[firstId + i] = firstTop + i * step;
    return tops;
}

std::map<UINT, int> Join(std::initializer_list<std::map<UINT, int>> parts) {
    std::map<UINT, int> all;
    // insert keeps the first value for a repeated id, so the parts must not overlap.
    for (const auto& part : parts) all.insert(part.begin(), part.end());
    return all;
}

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class PanelPlacementTest : public ButtonPanelTest,
                           public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PanelPlacementTest, ControlsStandAtTheirPlaces) {
    const PlacementCase& c = GetParam();
    Open(c.shape);
    std::map<UINT, QAbstractButton*> buttons = Buttons();
    std::map<UINT, int> tops;
    for (const auto& [id, button] : buttons) {
        SCOPED_TRACE(id);
        tops[id] = button->geometry().top();
        EXPECT_EQ(button->geometry().left(), 10);
        EXPECT_EQ(button->geometry().width(), 290);
        EXPECT_EQ(button->geometry().height(), 20);
        // isVisible is false for every child while the form itself is hidden, so only a shown form
        // requires shown buttons.
        EXPECT_TRUE(button->isVisible() || !Form()->isVisible());
        // Control ids up to 7 are index levels and must be radio buttons; higher ids are
        // document-type check boxes.
        const bool indexLevel = id <= 7;
        EXPECT_EQ(qobject_cast<QRadioButton*>(button) != nullptr, indexLevel);
        EXPECT_EQ(qobject_cast<QCheckBox*>(button) != nullptr, !indexLevel);
        // The base level and every document type start checked.
        EXPECT_EQ(button->isChecked(), id == 1 || id >= 11);
    }
    // Comparing whole maps also checks that no button exists beyond the expected ones.
    EXPECT_EQ(tops, c.buttonTops);

    ASSERT_NE(Label("Indexen"), nullptr);
    EXPECT_EQ(Label("Indexen")->geometry(), Edges(10, 10, 150, 30));
    ASSERT_NE(Label("Documenttypen"), nullptr);
    EXPECT_EQ(Label("Documenttypen")->geometry(),
              Edges(10, c.documentTypeLabelTop, 300, c.documentTypeLabelTop + 20));
    // The width is the widest caption but the base level's, at least 80, and 90.
    int widest = 80;
    QFontMetrics metrics(Form()->font());
    for (const auto& [id, button] : buttons) {
        // The base level's caption (id 1) is left out; if every other caption is narrower than 77
        // pixels, widest stays 80 and the width is 170.
        if (id != 1) widest = std::max(widest, metrics.horizontalAdvance(button->text()) + 3);
    }
    EXPECT_EQ(pButtonPanel->GetTotalSize(), QSize(widest + 90, c.scrollHeight));
}

projectfiles::Shape MakeShape(bool base, int subIndexTypes, int documentTypes) {
    projectfiles::Shape shape;
    shape.baseIndexType = base;
    shape.subIndexTypes = subIndexTypes;
    shape.documentTypes = documentTypes;
    return shape;
}

// Expected scroll height is the last button's bottom plus 10, and the document-type label stands
// 40 below the last index button; in "usual", sub-indexes at 50 and 70 put the label at 110, and
// boxes at 130 and 150 give 150 + 20 + 10 = 180.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PanelPlacementTest,
    ::testing::Values(
        PlacementCase{"usual", MakeShape(true, 2, 2), 110,
                      Join({{{1, 30}}, Tops(2, 50, 2), Tops(11, 130, 2)}), 180},
        // Without a base index type the sub-index buttons keep their places.
        PlacementCase{"noBaseIndexType", MakeShape(false, 2, 2), 110,
                      Join({Tops(2, 50, 2), Tops(11, 130, 2)}), 180},
        // Eight sub-index types: six buttons, the last two levels get none.
        PlacementCase{"eightSubIndexTypes", MakeShape(true, 8, 2), 190,
                      Join({{{1, 30}}, Tops(2, 50, 6), Tops(11, 210, 2)}), 260},
        // Twelve document types: eleven check boxes.
        PlacementCase{"twelveDocumentTypes", MakeShape(true, 1, 12), 90,
                      Join({{{1, 30}}, Tops(2, 50, 1), {{11, 110}}, Tops(12, 130, 10)}), 340},
        PlacementCase{"noTypes", MakeShape(true, 0, 0), 70, {{1, 30}}, 100}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(ButtonPanelTest, CaptionsAreTheKernelsDescriptions) {
    Open(MakeShape(true, 2, 12));
    std::map<UINT, QAbstractButton*> buttons = Buttons();
    EXPECT_EQ(buttons.at(1)->text(), "Projectmappen");
    EXPECT_EQ(buttons.at(2)->text(), "Index 0");
    EXPECT_EQ(buttons.at(3)->text(), "Index 1");
    EXPECT_EQ(buttons.at(11)->text(), "Documenttype 0");
    // Id 21 is the eleventh type's box, the last one the panel makes.
    EXPECT_EQ(buttons.at(21)->text(), "Documenttype 10");
    // The twelfth type has no box and stays shown.
    EXPECT_TRUE(nuvGetDocumentTypeState(nuvGetDocumentType(11)));
}

TEST_F(ButtonPanelTest, AWideCaptionWidensTheScrollArea) {
    projectfiles::Shape shape;
    shape.firstSubIndexDescription = "Een zeer lange omschrijving van een index die breder is dan tachtig";
    Open(shape);
    QFontMetrics metrics(Form()->font());
    int caption = metrics.horizontalAdvance(QString::fromStdString(shape.firstSubIndexDescription)) + 3;
    // Guards that the caption really exceeds the 80 minimum, or the width check would not test
    // widening.
    ASSERT_GT(caption, 80);
    EXPECT_EQ(pButtonPanel->GetTotalSize().width(), caption + 90);
}

TEST_F(ButtonPanelTest, OnlyTheFirstContentUpdateBuildsThePanel) {
    Open(MakeShape(true, 2, 2));
    const auto before = Buttons();
    // The insert changes the project between two updates; the same buttons and still two labels
    // show the second update rebuilt nothing.
    nuvInsertDocument(nullptr);  // anything: the panel looks at nothing any more
    pButtonPanel->SendMessage(ID_UPDATE_CONTENT);
    EXPECT_EQ(Buttons(), before);
    EXPECT_EQ(Form()->findChildren<QLabel*>().size(), 2);
}

TEST_F(ButtonPanelTest, IndexRadioClicksMoveTheMarkAndTellTheFrame) {
    Open(MakeShape(true, 3, 2));
    // With three sub-index types, ids 1 to 4 are the base level and three sub-levels, each tied to
    // its own frame command.
    const std::map<UINT, UINT> messages = {{1, ID_INDEX_TYPE_1}, {2, ID_INDEX_TYPE_2},
                                           {3, ID_INDEX_TYPE_3}, {4, ID_INDEX_TYPE_4}};
    // Id 2 is clicked twice in a row, so the second click hits an already checked radio button.
    for (UINT id : {3u, 2u, 2u, 4u, 1u}) {
        SCOPED_TRACE(id);
        Click(id);
        std::vector<Sent> sent = TakeSent();
        ASSERT_FALSE(sent.empty());
        // Clicking the checked button sends its message again.
        EXPECT_EQ(sent.front(), (Sent{frame, messages.at(id), 0}));
        for (const auto& [other, button] : Buttons()) {
            // Only the radio buttons share one mark; check boxes are skipped.
            if (other <= 7) {
                EXPECT_EQ(button->isChecked(), other == id) << other;
            }
        }
    }
}

TEST_F(ButtonPanelTest, DocumentTypeClicksFlipTheBoxAndTheTypesShownState) {
    Open(MakeShape(true, 1, 11));
    for (int type = 0; type < 11; ++type) {
        SCOPED_TRACE(type);
        // Type t's box is id 11 + t; the second click restores both the box and the kernel's shown
        // state, so each pass starts with every type shown.
        const UINT id = 11 + type;
        Click(id);
        std::vector<Sent> sent = TakeSent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), (Sent{frame, kDocumentTypeMessages[type], 0}));
        EXPECT_FALSE(Buttons().at(id)->isChecked());
        EXPECT_FALSE(nuvGetDocumentTypeState(nuvGetDocumentType(type)));
        Click(id);
        // Drops the second click's messages so they cannot be taken as the next pass's first
        // message.
        TakeSent();
        EXPECT_TRUE(Buttons().at(id)->isChecked());
        EXPECT_TRUE(nuvGetDocumentTypeState(nuvGetDocumentType(type)));
    }
}

}  // namespace
