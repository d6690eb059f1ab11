/*
 * Checks the application's colours and text sizes: the contrast of its colour pairs, the choice
 * between the light and dark variants, and how the window follows the desktop's palette and font.
 * Some tests only feed values to the look functions, while others start a whole window through the
 * fixture and read the palettes and fonts its widgets end up with. Palette and font belong to the
 * whole application, so they are saved before each test and put back after it. Standard dialogs
 * are held to the opposite rule from the window and must keep the desktop's own colours.
 */
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "tests/support/window_fixture.h"
#include "ui/look.h"
#include "ui/native_dialogs.h"
#include "ui/shell/main_controller.h"

namespace look = kc::ui::look;
using look::Colors;
using look::Variant;

// Lets Variant be a column of test data and be read back with QFETCH. The macro has to stand at
// global scope, outside any namespace.
Q_DECLARE_METATYPE(Variant)

namespace {

// A dark desktop palette as the Fusion style gets it from a dark colour scheme.
QPalette darkDesktop() {
    // The two arguments are the button and window colours, from which Qt derives the other roles.
    // The loop then sets the text and field colours for the active and inactive groups and leaves
    // the disabled group as derived.
    QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
        palette.setColor(group, QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
        palette.setColor(group, QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
        palette.setColor(group, QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    }
    return palette;
}

// Sets just the window and its text, in all colour groups; the other roles stay as in a default
// palette.
QPalette twoColours(const char* window, const char* text) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(QLatin1String(window)));
    palette.setColor(QPalette::WindowText, QColor(QLatin1String(text)));
    return palette;
}

// Each name is looked for at any depth below the widget found before it, so a path need not list
// every parent. "howToApplyDialog/listItem" finds a list item inside that dialog and not one
// elsewhere in the window. Null if any step is missing.
QWidget* byPath(QWidget* from, const QString& path) {
    for (const QString& name : path.split(u'/')) {
        from = from->findChild<QWidget*>(name);
        if (!from)
            return nullptr;
    }
    return from;
}

// Widgets of a standard dialog that the window's style sheet reached, by class and name.
QStringList styledBySheet(QWidget* dialog) {
    QStringList styled;
    // Qt marks a widget with this attribute when a style sheet applies to it. Listing class and
    // name lets a failure say which widgets were reached.
    for (QWidget* w : dialog->findChildren<QWidget*>())
        if (w->testAttribute(Qt::WA_StyleSheetTarget))
            styled << QString::fromLatin1(w->metaObject()->className()) + u'#' + w->objectName();
    return styled;
}

} // namespace

// init() and cleanup() run around each test and each of its data rows, so a test may change the
// application's palette and font freely.
class LookTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void contrastRatio_followsTheWcagFormula_data();
    void contrastRatio_followsTheWcagFormula();
    void contrast_everyPairOfTheLookMeetsAA_data();
    void contrast_everyPairOfTheLookMeetsAA();
    void variantFor_isDarkWhenTheWindowIsDarkerThanItsText_data();
    void variantFor_isDarkWhenTheWindowIsDarkerThanItsText();
    void window_followsTheDesktopPaletteBothWays();
    void standardDialogs_keepTheDesktopPalette_data();
    void standardDialogs_keepTheDesktopPalette();
    void fontScaleFor_growsWithTheApplicationFontOnly_data();
    void fontScaleFor_growsWithTheApplicationFontOnly();
    void window_largerApplicationFontEnlargesEveryText();

private:
    QPalette desktop_;
    QFont font_;
    kc::ui::testing::WindowFixture fixture_;
};

void LookTest::init() {
    desktop_ = QApplication::palette();
    font_ = QApplication::font();
}

// Runs after a failed test as well. The window goes first, so that it does not have to restyle
// itself while the palette and font are put back.
void LookTest::cleanup() {
    fixture_.reset();
    QApplication::setPalette(desktop_);
    QApplication::setFont(font_);
}

void LookTest::contrastRatio_followsTheWcagFormula_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // Contrast is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white on black
    // gives 1.05 / 0.05 = 21, the largest value there is. The order of the two colours must not
    // matter.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("a colour on itself") << QColor(0x1b, 0x3a, 0x5c) << QColor(0x1b, 0x3a, 0x5c) << 1.0;
    // The grey just short of AA on white, and the one just past it: the sRGB curve, not a straight line.
    QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
}

void LookTest::contrastRatio_followsTheWcagFormula() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The table gives two decimals, so the result may be off by half of the last one.
    QVERIFY2(std::abs(look::contrastRatio(a, b) - ratio) < 0.005,
             qPrintable(QString::number(look::contrastRatio(a, b))));
}

