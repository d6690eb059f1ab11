#include "ui/wrapped_text_label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kc::ui {

namespace {
// How many widths are remembered per text: layouts ask for the same few over and over.
constexpr std::size_t kRememberedWidths = 8;

// A line's height as QPainter stacks lines (QTextLine::height() rounds it up to whole pixels).
qreal stackedHeight(const QTextLine& line) {
    return line.ascent() + line.descent();
}
} // namespace

WrappedTextLabel::WrappedTextLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

WrappedTextLabel::WrappedTextLabel(const QString& text, QWidget* parent) : WrappedTextLabel(parent) {
    setText(text);
}

bool WrappedTextLabel::takesFastPath() const {
    if (!wordWrap() || textFormat() != Qt::PlainText || margin() != 0 || indent() >= 0 || frameWidth() != 0 ||
        buddy() != nullptr || !pixmap().isNull())
        return false;
    const Qt::Alignment shown = QStyle::visualAlignment(layoutDirection(), alignment());
    if (shown & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify))
        return false;
    // Tabs are expanded to stops and U+009C separates length variants; an empty label is sized as a
    // character: left to QLabel.
    const QString& t = text();
    return !t.isEmpty() && !t.contains(u'\t') && !t.contains(QChar(0x9c));
}

QTextLayout& WrappedTextLabel::shapedLayout() const {
    const QString& t = text();
    if (!layoutValid_ || t != layoutText_ || font() != layoutFont_) {
        layoutText_ = t;
        layoutFont_ = font();
        // As QPainter lays text out for a rectangle: new lines break the line, carriage returns are spaces.
        QString shown = t;
        shown.replace(u'\r', u' ');
        shown.replace(u'\n', QChar::LineSeparator);
        layout_.setText(shown);
        layout_.setFont(layoutFont_);
        QTextOption option;
        option.setAlignment(Qt::AlignLeft);
        option.setTextDirection(Qt::LayoutDirectionAuto);
        layout_.setTextOption(option);
        layout_.setCacheEnabled(true);
        layoutValid_ = true;
        sizes_.clear();
        linesFor_ = QSize();
    }
    return layout_;
}

QSizeF WrappedTextLabel::breakLines(int textWidth, int stopAt) const {
    const qreal leading = QFontMetricsF(layoutFont_).leading();
    qreal height = -leading;
    qreal width = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(std::max(0, textWidth));
        height += leading;
        height = std::ceil(height); // lines start on whole pixels
        line.setPosition(QPointF(0, height));
        height += stackedHeight(line);
        width = std::max(width, line.naturalTextWidth());
        if (height >= stopAt)
            break;
    }
    layout_.endLayout();
    linesFor_ = QSize();
    return QSizeF(width, height);
}

QSize WrappedTextLabel::textSize(int textWidth) const {
    shapedLayout();
    for (const auto& [width, size] : sizes_)
        if (width == textWidth)
            return size;

    const QSize size =
        QRectF(QPointF(0, 0), breakLines(textWidth, std::numeric_limits<int>::max())).toAlignedRect().size();
    if (sizes_.size() == kRememberedWidths)
        sizes_.erase(sizes_.begin());
    sizes_.emplace_back(textWidth, size);
    return size;
}

QSize WrappedTextLabel::sizeForWidth(int width) const {
    if (minimumWidth() > 0)
        width = std::max(width, minimumWidth());
    const QMargins margins = contentsMargins();
    const int marginWidth = margins.left() + margins.right();
    const QFontMetrics metrics = fontMetrics();
    // Asked for its preferred size, a wrapped text tries the width of 80 average characters, then half and a
    // quarter of it while the text stays short.
    const bool tryWidth = width < 0;
    if (tryWidth)
        width = std::min(metrics.averageCharWidth() * 80, maximumSize().width());
    width -= marginWidth;
    QSize box = textSize(width);
    if (tryWidth && box.height() < 4 * metrics.lineSpacing() && box.width() > width / 2)
        box = textSize(width / 2);
    if (tryWidth && box.height() < 2 * metrics.lineSpacing() && box.width() > width / 4)
        box = textSize(width / 4);
    return QSize(box.width() + marginWidth, box.height() + margins.top() + margins.bottom())
        .expandedTo(minimumSize());
}

QSize WrappedTextLabel::sizeHint() const {
    if (!takesFastPath())
        return QLabel::sizeHint();
    return sizeForWidth(-1);
}

QSize WrappedTextLabel::minimumSizeHint() const {
    if (!takesFastPath())
        return QLabel::minimumSizeHint();
    ensurePolished();
    const QSize preferred = sizeForWidth(-1);
    // The height of one line, and the width of the longest word.
    QSize smallest(sizeForWidth(0).width(), sizeForWidth(QWIDGETSIZE_MAX).height());
    if (preferred.height() < smallest.height())
        smallest.setHeight(preferred.height());
    return smallest;
}

int WrappedTextLabel::heightForWidth(int width) const {
    if (!takesFastPath())
        return QLabel::heightForWidth(width);
    return sizeForWidth(width).height();
}

void WrappedTextLabel::paintEvent(QPaintEvent* event) {
    const QString& t = text();
    const QFont& shownFont = font();
    if (!takesFastPath() || !isEnabled() || t.isRightToLeft() || shownFont.underline() ||
        shownFont.overline() || shownFont.strikeOut()) {
        QLabel::paintEvent(event);
        return;
    }
    // What QLabel draws for plain text: its frame, then the text laid out in the contents rectangle as
    // QPainter::drawText lays it out, in the foreground colour.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = contentsRect();
    const QTextLayout& layout = shapedLayout();
    // Repaints at the same size draw the lines broken last time. Lines below the rectangle are not drawn.
    if (linesFor_ != box.size()) {
        linesSize_ = breakLines(box.width(), box.height());
        linesFor_ = box.size();
    }
    const qreal width = linesSize_.width();
    const qreal height = linesSize_.height();
    const Qt::Alignment shown = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    qreal top = 0;
    if (shown & Qt::AlignBottom)
        top = box.height() - height;
    else if (shown & Qt::AlignVCenter)
        top = (box.height() - height) / 2;
    if (!QRectF(box).contains(QRectF(box.x(), box.y() + top, width, height)))
        painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    for (int i = 0; i < layout.lineCount(); ++i)
        layout.lineAt(i).draw(&painter, QPointF(box.x(), box.y() + top));
}

} // namespace kc::ui
