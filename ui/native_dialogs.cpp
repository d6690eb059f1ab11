#include "ui/native_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace kc::ui {

// A filter named "Config" with the extension "txt" becomes "Config (*.txt *.[tT][xX][tT])".
// Several filters are joined with ";;", the separator QFileDialog splits on.
QString fileDialogFilter(const std::vector<FileFilter>& filters) {
    QStringList parts;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        for (const QString& extension : filter.extensions) {
            patterns << QStringLiteral("*.") + extension;
            // Qt's own dialog and GTK's match case-sensitively on Linux; "*.[tT][xX][tT]" also finds
            // CONFIG.TXT there, and Windows, which ignores case anyway, simply matches nothing with it.
            QString anyCase;
            for (const QChar c : extension)
                anyCase += c.toLower() == c.toUpper()
                               ? QString(c)
                               : QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
            // An extension without letters, such as "001", comes out of the loop unchanged, and
            // its pattern is not listed twice.
            if (anyCase != extension)
                patterns << QStringLiteral("*.") + anyCase;
        }
        parts << QStringLiteral("%1 (%2)").arg(filter.name, patterns.join(QLatin1Char(' ')));
    }
    return parts.join(QStringLiteral(";;"));
}

namespace {

// When the file dialog goes at the same moment as its list of name completions (Enter on a completed
// name), Qt can be left taking the vanished list for the window with the keyboard: no control of the
// window has the focus and Tab does nothing, though the window manager has given the keyboard back. The
// window takes it back, and the control that opened the dialog has the focus again.
void giveKeyboardBack(const QPointer<QWidget>& window, const QPointer<QWidget>& focus) {
    const auto takeBack = [window, focus] {
        if (!window || !window->isVisible())
            return;
        if (!QApplication::activeWindow()) {
            window->activateWindow();
            QApplication::setActiveWindow(window);
        }
        if (QApplication::activeWindow() == window && focus && focus->isVisible() && focus->isEnabled() &&
            !QApplication::focusWidget())
            focus->setFocus(Qt::OtherFocusReason);
    };
    takeBack();
    // The window system's own word on the focus comes a moment later.
    QTimer::singleShot(100, window, takeBack);
}

} // namespace

QtNativeDialogs::QtNativeDialogs(QWidget* window) : window_(window) {}

// The window is not owned. window_ is a QPointer, so it turns null if the window is destroyed, and
// later boxes then open without a parent.
void QtNativeDialogs::setWindow(QWidget* window) {
    window_ = window;
}

bool QtNativeDialogs::confirm(const Confirmation& question) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question.text,
                    QMessageBox::NoButton, window_);
    // Texts carry user data (a profile's name): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* accept = box.addButton(question.accept, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(question.cancel, QMessageBox::RejectRole);
    box.setDefaultButton(question.cancelIsDefault ? cancel : accept);
    // Escape and the box's close button count as a click on Cancel, so clickedButton() below is
    // never the accepting one after them.
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == accept;
}

SaveAnswer QtNativeDialogs::askToSave(const SaveQuestion& question) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), question.text,
                    QMessageBox::NoButton, window_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(question.save, QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(question.discard, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(question.cancel, QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveAnswer::Discard;
    // Whatever is neither Save nor Discard ends here, Escape included, so edits are given up on an
    // explicit click alone.
    return SaveAnswer::Cancel;
}

std::optional<QString> QtNativeDialogs::openFile(const QString& title,
                                                 const std::vector<FileFilter>& filters) {
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QString path = QFileDialog::getOpenFileName(window_, title, QString(), fileDialogFilter(filters),
                                                      nullptr, QFileDialog::HideNameFilterDetails);
    giveKeyboardBack(window_, focus);
    if (path.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(path);
}

void QtNativeDialogs::message(const QString& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    window_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace kc::ui
