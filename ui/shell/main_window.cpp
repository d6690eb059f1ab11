#include "ui/shell/main_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include "ui/accessible_interfaces.h"
#include "ui/device/device_bar.h"
#include "ui/device/mount_watcher.h"
#include "ui/fleet/fleet_panel.h"
#include "ui/focus_ring.h"
#include "ui/form/config_form.h"
#include "ui/form/field_frame.h"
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
    setWindowTitle(controller_->catalog().appTitle);
    // The program gives the application its icon before the window exists; a second one would only decode
    // its images again.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(applicationIcon());
    // The look follows the desktop's colour scheme. The form carries its own scoped part of it
    // (configFormStyleSheet); adding it here again would make every form widget resolve the same rules twice.
    look::follow(this, [this] { form_->setStyleSheet(configFormStyleSheet()); });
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
    topBar_ = new TopBar(controller_->catalog().brand);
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

    formScroll_ = new QScrollArea(screen);
    formScroll_->setObjectName(QStringLiteral("formScrollArea"));
    formScroll_->setWidgetResizable(true);
    formScroll_->setFrameShape(QFrame::NoFrame);
    formScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Not a stop of its own: Tab goes from control to control, and the area follows the focus.
    formScroll_->setFocusPolicy(Qt::NoFocus);
    // Built straight into the viewport: handing a finished form over to it would make every form widget
    // work out its style a second time.
    auto* formArea = new QWidget(formScroll_->viewport());
    formArea->setObjectName(QStringLiteral("formArea"));
    formArea->setAttribute(Qt::WA_StyledBackground);
    // Handed over while still empty: the scroll area sizes what it is given at once, and the form is sized
    // when the window is first laid out anyway.
    formScroll_->setWidget(formArea);
    auto* formLayout = new QVBoxLayout(formArea);
    formLayout->setContentsMargins(20, 16, 20, 28);
    form_ = new ConfigForm(controller_->module(), controller_->catalog(), formArea,
                           ConfigForm::Build::ScreenFirst);
    formLayout->addWidget(form_);
    formLayout->addStretch(1);
    columns->addWidget(formScroll_, 1);
    rows->addLayout(columns, 1);

    fleetPanel_ = new FleetPanel(screen);
    rows->addWidget(fleetPanel_);
    deviceBar_ = new DeviceBar(screen);
    rows->addWidget(deviceBar_);

    MainController& c = *controller_;
    profileUi_ =
        attachProfileUi(ProfileState{c.profileList(), c.edit(), c.dialogs()},
                        ProfileServices{bridge, dialogs, c.module(), c.catalog()}, sidebarSlot_, this);
    dialogHost_ = new DialogHost(c, this, deviceBar_->writeButton(), {fleetPanel_, deviceBar_});
    loggerUi_ = attachLoggerUi(c.loggers(), c.dialogs(), c.catalog(), this);
    new accessibility::FocusRing(this);
    installShortcuts();

    connect(form_, &ConfigForm::fieldChanged, &c.edit(), &EditSession::onFieldChange);
    connect(form_, &ConfigForm::typingInto, &c.edit(), &EditSession::beginTyping);
    connect(form_, &ConfigForm::typingFinished, &c.edit(), &EditSession::endTyping);
    connect(deviceBar_, &DeviceBar::writeRequested, &c, &MainController::write);
    connect(deviceBar_, &DeviceBar::revealRequested, &c.device(), &DeviceSession::reveal);
    connect(deviceBar_, &DeviceBar::ejectRequested, &c, &MainController::eject);
    connect(deviceBar_, &DeviceBar::showInfoRequested, &c.device(), &DeviceSession::openInfo);
    connect(deviceBar_, &DeviceBar::nameRequested, &c.loggers(), &LoggerController::openNameDialog);
    connect(topBar_->loggersButton(), &QPushButton::clicked, &c,
            [&c] { c.loggers().openLoggers(c.device().deviceState()); });
    connect(deviceBar_, &DeviceBar::compareRequested, &c,
            [&c] { c.loggers().compareWith(c.edit().model()); });
    connect(deviceBar_, &DeviceBar::loadFromLoggerRequested, profileUi_.workflows,
            &ProfileWorkflows::loadFromLogger);
    connect(&c.loggers(), &LoggerController::changed, this, &MainWindow::showDevice);
    connect(topBar_->howToApplyButton(), &QPushButton::clicked, &c.dialogs(),
            [&c] { c.dialogs().open(Dialog::HowToApply); });
    connect(topBar_->aboutButton(), &QPushButton::clicked, &c.dialogs(),
            [&c] { c.dialogs().open(Dialog::About); });
    connect(topBar_->fleetButton(), &QPushButton::clicked, &c, &MainController::openFleetDialog);
    connect(topBar_->journalButton(), &QPushButton::clicked, &c.journal(), &JournalController::open);
    connect(fleetPanel_, &FleetPanel::stopRequested, &c, &MainController::stopFleet);
    connect(fleetPanel_, &FleetPanel::closeRequested, &c, &MainController::closeFleetPanel);
    // After the controller has locked the form or not.
    connect(&c.fleet(), &FleetController::changed, this, &MainWindow::showFleet);

    connect(&c.edit(), &EditSession::modelChanged, this, [this] {
        form_->display(controller_->edit().model(), controller_->edit().issues());
        revealChangedField();
    });
    connect(&c.edit(), &EditSession::canWriteChanged, this, &MainWindow::showDevice);
    connect(&c.edit(), &EditSession::unsavedChanged, this, &MainWindow::showUnsavedMark);
    connect(&c.edit(), &EditSession::historyChanged, this, &MainWindow::showHistory);
    connect(topBar_->undoButton(), &QPushButton::clicked, &c.edit(), &EditSession::undo);
    connect(topBar_->redoButton(), &QPushButton::clicked, &c.edit(), &EditSession::redo);
    // After the sidebar has shown a new list.
    connect(&c.profileList(), &ProfileList::changed, this, &MainWindow::showUnsavedMark);
    connect(&c.device(), &DeviceSession::changed, this, &MainWindow::showDevice);
    connect(&c.dialogs(), &DialogState::dialogsChanged, dialogHost_, &DialogHost::showDialogs);
    connect(&c.dialogs(), &DialogState::noticeChanged, dialogHost_, &DialogHost::showNotice);

    form_->display(c.edit().model(), c.edit().issues());
    // After the sidebar's buttons have their texts: the shortcut hints quote them.
    showTexts();
    showUnsavedMark();
    showHistory();
    showFleet();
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
            if (FieldFrame* frame = form_->frame(key))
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
    } else if (!form_->isComplete()) {
        form_->buildNextField();
        form_->display(controller_->edit().model(), controller_->edit().issues());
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
        FieldFrame* frame = form_->frame(key);
        if (!frame)
            continue;
        add(accessibility::tabStopsIn(frame->control()));
        add(accessibility::tabStopsIn(frame->helpButton()));
    }
    add(accessibility::tabStopsIn(fleetPanel_));
    add(accessibility::tabStopsIn(deviceBar_));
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

