#include "ui/shell/main_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include "ui/accessible_interfaces.h"
#include "ui/device/device_bar.h"
#include "ui/device/device_ui.h"
#include "ui/device/mount_watcher.h"
#include "ui/fleet/fleet_panel.h"
#include "ui/fleet/fleet_ui.h"
#include "ui/focus_ring.h"
#include "ui/form/config_form.h"
#include "ui/form/field_frame.h"
#include "ui/form/form_ui.h"
#include "ui/journal/journal_ui.h"
#include "ui/look.h"
#include "ui/overlay_dialog.h"
#include "ui/profiles/profile_sidebar.h"
#include "ui/shell/application_icon.h"
#include "ui/shell/dialog_host.h"
#include "ui/shell/error_notice.h"
#include "ui/shell/main_controller.h"
#include "ui/shell/top_bar.h"
#include "ui/tab_order.h"

namespace kc::ui {

namespace {
constexpr int kSidebarWidth = 240;

OverlayDialog* openOverlay(const QWidget* window) {
    for (OverlayDialog* dialog : window->findChildren<OverlayDialog*>(Qt::FindDirectChildrenOnly))
        if (dialog->isOpen())
            return dialog;
    return nullptr;
}

// The platform's key combination for an action; Save As has none on some platforms, and takes the one
// most programs use there.
QKeySequence shortcutFor(QKeySequence::StandardKey key) {
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    if (!bindings.isEmpty())
        return bindings.first();
    return key == QKeySequence::SaveAs ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) : QKeySequence();
}

// Every binding the platform has for `key`, then the `extra` ones that programs on other platforms use,
// each once: one key bound twice in a window would fire neither.
QList<QKeySequence> keysFor(QKeySequence::StandardKey key, const QList<QKeySequence>& extra) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const QKeySequence& k : extra)
        if (!keys.contains(k))
            keys << k;
    return keys;
}

QString withoutEllipsis(QString text) {
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}
} // namespace

MainWindow::MainWindow(BridgeClient& bridge, NativeDialogs& dialogs, QWidget* parent)
    : QWidget(parent), controller_(new MainController(bridge, dialogs, this)) {
    setObjectName(QStringLiteral("main")); // the one window's label
    installNoticeAccessibility();
    accessibility::install();
    setWindowTitle(tr("Kalvorne Q-4800 Config Toolkit"));
    // The program gives the application its icon before the window exists; a second one would only decode
    // its images again.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(applicationIcon());
    // The look follows the desktop's colour scheme. The form carries its own scoped part of it
    // (configFormStyleSheet); adding it here again would make every form widget resolve the same rules twice.
    look::follow(this, [this] { form_.form->setStyleSheet(configFormStyleSheet()); });
    setMinimumSize(kMinimumSize);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new QWidget(this);
    screen_ = screen;
    screen->setObjectName(QStringLiteral("mainScreen"));
    look::markStyled(screen);
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setMinimumHeight(kMinimumSize.height());
    outer->addWidget(screen);
    placement_ = new WindowPlacement(this, screen);

    auto* rows = new QVBoxLayout(screen);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    topBar_ = new TopBar(QStringLiteral("Kalvorne"));
    rows->addWidget(topBar_);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    sidebarSlot_ = new QWidget(screen);
    sidebarSlot_->setObjectName(QStringLiteral("profileSidebarSlot"));
    sidebarSlot_->setAttribute(Qt::WA_StyledBackground);
    sidebarSlot_->setFixedWidth(kSidebarWidth);
    auto* sidebarLayout = new QVBoxLayout(sidebarSlot_);
    sidebarLayout->setContentsMargins(0, 0, 0, 0);
    sidebarLayout->setSpacing(0);
    columns->addWidget(sidebarSlot_);

    MainController& c = *controller_;
    form_ = attachFormUi(c.edit(), c.module(), screen);
    columns->addWidget(form_.scroll, 1);
    rows->addLayout(columns, 1);

    profileUi_ = attachProfileUi(ProfileState{c.profileList(), c.edit(), c.dialogs()},
                                 ProfileServices{bridge, dialogs, c.module()}, sidebarSlot_, this);
    // The features' dialogs follow the dialog state in the order attached: the journal's before About's,
    // so that About, closing as the journal opens, leaves the focus to it.
    fleetUi_ = attachFleetUi(c.fleet(), c.dialogs(), c.fleetActions(), this);
    DeviceActions deviceActions = c.deviceActions();
    deviceActions.loadFromLogger = [workflows = profileUi_.workflows] {
        workflows->loadFromLogger();
    };
    deviceUi_ = attachDeviceUi(c.device(), c.loggers(), c.dialogs(), deviceActions, this);
    journalUi_ = attachJournalUi(c.journal(), c.dialogs(), this);
    rows->addWidget(fleetUi_.panel);
    rows->addWidget(deviceUi_.bar);
    dialogHost_ = new DialogHost(c, this, {fleetUi_.panel, deviceUi_.bar});
    loggerUi_ = attachLoggerUi(c.loggers(), c.dialogs(), this);
    new accessibility::FocusRing(this);
    installShortcuts();

    connectShell();

    // After the sidebar's buttons have their texts: the shortcut hints quote them.
    showTexts();
    showUnsavedMark();
    showHistory();
    showFleet();
}

