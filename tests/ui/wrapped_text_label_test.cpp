// The label must size and paint itself exactly as QLabel does, or the window would shift or look different:
// every answer and every painted pixel is compared with a QLabel set up the same way, over texts, fonts,
// margins, widths, heights and alignments.
#include "ui/wrapped_text_label.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "ui/look.h"

namespace {

// Holds what both labels are given in one comparison. The pixel test fills in only font and
// margins, so its width limits stay at 0 and QWIDGETSIZE_MAX, which are Qt's own defaults and
// restrict nothing.
struct Setup {
    QFont font;
    QMargins margins;
    int maximumWidth = QWIDGETSIZE_MAX;
    int minimumWidth = 0;
};

// The window's text font, a smaller one in points and a heavier one in pixels.
struct Fonts {
    QFont body, small, heavy;
};
// Built on demand inside the data functions, not as a global, because font set-up needs the
// application object that the test main creates first. Both variants start as copies of the body
// font and so keep its family.
Fonts testFonts() {
    Fonts fonts{kc::ui::look::interfaceFont(), {}, {}};
    fonts.small = fonts.body;
    // A fractional size catches rounding differences: at 96 dpi, 8.625 points are 8.625 * 96 / 72
    // = 11.5 pixels.
    fonts.small.setPointSizeF(8.625);
    fonts.heavy = fonts.body;
    fonts.heavy.setPixelSize(15);
    fonts.heavy.setWeight(QFont::DemiBold);
    return fonts;
}

// Paints a label that was never shown into an image of exactly the given size. Both labels go
// through here, so the two images differ only if the painting differs.
QImage rendered(QLabel& label, QSize size) {
    label.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Without the fill, pixels that a label leaves alone
    // could differ by chance.
    image.fill(Qt::white);
    label.render(&image);
    return image;
}

// A template, so the setters are called through the label's own type. Through a QLabel& they would
// resolve in QLabel, because setters such as setText are not virtual.
template <typename Label> void configure(Label& label, const QString& text, const Setup& setup) {
    label.setWordWrap(true);
    label.setTextFormat(Qt::PlainText);
    label.setFont(setup.font);
    label.setContentsMargins(setup.margins);
    label.setMaximumWidth(setup.maximumWidth);
    label.setMinimumWidth(setup.minimumWidth);
    label.setText(text);
}

} // namespace

class WrappedTextLabelTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before sizes_matchQLabel and then calls that once for each row. Every row
    // must stream its values in column order and with exactly the column types, or the row is
    // rejected when the test runs.
    void sizes_matchQLabel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<int>("maximumWidth");
        QTest::addColumn<int>("minimumWidth");

        // The names bind by position, so this line depends on the member order in Fonts.
        const auto [body, small, heavy] = testFonts();
        const QString sentence =
            QStringLiteral("Time zone for track timestamps. Applies to FUSION and CSV only.");
        const QString paragraph = QStringLiteral(
            "With scheduled power-on the logger wakes every day at the wake time and records for the "
            "duration, "
            "then switches itself off until the next day. Motion detection and the speed mask still apply "
            "while it records, and a full card stops the recording early.");
        const QMargins none;
        // Left, top, right, bottom: these take 20 pixels from the width and 22 from the height. At
        // an asked width of 137, the text has 117 left.
        const QMargins note(10, 14, 10, 8);

        QTest::newRow("empty") << QString() << body << none << 520 << 0;
        QTest::newRow("one word") << QStringLiteral("Settings") << body << none << 520 << 0;
        QTest::newRow("sentence") << sentence << body << none << 520 << 0;
        QTest::newRow("sentence, small font") << sentence << small << none << 520 << 0;
        QTest::newRow("sentence, heavy font") << sentence << heavy << none << 520 << 0;
        QTest::newRow("paragraph") << paragraph << body << none << 520 << 0;
        QTest::newRow("paragraph, note margins") << paragraph << body << note << 520 << 0;
        QTest::newRow("paragraph, no maximum") << paragraph << body << none << QWIDGETSIZE_MAX << 0;
        // The widths asked for in the test lie on both sides of this minimum: 137 is below 180 and
        // 200 above it.
        QTest::newRow("paragraph, minimum width") << paragraph << body << note << 520 << 180;
        // Covers a bare line feed, a carriage return with line feed, and an empty line, which
        // still has to count towards the height.
        QTest::newRow("line breaks") << QStringLiteral("First line\nsecond line\r\n\nafter an empty one")
                                     << body << none << 520 << 0;
        // Without a blank in the text there is no space to wrap at, and the side margins make
        // narrow widths narrower still: at 40, only 20 pixels remain.
        QTest::newRow("one long word")
            << QStringLiteral("C:\\Users\\someone\\AppData\\Roaming\\KalvorneConfig") << body << note << 520
            << 0;
        // Leading, doubled and trailing blanks are kept in plain text, and they affect where a
        // line ends and how wide it measures.
        QTest::newRow("spaces around") << QStringLiteral("  padded   text  ") << body << none << 520 << 0;
        // QLabel reads & as a shortcut mark only when the label has a buddy. None is set here, so
        // the character has to be measured as ordinary text.
        QTest::newRow("ampersand") << QStringLiteral("Eject & unplug") << body << none << 520 << 0;
        QTest::newRow("accents and dashes")
            << QStringLiteral("Zeitzone für Zeitstempel — gilt für FUSION … CSV") << small << none << 520
            << 0;
        QTest::newRow("right to left")
            << QStringLiteral("منطقة زمنية لطوابع الوقت في المسارات") << body << none << 520 << 0;
        // Several scripts in one line may pull in fallback fonts with other line heights, and the
        // Arabic word runs against the direction of the rest.
        QTest::newRow("mixed scripts")
            << QStringLiteral("Q-4800 設定 — 時区 and مرحبا text") << body << note << 520 << 0;
    }

    void sizes_matchQLabel() {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QFETCH(QMargins, margins);
        QFETCH(int, maximumWidth);
        QFETCH(int, minimumWidth);
        // Filled by position. The last two values are both int, so swapping them would still
        // compile.
        const Setup setup{font, margins, maximumWidth, minimumWidth};
        QLabel reference;
        configure(reference, text, setup);
        kc::ui::WrappedTextLabel label;
        configure(label, text, setup);

        QCOMPARE(label.sizeHint(), reference.sizeHint());
        QCOMPARE(label.minimumSizeHint(), reference.minimumSizeHint());
        // Covers a negative width, zero, widths narrower than a word, both sides of the 520
        // maximum that most rows use, and Qt's largest widget size.
        for (int width : {-5, 0, 1, 7, 40, 95, 137, 200, 259, 333, 420, 519, 520, 700, 2000, QWIDGETSIZE_MAX})
            QCOMPARE(label.heightForWidth(width), reference.heightForWidth(width));
        // Asked again, from what it remembers, and after the text and the font change.
        QCOMPARE(label.heightForWidth(137), reference.heightForWidth(137));
        // Both labels change alike, and the same width is asked for again at once. A height kept
        // from the old text would show up wherever the added words need another line.
        label.setText(text + QStringLiteral(" and more words at the end"));
        reference.setText(text + QStringLiteral(" and more words at the end"));
        QCOMPARE(label.heightForWidth(137), reference.heightForWidth(137));
        QCOMPARE(label.sizeHint(), reference.sizeHint());
        // A copy of the row's font, so the heavy row keeps its weight while the size changes.
        // Setting a pixel size replaces any size given in points.
        QFont bigger = font;
        bigger.setPixelSize(21);
        label.setFont(bigger);
        reference.setFont(bigger);
        QCOMPARE(label.heightForWidth(137), reference.heightForWidth(137));
        QCOMPARE(label.minimumSizeHint(), reference.minimumSizeHint());
    }

    void pixels_matchQLabel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QMargins>("margins");
        // Stored as a plain int and turned back into Qt::Alignment in the test. That is why the
        // rows which combine flags themselves cast the result to int.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<bool>("enabled");

        const auto [body, small, heavy] = testFonts();
        const QString paragraph = QStringLiteral(
            "With scheduled power-on the logger wakes every day at the wake time and records for the "
            "duration, then switches itself off until the next day.");
        const QMargins note(10, 14, 10, 8);
        // The alignment a QLabel has by default.
        const int standard = Qt::AlignLeft | Qt::AlignVCenter;
        // A type selector in a Qt style sheet also matches subclasses, so this one rule colours
        // both the reference and the tested label.
        const QString muted = QStringLiteral("QLabel { color: #5b6472; }");

        QTest::newRow("paragraph") << paragraph << body << QMargins() << standard << QString() << true;
        QTest::newRow("small, coloured by a style sheet")
            << paragraph << small << QMargins() << standard << muted << true;
        QTest::newRow("heavy, note margins") << paragraph << heavy << note << standard << QString() << true;
        QTest::newRow("top") << paragraph << body << note << int(Qt::AlignLeft | Qt::AlignTop) << muted
                             << true;
        QTest::newRow("bottom") << paragraph << small << QMargins() << int(Qt::AlignLeft | Qt::AlignBottom)
                                << QString() << true;
        QTest::newRow("line breaks") << QStringLiteral("First line\nsecond line\r\n\nafter an empty one")
                                     << body << QMargins() << standard << QString() << true;
        QTest::newRow("one long word")
            << QStringLiteral("C:\\Users\\someone\\AppData\\Roaming\\KalvorneConfig") << body << note
            << standard << QString() << true;
        QTest::newRow("mixed scripts") << QStringLiteral("Q-4800 設定 — 時区 and مرحبا text") << body
                                       << QMargins() << standard << QString() << true;
        QTest::newRow("right to left") << QStringLiteral("منطقة زمنية لطوابع الوقت في المسارات") << body
                                       << QMargins() << standard << QString() << true;
        // The style sheet rule names no :disabled state, so its colour applies to the disabled
        // label too.
        QTest::newRow("disabled") << paragraph << body << QMargins() << standard << muted << false;
    }

    // Painted at widths and heights around the text's own: roomy, exact, too short (clipped) and too narrow.
    void pixels_matchQLabel() {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QFETCH(QMargins, margins);
        QFETCH(int, alignment);
        QFETCH(QString, styleSheet);
        QFETCH(bool, enabled);
        const Setup setup{font, margins};
        QLabel reference;
        kc::ui::WrappedTextLabel label;
        configure(reference, text, setup);
        configure(label, text, setup);
        // The cast gives both list entries one type, which the braced list needs. Alignment, style
        // sheet and enabled state arrive after the text and font, so the label must also follow
        // changes made late. setAlignment leaves word wrap on.
        for (QLabel* l : {&reference, static_cast<QLabel*>(&label)}) {
            l->setAlignment(Qt::Alignment(alignment));
            l->setStyleSheet(styleSheet);
            l->setEnabled(enabled);
        }
        for (int width : {60, 137, 333, 700}) {
            // Taken from the reference, so a wrong height in the tested label cannot change which
            // sizes are compared.
            const int height = reference.heightForWidth(width);
            // For a height of 60 this paints 83, 60, 30 and 3 pixels: spare room, an exact fit,
            // and two clipped cases where vertical alignment decides which part of the text stays
            // visible.
            for (int shown : {height + 23, height, height / 2, 3}) {
                const QSize size(width, shown);
                QCOMPARE(rendered(label, size), rendered(reference, size));
            }
        }
        // Painted again at the same size after the lines were broken for another width.
        QCOMPARE(rendered(label, QSize(333, 120)), rendered(reference, QSize(333, 120)));
        // Only a question: the label stays 333 wide. Lines broken for 97 must not be used by the
        // painting that follows.
        QCOMPARE(label.heightForWidth(97), reference.heightForWidth(97));
        QCOMPARE(rendered(label, QSize(333, 120)), rendered(reference, QSize(333, 120)));
        // Again after the text changes.
        label.setText(text + QStringLiteral(" and more words"));
        reference.setText(text + QStringLiteral(" and more words"));
        // Nothing is asked between the text change and this painting, so the painting itself must
        // not use lines from the old text.
        QCOMPARE(rendered(label, QSize(200, 90)), rendered(reference, QSize(200, 90)));
    }

    // Set-ups it does not cover go through QLabel, and so still answer as QLabel does.
    void otherSetups_answerAsQLabel_data() {
        // The number selects a case in the switch of the test below, so a new row needs a matching
        // case there.
        QTest::addColumn<int>("setup");
        QTest::newRow("margin") << 0;
        QTest::newRow("indent") << 1;
        QTest::newRow("centred") << 2;
        QTest::newRow("tabs") << 3;
        QTest::newRow("not wrapped") << 4;
    }

    void otherSetups_answerAsQLabel() {
        QFETCH(int, setup);
        QLabel reference;
        kc::ui::WrappedTextLabel label;
        for (QLabel* l : {&reference, static_cast<QLabel*>(&label)}) {
            l->setWordWrap(true);
            l->setTextFormat(Qt::PlainText);
            // The tab is in the text for every row, not only for the one named after it.
            l->setText(QStringLiteral("Several words\tthat wrap over more than one line at a narrow width"));
            switch (setup) {
            case 0:
                l->setMargin(6);
                break;
            case 1:
                l->setIndent(12);
                break;
            case 2:
                l->setAlignment(Qt::AlignCenter);
                break;
            // Nothing to set: the tab already in the text is what this row is about.
            case 3:
                break;
            case 4:
                // Turned off after being on, so the label also has to give up wrapping once it has
                // been set.
                l->setWordWrap(false);
                break;
            }
        }
        QCOMPARE(label.sizeHint(), reference.sizeHint());
        QCOMPARE(label.minimumSizeHint(), reference.minimumSizeHint());
        for (int width : {0, 90, 333})
            QCOMPARE(label.heightForWidth(width), reference.heightForWidth(width));
    }
};

QTEST_MAIN(WrappedTextLabelTest)
#include "wrapped_text_label_test.moc"
