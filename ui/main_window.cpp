#include "ui/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include "ui/accessibility.h"
#include "ui/application_icon.h"
#include "ui/device/device_bar.h"
#include "ui/device/info_dialogs.h"
#include "ui/device/mount_watcher.h"
#include "ui/error_notice.h"
#include "ui/fleet/fleet_dialog.h"
#include "ui/fleet/fleet_panel.h"
#include "ui/fleet/journal_dialog.h"
#include "ui/form/config_form.h"
#include "ui/form/field_frame.h"
#include "ui/logo_widget.h"
#include "ui/look.h"
#include "ui/main_controller.h"
#include "ui/overlay_dialog.h"
#include "ui/profiles/profile_sidebar.h"
#include "ui/profiles/profile_workflows.h"

namespace kc::ui {

namespace {
constexpr int kSidebarWidth = 240;
constexpr int kLogoHeight = 28;
// Before the window is shown its frame is unknown; a title bar this high is kept room for.
constexpr QMargins kFrameEstimate{0, 32, 0, 0};
// Once shown, the window is checked against the screen again after the window manager has framed it.
constexpr int kFrameCheckMs = 300;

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

QString withoutEllipsis(QString text) {
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}
} // namespace

QRect initialWindowGeometry(const QRect& available, const QMargins& frame) {
    const QRect space = available.marginsRemoved(frame);
    const QSize size = MainWindow::kInitialSize.boundedTo(space.size()).expandedTo(QSize(1, 1));
    QRect rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
    // Centred on the whole area where it fits; otherwise pushed in until frame and title bar are on it.
    rect.moveLeft(qBound(space.left(), rect.left(), qMax(space.left(), space.right() + 1 - size.width())));
    rect.moveTop(qBound(space.top(), rect.top(), qMax(space.top(), space.bottom() + 1 - size.height())));
    return rect;
}

QSize minimumWindowSize(const QRect& available, const QMargins& frame) {
    return MainWindow::kMinimumSize.boundedTo(available.marginsRemoved(frame).size()).expandedTo(QSize(1, 1));
}

MainWindow::MainWindow(BridgeClient& bridge, NativeDialogs& dialogs, QWidget* parent)
    : QWidget(parent), bridge_(bridge), dialogs_(dialogs),
      controller_(new MainController(bridge, dialogs, this)) {
    setObjectName(QStringLiteral("main")); // the one window's label
    installNoticeAccessibility();
    accessibility::install();
    setWindowTitle(controller_->catalog().appTitle);
    // The program gives the application its icon before the window exists; a second one would only decode
    // its images again.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(applicationIcon());
    // The application font, not only the window's: a widget created under a parent that already carries
    // the style sheet starts from the application font and never inherits the window's.
    QApplication::setFont(look::interfaceFont());
    setFont(look::interfaceFont());
    // Likewise the text colour: text without a colour of its own is drawn in the window's text colour,
    // not Qt's black. Disabled text keeps Qt's own greyed colour.
    QPalette palette = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, QColor(QLatin1String(look::kText)));
    QApplication::setPalette(palette);
    setPalette(palette);
    // The form carries its own scoped part of the look (configFormStyleSheet); adding it here again would
    // make every form widget resolve the same rules twice.
    setStyleSheet(look::styleSheet());
    setMinimumSize(kMinimumSize);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new QWidget(this);
    screen_ = screen;
    screen->setObjectName(QStringLiteral("mainScreen"));
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setMinimumHeight(kMinimumSize.height());
    outer->addWidget(screen);

    auto* rows = new QVBoxLayout(screen);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    topBar_ = buildTopBar();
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

    const ProfileUi profileUi = attachProfileUi(*controller_, bridge, dialogs, sidebarSlot_, this);
    sidebar_ = profileUi.sidebar;
    saveAsDialog_ = profileUi.saveAsDialog;
    new accessibility::FocusRing(this);
    installShortcuts();

    connect(form_, &ConfigForm::fieldChanged, controller_, &MainController::onFieldChange);
    connect(deviceBar_, &DeviceBar::writeRequested, controller_, &MainController::write);
    connect(deviceBar_, &DeviceBar::revealRequested, controller_, &MainController::reveal);
    connect(deviceBar_, &DeviceBar::ejectRequested, controller_, &MainController::eject);
    connect(deviceBar_, &DeviceBar::showInfoRequested, controller_, &MainController::openInfo);
    connect(howToApplyButton_, &QPushButton::clicked, controller_, &MainController::openHowToApply);
    connect(fleetButton_, &QPushButton::clicked, controller_, &MainController::openFleetDialog);
    connect(journalButton_, &QPushButton::clicked, controller_, &MainController::openJournal);
    connect(fleetPanel_, &FleetPanel::stopRequested, controller_, &MainController::stopFleet);
    connect(fleetPanel_, &FleetPanel::closeRequested, controller_, &MainController::closeFleetPanel);
    connect(controller_, &MainController::fleetChanged, this, &MainWindow::showFleet);

