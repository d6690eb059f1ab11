#include "ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "backend/hand_off_texts.h"
#include "model/device_module.h"

// Resources of a static library must be registered by name from the global namespace.
static void initTranslationResources() {
    Q_INIT_RESOURCE(kalvorne_translations);
}

namespace kc::ui {

namespace {

// The contexts of the texts that plain C++ words, as marked there.
constexpr const char* kPlainContexts[] = {"Model", "HandOff"};

struct MessagePattern {
    const char* context;
    std::string_view english; // with %1 where the value stands
};

constexpr MessagePattern kPatterns[] = {
    {"Model", kc::model::kIgnoredLineWarning},
    {"Model", kc::model::kUnknownKeyWarning},
    {"HandOff", kc::backend::hand_off_text::kJournalFailed},
};

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString translated(const char* context, std::string_view english) {
    const QByteArray source(english.data(), static_cast<qsizetype>(english.size()));
    return QCoreApplication::translate(context, source.constData());
}

} // namespace

QStringList translatedLanguages() {
    return {QStringLiteral("de"), QStringLiteral("fr")};
}

QString chosenLanguage(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        const QString language = QLocale(name).name().section(u'_', 0, 0);
        if (language == QLatin1String("en"))
            return {};
        if (translatedLanguages().contains(language))
            return language;
    }
    return {};
}

QString installTranslations(QCoreApplication& app, const QLocale& locale) {
    const QString language = chosenLanguage(locale.uiLanguages());
    if (language.isEmpty())
        return language;
    initTranslationResources();
    // Parented to the application, so they live as long as it does.
    auto* own = new QTranslator(&app);
    if (!own->load(QStringLiteral(":/i18n/kalvorne_") + language + QStringLiteral(".qm"))) {
        delete own;
        return {};
    }
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    QCoreApplication::installTranslator(own);
    return language;
}

QString shownMessage(std::string_view english) {
    for (const char* context : kPlainContexts) {
        const QString text = translated(context, english);
        if (text != fromUtf8(english))
            return text;
    }
    for (const MessagePattern& pattern : kPatterns) {
        const std::size_t at = pattern.english.find("%1");
        const std::string_view prefix = pattern.english.substr(0, at);
        const std::string_view suffix = pattern.english.substr(at + 2);
        if (english.size() >= prefix.size() + suffix.size() && english.starts_with(prefix) &&
            english.ends_with(suffix)) {
            const std::string_view value =
                english.substr(prefix.size(), english.size() - prefix.size() - suffix.size());
            return translated(pattern.context, pattern.english).arg(fromUtf8(value));
        }
    }
    return fromUtf8(english);
}

QString shownMessage(const QString& english) {
    const QByteArray utf8 = english.toUtf8();
    return shownMessage(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace kc::ui
