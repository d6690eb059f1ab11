#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "ui/native_dialogs.h"

namespace kc::ui::testing {

// Scripted native dialogs: answers are queued with setNext…; an unscripted confirmation or question about
// unsaved edits answers Cancel and an unscripted file dialog is cancelled. Every question is recorded, the
// texts of both kinds in confirmTexts in the order asked.
class FakeDialogs final : public NativeDialogs {
public:
    void setNextConfirm(bool ok) { confirmAnswers_.push_back(ok); }
    void setNextSaveAnswer(SaveAnswer answer) { saveAnswers_.push_back(answer); }
    void setNextOpenFile(std::optional<QString> path) {
        fileAnswers_.emplace_back(path.has_value(), path.value_or(QString()));
    }

    bool confirm(const Confirmation& question) override {
        confirmTexts << question.text;
        confirmations.push_back(question);
        if (confirmAnswers_.empty())
            return false;
        const bool ok = confirmAnswers_.front();
        confirmAnswers_.pop_front();
        return ok;
    }

    SaveAnswer askToSave(const SaveQuestion& question) override {
        confirmTexts << question.text;
        saveQuestions.push_back(question);
        if (saveAnswers_.empty())
            return SaveAnswer::Cancel;
        const SaveAnswer answer = saveAnswers_.front();
        saveAnswers_.pop_front();
        return answer;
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
    std::vector<Confirmation> confirmations;
    std::vector<SaveQuestion> saveQuestions;
    QStringList openFileTitles;
    std::vector<FileFilter> lastFilters;
    QStringList messageTexts;

private:
    std::deque<bool> confirmAnswers_;
    std::deque<SaveAnswer> saveAnswers_;
    std::deque<std::pair<bool, QString>> fileAnswers_; // (chosen, path)
};

} // namespace kc::ui::testing
