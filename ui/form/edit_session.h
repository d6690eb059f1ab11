#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "model/device_module.h"
#include "ui/edited_configuration.h"
#include "ui/form/edit_history.h"

namespace kc::ui {

class DialogState;

// The configuration being edited: the model, its validation issues, whether it may be written, and
// whether it differs from what was last loaded or saved.
class EditSession final : public QObject, public EditedConfiguration {
    Q_OBJECT
public:
    EditSession(const kc::model::DeviceModule& module, DialogState& dialogs, QObject* parent = nullptr);

    const kc::model::ConfigModel& model() const override { return model_; }
    const std::vector<kc::model::ValidationIssue>& issues() const override { return issues_; }
    bool canWrite() const { return canWrite_; }
    std::string serialized() const { return module_.serialize(model_); }
    // Makes `model` the edited model, validates it once and redisplays, as one undo step when it differs
    // from the edited one. Does not touch the unsaved flag.
    void setEditedModel(kc::model::ConfigModel model) override;
    // A profile switched to, loaded from a file or deleted (back to Default): its model, clean, with an
    // empty history.
    void loadModel(kc::model::ConfigModel model) override;
    // The form's change handler: the module's edit rule, the scheduled power-on notice, the unsaved flag.
    void onFieldChange(kc::model::ConfigKey key, const QString& value);
    // The next change of `key` is typed: the keystrokes typed into one box, one after another, are one
    // undo step, until endTyping() or any other change.
    void beginTyping(kc::model::ConfigKey key);
    void endTyping();

    bool hasUnsavedChanges() const override { return unsaved_; }
    // Clearing the flag makes the edited model the one that undo and redo compare with.
    void setUnsavedChanges(bool unsaved) override;

    // One step back or forward through the edits since the profile was loaded; the unsaved flag then says
    // whether the model differs from the one last loaded or saved. Nothing happens while locked.
    bool canUndo() const { return !locked_ && history_.canUndo(); }
    bool canRedo() const { return !locked_ && history_.canRedo(); }
    void undo();
    void redo();

    // While locked, the model stays as it is, whoever asks to change it.
    bool isLocked() const { return locked_; }
    void setLocked(bool locked);

signals:
    void modelChanged(); // the edited model or its issues
    void canWriteChanged();
    void unsavedChanged();
    void historyChanged(); // whether undo or redo is possible

private:
    void apply(kc::model::ConfigModel model);
    // apply() as an undo step of its own; true when the model changed, so that there is one.
    bool record(kc::model::ConfigModel model);
    void step(std::optional<kc::model::ConfigModel> model);

    const kc::model::DeviceModule& module_;
    DialogState& dialogs_;
    kc::model::ConfigModel model_;
    std::vector<kc::model::ValidationIssue> issues_;
    bool canWrite_ = true;
    kc::model::ConfigModel clean_; // the model last loaded or saved
    EditHistory history_;
    bool unsaved_ = false;
    bool locked_ = false;
    std::optional<kc::model::ConfigKey> typing_;    // the key whose next change is typed
    std::optional<kc::model::ConfigKey> typedStep_; // the key whose typing the last undo step holds
};

} // namespace kc::ui