// Lists which text is drawn on which fill and takes the colours from the look itself, so a changed
// colour is checked without touching this table. A new combination in the interface needs a row of
// its own.
void LookTest::contrast_everyPairOfTheLookMeetsAA_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("large"); // 3:1 suffices: large text, and the focus ring against what it surrounds
    for (Variant variant : {Variant::Light, Variant::Dark}) {
        const Colors& c = look::colorsOf(variant);
        // The fills of selected and hovered rows are worked out from the fill beneath them, here
        // the sidebar's. The chosen drop-down entry does the same with the panel's.
        const QColor selectedRow = look::selectedFill(c, c.sidebar);
        const QColor hoveredRow = look::hoveredFill(c, c.sidebar);
        // Each row holds a description, the foreground, the fill and whether the lower limit
        // applies. The notice uses the text colour as its fill, so changing that colour affects
        // this pair as well.
        const struct {
            const char* what;
            QColor text;
            QColor fill;
            bool large;
        } pairs[] = {
            {"text on a panel", c.text, c.panel, false},
            {"text on the sidebar", c.text, c.sidebar, false},
            {"text on the window fill", c.text, c.windowFill, false},
            {"text on a hovered button", c.text, c.hoverFill, false},
            {"text on a pressed button", c.text, c.pressedFill, false},
            {"text on the armed fleet panel", c.text, c.armedFill, false},
            {"profile name on its selected row", c.text, selectedRow, false},
            {"chosen drop-down entry", c.text, look::selectedFill(c, c.panel), false},
            {"secondary text on a panel", c.secondaryText, c.panel, false},
            {"secondary text on the armed fleet panel", c.secondaryText, c.armedFill, false},
            {"long help in its box", c.secondaryText, c.helpFill, false},
            {"muted text on a panel", c.mutedText, c.panel, false},
            {"Built-in on a row", c.mutedOnFill, c.sidebar, false},
            {"Built-in on the selected row", c.mutedOnFill, selectedRow, false},
            {"Built-in on a hovered row", c.mutedOnFill, hoveredRow, false},
            {"open help's ?", c.mutedOnFill, c.helpFill, false},
            {"reason or info in its box", c.warningText, c.warningFill, false},
            {"error in its box", c.danger, c.dangerFill, false},
            {"danger button", c.danger, c.panel, false},
            {"hovered danger button", c.danger, c.hoverFill, false},
            {"link", c.accent, c.panel, false},
            {"hovered link", c.accentHover, c.panel, false},
            {"primary button", c.onAccent, c.accent, false},
            {"hovered primary button", c.onAccent, c.accentHover, false},
            {"pressed primary button", c.onAccent, c.accentPressed, false},
            {"notice", c.onAccent, c.text, false},
            {"focus ring on a panel", c.accent, c.panel, true},
            {"focus ring on the sidebar", c.accent, c.sidebar, true},
            {"focus ring on the armed fleet panel", c.accent, c.armedFill, true},
        };
        const char* name = variant == Variant::Light ? "light" : "dark";
        for (const auto& pair : pairs)
            QTest::addRow("%s: %s", name, pair.what) << pair.text << pair.fill << pair.large;
    }
}

void LookTest::contrast_everyPairOfTheLookMeetsAA() {
    QFETCH(QColor, text);
    QFETCH(QColor, fill);
    QFETCH(bool, large);
    const double ratio = look::contrastRatio(text, fill);
    // The AA limits are 4.5 for normal text and 3 for large text and for parts such as the focus
    // ring. The message gives both colours and the ratio reached.
    QVERIFY2(
        ratio >= (large ? 3.0 : 4.5),
        qPrintable(QStringLiteral("%1 on %2: %3:1").arg(text.name(), fill.name()).arg(ratio, 0, 'f', 2)));
}

// The decision compares the window colour with its text colour. The last two rows share one grey
// window and differ only in the text, yet must give different variants.
void LookTest::variantFor_isDarkWhenTheWindowIsDarkerThanItsText_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<Variant>("variant");
    QTest::newRow("Qt's own") << QPalette() << Variant::Light;
    QTest::newRow("Fusion's") << QApplication::style()->standardPalette() << Variant::Light;
    QTest::newRow("a dark desktop") << darkDesktop() << Variant::Dark;
    QTest::newRow("high contrast, white on black") << twoColours("#000000", "#ffffff") << Variant::Dark;
    QTest::newRow("high contrast, black on white") << twoColours("#ffffff", "#000000") << Variant::Light;
    // Lightness alone would call both of these mid-grey windows alike.
    QTest::newRow("grey window, black text") << twoColours("#808080", "#000000") << Variant::Light;
    QTest::newRow("grey window, white text") << twoColours("#808080", "#ffffff") << Variant::Dark;
}

