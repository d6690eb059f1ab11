#pragma once

#include "ui/bridge/journal_entry.h"
#include "ui/overlay_dialog.h"

namespace kc::ui {

// "Journal of writes": the last entries of the journal, newest first, closed only by Close.
class JournalDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit JournalDialog(QWidget* host);
    void setPage(const JournalPage& page);

    // The entry lines as shown, newest first.
    QStringList lines() const;
    // One entry in a line: time, drive, profile, result (and the message of a failure).
    static QString entryLine(const JournalEntry& entry);

signals:
    void closeRequested();

private:
    void showPage();

    JournalPage page_;
    QLabel* lead_;
    QWidget* list_;
    QPushButton* close_;
};

} // namespace kc::ui
