#pragma once
// A widget painted once for a run of changes: it does not paint while the outermost guard
// lives and paints anew when that guard ends. Guards nest.
class QWidget;

namespace fw {

class PaintOnce {
public:
    explicit PaintOnce(QWidget* widget);
    ~PaintOnce();
    PaintOnce(const PaintOnce&) = delete;
    PaintOnce& operator=(const PaintOnce&) = delete;

private:
    QWidget* m_widget;
    bool m_repaint;  // this guard is the outermost
};

}  // namespace fw