void LookTest::variantFor_isDarkWhenTheWindowIsDarkerThanItsText() {
    QFETCH(QPalette, palette);
    QFETCH(Variant, variant);
    QCOMPARE(look::variantFor(palette), variant);
}

// Switches the desktop from light to dark and back under a running window, and checks labels that
// get their colour in different ways.
void LookTest::window_followsTheDesktopPaletteBothWays() {
    QVERIFY(fixture_.start());
    QWidget* window = fixture_.window.get();
    // A missing widget gives an invalid colour, which equals none of the expected ones, so a
    // renamed label fails the check.
    const auto colourOf = [window](const char* path) {
        QWidget* w = byPath(window, QString::fromLatin1(path));
        return w ? w->palette().color(QPalette::WindowText) : QColor();
    };
    // Each part names a member of Colors instead of a fixed colour, so the same table serves both
    // variants.
    const struct {
        const char* path;
        QColor Colors::*colour;
    } parts[] = {
        {"deviceStatusLabel", &Colors::secondaryText}, // the window's style sheet
        {"profilesHeading", &Colors::text},            // text without a colour of its own
        {"TimeZoneLabel", &Colors::text},              // the form's own style sheet
        {"TimeZoneShortHelp", &Colors::mutedText},
    };
    // Returns a bool instead of comparing with QCOMPARE, so that QTRY_VERIFY can call it again and
    // again until it holds.
    const auto showsVariant = [&](Variant variant) {
        if (look::variant() != variant)
            return false;
        for (const auto& part : parts)
            if (colourOf(part.path) != look::colorsOf(variant).*part.colour)
                return false;
        return true;
    };
    QVERIFY(showsVariant(Variant::Light));
    // The window's colours stay its own: the application's palette is the desktop's.
    QCOMPARE(QApplication::palette().color(QPalette::WindowText), desktop_.color(QPalette::WindowText));

    // The change may reach the window and its labels only through later events, so the check is
    // repeated for a while instead of being made once.
    QApplication::setPalette(darkDesktop());
    QTRY_VERIFY(showsVariant(Variant::Dark));
    QApplication::setPalette(desktop_);
    QTRY_VERIFY(showsVariant(Variant::Light));
}

void LookTest::standardDialogs_keepTheDesktopPalette_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << false;
    QTest::newRow("dark desktop") << true;
}

// A dialog opened with the window as its parent would normally inherit the window's style sheet.
// Both standard dialogs are opened and searched for any trace of it.
void LookTest::standardDialogs_keepTheDesktopPalette() {
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(darkDesktop());
    const QColor desktopText = QApplication::palette().color(QPalette::WindowText);
    QVERIFY(fixture_.start());
    kc::ui::QtNativeDialogs dialogs(fixture_.window.get());

    // Starts out non-empty on purpose: if the dialog never opens, the list is not replaced and the
    // check for an empty one fails.
    QStringList styled{QStringLiteral("not opened")};
    QColor questionText;
    // The call that opens the dialog returns only once it is closed, so the inspection is queued
    // beforehand and runs inside the dialog's own event loop. It may use the local variables by
    // reference because this function is still waiting there.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        styled = styledBySheet(box);
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == QLatin1String("Save?"))
                questionText = label->palette().color(QPalette::WindowText);
        // Closes the dialog, without which the call below would not return.
        box->reject();
    });
    dialogs.askToSave({QStringLiteral("Save?"), QStringLiteral("Save"), QStringLiteral("Discard"),
                       QStringLiteral("Cancel")});
    QVERIFY2(styled.isEmpty(), qPrintable(styled.join(u' ')));
    QCOMPARE(questionText, desktopText);

    // Set back to the marker, so that the result of the first dialog cannot pass for that of the
    // second.
    styled = QStringList{QStringLiteral("not opened")};
    QStringList offColour;
    QTimer::singleShot(0, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files)
            return;
        // Qt marks the file name field as styled under any style sheet at all; its colours tell.
        styled = styledBySheet(files);
        styled.removeAll(QStringLiteral("QLineEdit#fileNameEdit"));
        for (QLabel* label : files->findChildren<QLabel*>())
            if (label->isVisible() && label->palette().color(QPalette::WindowText) != desktopText)
                offColour << label->objectName();
        // Edit fields are judged by their text and background colours. These are compared with the
        // application's palette, which is the desktop's and not the window's.
        for (QLineEdit* edit : files->findChildren<QLineEdit*>())
            if (edit->palette().color(QPalette::Text) != QApplication::palette().color(QPalette::Text) ||
                edit->palette().color(QPalette::Base) != QApplication::palette().color(QPalette::Base))
                offColour << edit->objectName();
        files->reject();
    });
    dialogs.openFile(QStringLiteral("Open"),
                     {kc::ui::FileFilter{QStringLiteral("Config"), {QStringLiteral("txt")}}});
    QVERIFY2(styled.isEmpty(), qPrintable(styled.join(u' ')));
    QCOMPARE(offColour, QStringList());
}

