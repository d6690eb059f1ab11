/*
 * Passes every change of the edited model through apply(), which validates it and works out
 * whether it may be written before any signal goes out. Form edits arrive in onFieldChange(),
 * which either records the old model as an undo step or joins a keystroke to the step already
 * there, while undo() and redo() exchange models with the history through step(). A typed edit
 * needs beginTyping() before its onFieldChange(), which uses the mark up.
 */
#include "ui/form/edit_session.h"

#include <utility>

#include "ui/bridge/bridge_client.h"
#include "ui/dialog_state.h"
#include "ui/translation.h"

namespace kc::ui {

// Each initialiser reads a member set before it, so model_, issues_ and canWrite_ must stay
// declared in this order.
EditSession::EditSession(const kc::model::DeviceModule& module, DialogState& dialogs, QObject* parent)
    : QObject(parent), module_(module), dialogs_(dialogs), model_(module.getDefaultModel()),
      issues_(module.validate(model_)), canWrite_(!kc::model::hasErrors(issues_)), clean_(model_) {}

void EditSession::setEditedModel(kc::model::ConfigModel model) {
    if (locked_)
        return;
    typedStep_.reset();
    record(std::move(model));
}

bool EditSession::record(kc::model::ConfigModel model) {
    const bool changed = model != model_;
    if (changed) {
        history_.record(model_);
        emit historyChanged();
    }
    // Runs for an equal model too: modelChanged makes the form show the model again, replacing
    // typed text that came to the same value.
    apply(std::move(model));
    return changed;
}

void EditSession::beginTyping(kc::model::ConfigKey key) {
    typing_ = key;
}

void EditSession::endTyping() {
    typedStep_.reset();
}

void EditSession::loadModel(kc::model::ConfigModel model) {
    if (locked_)
        return;
    typedStep_.reset();
    const bool hadHistory = history_.canUndo() || history_.canRedo();
    history_.clear();
    apply(std::move(model));
    // Must follow apply(), because clearing the flag copies model_ into clean_.
    setUnsavedChanges(false);
    if (hadHistory)
        emit historyChanged();
}

void EditSession::apply(kc::model::ConfigModel model) {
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
    // Takes the mark whichever key it names, so it cannot make a later change count as typed.
    const bool typed = std::exchange(typing_, std::nullopt) == key;
    // A keystroke that goes on typing into the same box joins the step its first one made.
    if (typed && typedStep_ == key) {
        apply(change.model);
        // Typed back to where it started (the box's own undo): no step is left.
        if (history_.dropUnchanged(model_)) {
            typedStep_.reset();
            emit historyChanged();
        }
    } else {
        typedStep_.reset();
        // Without a new step there is nothing for the next keystroke to join; it would otherwise
        // merge into an older edit's step.
        if (record(change.model) && typed)
            typedStep_ = key;
    }
    if (change.motionDetectionTurnedOff)
        dialogs_.showNotice(shownText(kc::model::kSchedulePriorityWarning));
    setUnsavedChanges(true);
}

void EditSession::setUnsavedChanges(bool unsaved) {
    if (!unsaved)
        clean_ = model_;
    if (unsaved == unsaved_)
        return;
    unsaved_ = unsaved;
    emit unsavedChanged();
}

void EditSession::setLocked(bool locked) {
    if (locked == locked_)
        return;
    locked_ = locked;
    // canUndo() and canRedo() depend on the lock as well as on the history.
    emit historyChanged();
}

void EditSession::undo() {
    if (!locked_)
        step(history_.undo(model_));
}

void EditSession::redo() {
    if (!locked_)
        step(history_.redo(model_));
}

void EditSession::step(std::optional<kc::model::ConfigModel> model) {
    if (!model)
        return;
    typedStep_.reset();
    apply(std::move(*model));
    emit historyChanged();
    // Not through setUnsavedChanges: going back to the loaded model must not make it the clean one anew.
    const bool unsaved = model_ != clean_;
    if (unsaved != unsaved_) {
        unsaved_ = unsaved;
        emit unsavedChanged();
    }
}

} // namespace kc::ui
