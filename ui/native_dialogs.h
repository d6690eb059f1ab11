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

// A yes-or-no question whose buttons say what they do: "Delete" and "Cancel" rather than OK and Cancel.
struct Confirmation {
    QString text; // may hold line breaks
    QString accept;
    QString cancel;
    // Enter answers Cancel: for what cannot be undone.
    bool cancelIsDefault = false;
};

// A question about unsaved edits before they would be replaced, with its three buttons' texts. Save is
// the default answer, Escape or closing the box is Cancel.
struct SaveQuestion {
    QString text;
    QString save;
    QString discard;
    QString cancel;
};
enum class SaveAnswer { Save, Discard, Cancel };

// The host's native dialogs, injected so that workflows can be tested without a modal window.
class NativeDialogs {
public:
    virtual ~NativeDialogs() = default;

    // Modal two-button box; true only for the accepting button (closing the box is Cancel).
    virtual bool confirm(const Confirmation& question) = 0;
    virtual SaveAnswer askToSave(const SaveQuestion& question) = 0;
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

    bool confirm(const Confirmation& question) override;
    SaveAnswer askToSave(const SaveQuestion& question) override;
    std::optional<QString> openFile(const QString& title, const std::vector<FileFilter>& filters) override;
    void message(const QString& text) override;

private:
    QPointer<QWidget> window_;
};

// "Config (*.txt)" style filter string for QFileDialog.
QString fileDialogFilter(const std::vector<FileFilter>& filters);

} // namespace kc::ui
