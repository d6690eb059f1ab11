// The program's icon is decoded on a thread while the window is built; what it gives must be what an icon
// loaded the plain way gives, at every size and pixel ratio.
#include "ui/shell/application_icon.h"

#include <QTest>

class ApplicationIconTest : public QObject {
    Q_OBJECT
private slots:
    void answers_asThePlainIcon() {
        const QIcon icon = kc::ui::applicationIcon();
        QIcon plain;
        for (int size : {16, 24, 32, 48, 64})
            plain.addFile(QStringLiteral(":/kalvorne/icon-%1.png").arg(size), QSize(size, size));

        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), plain.availableSizes());
        QCOMPARE(icon.availableSizes().size(), 5);
        for (qreal ratio : {1.0, 1.5, 2.0}) {
            for (int side : {16, 20, 32, 100, 256, 300}) {
                const QSize size(side, side);
                QCOMPARE(icon.actualSize(size), plain.actualSize(size));
                const QPixmap got = icon.pixmap(size, ratio);
                const QPixmap expected = plain.pixmap(size, ratio);
                QCOMPARE(got.size(), expected.size());
                QCOMPARE(got.devicePixelRatio(), expected.devicePixelRatio());
                QCOMPARE(got.toImage(), expected.toImage());
            }
        }
        // A copy changed afterwards leaves the program's icon as it was.
        QIcon copy = icon;
        copy.addPixmap(QPixmap(8, 8));
        QCOMPARE(icon.availableSizes().size(), 5);
    }
};

QTEST_MAIN(ApplicationIconTest)
#include "application_icon_test.moc"
