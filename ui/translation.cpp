/*
 * Chooses the window's language, installs its translators, and puts English texts from the rest of
 * the program into that language. The English text itself is the lookup key, so one without a
 * translation comes back unchanged and not as an error. Lookups made before installTranslations
 * has run give English.
 */
#include "ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "backend/message_patterns.h"
#include "model/device_module.h"
#include "model/language_choice.h"

// Resources of a static library must be registered by name from the global namespace.
static void initTranslationResources() {
    Q_INIT_RESOURCE(kalvorne_translations);
}

namespace kc::ui {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString translated(const char* context, std::string_view english) {
    const QByteArray source(english.data(), static_cast<qsizetype>(english.size()));
    return QCoreApplication::translate(context, source.constData());
}

// The window's translations as the backend's texts take them: nullopt where a text has none.
std::optional<std::string> translator(const char* context, std::string_view english) {
    const QString text = translated(context, english);
    // translate() answers with the source text when it finds nothing, so equality is the test. A
    // translation spelled exactly like the English counts as none too.
    if (text == fromUtf8(english))
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace

QStringList translatedLanguages() {
    QStringList languages;
    for (const std::string_view language : model::kTranslatedLanguages)
        languages << fromUtf8(language);
    return languages;
}

QString chosenLanguage(const QStringList& uiLanguages) {
    std::vector<std::string> names;
    for (const QString& name : uiLanguages)
        names.push_back(name.toStdString());
    return QString::fromStdString(model::chosenLanguage(names));
}

QString installTranslations(QCoreApplication& app, const QLocale& locale) {
    QString language = chosenLanguage(locale.uiLanguages());
    // English needs no translator, so nothing is registered or installed.
    if (language.isEmpty())
        return language;
    initTranslationResources();
    // Parented to the application, so they live as long as it does.
    auto* own = new QTranslator(&app);
    // Without the program's own texts the answer is empty, as for English, and Qt's translations
    // are not installed either, which would mix two languages.
    if (!own->load(QStringLiteral(":/i18n/kalvorne_") + language + QStringLiteral(".qm"))) {
        delete own;
        return {};
    }
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Qt asks the translator installed last first, so the program's texts win over Qt's where both
    // have an entry.
    QCoreApplication::installTranslator(own);
    return language;
}

QString shownText(kc::model::TextId text) {
    return translated(text.context, text.english);
}

QString shownError(const kc::platform::CommandError& error) {
    return fromUtf8(kc::backend::shownError(error, translator));
}

QString shownRecordedText(std::string_view english) {
    return fromUtf8(kc::backend::shownRecordedText(english, translator));
}

QString shownRecordedText(const QString& english) {
    // The view below points into this array, which therefore has to outlive the call.
    const QByteArray utf8 = english.toUtf8();
    return shownRecordedText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace kc::ui
