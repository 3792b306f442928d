#pragma once
// A static splitter of one row or one column of panes. Each pane but the last gets its ideal
// size when the splitter is laid out; the last takes what is left and every later change of
// the window's size.
#include <QSize>
#include <functional>
#include <vector>

#include "framework/window.h"

class CView;
struct CCreateContext;
class QSplitter;

class CSplitterWnd : public CWnd {
public:
    // parent is a frame (the splitter becomes its client area) or another splitter (the
    // splitter fills that splitter's pane with the id IdFromRowCol(row, col)).
    BOOL CreateStatic(CWnd* parent, int rows, int cols, UINT style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);

    template <typename View>
    BOOL CreateView(int row, int col, QSize size, CCreateContext* context) {
        return CreateView(row, col, [] { return static_cast<CView*>(new View); }, size, context);
    }
    BOOL CreateView(int row, int col, const std::function<CView*()>& make, QSize size,
                    CCreateContext* context);

    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_cols; }
    CWnd* GetPane(int row, int col) const;
    UINT IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }

    void SetColumnInfo(int col, int ideal, int minimum);
    void SetRowInfo(int row, int ideal, int minimum);
    // The current size (the ideal size until the splitter has been laid out) and the minimum.
    void GetColumnInfo(int col, int& current, int& minimum) const;
    void GetRowInfo(int row, int& current, int& minimum) const;
    // Applies the ideal sizes now, or at the first layout when the splitter has none yet.
    void RecalcLayout();

    QSplitter* Splitter() const;

protected:
    void OnSize(UINT type, int cx, int cy) override;

private:
    struct PaneInfo {
        int ideal = 0;
        int minimum = 0;
        CWnd* pane = nullptr;
    };
    int SlotOf(int row, int col) const { return m_rows == 1 ? col : row; }
    void PlacePane(int slot, CWnd* pane);
    void ApplySizes();
    void GetInfo(int slot, int& current, int& minimum) const;

    int m_rows = 0;
    int m_cols = 0;
    std::vector<PaneInfo> m_panes;
    bool m_layoutPending = true;
};
