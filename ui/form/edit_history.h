#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "model/config_model.h"

namespace kc::ui {

// The undo and redo steps of the edited configuration: each step is the whole model as it was before (or
// after) one edit. Loading a profile clears it, so that every profile's edits have a history of their own.
// Plain C++ so that the rules are tested without a window.
class EditHistory {
public:
    // Enough for a long session of edits; the oldest step goes first.
    static constexpr std::size_t kMaxSteps = 200;

    // `before` was the model until an edit replaced it; any redo steps are dropped.
    void record(const kc::model::ConfigModel& before);
    // The model to go back to, with `current` kept for redo; none when there is nothing to undo.
    std::optional<kc::model::ConfigModel> undo(const kc::model::ConfigModel& current);
    // The model to go forward to, with `current` kept for undo; none when there is nothing to redo.
    std::optional<kc::model::ConfigModel> redo(const kc::model::ConfigModel& current);

    // Drops the last step when it goes back to `current`, so that an edit that came back to where it
    // started leaves no step that changes nothing. True when it did.
    bool dropUnchanged(const kc::model::ConfigModel& current);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void clear();

private:
    std::deque<kc::model::ConfigModel> undo_;
    std::deque<kc::model::ConfigModel> redo_;
};

} // namespace kc::ui