// What spans the features: the top bar's buttons, and what the device bar, the window's title and the
// blocked form show.
void MainWindow::connectShell() {
    MainController& c = *controller_;
    connect(topBar_->loggersButton(), &QPushButton::clicked, &c,
            [&c] { c.loggers().openLoggers(c.device().deviceState()); });
    connect(topBar_->howToApplyButton(), &QPushButton::clicked, &c.dialogs(),
            [&c] { c.dialogs().open(Dialog::HowToApply); });
    connect(topBar_->aboutButton(), &QPushButton::clicked, &c.dialogs(),
            [&c] { c.dialogs().open(Dialog::About); });
    connect(topBar_->fleetButton(), &QPushButton::clicked, &c, &MainController::openFleetDialog);
    connect(topBar_->journalButton(), &QPushButton::clicked, &c.journal(), &JournalController::open);
    connect(topBar_->undoButton(), &QPushButton::clicked, &c.edit(), &EditSession::undo);
    connect(topBar_->redoButton(), &QPushButton::clicked, &c.edit(), &EditSession::redo);
    connect(&c.loggers(), &LoggerController::changed, this, &MainWindow::showDevice);
    connect(&c.device(), &DeviceSession::changed, this, &MainWindow::showDevice);
    connect(&c.edit(), &EditSession::canWriteChanged, this, &MainWindow::showDevice);
    // After the controller has locked the form or not.
    connect(&c.fleet(), &FleetController::changed, this, &MainWindow::showFleet);
    connect(&c.edit(), &EditSession::unsavedChanged, this, &MainWindow::showUnsavedMark);
    connect(&c.edit(), &EditSession::historyChanged, this, &MainWindow::showHistory);
    // After the sidebar has shown a new list.
    connect(&c.profileList(), &ProfileList::changed, this, &MainWindow::showUnsavedMark);
    connect(&c.dialogs(), &DialogState::dialogsChanged, dialogHost_, &DialogHost::showDialogs);
    connect(&c.dialogs(), &DialogState::noticeChanged, dialogHost_, &DialogHost::showNotice);
}

void MainWindow::watchMounts(std::unique_ptr<MountWatcher> watcher) {
    mountWatcher_ = std::move(watcher);
    if (mountWatcher_)
        controller_->device().watchMounts(*mountWatcher_);
}

MainWindow::~MainWindow() {
    // The controller goes first, so that nothing it does on its way out reaches half-destroyed widgets.
    controller_->stop();
    delete controller_;
    controller_ = nullptr;
}

void MainWindow::placeOnScreen(QScreen* screen) {
    placement_->placeOnScreen(screen);
}

void MainWindow::placeInArea(const QRect& available) {
    placement_->placeInArea(available);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    placement_->windowShown();
    // The work is in the form: the keyboard starts at its first field, not on the top bar's buttons.
    if (!firstFocusGiven_) {
        firstFocusGiven_ = true;
        for (kc::model::ConfigKey key : kc::model::kAllConfigKeys)
            if (FieldFrame* frame = form_.form->frame(key))
                if (const QList<QWidget*> stops = accessibility::tabStopsIn(frame->control());
                    !stops.isEmpty()) {
                    stops.first()->setFocus(Qt::OtherFocusReason);
                    break;
                }
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The screen's work (the worker's first commands) and the hidden parts wait until the first frame
    // is on the screen: the window appears sooner, and the answers could not be shown any earlier.
    if (!startupScheduled_) {
        startupScheduled_ = true;
        QTimer::singleShot(0, this, &MainWindow::finishStartup);
    }
}

