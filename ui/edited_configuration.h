#pragma once

#include <vector>

#include "model/device_module.h"

namespace kc::ui {

// The configuration being edited, as the features beside the form see it: the profiles load it and
// save it. The form's edit session is the one implementation.
class EditedConfiguration {
public:
    virtual const kc::model::ConfigModel& model() const = 0;
    virtual const std::vector<kc::model::ValidationIssue>& issues() const = 0;
    // Makes `model` the edited model and validates it. Does not touch the unsaved flag.
    virtual void setEditedModel(kc::model::ConfigModel model) = 0;
    // Makes `model` the edited model as the newly loaded profile's own: validated, without unsaved changes,
    // and with a history of its own, so that undo never brings another profile's values into it.
    virtual void loadModel(kc::model::ConfigModel model) = 0;
    virtual bool hasUnsavedChanges() const = 0;
    virtual void setUnsavedChanges(bool unsaved) = 0;

protected:
    virtual ~EditedConfiguration() = default;
};

} // namespace kc::ui
