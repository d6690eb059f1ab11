/*
 * Moves whole models between two stacks whose newest step is at the back: undo and redo each pop
 * one stack and push the caller's current model on the other, and a fresh edit empties the redo
 * stack.
 */
#include "ui/form/edit_history.h"

#include <utility>

namespace kc::ui {

void EditHistory::record(const kc::model::ConfigModel& before) {
    undo_.push_back(before);
    // One pop is enough, as each call adds one step. redo() needs no limit: it only puts back
    // steps that undo() took off.
    if (undo_.size() > kMaxSteps)
        undo_.pop_front();
    redo_.clear();
}

std::optional<kc::model::ConfigModel> EditHistory::undo(const kc::model::ConfigModel& current) {
    if (undo_.empty())
        return std::nullopt;
    kc::model::ConfigModel back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(current);
    return back;
}

bool EditHistory::dropUnchanged(const kc::model::ConfigModel& current) {
    if (undo_.empty() || undo_.back() != current)
        return false;
    undo_.pop_back();
    return true;
}

std::optional<kc::model::ConfigModel> EditHistory::redo(const kc::model::ConfigModel& current) {
    if (redo_.empty())
        return std::nullopt;
    kc::model::ConfigModel forward = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(current);
    return forward;
}

void EditHistory::clear() {
    undo_.clear();
    redo_.clear();
}

} // namespace kc::ui
