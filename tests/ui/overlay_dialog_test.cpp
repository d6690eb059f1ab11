// The dialogs paint their panel's shadow themselves, from an image made once per size and stretched along
// the edges of larger panels: around the panel it must look as Qt's shadow effect on the panel does.
#include "ui/overlay_dialog.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QTest>

#include <algorithm>

#include "ui/look.h"

namespace {

// The backdrop at its full strength with a panel at `geometry` carrying Qt's own shadow effect.
QImage withQtShadow(QSize host, const QRect& geometry) {
    QWidget window;
    window.setStyleSheet(kc::ui::look::styleSheet());
    window.resize(host);
    auto* backdrop = new QWidget(&window);
    backdrop->setGeometry(window.rect());
    backdrop->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window,
                     kc::ui::look::qColor(kc::ui::look::kBackdrop, kc::ui::look::kBackdropAlpha));
    backdrop->setPalette(palette);
    auto* panel = new QFrame(backdrop);
    panel->setObjectName(QStringLiteral("overlayPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setGeometry(geometry);
    auto* effect = new QGraphicsDropShadowEffect(panel);
    effect->setOffset(0, 12);
    effect->setBlurRadius(40);
    effect->setColor(kc::ui::look::qColor(kc::ui::look::kShadow, kc::ui::look::kShadowAlpha));
    panel->setGraphicsEffect(effect);
    return window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of one colour channel outside `inside`.
int differenceAround(const QImage& a, const QImage& b, const QRect& inside) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!inside.contains(x, y)) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            }
    return largest;
}

} // namespace

class OverlayDialogTest : public QObject {
    Q_OBJECT
private slots:
    void shadow_looksAsQtsEffect_data() {
        QTest::addColumn<QSize>("host");
        QTest::addColumn<int>("content"); // height of the panel's body
        QTest::newRow("short panel, smaller than the shadow's pattern") << QSize(960, 680) << 20;
        QTest::newRow("tall panel, stretched") << QSize(960, 680) << 360;
        QTest::newRow("narrow window, narrow panel") << QSize(260, 600) << 200;
        QTest::newRow("panel as tall as the window allows") << QSize(700, 420) << 900;
    }

    void shadow_looksAsQtsEffect() {
        QFETCH(QSize, host);
        QFETCH(int, content);
        QWidget window;
        window.setStyleSheet(kc::ui::look::styleSheet());
        window.resize(host);
        kc::ui::OverlayDialog dialog(&window);
        dialog.setTitle(QStringLiteral("Configuration written"));
        auto* body = new QWidget;
        body->setFixedHeight(content);
        dialog.bodyLayout()->addWidget(body);
        dialog.addButton(QStringLiteral("Close"), kc::ui::OverlayDialog::ButtonStyle::Secondary);
        window.show();
        dialog.openDialog();
        QTRY_COMPARE(dialog.backdropAlpha(), kc::ui::look::kBackdropAlpha);

        const QRect panel = dialog.panel()->geometry();
        const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = withQtShadow(host, panel);
        // Rounding where the shadow meets the panel's rounded corners: one step of 255 at most.
        QVERIFY2(differenceAround(painted, expected, panel) <= 2,
                 qPrintable(QStringLiteral("panel %1x%2").arg(panel.width()).arg(panel.height())));
        // And there is a shadow: just below the panel the backdrop is darker than far beside it.
        if (panel.bottom() + 14 < host.height() && panel.left() >= 100) {
            const QColor below = painted.pixelColor(panel.center().x(), panel.bottom() + 14);
            const QColor beside = painted.pixelColor(panel.left() - 100, panel.center().y());
            QVERIFY(below.lightness() < beside.lightness());
        }
    }
};

QTEST_MAIN(OverlayDialogTest)
#include "overlay_dialog_test.moc"
