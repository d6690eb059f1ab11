#pragma once

#include <QRect>

class QWidget;

namespace kc::ui {

// The small chevron of the drop-downs and number boxes, pointing down or up, centred in `rect`: once a
// style sheet gives such a control its border, Qt no longer draws the arrows itself.
void paintChevron(QWidget* widget, const QRect& rect, bool up);

} // namespace kc::ui
