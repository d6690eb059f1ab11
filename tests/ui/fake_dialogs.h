#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "ui/native_dialogs.h"

namespace kc::ui::testing {

// Scripted native dialogs: answers are queued with setNext…; an unscripted confirmation answers
// Cancel and an unscripted file dialog is cancelled. Every question is recorded.
class FakeDialogs final : public NativeDialogs {
public:
    void setNextConfirm(bool ok) { confirmAnswers_.push_back(ok); }
    void setNextOpenFile(std::optional<QString> path) {
        fileAnswers_.emplace_back(path.has_value(), path.value_or(QString()));
    }

    bool confirm(const QString& text) override {
        confirmTexts << text;
        if (confirmAnswers_.empty())
            return false;
        const bool ok = confirmAnswers_.front();
        confirmAnswers_.pop_front();
        return ok;
    }

    std::optional<QString> openFile(const QString& title, const std::vector<FileFilter>& filters) override {
        openFileTitles << title;
        lastFilters = filters;
        if (fileAnswers_.empty())
            return std::nullopt;
        const auto [chosen, path] = fileAnswers_.front();
        fileAnswers_.pop_front();
        if (!chosen)
            return std::nullopt;
        return path;
    }

    void message(const QString& text) override { messageTexts << text; }

    QStringList confirmTexts;
    QStringList openFileTitles;
    std::vector<FileFilter> lastFilters;
    QStringList messageTexts;

private:
    std::deque<bool> confirmAnswers_;
    std::deque<std::pair<bool, QString>> fileAnswers_; // (chosen, path)
};

} // namespace kc::ui::testing
