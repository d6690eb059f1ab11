#include "ui/profiles/profile_workflows.h"

#include "ui/bridge/bridge_client.h"
#include "ui/main_controller.h"
#include "ui/native_dialogs.h"
#include "ui/profiles/profile_sidebar.h"
#include "ui/profiles/save_as_dialog.h"

#include <QLayout>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace kc::ui {

namespace {

const QString kDefaultId = QStringLiteral("default");

QString fromStd(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QString importedProfileName(const QString& path, const TextCatalog& catalog) {
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(slash + 1);
    if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        name.chop(4);
    return name.isEmpty() ? catalog.importedProfile : name;
}

QString joinWarnings(const std::vector<std::string>& warnings, const QString& moreWarnings) {
    QStringList texts;
    for (std::size_t i = 0; i < warnings.size() && i < kShownWarnings; ++i)
        texts << QString::fromStdString(warnings[i]);
    if (warnings.size() > kShownWarnings)
        texts << moreWarnings.arg(warnings.size() - kShownWarnings);
    return texts.join(QLatin1Char('\n'));
}

ProfileWorkflows::ProfileWorkflows(MainController& controller, const ProfileServices& services,
                                   QObject* parent)
    : QObject(parent), controller_(controller), services_(services) {}

QString ProfileWorkflows::deviceId() const {
    return fromStd(services_.module.id);
}

bool ProfileWorkflows::mayDiscardEdits() {
    return !controller_.hasUnsavedChanges() || services_.dialogs.confirm(services_.catalog.unsaved);
}

bool ProfileWorkflows::refuseInvalidModel() {
    if (!kc::model::hasErrors(controller_.issues()))
        return false;
    controller_.showNotice(services_.catalog.validationFailed);
    return true;
}

std::string ProfileWorkflows::serializedModel() const {
    return services_.module.serialize(controller_.model());
}

void ProfileWorkflows::showWarnings(const std::vector<std::string>& warnings) {
    if (!warnings.empty())
        controller_.showNotice(joinWarnings(warnings, controller_.catalog().moreWarnings));
}

void ProfileWorkflows::select(const QString& id) {
    if (busy_ || id == controller_.selectedId())
        return;
    if (!mayDiscardEdits())
        return;
    if (id == kDefaultId) {
        controller_.setEditedModel(services_.module.getDefaultModel());
        controller_.setSelectedId(kDefaultId);
        controller_.setUnsavedChanges(false);
        return;
    }
    busy_ = true;
    services_.bridge.loadProfile(deviceId(), id, this, [this, id](const Answer<QString>& text) {
        busy_ = false;
        if (!text) {
            controller_.showNotice(text.error());
            return;
        }
        const kc::model::ParseResult result = services_.module.parse(toUtf8(*text));
        controller_.setEditedModel(result.model);
        controller_.setSelectedId(id);
        controller_.setUnsavedChanges(false);
        showWarnings(result.warnings);
    });
}

void ProfileWorkflows::loadFromFile() {
    if (busy_ || !mayDiscardEdits())
        return;
    const std::optional<QString> path =
        services_.dialogs.openFile(services_.catalog.loadFileTitle,
                                   {FileFilter{services_.catalog.configFileFilter, {QStringLiteral("txt")}}});
    if (!path)
        return;
    busy_ = true;
    services_.bridge.callCommand(
        QStringLiteral("read_text_file"), nlohmann::json{{"path", toUtf8(*path)}}, this,
        [this, name = importedProfileName(*path, services_.catalog)](const CommandAnswer& answer) {
            const Answer<QString> text = answer ? decodeText(*answer) : std::unexpected(answer.error());
            if (!text) {
                busy_ = false;
                controller_.showNotice(text.error());
                return;
            }
            const kc::model::ParseResult result = services_.module.parse(toUtf8(*text));
            // The profile keeps the normalised text, not the file's own.
            const QString normalised = fromStd(services_.module.serialize(result.model));
            services_.bridge.importProfile(deviceId(), name, normalised, this,
                                           [this, result](const Answer<ProfileSummary>& summary) {
                                               if (!summary) {
                                                   busy_ = false;
                                                   controller_.showNotice(summary.error());
                                                   return;
                                               }
                                               controller_.setEditedModel(result.model);
                                               controller_.refreshProfiles([this, result, id = summary->id] {
                                                   busy_ = false;
                                                   controller_.setSelectedId(id);
                                                   controller_.setUnsavedChanges(false);
                                                   showWarnings(result.warnings);
                                               });
                                           });
        });
}

void ProfileWorkflows::save() {
    if (busy_ || refuseInvalidModel())
        return;
    const std::optional<ProfileSummary> selected = controller_.selectedProfile();
    if (!selected || selected->builtIn) {
        saveAs();
        return;
    }
    busy_ = true;
    const kc::model::ConfigModel saved = controller_.model();
    services_.bridge.saveProfile(deviceId(), selected->displayName, fromStd(serializedModel()), selected->id,
                                 this, [this, saved](const Answer<ProfileSummary>& summary) {
                                     if (!summary) {
                                         busy_ = false;
                                         controller_.showNotice(summary.error());
                                         return;
                                     }
                                     // The form stays editable while the store writes; edits made
                                     // meanwhile are not in the stored text and stay unsaved.
                                     if (controller_.model() == saved)
                                         controller_.setUnsavedChanges(false);
                                     controller_.refreshProfiles([this] { busy_ = false; });
                                 });
}

void ProfileWorkflows::saveAs() {
    if (busy_ || refuseInvalidModel())
        return;
    controller_.setSaveAsDialogOpen(true);
}

void ProfileWorkflows::cancelSaveAs() {
    if (busy_)
        return;
    controller_.setSaveAsDialogOpen(false);
}

void ProfileWorkflows::finishSaveAs(const QString& name) {
    if (busy_)
        return;
    busy_ = true;
    services_.bridge.saveProfile(deviceId(), name, fromStd(serializedModel()), std::nullopt, this,
                                 [this](const Answer<ProfileSummary>& summary) {
                                     if (!summary) {
                                         // The dialog stays open with the name as typed.
                                         busy_ = false;
                                         controller_.showNotice(summary.error());
                                         return;
                                     }
                                     controller_.setSaveAsDialogOpen(false);
                                     controller_.setUnsavedChanges(false);
                                     controller_.refreshProfiles([this, id = summary->id] {
                                         busy_ = false;
                                         controller_.setSelectedId(id);
                                     });
                                 });
}

void ProfileWorkflows::deleteSelected() {
    if (busy_)
        return;
    const std::optional<ProfileSummary> selected = controller_.selectedProfile();
    if (!selected || selected->builtIn)
        return;
    if (!services_.dialogs.confirm(services_.catalog.deleteQuestion.arg(selected->displayName)))
        return;
    busy_ = true;
    services_.bridge.deleteProfile(deviceId(), selected->id, this, [this](const Answer<Done>& done) {
        if (!done) {
            busy_ = false;
            controller_.showNotice(done.error());
            return;
        }
        controller_.setSelectedId(kDefaultId);
        controller_.setEditedModel(services_.module.getDefaultModel());
        controller_.setUnsavedChanges(false);
        controller_.refreshProfiles([this] { busy_ = false; });
    });
}

ProfileUi attachProfileUi(MainController& controller, BridgeClient& bridge, NativeDialogs& dialogs,
                          QWidget* sidebarSlot, QWidget* window) {
    auto* sidebar = new ProfileSidebar(sidebarSlot);
    sidebarSlot->layout()->addWidget(sidebar);
    auto* workflows = new ProfileWorkflows(
        controller, ProfileServices{bridge, dialogs, controller.module(), controller.catalog()}, &controller);

    QObject::connect(sidebar, &ProfileSidebar::selectRequested, workflows, &ProfileWorkflows::select);
    QObject::connect(sidebar, &ProfileSidebar::loadRequested, workflows, &ProfileWorkflows::loadFromFile);
    QObject::connect(sidebar, &ProfileSidebar::saveRequested, workflows, &ProfileWorkflows::save);
    QObject::connect(sidebar, &ProfileSidebar::saveAsRequested, workflows, &ProfileWorkflows::saveAs);
    QObject::connect(sidebar, &ProfileSidebar::deleteRequested, workflows, &ProfileWorkflows::deleteSelected);

    // The dialog is made when it is first needed (or asked for), not with the window it covers.
    auto made = std::make_shared<QPointer<SaveAsDialog>>();
    const auto saveAsDialog = [&controller, window, workflows, made]() -> SaveAsDialog* {
        if (!*made) {
            auto* dialog = new SaveAsDialog(window);
            QObject::connect(dialog, &SaveAsDialog::cancelRequested, workflows,
                             &ProfileWorkflows::cancelSaveAs);
            QObject::connect(dialog, &SaveAsDialog::confirmRequested, workflows,
                             &ProfileWorkflows::finishSaveAs);
            dialog->setTexts(controller.catalog());
            *made = dialog;
        }
        return *made;
    };
    const auto showProfiles = [&controller, sidebar] {
        sidebar->display(controller.profiles(), controller.selectedId(), controller.catalog());
    };
    const auto showDialog = [&controller, made, saveAsDialog] {
        if (controller.saveAsDialogOpen() && !saveAsDialog()->isOpen())
            saveAsDialog()->open();
        else if (!controller.saveAsDialogOpen() && *made && (*made)->isOpen())
            (*made)->closeDialog();
    };
    QObject::connect(&controller, &MainController::profilesChanged, sidebar, showProfiles);
    QObject::connect(&controller, &MainController::catalogChanged, sidebar,
                     [&controller, made, showProfiles] {
                         if (*made)
                             (*made)->setTexts(controller.catalog());
                         showProfiles();
                     });
    QObject::connect(&controller, &MainController::dialogsChanged, workflows, showDialog);
    showProfiles();
    showDialog();
    return {sidebar, workflows, saveAsDialog};
}

} // namespace kc::ui
