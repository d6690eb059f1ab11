#include "ui/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/device/device_bar.h"
#include "ui/device/info_dialogs.h"
#include "ui/device/mount_watcher.h"
#include "ui/error_notice.h"
#include "ui/form/config_form.h"
#include "ui/logo_widget.h"
#include "ui/look.h"
#include "ui/main_controller.h"
#include "ui/profiles/profile_workflows.h"

// Resources of a static library must be registered by name from the global namespace.
static void initUiResources() {
    Q_INIT_RESOURCE(ui_resources);
}

namespace kc::ui {

namespace {
constexpr int kSidebarWidth = 240;
constexpr int kLogoHeight = 28;
} // namespace

QIcon applicationIcon() {
    initUiResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/kalvorne/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

MainWindow::MainWindow(BridgeClient& bridge, NativeDialogs& dialogs, QWidget* parent)
    : QWidget(parent), bridge_(bridge), dialogs_(dialogs),
      controller_(new MainController(bridge, dialogs, this)) {
    setObjectName(QStringLiteral("main")); // the one window's label
    installNoticeAccessibility();
    setWindowTitle(controller_->catalog().appTitle);
    // The program gives the application its icon before the window exists; decoding the seven sizes a
    // second time would only slow the start.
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
    screen->setObjectName(QStringLiteral("mainScreen"));
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setMinimumHeight(kMinimumSize.height());
    outer->addWidget(screen);

    auto* rows = new QVBoxLayout(screen);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(buildTopBar());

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
    // Built straight into the viewport: handing a finished form over to it would make every form widget
    // work out its style a second time.
    auto* formArea = new QWidget(formScroll_->viewport());
    formArea->setObjectName(QStringLiteral("formArea"));
    formArea->setAttribute(Qt::WA_StyledBackground);
    auto* formLayout = new QVBoxLayout(formArea);
    formLayout->setContentsMargins(20, 16, 20, 28);
    form_ = new ConfigForm(controller_->module(), controller_->catalog(), formArea);
    formLayout->addWidget(form_);
    formLayout->addStretch(1);
    formScroll_->setWidget(formArea);
    columns->addWidget(formScroll_, 1);
    rows->addLayout(columns, 1);

    deviceBar_ = new DeviceBar(screen);
    rows->addWidget(deviceBar_);

    attachProfileUi(*controller_, bridge, dialogs, sidebarSlot_, this);

    connect(form_, &ConfigForm::fieldChanged, controller_, &MainController::onFieldChange);
    connect(deviceBar_, &DeviceBar::writeRequested, controller_, &MainController::write);
    connect(deviceBar_, &DeviceBar::revealRequested, controller_, &MainController::reveal);
    connect(deviceBar_, &DeviceBar::ejectRequested, controller_, &MainController::eject);
    connect(deviceBar_, &DeviceBar::showInfoRequested, controller_, &MainController::openInfo);
    connect(howToApplyButton_, &QPushButton::clicked, controller_, &MainController::openHowToApply);

    connect(controller_, &MainController::modelChanged, this,
            [this] { form_->display(controller_->model(), controller_->issues()); });
    connect(controller_, &MainController::catalogChanged, this, &MainWindow::showCatalog);
    connect(controller_, &MainController::deviceChanged, this, &MainWindow::showDevice);
    connect(controller_, &MainController::dialogsChanged, this, &MainWindow::showDialogs);
    connect(controller_, &MainController::noticeChanged, this, &MainWindow::showNotice);

    form_->display(controller_->model(), controller_->issues());
    showCatalog();
    showDialogs();
    showNotice();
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
    howToApplyButton_ = new QPushButton(bar);
    howToApplyButton_->setObjectName(QStringLiteral("howToApplyButton"));
    look::setButtonStyle(howToApplyButton_, "secondary");
    row->addWidget(howToApplyButton_, 0, Qt::AlignVCenter);
    return bar;
}

void MainWindow::placeOnScreen(QScreen* screen) {
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    resize(kInitialSize);
    if (screen)
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kInitialSize, screen->availableGeometry()));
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
    controller_->start();
    finishConstruction();
    startupDone_ = true;
}

void MainWindow::finishConstruction() {
    if (constructionFinished_)
        return;
    constructionFinished_ = true;
    success_ = new WriteSuccessDialog(this);
    howToApply_ = new HowToApplyDialog(this);
    info_ = new InfoTextDialog(this);
    notice_ = new ErrorNotice(this);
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

void MainWindow::showCatalog() {
    const TextCatalog& catalog = controller_->catalog();
    title_->setText(catalog.appTitle);
    howToApplyButton_->setText(catalog.howToApply);
    if (success_) {
        success_->setTexts(catalog);
        howToApply_->setTexts(catalog);
        info_->setTexts(catalog);
    }
    showDevice();
    showNotice();
}

void MainWindow::showDevice() {
    const MainController& c = *controller_;
    deviceBar_->display(DeviceBarView{c.deviceStatus(), c.deviceState(), c.isWriting(), c.canWrite(),
                                      c.isEjecting(), c.isSafeToUnplug()},
                        c.catalog());
    if (success_)
        success_->setEjectEnabled(c.canEject());
}

void MainWindow::showDialogs() {
    if (!success_) {
        if (!controller_->successDialogOpen() && !controller_->howToApplyOpen() &&
            !controller_->infoDialogOpen())
            return;
        finishConstruction();
    }
    const auto follow = [](OverlayDialog* dialog, bool open) {
        if (open && !dialog->isOpen())
            dialog->openDialog();
        else if (!open && dialog->isOpen())
            dialog->closeDialog();
    };
    follow(success_, controller_->successDialogOpen());
    follow(howToApply_, controller_->howToApplyOpen());
    const auto& state = controller_->deviceState();
    if (state && state->infoText)
        info_->setText(*state->infoText);
    follow(info_, controller_->infoDialogOpen());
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