void MainWindow::finishStartup() {
    if (startupDone_)
        return;
    // One piece per turn of the event loop, so that none keeps the window from answering for longer than a
    // frame: the worker's first commands, the notice, then the rest of the form a field at a time
    // (showing a widget asks the display server where the pointer is, and right after the first frame the
    // server may still be busy drawing it).
    if (!controllerStarted_) {
        controller_->start();
        controllerStarted_ = true;
    } else if (!noticeBuilt_) {
        dialogHost_->buildNotice();
        noticeBuilt_ = true;
    } else if (!form_.form->isComplete()) {
        form_.form->buildNextField();
        form_.form->display(controller_->edit().model(), controller_->edit().issues());
        // Laid out now rather than at the event loop's next turn: the new fields have their places at once,
        // for the focus that moves into them and for what scrolls to them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    } else {
        startupDone_ = true;
        return;
    }
    QTimer::singleShot(0, this, &MainWindow::finishStartup);
}

QList<QWidget*> MainWindow::keyboardOrder() const {
    if (OverlayDialog* dialog = openOverlay(this))
        return dialog->focusChain();
    QList<QWidget*> order;
    const auto add = [&order](const QList<QWidget*>& stops) {
        for (QWidget* w : stops)
            if (!order.contains(w))
                order << w;
    };
    add(accessibility::tabStopsIn(topBar_));
    add(accessibility::tabStopsIn(sidebarSlot_));
    for (kc::model::ConfigKey key : kc::model::kAllConfigKeys) {
        FieldFrame* frame = form_.form->frame(key);
        if (!frame)
            continue;
        add(accessibility::tabStopsIn(frame->control()));
        add(accessibility::tabStopsIn(frame->helpButton()));
    }
    add(accessibility::tabStopsIn(fleetUi_.panel));
    add(accessibility::tabStopsIn(deviceUi_.bar));
    // Anything else on the screen that Tab can reach, in reading order, so that nothing is left out.
    add(accessibility::tabStopsIn(screen_));
    add(accessibility::tabStopsIn(dialogHost_->notice()));
    return order;
}

bool MainWindow::focusNextPrevChild(bool next) {
    return accessibility::moveFocusAlong(keyboardOrder(), next) || QWidget::focusNextPrevChild(next);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (!accessibility::clickFocusedButtonOnEnter(event))
        QWidget::keyPressEvent(event);
}

void MainWindow::installShortcuts() {
    ProfileSidebar* sidebar = profileUi_.sidebar;
    shortcutButtons_ = {
        {QKeySequence::Save, sidebar->saveButton()},
        {QKeySequence::SaveAs, sidebar->saveAsButton()},
        {QKeySequence::Open, sidebar->loadButton()},
    };
    for (const auto& [key, button] : shortcutButtons_) {
        auto* shortcut = new QShortcut(shortcutFor(key), this);
        shortcut->setObjectName(button->objectName() + QStringLiteral("Shortcut"));
        connect(shortcut, &QShortcut::activated, button, [this, button = button] {
            // Nothing behind an open in-window dialog can be used, shortcuts included.
            if (!openOverlay(this) && button->isEnabled())
                button->click();
        });
    }
    const auto addHistoryKeys = [this](const char* name, const QList<QKeySequence>& keys,
                                       QPushButton* button) {
        auto* shortcut = new QShortcut(this);
        shortcut->setObjectName(QString::fromLatin1(name));
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, button, [this, button] {
            if (!openOverlay(this) && button->isEnabled())
                button->click();
        });
    };
    // Ctrl+Q closes the window as its close button does; F1 opens "How to apply" unless a dialog is open.
    auto* quit = new QShortcut(this);
    quit->setObjectName(QStringLiteral("quitShortcut"));
    quit->setKeys(keysFor(QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}));
    connect(quit, &QShortcut::activated, this, &QWidget::close);
    auto* help = new QShortcut(this);
    help->setObjectName(QStringLiteral("helpShortcut"));
    help->setKeys(keysFor(QKeySequence::HelpContents, {QKeySequence(Qt::Key_F1)}));
    connect(help, &QShortcut::activated, this, [this] {
        if (!openOverlay(this))
            controller_->dialogs().open(Dialog::HowToApply);
    });
    addHistoryKeys("undoShortcut", keysFor(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}),
                   topBar_->undoButton());
    addHistoryKeys("redoShortcut",
                   keysFor(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                QKeySequence(Qt::CTRL | Qt::Key_Y)}),
                   topBar_->redoButton());
}

void MainWindow::showHistory() {
    const EditSession& edit = controller_->edit();
    topBar_->undoButton()->setEnabled(edit.canUndo());
    topBar_->redoButton()->setEnabled(edit.canRedo());
}