    connect(controller_, &MainController::modelChanged, this, [this] {
        form_->display(controller_->model(), controller_->issues());
        revealChangedField();
    });
    // After the sidebar has shown a new list (profilesChanged comes first).
    connect(controller_, &MainController::stateChanged, this, &MainWindow::showUnsavedMark);
    connect(controller_, &MainController::catalogChanged, this, &MainWindow::showCatalog);
    connect(controller_, &MainController::deviceChanged, this, &MainWindow::showDevice);
    connect(controller_, &MainController::dialogsChanged, this, &MainWindow::showDialogs);
    connect(controller_, &MainController::noticeChanged, this, &MainWindow::showNotice);

    form_->display(controller_->model(), controller_->issues());
    showCatalog();
    showDialogs();
    showNotice();
    showUnsavedMark();
    showFleet();
}

void MainWindow::watchMounts(std::unique_ptr<MountWatcher> watcher) {
    mountWatcher_ = std::move(watcher);
    if (mountWatcher_)
        controller_->watchMounts(*mountWatcher_);
}

MainWindow::~MainWindow() {
    // The controller goes first, so that nothing it does on its way out reaches half-destroyed widgets.
    controller_->stop();
    delete controller_;
    controller_ = nullptr;
}

QWidget* MainWindow::buildTopBar() {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto* brand = new QHBoxLayout;
    brand->setSpacing(10);
    brand->addWidget(new LogoWidget(controller_->catalog().brand, kLogoHeight, bar), 0, Qt::AlignVCenter);
    title_ = new QLabel(bar);
    title_->setObjectName(QStringLiteral("appTitleLabel"));
    QFont titleFont = look::interfaceFont();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.02 * 15);
    title_->setFont(titleFont);
    brand->addWidget(title_, 0, Qt::AlignVCenter);
    row->addLayout(brand);
    row->addStretch(1);
    journalButton_ = new QPushButton(bar);
    journalButton_->setObjectName(QStringLiteral("journalButton"));
    look::setButtonStyle(journalButton_, "secondary");
    row->addWidget(journalButton_, 0, Qt::AlignVCenter);
    fleetButton_ = new QPushButton(bar);
    fleetButton_->setObjectName(QStringLiteral("fleetButton"));
    look::setButtonStyle(fleetButton_, "secondary");
    row->addWidget(fleetButton_, 0, Qt::AlignVCenter);
    howToApplyButton_ = new QPushButton(bar);
    howToApplyButton_->setObjectName(QStringLiteral("howToApplyButton"));
    look::setButtonStyle(howToApplyButton_, "secondary");
    row->addWidget(howToApplyButton_, 0, Qt::AlignVCenter);
    return bar;
}

void MainWindow::placeOnScreen(QScreen* screen) {
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        placeInArea(screen->availableGeometry());
    else
        resize(kInitialSize);
}

void MainWindow::placeInArea(const QRect& available) {
    const bool framed = isVisible() && frameGeometry() != geometry();
    const QMargins frame = framed ? QMargins(geometry().left() - frameGeometry().left(),
                                             geometry().top() - frameGeometry().top(),
                                             frameGeometry().right() - geometry().right(),
                                             frameGeometry().bottom() - geometry().bottom())
                                  : kFrameEstimate;
    const QSize minimum = minimumWindowSize(available, frame);
    setMinimumSize(minimum);
    // The screen's content keeps the window's minimum, no more: on a small screen the two columns
    // scroll and the bars stay whole.
    screen_->setMinimumHeight(minimum.height());
    setGeometry(initialWindowGeometry(available, frame));
    placedIn_ = available;
}

