#include "ui/form/form_ui.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/form/config_form.h"
#include "ui/form/edit_session.h"
#include "ui/form/field_frame.h"

namespace kc::ui {

namespace {

// Keeps the field that holds the focus in view once its frame has its new height: the whole frame with
// its messages, and at least the control.
void revealChangedField(ConfigForm* form, QScrollArea* scroll) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !form->isAncestorOf(focus))
        return;
    for (kc::model::ConfigKey key : kc::model::kAllConfigKeys) {
        FieldFrame* frame = form->frame(key);
        if (!frame || !frame->isAncestorOf(focus))
            continue;
        QMetaObject::invokeMethod(
            scroll,
            [scroll, frame = QPointer<FieldFrame>(frame), focus = QPointer<QWidget>(focus)] {
                QWidget* content = scroll->widget();
                if (!frame || !content)
                    return;
                content->layout()->activate();
                const int needed = content->minimumSizeHint().height();
                if (content->height() < needed)
                    content->resize(content->width(), needed);
                scroll->ensureWidgetVisible(frame, 0, 0);
                if (focus)
                    scroll->ensureWidgetVisible(focus, 0, 0);
            },
            Qt::QueuedConnection);
        return;
    }
}

} // namespace

FormUi attachFormUi(EditSession& edit, const kc::model::DeviceModule& module, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("formScrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Not a stop of its own: Tab goes from control to control, and the area follows the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Built straight into the viewport: handing a finished form over to it would make every form widget
    // work out its style a second time.
    auto* area = new QWidget(scroll->viewport());
    area->setObjectName(QStringLiteral("formArea"));
    area->setAttribute(Qt::WA_StyledBackground);
    // Handed over while still empty: the scroll area sizes what it is given at once, and the form is sized
    // when the window is first laid out anyway.
    scroll->setWidget(area);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(20, 16, 20, 28);
    auto* form = new ConfigForm(module, area, ConfigForm::Build::ScreenFirst);
    layout->addWidget(form);
    layout->addStretch(1);

    QObject::connect(form, &ConfigForm::fieldChanged, &edit, &EditSession::onFieldChange);
    QObject::connect(form, &ConfigForm::typingInto, &edit, &EditSession::beginTyping);
    QObject::connect(form, &ConfigForm::typingFinished, &edit, &EditSession::endTyping);
    QObject::connect(&edit, &EditSession::modelChanged, form, [&edit, form, scroll] {
        form->display(edit.model(), edit.issues());
        revealChangedField(form, scroll);
    });
    form->display(edit.model(), edit.issues());
    return FormUi{form, scroll};
}

} // namespace kc::ui
