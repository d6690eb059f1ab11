#pragma once

#include <string_view>

#include <QLocale>
#include <QString>
#include <QStringList>

#include "model/translatable_text.h"
#include "platform/command_error.h"

class QCoreApplication;

namespace kc::ui {

// The languages the window speaks besides English, whose source texts need no translation.
QStringList translatedLanguages();

// The first of the given languages (BCP 47 names, most wanted first, as QLocale::uiLanguages gives them)
// that the window speaks: "de" or "fr", or empty for English. English or another language the window
// speaks, whichever comes first, wins; a language it does not speak is passed over.
QString chosenLanguage(const QStringList& uiLanguages);

// Installs on `app` the program's translations for the language chosen from the locale's UI languages
// (on Linux LANGUAGE, LC_ALL, LC_MESSAGES and LANG; the user's interface language on Windows and macOS),
// and Qt's own for its standard buttons where the system has them. Answers the language, empty for
// English. A text without a translation stays English.
QString installTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

// A fixed text of plain C++ in the window's language.
QString shownText(kc::model::TextId text);

// A command's failure in the window's language, made from its code and values; one without code (a
// system's own message) stays as it is. The bridge client gives every failure so, once.
QString shownError(const kc::platform::CommandError& error);

// A text that reaches the window only as English inside a record (a journal entry's or a hand-off
// outcome's message, a reading warning or a validation message of the model) in the window's language,
// found by its words with the values it holds kept; one that has no translation, such as a system's error
// message, stays as it is. Only for such texts: a command's failure comes through shownError.
QString shownRecordedText(std::string_view english);
QString shownRecordedText(const QString& english);

} // namespace kc::ui