void MainWindow::fitFrameOnScreen() {
    if (placedIn_.isNull() || !isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    if (!placedIn_.contains(frameGeometry()))
        placeInArea(placedIn_);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && !placedIn_.isNull())
        QTimer::singleShot(kFrameCheckMs, this, &MainWindow::fitFrameOnScreen);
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
    // frame: the worker's first commands, the hidden parts, then the rest of the form a field at a time
    // (showing a widget asks the display server where the pointer is, and right after the first frame the
    // server may still be busy drawing it).
    if (!controllerStarted_) {
        controller_->start();
        controllerStarted_ = true;
    } else if (!constructionFinished_) {
        finishConstruction();
    } else if (!form_->isComplete()) {
        form_->buildNextField();
        form_->display(controller_->model(), controller_->issues());
        // Laid out now rather than at the event loop's next turn: the new fields have their places at once,
        // for the focus that moves into them and for what scrolls to them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    } else {
        startupDone_ = true;
        return;
    }
    QTimer::singleShot(0, this, &MainWindow::finishStartup);
}

void MainWindow::finishConstruction() {
    if (constructionFinished_)
        return;
    constructionFinished_ = true;
    // The first of the dialogs, so that those made after it (the notice above all) stay in front of it.
    saveAsDialog_();
    success_ = new WriteSuccessDialog(this);
    howToApply_ = new HowToApplyDialog(this);
    info_ = new InfoTextDialog(this);
    fleetDialog_ = new FleetDialog(this);
    journal_ = new JournalDialog(this);
    notice_ = new ErrorNotice(this);
    connect(fleetDialog_, &FleetDialog::cancelRequested, controller_, &MainController::closeFleetDialog);
    connect(fleetDialog_, &FleetDialog::startRequested, controller_, &MainController::armFleet);
    connect(journal_, &JournalDialog::closeRequested, controller_, &MainController::closeJournal);
    connect(success_, &WriteSuccessDialog::closeRequested, controller_, &MainController::closeSuccessDialog);
    connect(success_, &WriteSuccessDialog::ejectRequested, controller_,
            &MainController::ejectFromSuccessDialog);
    connect(info_, &InfoTextDialog::closeRequested, controller_, &MainController::closeInfo);
    connect(howToApply_, &HowToApplyDialog::closeRequested, controller_, &MainController::closeHowToApply);
    connect(notice_, &ErrorNotice::closeRequested, controller_, &MainController::clearNotice);
    const TextCatalog& catalog = controller_->catalog();
    success_->setTexts(catalog);
    howToApply_->setTexts(catalog);
    info_->setTexts(catalog);
    fleetDialog_->setTexts(catalog);
    journal_->setTexts(catalog);
    success_->setEjectEnabled(controller_->canEject());
    // Styled now, so that opening one later costs no more than laying it out and showing it.
    for (QWidget* dialog : {static_cast<QWidget*>(success_), static_cast<QWidget*>(howToApply_)}) {
        dialog->ensurePolished();
        for (QWidget* child : dialog->findChildren<QWidget*>())
            child->ensurePolished();
    }
    showDialogs();
    showNotice();
}

ErrorNotice* MainWindow::notice() {
    finishConstruction();
    return notice_;
}

WriteSuccessDialog* MainWindow::successDialog() {
    finishConstruction();
    return success_;
}

HowToApplyDialog* MainWindow::howToApplyDialog() {
    finishConstruction();
    return howToApply_;
}

InfoTextDialog* MainWindow::infoDialog() {
    finishConstruction();
    return info_;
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
    add(accessibility::tabStopsIn(notice_));
    return order;
}

bool MainWindow::focusNextPrevChild(bool next) {
    return accessibility::moveFocusAlong(keyboardOrder(), next) || QWidget::focusNextPrevChild(next);
}

