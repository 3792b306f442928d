#pragma once
// Views: the panes of a frame. A view belongs to the document of its creation context, gets
// the initial update after the frame is built, and deletes itself when its window is gone.
#include <QSize>
#include <optional>
#include <string>

#include "framework/window.h"

class CDocument;
class CFrameWnd;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
};

class CView : public CWnd {
public:
    ~CView() override;

    // Creates the view's window in parent with the initial size.
    BOOL Create(QWidget* parent, UINT id, QSize size, CCreateContext* context);
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate() {}

protected:
    // The widget of this kind of view; the plain view is an empty widget.
    virtual QWidget* CreateViewWidget(QWidget* parent);
    LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

// A view whose child controls are laid out at pixel positions on a scrolled form.
class CFormView : public CView {
public:
    explicit CFormView(UINT templateId) : m_templateId(templateId) {}
    UINT GetTemplateId() const { return m_templateId; }
    // The size of the scrolled form, in pixels.
    void SetScrollSizes(QSize total);
    QSize GetTotalSize() const;
    // The widget that holds the form's controls.
    QWidget* FormWidget() const;
    QWidget* ClientWidget() const override { return FormWidget(); }

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;

private:
    UINT m_templateId;
};

// A view over a tree control. The control's notifications are reflected to the view.
class CTreeView : public CView {
public:
    QTreeWidget* GetTreeCtrl() const;

    // The item that is selected, or null.
    QTreeWidgetItem* GetSelectedItem() const;

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;
    // The selection moves to item (never null): first changing, then changed. Changes made
    // by the program while the control's signals are blocked are not reported.
    virtual void OnSelChanging(QTreeWidgetItem* /*item*/) {}
    virtual void OnSelChanged(QTreeWidgetItem* /*item*/) {}
    // The text, in the model's bytes, that an edit of item's label begins with, by whatever
    // way the edit was opened; nothing: the label as shown.
    virtual std::optional<std::string> OnBeginLabelEdit(QTreeWidgetItem* /*item*/) {
        return std::nullopt;
    }
    // An edit of item's label ended with text (a cancelled edit is not reported); true lets
    // the control take the text as the item's label. A text left as it began comes back in
    // the bytes it began with.
    virtual bool OnEndLabelEdit(QTreeWidgetItem* /*item*/, const std::string& /*text*/) {
        return false;
    }

private:
    friend class TreeLabelDelegate;
};

// A view over a list control in report form: rows of cells under column headers.
class CListView : public CView {
public:
    // The item control; null in a view that makes a control of its own (CreateViewWidget).
    QTreeWidget* GetListCtrl() const;

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;
};