void MainWindow::revealChangedField() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !form_->isAncestorOf(focus))
        return;
    for (kc::model::ConfigKey key : kc::model::kAllConfigKeys) {
        FieldFrame* frame = form_->frame(key);
        if (!frame || !frame->isAncestorOf(focus))
            continue;
        // Once the frame has its new height: the whole frame with its messages, and at least the control.
        QMetaObject::invokeMethod(
            this,
            [this, frame = QPointer<FieldFrame>(frame), focus = QPointer<QWidget>(focus)] {
                QWidget* content = formScroll_->widget();
                if (!frame || !content)
                    return;
                content->layout()->activate();
                const int needed = content->minimumSizeHint().height();
                if (content->height() < needed)
                    content->resize(content->width(), needed);
                formScroll_->ensureWidgetVisible(frame, 0, 0);
                if (focus)
                    formScroll_->ensureWidgetVisible(focus, 0, 0);
            },
            Qt::QueuedConnection);
        return;
    }
}

void MainWindow::showTexts() {
    const TextCatalog& catalog = controller_->catalog();
    topBar_->setTexts(catalog);
    for (const auto& [key, button] : shortcutButtons_)
        button->setToolTip(catalog.shortcutHint.arg(withoutEllipsis(button->text()),
                                                    shortcutFor(key).toString(QKeySequence::NativeText)));
    topBar_->undoButton()->setToolTip(catalog.shortcutHint.arg(
        catalog.undo, shortcutFor(QKeySequence::Undo).toString(QKeySequence::NativeText)));
    topBar_->redoButton()->setToolTip(catalog.shortcutHint.arg(
        catalog.redo, shortcutFor(QKeySequence::Redo).toString(QKeySequence::NativeText)));
    showUnsavedMark();
    showDevice();
    showFleet();
}

