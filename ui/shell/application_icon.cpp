#include "ui/shell/application_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPixmap>

#include <future>
#include <utility>
#include <vector>

#include "ui/shell/read_ahead.h"

// Resources of a static library must be registered by name from the global namespace.
static void initUiResources() {
    Q_INIT_RESOURCE(ui_resources);
}

namespace kc::ui {

namespace {

// The sizes a title bar, a task bar and a window switcher draw. The larger ones (128, 256) are installed as
// files for launchers and the desktop; handing them to the window too would send a quarter of a megabyte to
// the display server before the window's first frame.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64};

std::vector<QImage> readIconImages() {
    std::vector<QImage> images;
    for (int size : kIconSizes) {
        QImage image(QStringLiteral(":/kalvorne/icon-%1.png").arg(size));
        if (!image.isNull())
            images.push_back(std::move(image));
    }
    return images;
}

// An icon whose images are still being decoded: every question is answered by the finished icon, made on
// the GUI thread (pixmaps belong to it) once the images are there.
class ReadAheadIconEngine : public QIconEngine {
public:
    explicit ReadAheadIconEngine(std::shared_future<std::vector<QImage>> images)
        : images_(std::move(images)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The size is in device pixels already: no second scaling.
        return icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("kalvorne-read-ahead"); }
    QIconEngine* clone() const override { return new ReadAheadIconEngine(*this); }

private:
    const QIcon& icon() {
        if (!made_) {
            for (const QImage& image : images_.get())
                icon_.addPixmap(QPixmap::fromImage(image));
            made_ = true;
        }
        return icon_;
    }

    std::shared_future<std::vector<QImage>> images_;
    QIcon icon_;
    bool made_ = false;
};

} // namespace

QIcon applicationIcon() {
    initUiResources();
    return QIcon(new ReadAheadIconEngine(readAhead(readIconImages).share()));
}

} // namespace kc::ui
