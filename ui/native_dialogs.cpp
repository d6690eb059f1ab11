#include "ui/native_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace kc::ui {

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
            if (anyCase != extension)
                patterns << QStringLiteral("*.") + anyCase;
        }
        parts << QStringLiteral("%1 (%2)").arg(filter.name, patterns.join(QLatin1Char(' ')));
    }
    return parts.join(QStringLiteral(";;"));
}

QtNativeDialogs::QtNativeDialogs(QWidget* window) : window_(window) {}

void QtNativeDialogs::setWindow(QWidget* window) {
    window_ = window;
}

bool QtNativeDialogs::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok | QMessageBox::Cancel, window_);
    // Texts carry user data (a profile's name): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtNativeDialogs::openFile(const QString& title,
                                                 const std::vector<FileFilter>& filters) {
    const QString path = QFileDialog::getOpenFileName(window_, title, QString(), fileDialogFilter(filters),
                                                      nullptr, QFileDialog::HideNameFilterDetails);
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