void MainWindow::showDevice() {
    const MainController& c = *controller_;
    const DeviceSession& device = c.device();
    deviceBar_->display(DeviceBarView{device.status(), device.deviceState(), device.isWriting(),
                                      c.edit().canWrite(), device.isEjecting(), device.isSafeToUnplug(),
                                      c.editingBlocked(), c.loggers().name(), c.loggers().canName(),
                                      c.whyNot(DriveAction::Write), c.whyNot(DriveAction::Eject)},
                        c.catalog());
    dialogHost_->showDevice();
    // The success dialog's shadow is made while the write runs (once "Writing…" is on the screen), so that
    // the answer opens the dialog at once; the start need not make it.
    if (device.isWriting() && !shadowPrepared_) {
        shadowPrepared_ = true;
        QTimer::singleShot(0, dialogHost_, &DialogHost::prepareSuccessDialog);
    }
    QPushButton* fleet = topBar_->fleetButton();
    const Unavailable armWhy = c.whyNot(DriveAction::Arm);
    fleet->setEnabled(armWhy == Unavailable::None);
    const QString fleetWhy = unavailableText(DriveAction::Arm, armWhy, c.catalog());
    fleet->setToolTip(fleetWhy);
    fleet->setAccessibleDescription(fleetWhy);
}

void MainWindow::showUnsavedMark() {
    const TextCatalog& catalog = controller_->catalog();
    const bool unsaved = controller_->edit().hasUnsavedChanges();
    profileUi_.sidebar->setUnsavedMark(unsaved, catalog.unsavedMark);
    // The profile the form holds, with "•" while its edits are unsaved, then the product.
    if (const std::optional<ProfileSummary> selected = controller_->profileList().selected())
        setWindowTitle((unsaved ? catalog.windowTitleUnsaved : catalog.windowTitle)
                           .arg(QString::fromStdString(selected->displayName), catalog.appTitle));
    else
        setWindowTitle(catalog.appTitle);
    showProfileReasons();
}

void MainWindow::showProfileReasons() {
    // A disabled Save or Delete says why, to the pointer and to the screen reader; Save's hint otherwise.
    const TextCatalog& catalog = controller_->catalog();
    const std::optional<ProfileSummary> selected = controller_->profileList().selected();
    const bool builtIn = selected && selected->builtIn;
    QPushButton* save = profileUi_.sidebar->saveButton();
    const QString saveWhy = builtIn ? catalog.saveBuiltInReason : QString();
    save->setAccessibleDescription(saveWhy);
    if (builtIn)
        save->setToolTip(saveWhy);
    else
        save->setToolTip(
            catalog.shortcutHint.arg(withoutEllipsis(save->text()),
                                     shortcutFor(QKeySequence::Save).toString(QKeySequence::NativeText)));
    QPushButton* remove = profileUi_.sidebar->deleteButton();
    const QString deleteWhy = builtIn ? catalog.deleteBuiltInReason : QString();
    remove->setToolTip(deleteWhy);
    remove->setAccessibleDescription(deleteWhy);
}

void MainWindow::showFleet() {
    const MainController& c = *controller_;
    fleetPanel_->display(c.fleet(), c.catalog());
    // The settings and the profiles stay as they were armed until the run is over.
    const bool blocked = c.editingBlocked();
    form_->setEnabled(!blocked);
    sidebarSlot_->setEnabled(!blocked);
    const QString why = blocked ? c.catalog().fleetFormBlocked : QString();
    formScroll_->setToolTip(why);
    sidebarSlot_->setToolTip(why);
    showDevice();
    // Arming disables what the user was on; the run's own Stop is where to go on from.
    QWidget* focus = QApplication::focusWidget();
    if (blocked && !focusOnArmedRun_ && (!focus || isAncestorOf(focus)) &&
        !fleetPanel_->isAncestorOf(focus)) {
        QPushButton* stop = fleetPanel_->stopButton();
        if (stop->isVisibleTo(this) && stop->isEnabled())
            stop->setFocus(Qt::OtherFocusReason);
    }
    focusOnArmedRun_ = blocked;
}

} // namespace kc::ui
