/*
 * Runs the operations a user can start on profiles: opening, importing, saving, deleting, and
 * taking a configuration from the logger. Opening, importing and reading the logger first pass
 * through whenEditsMayBeReplaced, which may save before it lets them go on; the bridge is then
 * asked, and its callback updates the form and the list. busy_ is set before a bridge call and
 * cleared in the callback on success and failure alike, and user actions are ignored meanwhile. A
 * save that needs a name leaves its continuation in afterSaveAs_ until finishSaveAs runs it or
 * cancelSaveAs drops it. attachProfileUi connects the widgets to all this.
 */
#include "ui/profiles/profile_workflows.h"

#include "ui/shared_texts.h"

#include "backend/profile_store.h"
#include "model/profile_names.h"
#include "ui/bridge/bridge_client.h"
#include "ui/dialog_state.h"
#include "ui/edited_configuration.h"
#include "ui/native_dialogs.h"
#include "ui/profiles/profile_list.h"
#include "ui/profiles/profile_sidebar.h"
#include "ui/profiles/save_as_dialog.h"
#include "ui/translation.h"

#include <QLayout>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <utility>

namespace kc::ui {

namespace {

// Held as a QString so that it can be compared with the ids the list and the sidebar pass around.
const QString kDefaultId = QString::fromLatin1(backend::kBuiltInProfileId);

// The length is passed along because a string_view need not end in a zero byte.
QString fromStd(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QString importedProfileName(const QString& path) {
    // lastIndexOf gives -1 when a separator is absent, so the larger result is the last separator
    // of either kind. For "C:\cfg\Night.TXT" that is 6 and the name starts at 7; with no separator
    // it is -1 and the name starts at 0, the whole path.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(slash + 1);
    if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        name.chop(4);
    // Both a path that ends in a separator and a file called just ".txt" end up empty here.
    return name.isEmpty() ? ProfileWorkflows::tr("Imported") : name;
}

QString joinWarnings(const std::vector<std::string>& warnings, const QString& moreWarnings) {
    QStringList texts;
    for (std::size_t i = 0; i < warnings.size() && i < kShownWarnings; ++i) {
        // A warning that quotes a long line of the file quotes its start.
        QString text = shownRecordedText(warnings[i]);
        // The ellipsis counts towards the limit: a text of 200 characters keeps its first 159 and
        // gets one more, 160 in all. A text of exactly 160 is left whole.
        if (text.size() > kMaxWarningLength)
            text = text.left(kMaxWarningLength - 1) + QChar(0x2026);
        texts << text;
    }
    // With 25 warnings the loop adds 20 lines and this adds a last one with the number 5; with
    // exactly 20 there is no such line.
    if (warnings.size() > kShownWarnings)
        texts << moreWarnings.arg(warnings.size() - kShownWarnings);
    return texts.join(QLatin1Char('\n'));
}

ProfileWorkflows::ProfileWorkflows(const ProfileState& state, const ProfileServices& services,
                                   QObject* parent)
    : QObject(parent), state_(state), services_(services) {}

QString ProfileWorkflows::deviceId() const {
    return fromStd(services_.module.id);
}

// `goOn` may run before this returns or much later, after a store answer or the "Save As…" dialog.
// It must therefore hold its own copies of what it needs, and check again whatever may have
// changed by then.
void ProfileWorkflows::whenEditsMayBeReplaced(std::function<void()> goOn) {
    if (!state_.edit.hasUnsavedChanges()) {
        goOn();
        return;
    }
    switch (services_.dialogs.askToSave({tr("You have unsaved changes. Save, discard, or cancel?"),
                                         tr("Save"), tr("Discard"), tr("Cancel")})) {
    case SaveAnswer::Save:
        // If the save is refused or fails, `goOn` is not run and the edits stay in the form.
        saveThen(std::move(goOn));
        return;
    case SaveAnswer::Discard:
        goOn();
        return;
    case SaveAnswer::Cancel:
        return;
    }
}

// Built-in entries are passed over, so a name equal to a built-in one does not count as taken. The
// names are compared by their keys, not letter by letter. The result is a copy and does not depend
// on later changes to the list.
std::optional<ProfileSummary> ProfileWorkflows::storedNamed(const QString& name) const {
    const std::string key = kc::model::profileNameKey(toUtf8(name));
    for (const ProfileSummary& entry : state_.list.entries())
        if (!entry.builtIn && kc::model::profileNameKey(entry.displayName) == key)
            return entry;
    return std::nullopt;
}

// Returns true when the caller must stop; the user has then already been told why.
bool ProfileWorkflows::refuseInvalidModel() {
    if (!kc::model::hasErrors(state_.edit.issues()))
        return false;
    state_.dialogs.showNotice(validationFailedText());
    return true;
}

std::string ProfileWorkflows::serializedModel() const {
    return services_.module.serialize(state_.edit.model());
}

// Without warnings the notice is left as it is, so callers can call this after every parse.
void ProfileWorkflows::showWarnings(const std::vector<std::string>& warnings) {
    if (!warnings.empty())
        state_.dialogs.showNotice(joinWarnings(warnings, tr("\u2026 and %1 more")));
}

void ProfileWorkflows::select(const QString& id) {
    // Clicking the entry that is already open must not load it again, as that would ask about, and
    // could throw away, the edits in the form.
    if (busy_ || id == state_.list.selectedId())
        return;
    whenEditsMayBeReplaced([this, id] { openSelected(id); });
}

void ProfileWorkflows::openSelected(const QString& id) {
    // Saving first may have selected another entry; the one asked for is still opened.
    if (busy_ || id == state_.list.selectedId())
        return;
    // The default model comes from the device module and not from the store, so this branch
    // finishes at once and busy_ is not needed.
    if (id == kDefaultId) {
        state_.edit.loadModel(services_.module.getDefaultModel());
        state_.list.setSelectedId(kDefaultId);
        return;
    }
    busy_ = true;
    services_.bridge.loadProfile(deviceId(), id, this, [this, id](const Answer<QString>& text) {
        busy_ = false;
        if (!text) {
            // The form and the selection change only after a successful load, so on an error the
            // previous profile stays open with its contents.
            state_.dialogs.showNotice(text.error());
            return;
        }
        const kc::model::ParseResult result = services_.module.parse(toUtf8(*text));
        state_.edit.loadModel(result.model);
        state_.list.setSelectedId(id);
        showWarnings(result.warnings);
    });
}

void ProfileWorkflows::loadFromFile() {
    if (busy_)
        return;
    // The question about unsaved edits comes before the file picker, so a user who cancels it
    // never sees the picker.
    whenEditsMayBeReplaced([this] { importFile(); });
}

void ProfileWorkflows::importFile() {
    // Tested again because a save may have run since loadFromFile tested it.
    if (busy_)
        return;
    const std::optional<QString> path = services_.dialogs.openFile(
        tr("Load configuration file"), {FileFilter{tr("Config"), {QStringLiteral("txt")}}});
    if (!path)
        return;
    // Stays set across both bridge calls, reading the file and storing the profile. Each way out
    // of the two callbacks has to clear it, or every later action would be ignored.
    busy_ = true;
    services_.bridge.callCommand(
        QStringLiteral("read_text_file"), nlohmann::json{{"path", toUtf8(*path)}}, this,
        [this, name = importedProfileName(*path)](const CommandAnswer& answer) {
            // A failed command and an answer that cannot be decoded become the same kind of error,
            // so one branch reports both.
            const Answer<QString> text = answer ? decodeText(*answer) : std::unexpected(answer.error());
            if (!text) {
                busy_ = false;
                state_.dialogs.showNotice(text.error());
                return;
            }
            const kc::model::ParseResult result = services_.module.parse(toUtf8(*text));
            // The profile keeps the normalised text, not the file's own.
            const QString normalised = fromStd(services_.module.serialize(result.model));
            // `result` is captured by copy because this callback's own variables are gone if the
            // store answers after it has returned.
            services_.bridge.importProfile(deviceId(), name, normalised, this,
                                           [this, result](const Answer<ProfileSummary>& summary) {
                                               if (!summary) {
                                                   busy_ = false;
                                                   state_.dialogs.showNotice(summary.error());
                                                   return;
                                               }
                                               busy_ = false;
                                               // This is the model the stored text was written
                                               // from, so the form and the new profile start out
                                               // the same.
                                               state_.edit.loadModel(result.model);
                                               // The new profile's row joins the list; the store
                                               // is not listed again.
                                               state_.list.put(*summary);
                                               state_.list.setSelectedId(fromStd(summary->id));
                                               showWarnings(result.warnings);
                                           });
        });
}

void ProfileWorkflows::save() {
    // An empty function means that nothing follows the save; the callbacks test for that before
    // they call it.
    saveThen({});
}

void ProfileWorkflows::saveThen(std::function<void()> then) {
    // `then` is dropped when the save is refused. A switch to another profile is thus given up
    // while the form still has errors, and the edits remain.
    if (busy_ || refuseInvalidModel())
        return;
    const std::optional<ProfileSummary> selected = state_.list.selected();
    if (!selected || selected->builtIn) {
        // Set even when `then` is empty, which clears a continuation left from an earlier save. It
        // is in place before the dialog opens, ready for finishSaveAs.
        afterSaveAs_ = std::move(then);
        state_.dialogs.open(Dialog::SaveAs);
        return;
    }
    busy_ = true;
    // A copy of what is being sent, to be compared with the form when the answer comes.
    const kc::model::ConfigModel saved = state_.edit.model();
    // The entry keeps its name, and its own id goes where finishSaveAs passes the id of a profile
    // to replace.
    services_.bridge.saveProfile(deviceId(), fromStd(selected->displayName), fromStd(serializedModel()),
                                 fromStd(selected->id), this,
                                 [this, saved, then](const Answer<ProfileSummary>& summary) {
                                     if (!summary) {
                                         busy_ = false;
                                         state_.dialogs.showNotice(summary.error());
                                         return;
                                     }
                                     // The form stays editable while the store writes; edits made
                                     // meanwhile are not in the stored text and stay unsaved.
                                     if (state_.edit.model() == saved)
                                         state_.edit.setUnsavedChanges(false);
                                     // Cleared before `then` runs, because openSelected,
                                     // importFile and readFromLogger return at once while it is
                                     // set.
                                     busy_ = false;
                                     state_.list.put(*summary);
                                     if (then)
                                         then();
                                 });
}

void ProfileWorkflows::saveAs() {
    if (busy_ || refuseInvalidModel())
        return;
    // The user asked for this save directly, so no earlier continuation may run after it.
    afterSaveAs_ = {};
    state_.dialogs.open(Dialog::SaveAs);
}

void ProfileWorkflows::cancelSaveAs() {
    // Once the name has been sent to the store the dialog can no longer be cancelled; the answer
    // decides whether it closes.
    if (busy_)
        return;
    // The action that wanted the edits saved first is given up with the dialog, and the edits stay
    // unsaved in the form.
    afterSaveAs_ = {};
    state_.dialogs.close(Dialog::SaveAs);
}

void ProfileWorkflows::finishSaveAs(const QString& name) {
    if (busy_)
        return;
    // Stays empty unless a stored profile has this name and the user agrees to replace it.
    std::optional<QString> replacedId;
    if (const std::optional<ProfileSummary> existing = storedNamed(name)) {
        // Cancel leaves the dialog open for another name.
        if (!services_.dialogs.confirm({tr("A profile named \u201c%1\u201d already exists. Replace it?")
                                            .arg(fromStd(existing->displayName)),
                                        tr("Replace"), tr("Cancel"), true}))
            return;
        replacedId = fromStd(existing->id);
    }
    busy_ = true;
    services_.bridge.saveProfile(deviceId(), name, fromStd(serializedModel()), replacedId, this,
                                 [this](const Answer<ProfileSummary>& summary) {
                                     if (!summary) {
                                         // The dialog stays open with the name as typed.
                                         busy_ = false;
                                         state_.dialogs.showNotice(summary.error());
                                         return;
                                     }
                                     state_.dialogs.close(Dialog::SaveAs);
                                     state_.edit.setUnsavedChanges(false);
                                     // Cleared before the continuation below, which would
                                     // otherwise return without doing anything.
                                     busy_ = false;
                                     state_.list.put(*summary);
                                     state_.list.setSelectedId(fromStd(summary->id));
                                     // The member is emptied before the call, so the continuation
                                     // runs once and may itself store a new one without destroying
                                     // the function that is running.
                                     if (const auto then = std::exchange(afterSaveAs_, {}))
                                         then();
                                 });
}

void ProfileWorkflows::loadFromLogger() {
    if (busy_)
        return;
    whenEditsMayBeReplaced([this] { readFromLogger(); });
}

void ProfileWorkflows::readFromLogger() {
    // Tested again for the same reason as in importFile: a save may have come in between.
    if (busy_)
        return;
    busy_ = true;
    services_.bridge.readDeviceState(deviceId(), this, [this](const Answer<DeviceState>& state) {
        busy_ = false;
        if (!state) {
            state_.dialogs.showNotice(state.error());
            return;
        }
        // Both are needed: the pending flag says that a file is waiting, and the text is read
        // through the optional below, which must hold a value.
        if (!state->configPending || !state->configText) {
            state_.dialogs.showNotice(
                tr("No CONFIG.TXT is waiting on the logger: the device took it, or none was written."));
            return;
        }
        // The selection is not changed, so a later save goes to the profile that was shown before.
        const kc::model::ParseResult result = services_.module.parse(*state->configText);
        // An edit of what the form showed, so that it can be saved, undone or thrown away.
        state_.edit.setEditedModel(result.model);
        showWarnings(result.warnings);
    });
}

void ProfileWorkflows::deleteSelected() {
    deleteEntry(state_.list.selectedId());
}

void ProfileWorkflows::deleteEntry(const QString& id) {
    if (busy_)
        return;
    const int row = state_.list.rowOf(id);
    // A negative row means that the id is not in the list. It has to be caught before the cast
    // below, which would turn it into a huge index.
    if (row < 0)
        return;
    const ProfileSummary entry = state_.list.entries()[static_cast<std::size_t>(row)];
    // Covers the Delete key on the built-in row as well as deleteSelected while Default is open.
    if (entry.builtIn)
        return;
    if (!services_.dialogs.confirm(
            {tr("Delete profile \u201c%1\u201d? This cannot be undone.").arg(fromStd(entry.displayName)),
             tr("Delete"), tr("Cancel"), true}))
        return;
    busy_ = true;
    services_.bridge.deleteProfile(deviceId(), id, this, [this, id](const Answer<Done>& done) {
        busy_ = false;
        if (!done) {
            state_.dialogs.showNotice(done.error());
            return;
        }
        // The form goes back to Default only when it held the deleted profile.
        if (id == state_.list.selectedId()) {
            state_.list.setSelectedId(kDefaultId);
            state_.edit.loadModel(services_.module.getDefaultModel());
        }
        // Comes last, so that the entry is no longer the selected one when it leaves the list.
        state_.list.remove(id);
    });
}

// `sidebarSlot` must already have a layout. The list and the dialog state are kept by reference in
// the workflows and the connections, so they must outlive the widgets made here.
ProfileUi attachProfileUi(const ProfileState& state, const ProfileServices& services, QWidget* sidebarSlot,
                          QWidget* window) {
    auto* sidebar = new ProfileSidebar(sidebarSlot);
    sidebar->setList(&state.list);
    sidebarSlot->layout()->addWidget(sidebar);
    // Owned by the list, so the workflows are deleted together with it.
    auto* workflows = new ProfileWorkflows(state, services, &state.list);

    QObject::connect(sidebar, &ProfileSidebar::selectRequested, workflows, &ProfileWorkflows::select);
    QObject::connect(sidebar, &ProfileSidebar::loadRequested, workflows, &ProfileWorkflows::loadFromFile);
    QObject::connect(sidebar, &ProfileSidebar::saveRequested, workflows, &ProfileWorkflows::save);
    QObject::connect(sidebar, &ProfileSidebar::saveAsRequested, workflows, &ProfileWorkflows::saveAs);
    QObject::connect(sidebar, &ProfileSidebar::deleteRequested, workflows, &ProfileWorkflows::deleteSelected);
    QObject::connect(sidebar, &ProfileSidebar::deleteEntryRequested, workflows,
                     &ProfileWorkflows::deleteEntry);

    // The dialog is made when it is first needed (or asked for), not with the window it covers.
    ProfileList& list = state.list;
    DialogState& dialogs = state.dialogs;
    // Shared by the lambdas below and the returned function, so they all see the same dialog. The
    // QPointer becomes null if the window deletes the dialog, and no dangling pointer is left.
    auto made = std::make_shared<QPointer<SaveAsDialog>>();
    const auto saveAsDialog = [window, workflows, made]() -> SaveAsDialog* {
        if (!*made) {
            auto* dialog = new SaveAsDialog(window);
            QObject::connect(dialog, &SaveAsDialog::cancelRequested, workflows,
                             &ProfileWorkflows::cancelSaveAs);
            QObject::connect(dialog, &SaveAsDialog::confirmRequested, workflows,
                             &ProfileWorkflows::finishSaveAs);
            *made = dialog;
        }
        return *made;
    };
    const auto showProfiles = [sidebar] {
        sidebar->display();
    };
    // Brings the dialog in line with the dialog state. It opens only if it is not open yet, since
    // opening again would reset a name being typed, and closing never creates a dialog just to
    // close it.
    const auto showDialog = [&dialogs, made, saveAsDialog] {
        const bool open = dialogs.isOpen(Dialog::SaveAs);
        if (open && !saveAsDialog()->isOpen())
            saveAsDialog()->open();
        else if (!open && *made && (*made)->isOpen())
            (*made)->closeDialog();
    };
    QObject::connect(&list, &ProfileList::changed, sidebar, showProfiles);
    QObject::connect(&dialogs, &DialogState::dialogsChanged, workflows, showDialog);
    // The signals report only later changes, so the state at this moment is shown by hand.
    showProfiles();
    showDialog();
    return {sidebar, workflows, saveAsDialog};
}

} // namespace kc::ui
