/*
 * Checks the conversion between a stored speed mask such as "45MI" and the mode, amount and unit
 * shown for it. Parsing and formatting are tested apart, then speedMaskBoxNumber is chained into
 * formatSpeedMask to follow typed text up to the stored value. Amounts end up between 1 and 200
 * both ways, and input that cannot be read gives a usable default instead of an error.
 */
#include "ui/form/speed_mask_control.h"

#include <QTest>

#include <cmath>
#include <limits>

class SpeedMaskTest : public QObject {
    Q_OBJECT
private slots:
    void parseSpeedMask_givesShownParts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("unit");

        // OFF carries no number, yet amount and unit still come back filled, with 1 and KM.
        QTest::newRow("OFF") << "OFF"
                             << "OFF" << 1 << "KM";
        QTest::newRow("off, padded") << " off\t"
                                     << "OFF" << 1 << "KM";
        QTest::newRow("canonical") << "45MI"
                                   << "ON" << 45 << "MI";
        QTest::newRow("lower-case unit, leading zeros") << "007mi"
                                                        << "ON" << 7 << "MI";
        // The no-break space reaches the parser as two UTF-8 bytes, so trimming by ASCII white
        // space alone would leave it in front of the digits.
        QTest::newRow("trimmed, with NBSP") << "\u00a0120km "
                                            << "ON" << 120 << "KM";
        QTest::newRow("over the limit") << "500KM"
                                        << "ON" << 200 << "KM";
        // Zero is readable, so it is raised to 1 and keeps its unit MI; unreadable text further
        // down loses its unit and gets KM.
        QTest::newRow("zero") << "0MI"
                              << "ON" << 1 << "MI";
        // Four digits do not fit the form at all and give the default 1, whereas the three digits
        // of 500 above are read and cut to 200.
        QTest::newRow("four digits") << "1000KM"
                                     << "ON" << 1 << "KM";
        QTest::newRow("space before unit") << "30 KM"
                                           << "ON" << 1 << "KM";
        QTest::newRow("trailing letters") << "30KMH"
                                          << "ON" << 1 << "KM";
        QTest::newRow("unit alone") << "MI"
                                    << "ON" << 1 << "KM";
        QTest::newRow("garbage") << "ABC"
                                 << "ON" << 1 << "KM";
        // Empty text counts as an unreadable mask, not as OFF, so the mode is ON.
        QTest::newRow("empty") << ""
                               << "ON" << 1 << "KM";
        QTest::newRow("non-ASCII digits") << "\u0663KM"
                                          << "ON" << 1 << "KM";
    }
    void parseSpeedMask_givesShownParts() {
        QFETCH(QString, text);
        QFETCH(QString, mode);
        QFETCH(int, amount);
        QFETCH(QString, unit);
        const auto parts = kc::ui::parseSpeedMask(text.toStdString());
        QCOMPARE(QString::fromStdString(parts.mode), mode);
        QCOMPARE(parts.amount, amount);
        QCOMPARE(QString::fromStdString(parts.unit), unit);
    }

    void formatSpeedMask_writesCanonicalValue_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("whole") << 45.0 << "KM"
                               << "45KM";
        QTest::newRow("half rounds up") << 2.5 << "KM"
                                        << "3KM";
        QTest::newRow("below half rounds down") << 2.49 << "MI"
                                                << "2MI";
        QTest::newRow("zero is one") << 0.0 << "KM"
                                     << "1KM";
        QTest::newRow("rounds to zero is one") << 0.4 << "KM"
                                               << "1KM";
        // NaN compares false with any number, so a plain "less than 1" test would let it through
        // to the rounding.
        QTest::newRow("NaN is one") << nan << "MI"
                                    << "1MI";
        QTest::newRow("above limit") << 250.0 << "KM"
                                     << "200KM";
        QTest::newRow("200.4 stays 200") << 200.4 << "KM"
                                         << "200KM";
        QTest::newRow("negative is limited") << -7.0 << "KM"
                                             << "1KM";
        QTest::newRow("minus half rounds to zero") << -0.5 << "KM"
                                                   << "1KM";
        // 1e300 does not fit an int, and such a conversion is undefined in C++, so the limit has
        // to come before it.
        QTest::newRow("huge") << 1e300 << "MI"
                              << "200MI";
        QTest::newRow("infinite is limited") << inf << "KM"
                                             << "200KM";
    }
    void formatSpeedMask_writesCanonicalValue() {
        QFETCH(double, amount);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(kc::ui::formatSpeedMask(amount, unit.toStdString())), text);
    }

    // What the number box hands to formatSpeedMask, and so what it stores.
    void speedMaskBoxNumber_feedsFormat_data() {
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("stored");

        QTest::newRow("empty box") << ""
                                   << "1KM";
        QTest::newRow("blank box") << "  "
                                   << "1KM";
        QTest::newRow("250") << "250"
                             << "200KM";
        QTest::newRow("2.5") << "2.5"
                             << "3KM";
        QTest::newRow("half-typed decimal") << "2."
                                            << "2KM";
        // Infinity from the box ends at 1KM, although formatSpeedMask given a real infinity, as in
        // the table above, writes 200KM.
        QTest::newRow("infinity") << "inf"
                                  << "1KM";
        // 1e999 is beyond the range of double, so it ends at the low default like text that is no
        // number, not at the upper limit.
        QTest::newRow("overflowing number") << "1e999"
                                            << "1KM";
        QTest::newRow("sign alone") << "-"
                                    << "1KM";
        QTest::newRow("exponent") << "1e2"
                                  << "100KM";
    }
    void speedMaskBoxNumber_feedsFormat() {
        QFETCH(QString, boxText);
        QFETCH(QString, stored);
        QCOMPARE(QString::fromStdString(kc::ui::formatSpeedMask(kc::ui::speedMaskBoxNumber(boxText), "KM")),
                 stored);
    }
};

QTEST_GUILESS_MAIN(SpeedMaskTest)
#include "speed_mask_test.moc"