void MainWindow::showTexts() {
    topBar_->setTexts();
    for (const auto& [key, button] : shortcutButtons_)
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            withoutEllipsis(button->text()), shortcutFor(key).toString(QKeySequence::NativeText)));
    topBar_->undoButton()->setToolTip(QStringLiteral("%1 (%2)").arg(
        tr("Undo"), shortcutFor(QKeySequence::Undo).toString(QKeySequence::NativeText)));
    topBar_->redoButton()->setToolTip(QStringLiteral("%1 (%2)").arg(
        tr("Redo"), shortcutFor(QKeySequence::Redo).toString(QKeySequence::NativeText)));
    showUnsavedMark();
    showDevice();
    showFleet();
}

void MainWindow::showDevice() {
    const MainController& c = *controller_;
    const DeviceSession& device = c.device();
    deviceUi_.bar->display(DeviceBarView{device.status(), device.deviceState(), device.isWriting(),
                                         c.edit().canWrite(), device.isEjecting(), device.isSafeToUnplug(),
                                         c.editingBlocked(), c.loggers().name(), c.loggers().canName(),
                                         c.whyNot(DriveAction::Write), c.whyNot(DriveAction::Eject)});
    deviceUi_.showEjectable();
    // The success dialog's shadow is made while the write runs (once "Writing…" is on the screen), so that
    // the answer opens the dialog at once; the start need not make it.
    if (device.isWriting() && !shadowPrepared_) {
        shadowPrepared_ = true;
        QTimer::singleShot(0, this, deviceUi_.prepareSuccessDialog);
    }
    QPushButton* fleet = topBar_->fleetButton();
    const Unavailable armWhy = c.whyNot(DriveAction::Arm);
    fleet->setEnabled(armWhy == Unavailable::None);
    const QString fleetWhy = unavailableText(DriveAction::Arm, armWhy);
    fleet->setToolTip(fleetWhy);
    fleet->setAccessibleDescription(fleetWhy);
}

void MainWindow::showUnsavedMark() {
    const bool unsaved = controller_->edit().hasUnsavedChanges();
    profileUi_.sidebar->setUnsavedMark(unsaved, tr("unsaved changes"));
    // The profile the form holds, with "•" while its edits are unsaved, then the product.
    if (const std::optional<ProfileSummary> selected = controller_->profileList().selected())
        setWindowTitle(
            (unsaved ? QStringLiteral("%1 \u2022 \u2014 %2") : QStringLiteral("%1 \u2014 %2"))
                .arg(QString::fromStdString(selected->displayName), tr("Kalvorne Q-4800 Config Toolkit")));
    else
        setWindowTitle(tr("Kalvorne Q-4800 Config Toolkit"));
    showProfileReasons();
}

void MainWindow::showProfileReasons() {
    // A disabled Save or Delete says why, to the pointer and to the screen reader; Save's hint otherwise.
    const std::optional<ProfileSummary> selected = controller_->profileList().selected();
    const bool builtIn = selected && selected->builtIn;
    QPushButton* save = profileUi_.sidebar->saveButton();
    const QString saveWhy =
        builtIn ? tr("The built-in profile cannot be changed; use Save As\u2026 instead.") : QString();
    save->setAccessibleDescription(saveWhy);
    if (builtIn)
        save->setToolTip(saveWhy);
    else
        save->setToolTip(QStringLiteral("%1 (%2)").arg(
            withoutEllipsis(save->text()),
            shortcutFor(QKeySequence::Save).toString(QKeySequence::NativeText)));
    QPushButton* remove = profileUi_.sidebar->deleteButton();
    const QString deleteWhy = builtIn ? tr("The built-in profile cannot be deleted.") : QString();
    remove->setToolTip(deleteWhy);
    remove->setAccessibleDescription(deleteWhy);
}

void MainWindow::showFleet() {
    const MainController& c = *controller_;
    // The settings and the profiles stay as they were armed until the run is over.
    const bool blocked = c.editingBlocked();
    form_.form->setEnabled(!blocked);
    sidebarSlot_->setEnabled(!blocked);
    const QString why =
        blocked ? tr("The settings cannot be changed while writing to several devices.") : QString();
    form_.scroll->setToolTip(why);
    sidebarSlot_->setToolTip(why);
    showDevice();
    // Arming disables what the user was on; the run's own Stop is where to go on from.
    QWidget* focus = QApplication::focusWidget();
    if (blocked && !focusOnArmedRun_ && (!focus || isAncestorOf(focus)) &&
        !fleetUi_.panel->isAncestorOf(focus)) {
        QPushButton* stop = fleetUi_.panel->stopButton();
        if (stop->isVisibleTo(this) && stop->isEnabled())
            stop->setFocus(Qt::OtherFocusReason);
    }
    focusOnArmedRun_ = blocked;
}

} // namespace kc::ui
