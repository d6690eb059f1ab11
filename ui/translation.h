#pragma once

#include <string_view>

#include <QLocale>
#include <QString>
#include <QStringList>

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

// A text that the model or the backend words in English (a validation message, a reading warning, what the
// hand-off to a drive says) in the window's language, with the values it holds kept. A text that has no
// translation, such as a system's error message, stays as it is.
QString shownMessage(std::string_view english);
QString shownMessage(const QString& english);

} // namespace kc::ui
