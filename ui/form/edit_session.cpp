#include "ui/form/edit_session.h"

#include <utility>

#include "ui/bridge/bridge_client.h"
#include "ui/dialog_state.h"

namespace kc::ui {

EditSession::EditSession(const kc::model::DeviceModule& module, DialogState& dialogs, QObject* parent)
    : QObject(parent), module_(module), dialogs_(dialogs), model_(module.getDefaultModel()),
      issues_(module.validate(model_)), canWrite_(!kc::model::hasErrors(issues_)) {}

void EditSession::setEditedModel(kc::model::ConfigModel model) {
    if (locked_)
        return;
    model_ = std::move(model);
    issues_ = module_.validate(model_);
    const bool couldWrite = canWrite_;
    canWrite_ = !kc::model::hasErrors(issues_);
    emit modelChanged();
    if (couldWrite != canWrite_)
        emit canWriteChanged();
}

void EditSession::onFieldChange(kc::model::ConfigKey key, const QString& value) {
    if (locked_)
        return;
    const kc::model::FieldChange change = module_.applyFieldChange(model_, key, toUtf8(value));
    setEditedModel(change.model);
    if (change.motionDetectionTurnedOff)
        dialogs_.showNotice(
            QString::fromUtf8(kc::model::kSchedulePriorityWarning.data(),
                              static_cast<qsizetype>(kc::model::kSchedulePriorityWarning.size())));
    setUnsavedChanges(true);
}

void EditSession::setUnsavedChanges(bool unsaved) {
    if (unsaved == unsaved_)
        return;
    unsaved_ = unsaved;
    emit unsavedChanged();
}

} // namespace kc::ui
