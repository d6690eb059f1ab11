#pragma once

#include <QObject>

#include "ui/bridge/journal_entry.h"

namespace kc::ui {

class BridgeClient;
class DialogState;

// The journal dialog's page: the last entries of the journal of writes, read when the dialog opens, with
// the entries written while it is open added at the end.
class JournalController final : public QObject {
    Q_OBJECT
public:
    // How many of the journal's last entries the dialog shows.
    static constexpr int kEntriesShown = 12;

    JournalController(BridgeClient& bridge, DialogState& dialogs, QObject* parent = nullptr);

    const JournalPage& page() const { return page_; }
    bool isOpen() const;
    void open();
    void close();
    // An entry just written, or one completed by a later eject; it joins the page, or changes its row,
    // only while the dialog is open.
    void add(const JournalEntry& entry);
    // Answers that arrive later are ignored.
    void stop() { stopped_ = true; }

signals:
    void pageChanged();

private:
    BridgeClient& bridge_;
    DialogState& dialogs_;
    JournalPage page_;
    bool stopped_ = false;
};

} // namespace kc::ui
