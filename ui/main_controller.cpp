/*
 * Keeps the state behind the main screen (edited model, profiles, drive status, open dialogs,
 * notice) and turns user actions into bridge requests whose answers update it. Drive status comes
 * in by two routes, a timer and mount changes, which meet in applyPollAnswer; from there it
 * reaches the form and fleet mode. A single write, an eject and an armed fleet run keep out of
 * each other's way through state checked before an action begins. start() sets the first requests
 * and the timer going; once stop() has run, bridge answers that still arrive are dropped.
 */
#include "ui/main_controller.h"

#include "model/fleet_run.h"
#include "ui/text_catalog_common.h"

#include <utility>

namespace kc::ui {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// That order matters: validation reads model_, canWrite_ reads issues_, and builtInProfile() takes
// its name from catalog_. The catalog starts out as the one for HostOs::Other, until the bridge
// has named the host.
MainController::MainController(BridgeClient& bridge, NativeDialogs& dialogs, QObject* parent)
    : QObject(parent), bridge_(bridge), dialogs_(dialogs), module_(kc::model::getDeviceModule()),
      catalog_(buildCatalog(HostOs::Other)), model_(module_.getDefaultModel()),
      issues_(module_.validate(model_)),
      canWrite_(!kc::model::hasErrors(issues_)), profiles_{builtInProfile()},
      fleet_(bridge, fromUtf8(module_.id)) {
    connect(&fleet_, &FleetController::changed, this, [this] {
        // The single write, the eject and the form follow whether the window is armed.
        emit deviceChanged();
        // Sends the general stateChanged as well, so the deviceChanged before it is emitted bare
        // and listeners to the general signal are called once, not twice.
        changed(&MainController::fleetChanged);
    });
    connect(&fleet_, &FleetController::failure, this, &MainController::showNotice);
    connect(&fleet_, &FleetController::journalled, this, [this](const JournalEntry& entry) {
        // Entries that come while the journal is closed need no keeping, since openJournal reads
        // the page afresh.
        if (!journalOpen_)
            return;
        addJournalEntry(entry);
    });
    // A coarse timer may shift each tick by up to 5 %.
    pollTimer_.setTimerType(Qt::PreciseTimer);
    pollTimer_.setInterval(kPollIntervalMs);
    connect(&pollTimer_, &QTimer::timeout, this, &MainController::pollDevice);
}

MainController::~MainController() {
    stop();
}

// Emits the specific signal, then the general one. Directly connected slots run inside this call,
// so a caller must set the fields a signal announces before calling it.
void MainController::changed(void (MainController::*which)()) {
    emit(this->*which)();
    emit stateChanged();
}

// Takes effect once: a second call does nothing, and neither does a call after stop(), as stopped_
// is not cleared again. The first poll is made here because the timer's first tick comes only
// after a full interval.
void MainController::start() {
    if (started_ || stopped_)
        return;
    started_ = true;
    bridge_.getHostOs(this, [this](const Answer<QString>& answer) {
        if (stopped_)
            return;
        setHostOs(answer ? hostOsFromText(*answer) : HostOs::Other);
    });
    refreshProfiles();
    pollDevice();
    pollTimer_.start();
}

// May be called more than once; the destructor calls it again. Requests under way are not
// cancelled: their callbacks look at stopped_ first and return.
void MainController::stop() {
    stopped_ = true;
    pollTimer_.stop();
}

QString MainController::deviceId() const {
    return fromUtf8(module_.id);
}

void MainController::setHostOs(HostOs host) {
    if (host == host_)
        return;
    host_ = host;
    catalog_ = buildCatalog(host);
    changed(&MainController::catalogChanged);
}

// Model, issues and canWrite_ are replaced together so that they describe the same configuration.
// The unsaved mark is left alone: onFieldChange sets it itself.
void MainController::setEditedModel(kc::model::ConfigModel model) {
    // While armed, every device gets the configuration it was armed with: the form stays as it is.
    if (editingBlocked())
        return;
    model_ = std::move(model);
    issues_ = module_.validate(model_);
    // The device signal is sent only when validity flips, since write() depends on it. Going from
    // two errors to one leaves canWrite_ false and sends the model signal alone; fixing the last
    // error sends both.
    const bool couldWrite = canWrite_;
    canWrite_ = !kc::model::hasErrors(issues_);
    changed(&MainController::modelChanged);
    if (couldWrite != canWrite_)
        changed(&MainController::deviceChanged);
}

void MainController::onFieldChange(kc::model::ConfigKey key, const QString& value) {
    // setEditedModel has the same guard, but without this one a blocked edit could still show the
    // notice and mark the form as unsaved.
    if (editingBlocked())
        return;
    const kc::model::FieldChange change = module_.applyFieldChange(model_, key, toUtf8(value));
    setEditedModel(change.model);
    if (change.motionDetectionTurnedOff)
        showNotice(fromUtf8(kc::model::kSchedulePriorityWarning));
    setUnsavedChanges(true);
}

void MainController::setUnsavedChanges(bool unsaved) {
    if (unsaved == unsaved_)
        return;
    unsaved_ = unsaved;
    emit stateChanged();
}

ProfileSummary MainController::builtInProfile() const {
    return ProfileSummary{QStringLiteral("default"), catalog_.defaultProfile, QString(), true, std::nullopt};
}

// The built-in profile heads the list exactly once: stored entries flagged as built-in are
// dropped, so a stored list of built-in, A, B becomes built-in, A, B with the entry made here. The
// selected id is not touched and may no longer match an entry, in which case selectedProfile()
// returns nothing.
void MainController::setProfiles(const std::vector<ProfileSummary>& stored) {
    std::vector<ProfileSummary> list{builtInProfile()};
    for (const ProfileSummary& entry : stored)
        if (!entry.builtIn)
            list.push_back(entry);
    profiles_ = std::move(list);
    changed(&MainController::profilesChanged);
}

void MainController::setSelectedId(const QString& id) {
    if (id == selectedId_)
        return;
    selectedId_ = id;
    changed(&MainController::profilesChanged);
}

std::optional<ProfileSummary> MainController::selectedProfile() const {
    for (const ProfileSummary& entry : profiles_)
        if (entry.id == selectedId_)
            return entry;
    return std::nullopt;
}

// A failed request leaves the built-in profile as the only one. `onDone` runs after a failure too,
// but not once the controller has stopped.
void MainController::refreshProfiles(std::function<void()> onDone) {
    bridge_.listProfiles(
        deviceId(), this,
        [this, onDone = std::move(onDone)](const Answer<std::vector<ProfileSummary>>& answer) {
            if (stopped_)
                return;
            setProfiles(answer ? *answer : std::vector<ProfileSummary>{});
            if (onDone)
                onDone();
        });
}

void MainController::pollDevice() {
    if (stopped_)
        return;
    bridge_.findDeviceVolume(deviceId(), this,
                             [this](const Answer<DeviceVolumeStatus>& answer) { applyPollAnswer(answer); });
}

void MainController::watchMounts(MountWatcher& watcher) {
    connect(&watcher, &MountWatcher::mountsChanged, this, &MainController::pollForMountChange);
}

// Merges a burst of mount changes. The answer under way may have been taken before the latest
// change, so one more poll has to follow it, but one is enough: five changes during a single
// request lead to one further request, not five.
void MainController::pollForMountChange() {
    if (stopped_)
        return;
    if (mountPollUnderWay_) {
        mountPollAgain_ = true;
        return;
    }
    mountPollUnderWay_ = true;
    bridge_.findDeviceVolume(deviceId(), this, [this](const Answer<DeviceVolumeStatus>& answer) {
        mountPollUnderWay_ = false;
        applyPollAnswer(answer);
        // Reads and clears the mark in one step, before the next request starts, so that a change
        // during that request can set it anew.
        if (std::exchange(mountPollAgain_, false))
            pollForMountChange();
    });
}

void MainController::readDeviceState() {
    bridge_.readDeviceState(deviceId(), this, [this, path = device_.path](const Answer<DeviceState>& answer) {
        // An answer about a drive that has gone meanwhile, or another one, is stale.
        if (stopped_ || !device_.ready() || device_.path != path)
            return;
        // Stays empty when the request failed, no drive was present or the answer names another
        // path; an empty state then replaces whatever was held before.
        std::optional<DeviceState> state;
        if (answer && answer->present && answer->path == path)
            state = *answer;
        if (state == deviceState_)
            return;
        deviceState_ = std::move(state);
        changed(&MainController::deviceChanged);
    });
}

// Compares the new status with the stored one and signals only differences, so an unchanged drive
// costs no update at each tick. A failed poll counts as an empty status for the form, while fleet
// mode is not told of it.
void MainController::applyPollAnswer(const Answer<DeviceVolumeStatus>& answer) {
    if (stopped_)
        return;
    const DeviceVolumeStatus status = answer ? *answer : DeviceVolumeStatus{};
    // Must be worked out before device_ is overwritten. It is true for a drive that has just
    // become ready and for one ready at a different path, so a move from E: to F: reads the state
    // again, while later polls that still see F: do not.
    const bool appeared = status.ready() && (!device_.ready() || device_.path != status.path);
    bool deviceMoved = status != device_;
    device_ = status;
    if (!status.ready() && deviceState_) {
        deviceState_.reset();
        // openInfo requires a text from deviceState_, so the dialog closes along with the state.
        if (infoOpen_) {
            infoOpen_ = false;
            changed(&MainController::dialogsChanged);
        }
    }
    // A drive seen again ends the "safe to unplug" of the one ejected.
    if (status.matchCount > 0 && safeToUnplug_) {
        safeToUnplug_ = false;
        deviceMoved = true;
    }
    if (deviceMoved)
        changed(&MainController::deviceChanged);
    if (appeared)
        readDeviceState();
    // Once per ambiguity: only when the previous poll saw no ambiguity.
    if (status.ambiguous && !lastPollAmbiguous_)
        showNotice(catalog_.multipleDrives);
    // Remembered for the next poll: with ambiguous answers yes, yes, no, yes, the notice appears
    // at the first and the fourth.
    lastPollAmbiguous_ = status.ambiguous;
    // Only real answers count for fleet mode: a failed poll says nothing about whether a drive went.
    if (answer)
        fleet_.onDeviceStatus(status);
}

// Refusals come before the confirmation, so the user is asked only about a write that can begin.
// From then on writing_ holds off a second write and the arming of a fleet run until the answer is
// in.
void MainController::write() {
    // A second write while one is under way would race the first on the device; a write during an
    // eject would find the drive going; while armed, fleet mode writes.
    if (writing_ || ejecting_ || fleet_.armed())
        return;
    if (device_.ambiguous) {
        showNotice(catalog_.multipleDrives);
        return;
    }
    if (!device_.present) {
        showNotice(catalog_.notFound);
        return;
    }
    if (!canWrite_) {
        showNotice(catalog_.validationFailed);
        return;
    }
    if (!dialogs_.confirm(catalog_.confirmWriteTitle + QStringLiteral("\n\n") + catalog_.confirmWriteBody))
        return;
    writing_ = true;
    changed(&MainController::deviceChanged);
    // Serialised once: the device and the journal record get the same text, even if the form is
    // edited before the answer comes. The path is captured for the same reason, as a poll may
    // replace device_ meanwhile.
    const QString text = fromUtf8(module_.serialize(model_));
    bridge_.writeConfigToDevice(
        deviceId(), text, this, [this, text, path = device_.path](const Answer<Done>& answer) {
            if (stopped_)
                return;
            recordWrite(answer.has_value(), answer ? std::nullopt : std::optional(answer.error()), path,
                        text);
            if (answer) {
                successOpen_ = true;
                // The path has not changed, so the next poll would not count the drive as newly
                // appeared and would not read its state; it is asked for here.
                changed(&MainController::dialogsChanged);
                // CONFIG.TXT is waiting on the drive now.
                if (device_.ready())
                    readDeviceState();
            } else {
                showNotice(answer.error());
            }
            // Cleared last, so that slots run by the signals above still find the write under way.
            writing_ = false;
            changed(&MainController::deviceChanged);
        });
}

// With unsaved edits the form no longer matches the selected profile, so a journal record or fleet
// run must not carry that profile's name.
std::optional<ProfileSummary> MainController::unchangedProfile() const {
    if (unsaved_)
        return std::nullopt;
    return selectedProfile();
}

void MainController::recordWrite(bool written, const std::optional<QString>& failure, const QString& path,
                                 const QString& text) {
    const auto profile = unchangedProfile();
    // The backend reads CONFIG.TXT back before it answers: a write that succeeded was verified.
    const JournalRecord record{
        QString::fromLatin1(kWindowProgramName),
        path,
        profile ? std::optional(profile->id) : std::nullopt,
        profile ? std::optional(profile->displayName) : std::nullopt,
        text,
        fromUtf8(written ? kc::model::kWriteOk : kc::model::kWriteFailed),
        fromUtf8(written ? kc::model::kVerificationPassed : kc::model::kVerificationNotChecked),
        fromUtf8(kc::model::kEjectNotRequested),
        failure,
    };
    bridge_.appendJournalEntry(deviceId(), record, this, [this, written](const Answer<JournalEntry>& answer) {
        if (stopped_)
            return;
        if (!answer) {
            // A failed write's own message stays in the notice; the journal's would hide it.
            if (written)
                showNotice(fromUtf8(common_text::kJournalFailed) + answer.error());
            return;
        }
        if (journalOpen_)
            addJournalEntry(*answer);
    });
}

void MainController::openFleetDialog() {
    if (fleetDialogOpen_ || fleet_.armed() || writing_ || ejecting_)
        return;
    if (!canWrite_) {
        showNotice(catalog_.validationFailed);
        return;
    }
    fleetDialogOpen_ = true;
    changed(&MainController::dialogsChanged);
}

void MainController::closeFleetDialog() {
    if (!fleetDialogOpen_)
        return;
    fleetDialogOpen_ = false;
    changed(&MainController::dialogsChanged);
}

// The dialog closes first, so it goes away even when arming is refused. The checks of
// openFleetDialog are repeated because the state may have moved while the dialog was open.
void MainController::armFleet(int count) {
    closeFleetDialog();
    if (fleet_.armed() || writing_ || ejecting_)
        return;
    if (!canWrite_) {
        showNotice(catalog_.validationFailed);
        return;
    }
    const auto profile = unchangedProfile();
    fleet_.arm(fromUtf8(module_.serialize(model_)), count,
               profile ? std::optional(profile->id) : std::nullopt,
               profile ? std::optional(profile->displayName) : std::nullopt);
    // A drive plugged in already is the first one: look now rather than at the next tick.
    pollDevice();
}

void MainController::stopFleet() {
    fleet_.stop();
}

void MainController::closeFleetPanel() {
    fleet_.dismiss();
}

void MainController::openJournal() {
    if (journalOpen_)
        return;
    bridge_.readJournal(kJournalEntriesShown, this, [this](const Answer<JournalPage>& answer) {
        // Two calls before the first answer send two reads. The second answer is ignored, as it
        // would replace a page that may have gained entries since.
        if (stopped_ || journalOpen_)
            return;
        if (!answer) {
            showNotice(answer.error());
            return;
        }
        journalPage_ = *answer;
        journalOpen_ = true;
        changed(&MainController::dialogsChanged);
    });
}

// New entries go to the end and the oldest leaves from the front. Removing one is enough, as each
// call adds only one.
void MainController::addJournalEntry(const JournalEntry& entry) {
    journalPage_.entries.push_back(entry);
    if (journalPage_.entries.size() > static_cast<std::size_t>(kJournalEntriesShown))
        journalPage_.entries.erase(journalPage_.entries.begin());
    changed(&MainController::dialogsChanged);
}

void MainController::closeJournal() {
    if (!journalOpen_)
        return;
    journalOpen_ = false;
    changed(&MainController::dialogsChanged);
}

void MainController::reveal() {
    if (device_.path.isEmpty() || device_.ambiguous)
        return;
    bridge_.revealPath(device_.path, this, [this](const Answer<Done>& answer) {
        if (!stopped_ && !answer)
            showNotice(answer.error());
    });
}

// Nothing is cleared until the bridge has answered: after a failure the drive and its state stay
// as they were and only the notice tells of it.
void MainController::eject() {
    if (!canEject())
        return;
    ejecting_ = true;
    changed(&MainController::deviceChanged);
    bridge_.ejectDeviceVolume(deviceId(), this, [this](const Answer<Done>& answer) {
        if (stopped_)
            return;
        ejecting_ = false;
        if (answer) {
            // The drive has gone from the system's list; the next poll will say so too.
            safeToUnplug_ = true;
            device_ = DeviceVolumeStatus{};
            deviceState_.reset();
            if (infoOpen_) {
                infoOpen_ = false;
                changed(&MainController::dialogsChanged);
            }
        } else {
            showNotice(answer.error());
        }
        changed(&MainController::deviceChanged);
    });
}

void MainController::ejectFromSuccessDialog() {
    closeSuccessDialog();
    eject();
}

void MainController::openInfo() {
    if (infoOpen_ || !deviceState_ || !deviceState_->infoText)
        return;
    infoOpen_ = true;
    changed(&MainController::dialogsChanged);
}

void MainController::closeInfo() {
    if (!infoOpen_)
        return;
    infoOpen_ = false;
    changed(&MainController::dialogsChanged);
}

void MainController::closeSuccessDialog() {
    if (!successOpen_)
        return;
    successOpen_ = false;
    changed(&MainController::dialogsChanged);
}

void MainController::openHowToApply() {
    if (howToApplyOpen_)
        return;
    howToApplyOpen_ = true;
    changed(&MainController::dialogsChanged);
}

void MainController::closeHowToApply() {
    if (!howToApplyOpen_)
        return;
    howToApplyOpen_ = false;
    changed(&MainController::dialogsChanged);
}

void MainController::setSaveAsDialogOpen(bool open) {
    if (open == saveAsOpen_)
        return;
    saveAsOpen_ = open;
    changed(&MainController::dialogsChanged);
}

// There is one notice at a time: a new text replaces the last. The signal goes out even when the
// text is the same, so a repeated failure is announced again.
void MainController::showNotice(const QString& text) {
    notice_ = text;
    changed(&MainController::noticeChanged);
}

void MainController::clearNotice() {
    if (!notice_)
        return;
    notice_.reset();
    changed(&MainController::noticeChanged);
}

} // namespace kc::ui