void LookTest::fontScaleFor_growsWithTheApplicationFontOnly_data() {
    QTest::addColumn<double>("points"); // times the platform's default size; 0: the font in pixels below
    QTest::addColumn<int>("pixels");
    QTest::addColumn<double>("scale");
    QTest::newRow("the default size") << 1.0 << 0 << 1.0;
    QTest::newRow("half as large again") << 1.5 << 0 << 1.5;
    QTest::newRow("twice as large") << 2.0 << 0 << 2.0;
    QTest::newRow("smaller keeps the described sizes") << 0.8 << 0 << 1.0;
    // 96 logical dots per inch: 72 points are 96 pixels.
    QTest::newRow("in pixels") << 0.0 << qRound(look::defaultFontPointSize() * 1.5 * 96 / 72) << 1.5;
}

void LookTest::fontScaleFor_growsWithTheApplicationFontOnly() {
    QFETCH(double, points);
    QFETCH(int, pixels);
    QFETCH(double, scale);
    QFont font;
    // A font set in pixels has no point size (Qt reports -1), so this row makes the scale come
    // from the pixel size instead.
    if (pixels > 0)
        font.setPixelSize(pixels);
    else
        font.setPointSizeF(look::defaultFontPointSize() * points);
    QVERIFY(std::abs(look::fontScaleFor(font) - scale) < 0.01);
}

// Catches text whose size was fixed without regard to the application font, in the window as well
// as in the dialog and notice laid over it.
void LookTest::window_largerApplicationFontEnlargesEveryText() {
    QFont larger = QApplication::font();
    larger.setPointSizeF(look::defaultFontPointSize() * 1.5);
    // Has to come before the window is started, so that it is built with the larger font.
    QApplication::setFont(larger);
    QVERIFY(fixture_.start());
    fixture_.bridge->answerValue(QStringLiteral("list_profiles"), kc::ui::Json::array());
    // The dialog and the notice are opened so that their labels are there to be measured along
    // with the window's own.
    fixture_.window->controller().dialogs().open(kc::ui::Dialog::HowToApply);
    fixture_.window->controller().dialogs().showNotice(QStringLiteral("notice"));
    // Object names from the window down, separated by '/', and the size in px at the default font size.
    const struct {
        const char* path;
        double described;
    } texts[] = {
        {"appTitleLabel", 15},
        {"howToApplyButton", 13},
        {"profilesHeading", 13},
        {"profileList", 13},
        {"settingsHeading", 13},
        {"settingsIntro", 12},
        {"TimeZoneLabel", 13},
        {"TimeZoneShortHelp", 11.5},
        {"deviceStatusLabel", 13},
        {"howToApplyDialog/overlayTitle", 16},
        {"howToApplyDialog/listItem", 13},
        {"noticePanel/noticeLabel", 13},
    };
    // Collects all deviations before comparing, so that one run names each label that is missing
    // or has the wrong size.
    QStringList wrong;
    for (const auto& text : texts) {
        QWidget* widget = byPath(fixture_.window.get(), QString::fromLatin1(text.path));
        if (!widget) {
            wrong << QString::fromLatin1(text.path) + QStringLiteral(": missing");
            continue;
        }
        // Style sheet fonts are applied when a widget is polished, which otherwise happens no
        // later than its first showing. This makes sure it is done before the font is read.
        widget->ensurePolished();
        const int px = QFontInfo(widget->font()).pixelSize();
        // Rounds to the nearest whole pixel, halves upwards: 13 * 1.5 = 19.5 gives 20, and 11.5 *
        // 1.5 = 17.25 gives 17.
        if (px != static_cast<int>(text.described * 1.5 + 0.5))
            wrong << QStringLiteral("%1: %2 px").arg(QString::fromLatin1(text.path)).arg(px);
    }
    QCOMPARE(wrong, QStringList());
}

// Widgets, palettes and fonts need a QApplication, which this macro creates before it runs the
// tests.
QTEST_MAIN(LookTest)
#include "look_test.moc"
