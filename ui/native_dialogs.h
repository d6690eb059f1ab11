#pragma once

#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kc::ui {

// A file-type filter of the file-open dialog: a display name and extensions without the dot.
struct FileFilter {
    QString name;
    QStringList extensions;
};

// The host's native dialogs, injected so that workflows can be tested without a modal window.
class NativeDialogs {
public:
    virtual ~NativeDialogs() = default;

    // Modal OK/Cancel box; true only for OK (closing the box is Cancel). The text may hold line breaks.
    virtual bool confirm(const QString& text) = 0;
    // Modal dialog for one existing file; the full path, or none when cancelled.
    virtual std::optional<QString> openFile(const QString& title, const std::vector<FileFilter>& filters) = 0;
    // Modal box with a text and OK.
    virtual void message(const QString& text) = 0;
};

// The real dialogs: QMessageBox and QFileDialog, modal over the given window.
class QtNativeDialogs final : public NativeDialogs {
public:
    explicit QtNativeDialogs(QWidget* window = nullptr);
    void setWindow(QWidget* window);

    bool confirm(const QString& text) override;
    std::optional<QString> openFile(const QString& title, const std::vector<FileFilter>& filters) override;
    void message(const QString& text) override;

private:
    QPointer<QWidget> window_;
};

// "Config (*.txt)" style filter string for QFileDialog.
QString fileDialogFilter(const std::vector<FileFilter>& filters);

} // namespace kc::ui