void MainWindow::installShortcuts() {
    const std::pair<QKeySequence::StandardKey, QPushButton*> actions[] = {
        {QKeySequence::Save, sidebar_->saveButton()},
        {QKeySequence::SaveAs, sidebar_->saveAsButton()},
        {QKeySequence::Open, sidebar_->loadButton()},
    };
    for (const auto& [key, button] : actions) {
        auto* shortcut = new QShortcut(shortcutFor(key), this);
        shortcut->setObjectName(button->objectName() + QStringLiteral("Shortcut"));
        connect(shortcut, &QShortcut::activated, button, [this, button = button] {
            // Nothing behind an open in-window dialog can be used, shortcuts included.
            if (!openOverlay(this) && button->isEnabled())
                button->click();
        });
    }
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

FleetDialog* MainWindow::fleetDialog() {
    finishConstruction();
    return fleetDialog_;
}

JournalDialog* MainWindow::journalDialog() {
    finishConstruction();
    return journal_;
}

void MainWindow::showCatalog() {
    const TextCatalog& catalog = controller_->catalog();
    title_->setText(catalog.appTitle);
    howToApplyButton_->setText(catalog.howToApply);
    const std::pair<QKeySequence::StandardKey, QPushButton*> actions[] = {
        {QKeySequence::Save, sidebar_->saveButton()},
        {QKeySequence::SaveAs, sidebar_->saveAsButton()},
        {QKeySequence::Open, sidebar_->loadButton()},
    };
    for (const auto& [key, button] : actions)
        button->setToolTip(catalog.shortcutHint.arg(withoutEllipsis(button->text()),
                                                    shortcutFor(key).toString(QKeySequence::NativeText)));
    journalButton_->setText(catalog.journal);
    fleetButton_->setText(catalog.fleetButton);
    if (success_) {
        success_->setTexts(catalog);
        howToApply_->setTexts(catalog);
        info_->setTexts(catalog);
        fleetDialog_->setTexts(catalog);
        journal_->setTexts(catalog);
    }
    showDevice();
    showNotice();
    showFleet();
}

void MainWindow::showDevice() {
    const MainController& c = *controller_;
    deviceBar_->display(DeviceBarView{c.deviceStatus(), c.deviceState(), c.isWriting(), c.canWrite(),
                                      c.isEjecting(), c.isSafeToUnplug(), c.editingBlocked()},
                        c.catalog());
    if (success_)
        success_->setEjectEnabled(c.canEject());
    // The success dialog's shadow is made while the write runs (once "Writing…" is on the screen), so that
    // the answer opens the dialog at once; the start need not make it.
    if (c.isWriting() && !shadowPrepared_) {
        shadowPrepared_ = true;
        QTimer::singleShot(0, this, [this] {
            finishConstruction();
            success_->prepareShadow();
        });
    }
    fleetButton_->setEnabled(c.canWrite() && !c.editingBlocked() && !c.isWriting() && !c.isEjecting());
    // A disabled Write says why, to the pointer and to the screen reader.
    if (auto* write = deviceBar_->findChild<QPushButton*>(QStringLiteral("writeButton"))) {
        QString why;
        if (!write->isEnabled() && !controller_->isWriting()) {
            if (c.deviceStatus().ambiguous)
                why = c.catalog().multipleDrives;
            else if (!c.deviceStatus().present)
                why = c.catalog().notFound;
            else if (!controller_->canWrite())
                why = c.catalog().validationFailed;
        }
        write->setToolTip(why);
        write->setAccessibleDescription(why);
    }
}

void MainWindow::showUnsavedMark() {
    sidebar_->setUnsavedMark(controller_->hasUnsavedChanges(), controller_->catalog().unsavedMark);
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
}

void MainWindow::showDialogs() {
    if (!success_) {
        if (!controller_->successDialogOpen() && !controller_->howToApplyOpen() &&
            !controller_->infoDialogOpen() && !controller_->fleetDialogOpen() &&
            !controller_->journalDialogOpen())
            return;
        finishConstruction();
    }
    const auto follow = [](OverlayDialog* dialog, bool open) {
        if (open && !dialog->isOpen())
            dialog->openDialog();
        else if (!open && dialog->isOpen())
            dialog->closeDialog();
    };
    const bool successWasOpen = success_->isOpen();
    follow(success_, controller_->successDialogOpen());
    // The write button lost the focus while it was disabled for writing; after the success dialog the
    // keyboard user goes on from it.
    auto* write = deviceBar_->findChild<QPushButton*>(QStringLiteral("writeButton"));
    if (successWasOpen && !success_->isOpen() && write && write->isEnabled() && write->isVisible())
        write->setFocus(Qt::OtherFocusReason);
    follow(howToApply_, controller_->howToApplyOpen());
    const auto& state = controller_->deviceState();
    if (state && state->infoText)
        info_->setText(*state->infoText);
    follow(info_, controller_->infoDialogOpen());
    // Each opening of the fleet dialog starts again from its initial count.
    if (controller_->fleetDialogOpen() && !fleetDialog_->isOpen())
        fleetDialog_->open();
    else if (!controller_->fleetDialogOpen() && fleetDialog_->isOpen())
        fleetDialog_->closeDialog();
    journal_->setPage(controller_->journalPage());
    follow(journal_, controller_->journalDialogOpen());
}

void MainWindow::showNotice() {
    if (!notice_) {
        if (!controller_->notice())
            return;
        finishConstruction();
    }
    notice_->display(controller_->notice(), controller_->catalog().close);
}

} // namespace kc::ui
