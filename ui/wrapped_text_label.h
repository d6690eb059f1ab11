#pragma once

#include <QFont>
#include <QLabel>
#include <QSizeF>
#include <QTextLayout>

#include <utility>
#include <vector>

namespace kc::ui {

// A QLabel for word-wrapped plain text that gives the same sizes and pixels as QLabel with a fraction of
// the work. QLabel shapes its whole text anew for every size a layout asks about (five to seven times before
// the first frame for a wrapped text) and again for every repaint; this shapes the text once per text and
// font and only breaks the lines again for each width. A label set up in a way this does not cover (a
// margin, an indent, a frame, a buddy, tabs, another alignment; for painting also a disabled label or
// right-to-left text) answers and paints through QLabel.
class WrappedTextLabel : public QLabel {
public:
    explicit WrappedTextLabel(QWidget* parent = nullptr);
    explicit WrappedTextLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool takesFastPath() const;
    // The label's size when offered `width` (negative: its preferred width), as QLabel works it out.
    QSize sizeForWidth(int width) const;
    // The bounding size of the text broken into lines no wider than textWidth.
    QSize textSize(int textWidth) const;
    // The shaped text for the current text and font.
    QTextLayout& shapedLayout() const;
    // Breaks the shaped text into lines no wider than textWidth, stacked as QPainter stacks them, stopping
    // after the line that reaches stopAt; the lines' width and height.
    QSizeF breakLines(int textWidth, int stopAt) const;

    mutable QString layoutText_;
    mutable QFont layoutFont_;
    mutable QTextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable std::vector<std::pair<int, QSize>> sizes_; // by text width, for the text and font above
    // The contents size the layout's lines were last broken for by a paint, with the height and width of
    // those lines; empty once the lines were broken for anything else.
    mutable QSize linesFor_;
    mutable QSizeF linesSize_;
};

} // namespace kc::ui
